// The loading screen driven on a headless world: the scene it loads, its progress bar and the ready flags
// it waits for, its tips and its logo.
#include <algorithm>

#include "engine/ui/Image.h"
#include "framework/TextManager.h"
#include "sim_fixture.h"
#include "simulation/GameLoadorCtrl.h"
#include "simulation/LoadCtrl.h"

using namespace sim_test;

namespace {

class LoadCtrlTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    GameConfigManager& config = GameConfigManager::instance();
    for (int row = 0; row <= 4; ++row) {
      ::TipsConfig tips;
      tips.id = row;
      tips.tips = {"tip" + std::to_string(row) + "a", "tip" + std::to_string(row) + "b"};
      config.TipsConfig.Set(row, tips);
    }
    WriteScene("Loading", LoadingScene());
    WriteScene("Academy", AcademyScene(StandardBuildings()));
  }

  LoadCtrl* Start() {
    EXPECT_TRUE(world.scenes().LoadScene(0, engine::LoadSceneMode::Single));
    return world.FindObjectOfType<LoadCtrl>();
  }

  void SetStudents(const std::vector<std::vector<float>>& properties) {
    auto& students = GameDataManager::instance().GetMapData().students;
    students.clear();
    for (const auto& p : properties) students.push_back(StudentData{0, p, 0});
  }

  static engine::ProgressBar* Bar() { return engine::World::Current().FindObjectOfType<engine::ProgressBar>(); }
  static std::string Tip() {
    auto* text = engine::GameObject::Find("LoadCanvas/TipText");
    return text ? text->GetComponent<engine::Text>()->text : "?";
  }
};

}  // namespace

TEST_F(LoadCtrlTest, LoadsTheMapSceneBehindTheBarAndHandsOverWhenEveryManagerIsReady) {
  engine::LogCapture log;
  ASSERT_NE(Start(), nullptr);
  std::vector<float> targets;
  for (int frame = 0; frame < 60 * 20 && world.scenes().GetSceneByBuildIndex(0); ++frame) {
    world.Tick(1.0f / 60);
    engine::ProgressBar* bar = Bar();
    if (!bar) continue;
    targets.push_back(bar->target());
    // Until the academy may activate, the bar shows the scene load, at most a half.
    if (!log.Contains("loading Global.IsLoadDone")) {
      EXPECT_LE(bar->target(), 0.5f);
    }
  }
  // Handed over: the loading scene is gone and the academy (build index = current map 1) runs on.
  EXPECT_EQ(world.scenes().GetSceneByBuildIndex(0), nullptr);
  ASSERT_NE(world.scenes().GetSceneByBuildIndex(1), nullptr);
  EXPECT_EQ(world.activeScene(), world.scenes().GetSceneByBuildIndex(1));
  EXPECT_TRUE(Global::IsLoadDone());
  EXPECT_TRUE(Spawner::IsInit);
  // The bar never goes back and ends full.
  ASSERT_FALSE(targets.empty());
  EXPECT_TRUE(std::is_sorted(targets.begin(), targets.end()));
  EXPECT_FLOAT_EQ(targets.back(), 1.0f);
  // The steps in their order.
  std::vector<std::string> steps = {"loading PostStart",
                                    "loading Start",
                                    "loading OnProgress Start",
                                    "loading OnProgress LoadDone",
                                    "loading Global.IsLoadDone End",
                                    "loading Destroy",
                                    "loading OnProgress End"};
  std::vector<std::string> lines = log.Lines();
  auto at = lines.begin();
  for (const std::string& step : steps) {
    at = std::find_if(at, lines.end(), [&](const std::string& l) { return l.find(step) != std::string::npos; });
    EXPECT_NE(at, lines.end()) << step;
  }
  EXPECT_TRUE(log.Contains("loading OnProgress LoadSceneAsync 0"));
}

TEST_F(LoadCtrlTest, WaitsWithoutTimeOutForAManagerThatIsNeverReady) {
  WriteScene("Academy", AcademyScene(StandardBuildings(), {{"root", "Environment"}}, false));
  engine::LogCapture log;
  ASSERT_NE(Start(), nullptr);
  Run(30);
  EXPECT_NE(world.scenes().GetSceneByBuildIndex(0), nullptr);
  EXPECT_TRUE(Global::IsLoadDone());
  // The six managers count 1 each, the spawner and the drawer 2 each: 6 of 10 points, halved.
  EXPECT_FLOAT_EQ(Bar()->target(), 0.5f + 0.3f);
  EXPECT_GT(log.Count("Spawner 没有加载完"), 200u);
  EXPECT_FALSE(log.Contains("loading Global.IsLoadDone End"));
}

