// The shipped academy goes to the battle scene and comes back through the scene-change pop-up: the
// academy's managers stop before the battle and come up again with the reloaded academy, which holds
// the saved state it left with; a request while a switch is under way is ignored; a battle scene that
// cannot be loaded brings the player back to the academy with the save intact; the pop-up waits for the
// battle's static units.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "battle/BattleManager.h"
#include "characters/Role.h"
#include "common/GameState.h"
#include "common/TestClock.h"
#include "data/GameDataManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "simulation/RoleRoster.h"
#include "simulation/Spawner.h"
#include "simulation/TimeManager.h"
#include "ui/ChangeScene.h"
#include "ui/PopUpManager.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1 / 60.0f;
// The most frames a switch may take in these tests: two minutes of game time.
constexpr int kSwitchFrames = 7200;

// A battle manager whose cannons wait until the test lets them out.
struct WaitingCannons : BattleManager {
  void Awake() override {
    UnitDomain cannon;
    cannon.type = CombatUnitType::Cannon;
    _enemyAIUnitDomainDict[CombatUnitType::Cannon].push_back(cannon);
  }
  void CreateAll() { _enemyAIUnitDomainDict.clear(); }
};

// The saved game without the moment it was saved at, which moves with the clock.
engine::Json SavedState() {
  const std::optional<std::string> text = engine::Storage::Save().Load(GameDataManager::kSaveKey);
  if (!text) return engine::Json();
  engine::Json state = engine::Json::parse(*text);
  state.erase("offLineTime");
  // The free card box's countdown counts real seconds while the game runs, the battle trip included.
  if (state.contains("CardBoxSaveDic") && state["CardBoxSaveDic"].contains("4"))
    state["CardBoxSaveDic"]["4"].erase("curTimer");
  return state;
}

// What changed between two saved states, as a JSON patch ("[]" when nothing did).
std::string Changes(const engine::Json& from, const engine::Json& to) { return engine::Json::diff(from, to).dump(); }

// The registered students by bed.
std::set<uint32_t> StudentBeds() {
  std::set<uint32_t> beds;
  for (const Character* student : GameManager::GetInstance()->RoleDic().Of(RoleID::XueSheng))
    if (student->IsRegistered()) beds.insert(student->RegisterPointUid());
  return beds;
}

