// The head-up display in the running academy: the clock runs with the game clock, the schedule icons
// change with the hours as the timetable says, the counters follow the students and the beds, the
// money coming in at each hour rises as an earnings bar, the task strip follows the task chain and its
// claim leads to the next task, and the display fits a wide screen by its height.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/Boot.h"
#include "common/GameState.h"
#include "common/TestClock.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/SceneBuilder.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/View.h"
#include "framework/EventManager.h"
#include "framework/TextManager.h"
#include "progression/TaskManager.h"
#include "simulation/GameManager.h"
#include "simulation/Spawner.h"
#include "simulation/TimeManager.h"
#include "ui/UIMainUICtrl.h"

namespace {

constexpr float kFrame = 1 / 60.0f;
constexpr const char* kHud = "UICanvas/MainUI/";

class AcademyHud : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(NewGame(ACADEMY_ASSETS_DIR));
    world_ = std::make_unique<engine::World>(11);
    clock_ = UseManualClock(*world_, engine::TicksFromDate(2026, 1, 1, 9));
    ASSERT_TRUE(BootAcademy(*world_, clock_, 60).handedOver);
    ASSERT_TRUE(RunUntil([] { return GameManager::IsInit && Spawner::IsInit; }, 600));
    engine::GameObject* view = engine::GameObject::Find("UICanvas/MainUI");
    ASSERT_NE(view, nullptr);
    hud_ = view->GetComponent<UIMainUICtrl>();
    ASSERT_NE(hud_, nullptr);
  }
  void TearDown() override {
    world_.reset();
    ResetGameState(ACADEMY_ASSETS_DIR);
  }
  void Frame() {
    clock_->Advance(kFrame);
    world_->Tick(kFrame);
  }
  template <class F>
  bool RunUntil(F done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) Frame();
    return done();
  }
  std::string Text(const std::string& path) const {
    engine::UiDriver driver(*world_);
    return driver.TextOf(kHud + path).value_or("?");
  }
  static bool Active(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(kHud + path);
    return go && go->activeInHierarchy();
  }

  std::unique_ptr<engine::World> world_;
  engine::ManualClock* clock_ = nullptr;
  UIMainUICtrl* hud_ = nullptr;
};

}  // namespace

TEST_F(AcademyHud, TheClockTheScheduleIconsAndTheCountersFollowTheAcademy) {
  TimeManager* time = TimeManager::GetInstance();
  const char* kSchedules[] = {"XiShu",  "BaoDao",  "ShuiJiao",     "ChiFan",      "ShangKe",   "GouWu",
                              "KuaiDi", "YiSheng", "ZiYouHuoDong", "TiYuHuoDong", "TuShuGuan", "Swim"};
  int changes = 0;
  std::string icons;
  // Through the day: at each of these hours the clock shows the time and the icons the schedules that
  // do business then.
  for (int hour : {0, 6, 7, 8, 11, 12, 14, 17, 18, 20, 22, 23}) {
    time->SetHourAndMinute(hour, 58);
    ASSERT_TRUE(RunUntil([&] { return time->GetCurrentHour() == (hour + 1) % 24; }, 400));
    Frame();
    char shown[8];
    std::snprintf(shown, sizeof shown, "%02d:%02d", time->GetCurrentHour(), time->GetCurrentMinute());
    EXPECT_EQ(Text("Clock/TimeText"), shown);
    std::string now;
    for (int i = 0; i < 12; ++i) {
      const bool on = Active(std::string("WorkIcon/") + kSchedules[i]);
      EXPECT_EQ(on, time->IsBusinessSchedule(static_cast<ScheduleType>(i + 1)))
          << kSchedules[i] << " at " << time->GetCurrentHour();
      now += on ? '1' : '0';
    }
    changes += now != icons ? 1 : 0;
    icons = now;
  }
  EXPECT_GT(changes, 3) << "the timetable moves the icons through the day";

  // The counters: registered students over the places on the bought beds, and the population.
  GameManager* game = GameManager::GetInstance();
  EXPECT_EQ(Text("LeftTop/Students/Text"),
            std::to_string(game->GetRegRoleAmount(RoleID::XueSheng)) + "/" +
                std::to_string(game->GetItemPointAmount(ItemID::Chuang, RoleID::XueSheng)));
  char population[32];
  std::snprintf(population, sizeof population, "%g", static_cast<double>(GameDataManager::instance().GetPopulation()));
  EXPECT_EQ(Text("LeftTop/Population/Text"), population);
}

TEST_F(AcademyHud, TheHourlyEarningRisesAsABarAndTheStripFollowsTheTaskChain) {
  TimeManager* time = TimeManager::GetInstance();
  const int32_t hour = time->GetCurrentHour();
  ASSERT_TRUE(RunUntil([&] { return time->GetCurrentHour() != hour; }, 40 * 60));
  Frame();
  bool income = false;
  for (const auto& bar : hud_->EarnList()) {
    engine::GameObject* des = bar->bar->transform()->Find("des")->gameObject();
    income = income || des->GetComponent<engine::Text>()->text == TextManager::instance().GetString("text_1");
  }
  EXPECT_TRUE(income) << "the hour's income in a bar";

  // The strip shows the chain's first task; reached and tapped, it pays and shows the next.
  TaskData& task = GameDataManager::instance().GetMapData().tasks.at(0);
  const int32_t first = task.id;
  EXPECT_TRUE(Active("TaskStrip"));
  task.value = (*TaskManager::instance().TaskDic.Find(first))->targetValue;
  EventManager::OnRefreshTaskUI.BroadCastEvent();
  const double money = GameDataManager::instance().GetMoney();
  engine::UiDriver driver(*world_, kFrame);
  Frame();
  ASSERT_TRUE(driver.Click(std::string(kHud) + "TaskStrip")) << driver.lastError();
  EXPECT_GT(GameDataManager::instance().GetMoney(), money);
  EXPECT_NE(GameDataManager::instance().GetMapData().tasks.at(0).id, first);
  EXPECT_EQ(Text("TaskStrip/Text"),
            TextManager::instance().GetString(GameConfigManager::instance()
                                                  .TaskConfig()
                                                  .Find(GameDataManager::instance().GetMapData().tasks.at(0).id)
                                                  ->minDes));
}

TEST(AcademyHudFit, AScreenWiderThanTheReferenceMatchesTheMasterCanvasByItsHeight) {
  struct Row {
    int width, height;
    float match;  // the master canvas's own 0.5 is left as it is
  };
  for (const Row& row : {Row{2400, 1080, 1}, Row{1920, 1080, 0.5f}, Row{1080, 1920, 0.5f}}) {
    ResetGameState(ACADEMY_ASSETS_DIR);
    engine::World world;
    engine::Screen::width = row.width;
    engine::Screen::height = row.height;
    engine::GameObject* master = engine::Instantiate("Prefabs/UI/MasterCanvas");
    ASSERT_NE(master, nullptr);
    auto* scaler = master->GetComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    engine::GameObject* view = world.CreateGameObject("MainUI");
    view->AddComponent<engine::UIView>();
    view->AddComponent<UIMainUICtrl>();
    EXPECT_EQ(scaler->matchWidthOrHeight, row.match) << row.width << "x" << row.height;
  }
  engine::Screen::width = 1080;
  engine::Screen::height = 1920;
}
