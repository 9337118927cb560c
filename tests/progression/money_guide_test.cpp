// The money guide's request against the saved game: money, the claimed tasks and the clinic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Config.h"
#include "data/GameDataManager.h"
#include "data/game_data_fixture.h"
#include "progression/CardSystem.h"
#include "progression/GuideManager.h"

namespace {

using game_data_test::GameDataTest;

class MoneyGuideTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    NewGame();
    // The card panels hold a started request at its wait, so the test can see that it was made.
    CardSystem::CardIsOpen = true;
  }
  void TearDown() override {
    CardSystem::CardIsOpen = false;
    GameDataTest::TearDown();
  }
  // Asks for the money guide with that money and those claimed tasks; true when the request was made.
  static bool Requested(double money, std::vector<int32_t> claimed, bool running = false) {
    GameDataManager& data = GameDataManager::instance();
    data.GetData().money = money;
    data.GetMapData().taskCompletedIds = std::move(claimed);
    GuideManager* guide = GuideManager::GetInstance();
    guide->IsRunning = running;
    guide->TriggerGuideInGame(static_cast<int32_t>(GuideManager::GuideId::UpToMoney));
    const bool requested = guide->IsTriggering();
    // Let a held request finish (there is no game manager, so no guide starts) before the next case.
    CardSystem::CardIsOpen = false;
    engine::World::Current().Tick(1.1f);
    engine::World::Current().Tick(0.016f);
    CardSystem::CardIsOpen = true;
    EXPECT_FALSE(guide->IsTriggering());
    guide->IsRunning = false;
    return requested;
  }
};

TEST_F(MoneyGuideTest, AskedForOnlyWithTheMoneyTheClaimedTaskAndNoClinic) {
  struct Case {
    double money;
    std::vector<int32_t> claimed;
    bool running;
    bool requested;
  };
  const Case cases[] = {
      {5000, {12, 33}, false, true},  {4999.5, {33}, false, false},  // too little money
      {9000, {32, 34}, false, false},                                // task 33 not claimed
      {9000, {}, false, false},       {9000, {33}, true, false},     // a guide is running
  };
  for (const Case& c : cases)
    EXPECT_EQ(Requested(c.money, c.claimed, c.running), c.requested) << c.money << " running " << c.running;
}

TEST_F(MoneyGuideTest, NotAskedForOnceAClinicSlotIsBuilt) {
  // A new game whose map 1 has a clinic slot, not built (the first building of the list).
  std::string init = game_data_test::kInitSave;
  const std::string first = R"("buildings": [)";
  init.insert(init.find(first) + first.size(), R"({"id": 6, "isBuilt": 0, "workers": [], "rooms": []},)");
  game_data_test::WriteText(root_ / "Config" / "initSaveConfig.json", init);
  NewGame();
  ASSERT_EQ(GameDataManager::instance().GetBuildingsData(BuildingID::Clinic).size(), 1u);
  EXPECT_TRUE(Requested(6000, {33}));  // a clinic slot that is not built

  GameDataManager::instance().GetBuildingsData(BuildingID::Clinic).at(0)->isBuilt = 1;
  EXPECT_FALSE(Requested(6000, {33}));
}

}  // namespace