// The shipped assets with a battle scene file of the test's own: every folder is linked, the scene
// folder holds links to the loading screen and the academy, and Battle.json is written by the test.
class SceneSwitchTest : public ::testing::Test {
 protected:
  SceneSwitchTest() {
    root_ = fs::temp_directory_path() / ("academy-scene-switch-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "Scenes");
    const fs::path shipped = fs::absolute(ACADEMY_ASSETS_DIR);
    for (const auto& entry : fs::directory_iterator(shipped))
      if (entry.path().filename() != "Scenes") fs::create_symlink(entry.path(), root_ / entry.path().filename());
    for (const char* scene : {"Loading.json", "Academy.json"})
      fs::create_symlink(shipped / "Scenes" / scene, root_ / "Scenes" / scene);
    fs::copy_file(shipped / "Scenes/Battle.json", BattleFile());
  }
  ~SceneSwitchTest() override {
    world_.reset();
    engine::Resources::SetRoot(ACADEMY_ASSETS_DIR);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  fs::path BattleFile() const { return root_ / "Scenes/Battle.json"; }
  void WriteBattle(const std::string& text) {
    std::ofstream(BattleFile(), std::ios::trunc) << text;
    engine::Resources::ClearCache();
  }

  // A new game in the academy, past its loading screen, with its managers and spawner ready and three
  // students in their beds.
  void Boot() {
    ASSERT_TRUE(NewGame(root_));
    world_ = std::make_unique<engine::World>(20261228);
    clock_ = UseManualClock(*world_, engine::TicksFromDate(2026, 1, 1, 9));
    ASSERT_TRUE(BootAcademy(*world_, clock_, 60).handedOver);
    ASSERT_TRUE(RunUntil([] { return Spawner::IsInit && PathManager::GetInstance()->IsCalculated(); }, 600));
    // The first start's login day is noted a few seconds after the academy has come up.
    RunUntil([] { return !GameDataManager::instance().GetData().lastLoginDate.empty(); }, 600);
    GameManager& gm = *GameManager::GetInstance();
    Spawner& spawner = *Spawner::GetInstance();
    for (int i = 0; i < 3; ++i) {
      StudentData record{gm.RoleRegisterPoint(ItemID::Chuang, RoleID::XueSheng), {80, 80, 80, 80, 100}, i % 2};
      ASSERT_NE(record.registerUid, 0u) << "a free bed for student " << i;
      GameDataManager::instance().GetMapData().students.push_back(record);
      ASSERT_NE(spawner.CreateStudent(&record, -1), nullptr);
    }
    Frames(10);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock_->Advance(kFrame);
      world_->Tick(kFrame);
    }
  }
  bool RunUntil(const std::function<bool()>& done, int most) {
    for (int i = 0; i < most; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  engine::UIPopup* Popup() { return PopUpManager::GetInstance()->GETPopUI("ChangeScene"); }
  ChangeScene* Change() { return Popup()->GetComponent<ChangeScene>(); }
  int ActiveScene() const { return world_->scenes().GetActiveScene()->buildIndex(); }
  // The switch has ended: the pop-up is hidden and switches no more.
  bool Settled() { return !Change()->IsSwitching() && Popup()->IsHidden(); }
  bool AcademyReady() const { return Global::IsLoadDone() && Spawner::IsInit; }

  fs::path root_;
  std::unique_ptr<engine::World> world_;
  engine::ManualClock* clock_ = nullptr;
};

}  // namespace

TEST_F(SceneSwitchTest, ARoundTripStopsTheAcademyForTheBattleAndBringsItBackAsItWasSaved) {
  Boot();
  TimeManager& time = *TimeManager::GetInstance();
  const std::set<uint32_t> beds = StudentBeds();
  ASSERT_EQ(beds.size(), 3u);
  const int32_t hour = time.Hour();
  engine::LogCapture capture;

  // A mark nothing else of the game touches shows whether the switch saved first.
  GameDataManager::instance().GetData().lastOpenCardDate = "before the battle";
  EventManager::OnShowChangeScene.BroadCastEvent(3, true);
  ASSERT_TRUE(Change()->IsSwitching());
  ASSERT_TRUE(RunUntil([&] { return Popup()->IsVisible(); }, 120));
  // The pop-up says where the player goes.
  EXPECT_EQ(Change()->DoingText->text, "正在前往");
  EXPECT_TRUE(Change()->MapName->gameObject()->activeSelf());
  EXPECT_EQ(Change()->MapName->text, "关卡3");
  EXPECT_FALSE(Change()->ChangingText->text.empty());
  EXPECT_FALSE(Change()->tips().empty());
  // Saved as the switch begins, a second before the academy stops.
  EXPECT_EQ(SavedState()["lastOpenCardDate"], "before the battle");
  EXPECT_TRUE(GameManager::IsInit);

  // A second request while the first runs changes nothing.
  EventManager::OnShowChangeScene.BroadCastEvent(0, false);
  EXPECT_EQ(capture.Count("is ignored"), 1u);
  EXPECT_TRUE(Change()->isGoToBattle());
  EXPECT_EQ(Change()->levelID(), 3);

  ASSERT_TRUE(RunUntil([&] { return ActiveScene() == ChangeScene::kBattleScene; }, kSwitchFrames));
  // The academy's managers are stopped and marked not ready; the clock stands at noon.
  EXPECT_FALSE(GameManager::IsInit || Spawner::IsInit || TimeManager::IsInit || Global::IsLoadDone());
  EXPECT_EQ(GameManager::GetInstance(), nullptr);
  EXPECT_EQ(time.Hour(), ChangeScene::kBattleHour);
  EXPECT_TRUE(time.IsPause());
  ASSERT_NE(BattleManager::GetInstance(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, kSwitchFrames));
  const engine::Json saved = SavedState();
  // The saved hour is the academy's, not the battle's noon.
  EXPECT_EQ(GameDataManager::instance().GetOfflineHour(Global::curMapID()), hour);

  EventManager::OnShowChangeScene.BroadCastEvent(0, false);
  ASSERT_TRUE(RunUntil([&] { return Popup()->IsVisible(); }, 120));
  EXPECT_EQ(Change()->DoingText->text, "正在返回");
  EXPECT_FALSE(Change()->MapName->gameObject()->activeSelf());
  EventManager::OnShowChangeScene.BroadCastEvent(4, true);
  EXPECT_EQ(capture.Count("is ignored"), 2u);

  ASSERT_TRUE(RunUntil([&] { return ActiveScene() == ChangeScene::kAcademyScene && AcademyReady(); }, kSwitchFrames));
  // The academy is back with the students the spawner restores from the save, and the save is as it left.
  EXPECT_EQ(StudentBeds(), beds);
  ASSERT_TRUE(GameDataManager::instance().SaveGame());
  EXPECT_EQ(Changes(saved, SavedState()), "[]");
  EXPECT_EQ(time.Hour(), hour);
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, kSwitchFrames));
  EXPECT_EQ(BattleManager::GetInstance(), nullptr);

