// The task chain of the shipped academy, played as a player would: a seeded new game draws its first
// task and three achievements, purchases made through the world's own purchase events and a hire
// advance the tasks, the red point comes up when one is ready, a claim through the manager draws the
// next one and moves the claimed one to the completed list, item uses count as the academy runs, and
// everything comes back after a save and a fresh start. On the fully built academy a graduation and a
// trained soldier advance the task and the achievement that count them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Boot.h"
#include "app/HeadlessRunner.h"
#include "app/tools/FixtureSave.h"
#include "characters/Student.h"
#include "common/GameState.h"
#include "common/TestClock.h"
#include "data/Config.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "progression/CardSystem.h"
#include "progression/TaskManager.h"
#include "simulation/CameraCtrl.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "simulation/RoleRoster.h"
#include "simulation/Spawner.h"
#include "simulation/TimeManager.h"

namespace {

constexpr float kFrame = 1 / 60.0f;
constexpr int kGameHour = 30 * 60;  // frames

class AcademyTasks : public ::testing::Test {
 protected:
  void Boot(uint64_t seed) {
    world_ = std::make_unique<engine::World>(seed);
    clock_ = UseManualClock(*world_, engine::TicksFromDate(2026, 1, 1, 9));
    ASSERT_TRUE(BootAcademy(*world_, clock_, 60).handedOver);
    ASSERT_TRUE(RunUntil([] { return GameManager::IsInit && Spawner::IsInit; }, 600));
  }
  void Frame() {
    clock_->Advance(kFrame);
    world_->Tick(kFrame);
  }
  bool RunUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) Frame();
    return done();
  }

  static MapData& Map() { return GameDataManager::instance().GetMapData(); }
  static TaskData& Active() { return Map().tasks.at(0); }
  static TaskManager& Tasks() { return TaskManager::instance(); }

  // The level-up drawer's purchase: the next level's price with the card and map factors, spent,
  // then the world's purchase event.
  static void BuyItemLevel(BuildingID b, int32_t bIdx, int32_t rIdx, int32_t iIdx) {
    GameDataManager& data = GameDataManager::instance();
    const RoomData* room = data.GetRoomData(b, bIdx, rIdx);
    ASSERT_NE(room, nullptr);
    const ItemData& item = room->items.at(static_cast<size_t>(iIdx));
    const auto& rows = *GameConfigManager::instance().ItemDataConfigDic.Find(static_cast<ItemID>(item.id));
    const float factor =
        CardSystem::GetCost(CardSystem::CardCostType::LvUpItem,
                            static_cast<int32_t>(GameConfigManager::instance().GetRoomType(room->id))) *
        static_cast<float>(std::pow(1.2, static_cast<int>(Global::curMapID()) - 1));
    const double price = rows.at(static_cast<size_t>(item.Lv)).cost * factor;
    ASSERT_GE(data.GetMoney(), price);
    data.CostMoney(price);
    EventManager::OnItemLevelUp.BroadCastEvent(b, bIdx, rIdx, iIdx);
  }
  // The room purchase pop-up's purchase.
  static void BuyRoom(BuildingID b, int32_t bIdx, int32_t rIdx) {
    GameDataManager& data = GameDataManager::instance();
    const RoomData* room = data.GetRoomData(b, bIdx, rIdx);
    ASSERT_NE(room, nullptr);
    const double price = GameConfigManager::instance().RoomConfig.Find(room->id)->cost *
                         CardSystem::GetCost(CardSystem::CardCostType::CreateRoom, 0);
    ASSERT_GE(data.GetMoney(), price);
    data.CostMoney(price);
    EventManager::OnRoomCreate.BroadCastEvent(b, bIdx, rIdx);
  }

  std::unique_ptr<engine::World> world_;
  engine::ManualClock* clock_ = nullptr;
};

