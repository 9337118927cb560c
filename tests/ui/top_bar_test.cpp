// The top bar: counters that run to a new value within a second and then rest, each on its own, and
// the map's stars.
#include <gtest/gtest.h>

#include <cmath>

#include "common/GameState.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "framework/Global.h"
#include "ui/UITopUICtrl.h"

namespace {

class TopBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState(ACADEMY_ASSETS_DIR);
    GameConfigManager::LoadInstance();
    ASSERT_TRUE(GameConfigManager::IsInit);
    GameDataManager::LoadInstance();
    ASSERT_TRUE(GameDataManager::IsInit);
    Data().AddMoney(1000 - Data().GetMoney());

    engine::GameObject* bar = world.CreateGameObject("TopUI");
    bar->SetActive(false);
    bar->AddComponent<engine::UIView>();
    ctrl = bar->AddComponent<UITopUICtrl>();
    auto text = [&](const char* name) {
      engine::GameObject* go = world.CreateGameObject(name);
      go->transform()->SetParent(bar->transform(), false);
      return go->AddComponent<engine::Text>();
    };
    money = text("Money");
    diamond = text("Diamond");
    ctrl->MoneyText = money;
    ctrl->EarnText = text("Earn");
    ctrl->DiamondText = diamond;
    ctrl->MeritText = text("Merit");
    for (int i = 0; i < 5; ++i) {
      engine::GameObject* go = world.CreateGameObject("Star");
      go->transform()->SetParent(bar->transform(), false);
      stars.push_back(go->AddComponent<engine::Image>());
      ctrl->StarList.emplace_back(stars.back());
    }
    engine::GameObject* progress = world.CreateGameObject("Progress");
    progress->transform()->SetParent(bar->transform(), false);
    ctrl->StarProgress = progress->AddComponent<engine::ProgressBar>();
    bar->SetActive(true);
    world.Tick(0.02f);  // the first frame sets the bar up
  }
  static GameDataManager& Data() { return GameDataManager::instance(); }
  // Ticks until t seconds of game time have passed, collecting the money shown along the way.
  std::vector<std::string> Run(double seconds) {
    std::vector<std::string> shown;
    const double end = world.time().time + seconds;
    while (world.time().time < end - 1e-6) {
      world.Tick(0.1f);
      if (shown.empty() || shown.back() != money->text) shown.push_back(money->text);
    }
    return shown;
  }
  int GoldStars() const {
    int gold = 0;
    for (const engine::Image* s : stars) gold += s->color == engine::Color{1, 190 / 255.0f, 36 / 255.0f, 1};
    return gold;
  }

  engine::World world;
  UITopUICtrl* ctrl = nullptr;
  engine::Text* money = nullptr;
  engine::Text* diamond = nullptr;
  std::vector<engine::Image*> stars;
};

}  // namespace

TEST_F(TopBarTest, MoneyRunsUpToItsNewValueWithinASecondAndRests) {
  EXPECT_EQ(money->text, "1000") << "shown at once on the first frame";
  const std::string diamonds = diamond->text;
  Data().AddMoney(1000);
  const std::vector<std::string> shown = Run(1.2);
  ASSERT_GE(shown.size(), 4u) << "rising numbers, not a jump";
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GT(std::stoi(shown[i]), std::stoi(shown[i - 1]));
  EXPECT_EQ(shown.back(), "2000");
  EXPECT_EQ(diamond->text, diamonds) << "the other counters rest";
  Run(1);
  EXPECT_EQ(money->text, "2000");

  // A change of diamonds alone runs the diamond counter alone.
  Data().AddDiamond(50);
  Run(1.2);
  EXPECT_EQ(diamond->text, Global::serializeNumber(Data().GetDiamond(), false));
  EXPECT_EQ(money->text, "2000");
}

TEST_F(TopBarTest, ACounterComesToRestOnATargetFinerThanItShows) {
  // Diamonds show whole numbers, as the earning shows tenths: a fractional target is reached once the
  // shown number stands on it settled, and the counter then rests instead of running round it.
  Data().AddDiamond(5.4f - Data().GetDiamond());  // under 10 the number shows its tenth
  std::vector<std::string> shown;
  const double end = world.time().time + 4;
  while (world.time().time < end) {
    world.Tick(0.05f);
    if (world.time().time > 1.2 && (shown.empty() || shown.back() != diamond->text)) shown.push_back(diamond->text);
  }
  EXPECT_EQ(shown.size(), 1u) << "no change once settled";
  EXPECT_EQ(diamond->text, Global::serializeNumber(std::nearbyint(Data().GetDiamond()), false));
}

TEST_F(TopBarTest, TheStarsShowTheWholeStarsGoldAndTheFractionOnTheBar) {
  const int32_t map = static_cast<int32_t>(Global::curMapID());
  const int32_t most = Data().MapTotalMaxLv(map);
  ASSERT_GT(most, 0);
  struct Case {
    double share;  // of the most the map's item levels reach
    int gold;
    float bar;
  };
  for (const Case& c : {Case{0.5, 2, 0.5f}, Case{1.0, 5, 0.0f}}) {
    Data().ChangeTotalLv(static_cast<int32_t>(most * c.share) - Data().MapTotalLv(map));
    ctrl->OnMapStarChange();
    EXPECT_EQ(GoldStars(), c.gold) << c.share;
    EXPECT_NEAR(ctrl->StarProgress.Get()->value(), c.bar, 0.02f) << c.share;
  }
}