  // The clock runs again.
  EXPECT_FALSE(time.IsPause());
  const int32_t minutes = time.Hour() * 60 + time.GetCurrentMinute();
  Frames(120);
  EXPECT_EQ(time.Hour() * 60 + time.GetCurrentMinute(), minutes + 4);
}

TEST_F(SceneSwitchTest, ABattleSceneThatFailsToLoadBringsTheAcademyBackWithTheSaveIntact) {
  Boot();
  const std::set<uint32_t> beds = StudentBeds();
  struct Case {
    const char* what;
    const char* file;  // null: no battle scene file at all
  };
  for (const Case c : {Case{"missing", nullptr}, Case{"damaged", R"({"name": "Battle", "objects": [{"name": )"}}) {
    SCOPED_TRACE(c.what);
    if (c.file)
      WriteBattle(c.file);
    else
      fs::remove(BattleFile());
    engine::Resources::ClearCache();
    ASSERT_TRUE(GameDataManager::instance().SaveGame());
    const engine::Json before = SavedState();
    engine::LogCapture capture;
    EventManager::OnShowChangeScene.BroadCastEvent(1, true);
    ASSERT_TRUE(RunUntil([&] { return Settled(); }, kSwitchFrames));
    EXPECT_TRUE(capture.Contains("the battle scene could not be loaded"));
    EXPECT_EQ(ActiveScene(), ChangeScene::kAcademyScene);
    EXPECT_TRUE(AcademyReady());
    EXPECT_FALSE(TimeManager::GetInstance()->IsPause());
    EXPECT_EQ(StudentBeds(), beds);
    ASSERT_TRUE(GameDataManager::instance().SaveGame());
    EXPECT_EQ(Changes(before, SavedState()), "[]");
  }
}

TEST_F(SceneSwitchTest, ThePopUpWaitsForTheBattlesStaticUnitsLongAfterTheSceneIsUp) {
  engine::ComponentRegistry::Instance().Register<WaitingCannons>("WaitingCannons");
  WriteBattle(
      R"({"name": "Battle", "objects": [{"name": "BattleManager", "components": [{"type": "WaitingCannons"}]}]})");
  Boot();
  EventManager::OnShowChangeScene.BroadCastEvent(1, true);
  ASSERT_TRUE(RunUntil([&] { return ActiveScene() == ChangeScene::kBattleScene; }, kSwitchFrames));
  auto* battle = dynamic_cast<WaitingCannons*>(BattleManager::GetInstance());
  ASSERT_NE(battle, nullptr);
  Frames(60 * 20);
  EXPECT_TRUE(Popup()->IsVisible()) << "cannons still wait";
  EXPECT_TRUE(Change()->IsSwitching());
  battle->CreateAll();
  // The next check, at most a second later, lets the pop-up go.
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, 90));
}