// Every value of OnTaskRedPointShow while alive.
struct RedPoint {
  RedPoint()
      : release_(EventManager::OnTaskRedPointShow.Subscribe(
            Callback<bool>::Bind(this, [this](bool show) { shown.push_back(show); }))) {}
  // The values since the last look.
  std::vector<bool> Taken() { return std::exchange(shown, {}); }
  std::vector<bool> shown;

 private:
  Subscription release_;
};

TEST_F(AcademyTasks, ASeededNewGameAdvancesClaimsAndKeepsItsFirstTasks) {
  ASSERT_TRUE(NewGame(ACADEMY_ASSETS_DIR));
  Boot(20261230);
  // With no card owned every factor is neutral.
  EXPECT_FLOAT_EQ(CardSystem::GetCost(CardSystem::CardCostType::LvUpItem, 3), 1);
  EXPECT_FLOAT_EQ(CardSystem::GetInCome(CardSystem::CardInComeType::Fund, 0), 1);

  // The first task: three beds in the bedrooms; the new game has two.
  ASSERT_EQ(Map().tasks.size(), 1u);
  EXPECT_EQ(Active().id, 1);
  EXPECT_EQ(Active().value, 2);
  ASSERT_EQ(Map().achievements.size(), 3u);
  EXPECT_EQ(Map().achievements[0].id, 1);
  EXPECT_EQ(Map().achievements[2].id, 3);

  RedPoint red;
  BuyItemLevel(BuildingID::Dormitory, 0, 0, 2);
  EXPECT_EQ(Active().value, 3);
  EXPECT_EQ(red.Taken(), std::vector<bool>{true});
  Tasks().CompleteTask(1);
  EXPECT_EQ(Map().taskCompletedIds, std::vector<int32_t>{1});
  // The next: a cook hired, as the recruitment pop-up does.
  EXPECT_EQ(Active().id, 2);
  EXPECT_EQ(Active().value, 0);
  EXPECT_EQ(red.Taken(), std::vector<bool>{false});
  EventManager::OnGuYong.BroadCastEvent(RoleID::ChuShi, -1);
  EXPECT_EQ(Active().value, 1);
  EXPECT_EQ(red.Taken(), std::vector<bool>{true});
  Tasks().CompleteTask(2);

  // A washroom bought: going to the target asks for its purchase pop-up first.
  EXPECT_EQ(Active().id, 3);
  int asked = 0;
  Subscription room = EventManager::OnShowRoomUI.Subscribe(
      Callback<BuildingID, int32_t, int32_t>::Bind(world_.get(), [&asked](BuildingID b, int32_t bIdx, int32_t rIdx) {
        EXPECT_EQ(b, BuildingID::Dormitory);
        EXPECT_EQ(bIdx, 0);
        EXPECT_EQ(rIdx, 2);
        ++asked;
      }));
  EXPECT_TRUE((*Tasks().TaskDic.Find(3))->GotoTarget());
  EXPECT_EQ(asked, 1);
  BuyRoom(BuildingID::Dormitory, 0, 2);
  Tasks().CompleteTask(3);
  // Its two items, then a fourth bed.
  BuyItemLevel(BuildingID::Dormitory, 0, 2, 0);
  Tasks().CompleteTask(4);
  BuyItemLevel(BuildingID::Dormitory, 0, 2, 2);
  Tasks().CompleteTask(5);
  EXPECT_EQ(Active().id, 6);
  EXPECT_EQ(Active().value, 3);
  BuyItemLevel(BuildingID::Dormitory, 0, 0, 3);
  Tasks().CompleteTask(6);
  EXPECT_EQ(Map().taskCompletedIds, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));

  // Item uses of the canteen count as the students eat; going to the target moves the camera.
  EXPECT_EQ(Active().id, 7);
  EXPECT_EQ(Active().value, 0);
  CameraCtrl* camera = CameraCtrl::GetInstance();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE((*Tasks().TaskDic.Find(7))->GotoTarget());
  EXPECT_TRUE(camera->IsFocus());
  ASSERT_TRUE(RunUntil([] { return Active().value >= 2; }, 8 * kGameHour)) << "no meal at the canteen";
  const int32_t uses = Active().value;
  const std::optional<TaskReading> reading = ReadTasks();
  ASSERT_TRUE(reading && reading->task);
  EXPECT_EQ(*reading->task, (TaskProgress{7, uses, 20}));
  EXPECT_EQ(reading->tasksClaimed, 6);

  // Saved and started again: the chain, its progress and the achievements come back.
  const std::vector<TaskData> achievements = Map().achievements;
  ASSERT_TRUE(GameDataManager::instance().SaveGame());
  const std::optional<std::string> text = engine::Storage::Save().Load(GameDataManager::kSaveKey);
  ASSERT_TRUE(text);
  world_.reset();
  ASSERT_TRUE(NewGame(ACADEMY_ASSETS_DIR));
  ASSERT_TRUE(engine::Storage::Save().Save(GameDataManager::kSaveKey, *text));
  GameDataManager::LoadInstance();
  Boot(20261231);
  EXPECT_EQ(Map().taskCompletedIds, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  ASSERT_EQ(Map().tasks.size(), 1u);
  EXPECT_EQ(Active().id, 7);
  EXPECT_GE(Active().value, uses);
  ASSERT_EQ(Map().achievements.size(), achievements.size());
  for (size_t i = 0; i < achievements.size(); ++i) EXPECT_EQ(Map().achievements[i].id, achievements[i].id);
}

