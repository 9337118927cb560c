// The game manager's start-up: canvases, the ready flag, the troop unlock and the first-run routines.
#include <memory>

#include "data/TroopsDataManager.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "framework/EventManager.h"
#include "services/NetworkManager.h"
#include "sim_fixture.h"
#include "ui/PopUpManager.h"

using namespace sim_test;

namespace {

class GameManagerTest : public SimTest {
 protected:
  // Every flag of the loading gate but the game manager's own, as the other managers would set them.
  static void OthersReady() {
    GameDataManager::IsInit = GameConfigManager::IsInit = AudioManager::IsInit = EffectManager::IsInit =
        TimeManager::IsInit = true;
  }
};

int CountNamed(engine::World& world, const std::string& name) {
  int n = 0;
  for (engine::Scene* s : world.loadedScenes())
    for (auto& r : s->roots()) n += r->name() == name ? 1 : 0;
  return n;
}

}  // namespace

TEST_F(GameManagerTest, BuildsTheCanvasesOnePerFrameThenIsReadyAfterAFifthOfASecond) {
  GameManager* gm = LoadAcademy(AcademyScene(StandardBuildings()));
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(world.time().targetFrameRate, 60);
  EXPECT_EQ(gm->MainCamera.Get(), world.FindObjectOfType<engine::Camera>());
  // The master canvas is made during start-up; the guide canvas and the camera on the next frames.
  EXPECT_EQ(CountNamed(world, "MasterCanvas"), 1);
  EXPECT_EQ(CountNamed(world, "GuideCanvas"), 0);
  world.Tick(1.0f / 60);
  EXPECT_EQ(CountNamed(world, "GuideCanvas"), 1);
  EXPECT_EQ(CountNamed(world, "UICamera"), 0);
  world.Tick(1.0f / 60);
  EXPECT_EQ(CountNamed(world, "UICamera"), 1);
  EXPECT_FALSE(GuideManager::HasInstance() || PopUpManager::HasInstance());
  world.Tick(1.0f / 60);
  EXPECT_TRUE(GuideManager::HasInstance());
  EXPECT_TRUE(PopUpManager::HasInstance());
  engine::Canvas* master = engine::Canvas::Master();
  ASSERT_NE(master, nullptr);
  engine::GameObject* uiCamera = engine::GameObject::Find("UICamera");
  ASSERT_NE(uiCamera, nullptr);
  EXPECT_EQ(master->worldCamera.Get(), uiCamera->GetComponent<engine::Camera>());
  EXPECT_EQ(engine::GameObject::Find("GuideCanvas")->GetComponent<engine::Canvas>()->worldCamera.Get(),
            uiCamera->GetComponent<engine::Camera>());
  EXPECT_FALSE(GameManager::IsInit);
  Run(0.15);
  EXPECT_FALSE(GameManager::IsInit);
  Run(0.1);
  EXPECT_TRUE(GameManager::IsInit);

  // A second academy (back from a battle) finds the canvases kept: it makes none and is ready 0.2 s on.
  GameManager::IsInit = false;
  gm = LoadAcademy(AcademyScene(StandardBuildings()));
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(engine::Canvas::Master(), master);
  Run(0.15);
  EXPECT_FALSE(GameManager::IsInit);
  Run(0.1);
  EXPECT_TRUE(GameManager::IsInit);
  EXPECT_EQ(CountNamed(world, "MasterCanvas"), 1);
  EXPECT_EQ(CountNamed(world, "GuideCanvas"), 1);
  EXPECT_EQ(CountNamed(world, "UICamera"), 1);
}

TEST_F(GameManagerTest, ABuildingUnlocksTheFirstTroopTiedToItOncePerPurchase) {
  // The troop state is made before the table gains the kinds, so unlocking them logs that the state
  // lacks them: one line per unlock that reaches the troop state.
  TroopsDataManager::instance();
  ::TroopsConfig first, second, other;
  first.id = 901;
  first.unlockbuilding = 20;
  second.id = 902;
  second.unlockbuilding = 20;
  other.id = 903;
  other.unlockbuilding = 21;
  auto& troops = GameConfigManager::instance().TroopsConfigDic;
  troops.Set(900, other);
  troops.Set(901, first);
  troops.Set(902, second);
  engine::LogCapture log;
  LoadAcademy(AcademyScene(StandardBuildings()));
  EventManager::OnBuildingUnlock.BroadCastEvent(20);
  EXPECT_EQ(log.Count("兵种存档里没找到:901"), 1u);
  EXPECT_EQ(log.Count("兵种存档里没找到:902"), 0u);
  // After the academy is replaced, the old manager no longer answers: one purchase, one unlock.
  LoadAcademy(AcademyScene(StandardBuildings()));
  EventManager::OnBuildingUnlock.BroadCastEvent(20);
  EXPECT_EQ(log.Count("兵种存档里没找到:901"), 2u);
  EventManager::OnBuildingUnlock.BroadCastEvent(7);
  EXPECT_EQ(log.Count("兵种存档里没找到"), 2u);
}

TEST_F(GameManagerTest, TheSevenDayLoginOpensOnTheFirstRunOnlyByTheDevicesDayWhileTheServerIsUnknown) {
  std::vector<std::string> popUps;
  auto release = EventManager::OnPopUI.Subscribe(
      Callback<std::string>::Bind(this, [&popUps](const std::string& name) { popUps.push_back(name); }));
  OthersReady();
  world.SetClock(std::make_unique<engine::ManualClock>(engine::TicksFromDate(2026, 1, 4, 9)));
  // A server that does not answer (nothing listens on port 1): the server time stays unknown, and the
  // device's day stands in for it.
  engine::Settings::Instance().Set(engine::Settings::kServerBase, "https://127.0.0.1:1");
  LoadAcademy(AcademyScene(StandardBuildings()));
  Run(1);
  EXPECT_TRUE(popUps.empty()) << "it waits for the loading gate and then 2 s";
  Run(9);
  engine::Settings::Instance().Clear();
  ASSERT_TRUE(Global::IsLoadDone());
  EXPECT_EQ(engine::CivilFromTicks(TimeUtil::ServerTime).year, 1);
  EXPECT_EQ(popUps, std::vector<std::string>{"SevenLogin"});
  EXPECT_EQ(GameDataManager::instance().GetData().lastLoginDate, "2026/1/4");

  // A date already stored: the next academy opens nothing, whatever the server says.
  TimeUtil::ServerTime = engine::TicksFromDate(2026, 1, 5, 9, 30);
  GameManager::IsInit = false;
  LoadAcademy(AcademyScene(StandardBuildings()));
  Run(5);
  EXPECT_EQ(popUps.size(), 1u);
  release.Release();
}

TEST_F(GameManagerTest, TheHeartbeatAsksForTheServerTimeEveryTwentySeconds) {
  LoadAcademy(AcademyScene(StandardBuildings()));
  NetworkManager* network = NetworkManager::GetInstance();
  ASSERT_NE(network, nullptr);
  EXPECT_TRUE(network->IsGettingNetWork) << "the first request goes out during start-up";
  world.Tick(1.0f / 60);
  EXPECT_FALSE(network->IsGettingNetWork);
  Run(19.9);
  EXPECT_FALSE(network->IsGettingNetWork);
  int requests = 0;
  for (int i = 0; i < 30; ++i) {
    world.Tick(1.0f / 60);
    requests += network->IsGettingNetWork ? 1 : 0;
  }
  EXPECT_EQ(requests, 1);
}