TEST_F(LoadCtrlTest, TipsFollowTheStudentsWeakestNeeds) {
  // An academy that never becomes ready keeps the loading screen up.
  WriteScene("Academy", AcademyScene(StandardBuildings(), {{"root", "Environment"}}, false));
  // A new game: no students, so one tip of the default row.
  LoadCtrl* ctrl = Start();
  ASSERT_NE(ctrl, nullptr);
  world.Tick(1.0f / 60);
  ASSERT_EQ(ctrl->tips().size(), 1u);
  EXPECT_EQ(ctrl->tips()[0].rfind("tip4", 0), 0u);
  EXPECT_EQ(Tip(), ctrl->tips()[0]);

  // One weak need (satiety): that row's tip stays.
  SetStudents({{140, 50, 140, 140, 0}, {140, 90, 140, 140, 0}});
  ctrl = Start();
  world.Tick(1.0f / 60);
  ASSERT_EQ(ctrl->tips().size(), 1u);
  EXPECT_EQ(ctrl->tips()[0].rfind("tip1", 0), 0u);
  const std::string fixed = Tip();
  Run(9);
  EXPECT_EQ(Tip(), fixed);

  // Two weak needs: their tips take turns every 4 s.
  SetStudents({{20, 140, 140, 60, 0}});
  ctrl = Start();
  world.Tick(1.0f / 60);
  ASSERT_EQ(ctrl->tips().size(), 2u);
  EXPECT_EQ(ctrl->tips()[0].rfind("tip0", 0), 0u);
  EXPECT_EQ(ctrl->tips()[1].rfind("tip3", 0), 0u);
  EXPECT_EQ(Tip(), ctrl->tips()[0]);
  Run(3.9);
  EXPECT_EQ(Tip(), ctrl->tips()[0]);
  Run(0.2);
  EXPECT_EQ(Tip(), ctrl->tips()[1]);
  Run(4);
  EXPECT_EQ(Tip(), ctrl->tips()[0]);
}

TEST_F(LoadCtrlTest, LogoVersionAndWideScreens) {
  TextManager::instance().language = "cn";
  ASSERT_NE(Start(), nullptr);
  world.Tick(1.0f / 60);
  EXPECT_TRUE(engine::GameObject::Find("LoadCanvas/Logo_cn") != nullptr);
  EXPECT_EQ(engine::GameObject::Find("LoadCanvas/Logo_en"), nullptr) << "hidden";
  EXPECT_EQ(engine::GameObject::Find("LoadCanvas/Version")->GetComponent<engine::Text>()->text,
            "v" + Global::ApplicationVersion);
  EXPECT_FLOAT_EQ(world.FindObjectOfType<engine::CanvasScaler>()->matchWidthOrHeight, 0);

  TextManager::instance().language = "en";
  const int width = engine::Screen::width;
  engine::Screen::width = 1600;  // wider than the 1080 × 1920 reference
  ASSERT_NE(Start(), nullptr);
  engine::Screen::width = width;
  world.Tick(1.0f / 60);
  EXPECT_EQ(engine::GameObject::Find("LoadCanvas/Logo_cn"), nullptr);
  EXPECT_NE(engine::GameObject::Find("LoadCanvas/Logo_en"), nullptr);
  EXPECT_FLOAT_EQ(world.FindObjectOfType<engine::CanvasScaler>()->matchWidthOrHeight, 0.7f);
}

TEST_F(LoadCtrlTest, TheSceneOverlayStartsAtNineTenthsFillsTheLastTenthAndGoesWithoutWaitingForTheSpawner) {
  GameDataManager::IsInit = GameConfigManager::IsInit = true;
  GameManager::IsInit = AudioManager::IsInit = EffectManager::IsInit = TimeManager::IsInit = false;
  Spawner::IsInit = false;
  engine::LogCapture log;
  engine::GameObject* overlay = engine::GameObject::Create("GameLoador");
  auto* bar = overlay->AddComponent<engine::ProgressBar>();
  overlay->AddComponent<GameLoadorCtrl>()->progressBar = bar;
  engine::Weak<engine::GameObject> alive(overlay);
  world.Tick(1.0f / 60);
  EXPECT_FLOAT_EQ(bar->value(), 0.9f) << "set at once on the first frame";
  for (int i = 0; i < 30; ++i) world.Tick(1.0f / 60);
  // Two of the ten points of readiness: two hundredths of the last tenth.
  EXPECT_FLOAT_EQ(bar->target(), 0.9f + 0.02f);
  GameManager::IsInit = AudioManager::IsInit = EffectManager::IsInit = true;
  for (int i = 0; i < 30; ++i) world.Tick(1.0f / 60);
  EXPECT_FLOAT_EQ(bar->target(), 0.9f + 0.05f);
  EXPECT_TRUE(alive->activeSelf());

  TimeManager::IsInit = true;  // the spawner is still not ready
  for (int i = 0; i < 30 && !log.Contains("loading Global.IsLoadDone End"); ++i) world.Tick(1.0f / 60);
  EXPECT_FLOAT_EQ(bar->target(), 1.0f);
  EXPECT_TRUE(alive->activeSelf()) << "full, it stays a second";
  for (int i = 0; i < 62 && alive && alive->activeSelf(); ++i) world.Tick(1.0f / 60);
  world.Tick(1.0f / 60);
  EXPECT_FALSE(alive) << "hidden and gone";
  EXPECT_TRUE(log.Contains("loading OnProgress End"));
}