TEST_F(AcademyTasks, AGraduationAndATrainedSoldierAdvanceTheirTaskAndAchievement) {
  ASSERT_TRUE(NewGame(ACADEMY_ASSETS_DIR));
  BuildWholeMap();
  MapData& map = Map();
  // The chain has come to its first graduation task.
  map.taskCompletedIds.clear();
  for (int32_t id = 1; id <= 23; ++id) map.taskCompletedIds.push_back(id);
  const SoldierTraining* level = GameConfigManager::instance().SoldierTrainingDic.Find(map.soldierTrainingLv);
  ASSERT_NE(level, nullptr);
  map.soldiers = {{1, 1, static_cast<float>(level->graduationValue) - 1}};
  ASSERT_TRUE(GameDataManager::instance().SaveGame());
  Boot(20261229);
  ASSERT_EQ(Map().tasks.size(), 1u);
  EXPECT_EQ(Active().id, 24);
  EXPECT_EQ(Active().value, 0);
  TimeManager& time = *TimeManager::GetInstance();
  GameManager& gm = *GameManager::GetInstance();

  // Students come in the registration hours.
  ASSERT_TRUE(RunUntil(
      [&gm] {
        for (const Character* role : gm.RoleDic().Of(RoleID::XueSheng))
          if (role->IsRegistered()) return true;
        return false;
      },
      4 * kGameHour))
      << "no student registered";

  // The soldier trains in the afternoon and graduates when the training day ends.
  time.SetHourAndMinute(15, 0);
  ASSERT_TRUE(RunUntil([] { return Map().soldiers.empty(); }, 4 * kGameHour)) << "the soldier did not graduate";
  EXPECT_EQ(Map().achievements.at(0).id, 1);
  EXPECT_EQ(Map().achievements.at(0).value, 1);

  // A student with full study graduates in the evening ceremony.
  RedPoint red;
  for (Character* role : gm.RoleDic().Of(RoleID::XueSheng))
    if (role->IsRegistered()) {
      static_cast<Student*>(role)->property.Study = Config::STUDENT_PORPERTY_MAX;
      break;
    }
  time.SetHourAndMinute(18, 50);
  ASSERT_TRUE(RunUntil([] { return Map().graduationNum > 0; }, 2 * kGameHour)) << "nobody graduated";
  EXPECT_EQ(Active().value, Map().graduationNum);
  EXPECT_EQ(red.Taken(), std::vector<bool>{true});
  Tasks().CompleteTask(24);
  EXPECT_EQ(Active().id, 25);
}

}  // namespace
