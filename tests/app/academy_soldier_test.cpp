// Soldiers on the shipped academy, every building bought. A soldier bus's three passengers walk from
// the stop to the army barracks and add three to the manpower there, entering no room. The saved
// soldiers come to their barracks in the training hours and train in the training rooms of their
// barracks; when the training day ends the one whose training reached the graduation value walks to the
// command point and graduates with merit, the others walk home to their barracks and keep their
// training in the save. Nobody stands stuck for a game hour.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "app/Boot.h"
#include "app/tools/FixtureSave.h"
#include "characters/RE_Soldier.h"
#include "characters/Soldier.h"
#include "common/GameState.h"
#include "common/TestClock.h"
#include "common/Watchdog.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "data/save/SaveData.h"
#include "engine/World.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "simulation/RoleRoster.h"
#include "simulation/Spawner.h"
#include "simulation/TimeManager.h"
#include "world/Room.h"

namespace {

constexpr float kFrame = 1 / 60.0f;

const SoldierData* Record(int32_t id) {
  for (const SoldierData& s : GameDataManager::instance().GetMapData().soldiers)
    if (s.id == id) return &s;
  return nullptr;
}

}  // namespace

TEST(AcademySoldier, TheBusBringsManpowerAndTheSavedSoldiersTrainThenGraduateOrGoHome) {
  const std::filesystem::path assets = ACADEMY_ASSETS_DIR;
  auto owned = std::make_unique<engine::World>(20261231);
  engine::World& world = *owned;
  ASSERT_TRUE(NewGame(assets));
  BuildWholeMap();
  GameDataManager& data = GameDataManager::instance();
  MapData& map = data.GetMapData();
  const SoldierTraining* level = GameConfigManager::instance().SoldierTrainingDic.Find(map.soldierTrainingLv);
  ASSERT_NE(level, nullptr);
  const auto nearlyDone = static_cast<float>(level->graduationValue) - 1;
  // Two of the army (one a use short of graduating) and one of the navy.
  map.soldiers = {{1, 1, nearlyDone}, {2, 1, 0}, {3, 2, 0}};
  engine::ManualClock* manual = UseManualClock(world, engine::TicksFromDate(2026, 1, 1, 9));
  ASSERT_TRUE(BootAcademy(world, manual, 60).handedOver);
  auto frame = [&] {
    manual->Advance(kFrame);
    world.Tick(kFrame);
  };
  for (int i = 0; i < 600 && !(PathManager::GetInstance()->IsCalculated() && Spawner::IsInit); ++i) frame();
  ASSERT_TRUE(Spawner::IsInit);
  GameManager& gm = *GameManager::GetInstance();
  TimeManager& time = *TimeManager::GetInstance();
  PathManager& paths = *PathManager::GetInstance();
  time.SetHourAndMinute(15, 0);
  const float population = data.GetPopulation();
  const float merit = data.GetMapData().merit;
  ASSERT_NE(Spawner::GetInstance()->CreateBus(Spawner::BusType::SoldierBus, 3), nullptr);

  Watchdog watchdog(30);  // a game hour
  std::set<const Soldier*> busSoldiers, busSoldiersInRooms;
  std::map<int32_t, std::set<RoomType>> trainedIn;  // by record id: the kinds of room entered
  std::map<int32_t, bool> walkedToCommandPost;      // by record id, once on the way out
  bool anyPresent = true;
  // Until half past five: two and a half game hours.
  for (int i = 0; i < 150 * 30 && (anyPresent || time.GetCurrentHour() < Soldier::kTrainingEndHour); ++i) {
    frame();
    std::vector<const Role*> present;
    anyPresent = false;
    for (Character* role : gm.RoleDic().Of(RoleID::Soldier)) {
      auto* soldier = dynamic_cast<Soldier*>(role);
      ASSERT_NE(soldier, nullptr);
      anyPresent = true;
      present.push_back(soldier);
      if (!soldier->IsInTraining()) {
        busSoldiers.insert(soldier);
        if (soldier->IsInRoom) busSoldiersInRooms.insert(soldier);
        continue;
      }
      if (soldier->IsInRoom)
        if (Room* room = gm.GetRoom(soldier->TargetUid()))
          trainedIn[soldier->Id].insert(GameConfigManager::instance().GetRoomType(room->id));
      const RE::RE_Soldier& re = soldier->SoldierRE();
      if (re.IsEnd && !walkedToCommandPost.count(soldier->Id)) {
        const auto* post = paths.ZhiHuiSuoPointDict.Find(soldier->JunYingId);
        const auto* home = paths.StudentJunYingPointDict.Find(soldier->JunYingId);
        ASSERT_TRUE(post && home);
        walkedToCommandPost[soldier->Id] = re._isBiYe;
        EXPECT_EQ(re.OutSchoolTarget(), (re._isBiYe ? post : home)->Get()) << "soldier " << soldier->Id;
      }
    }
    if (i % 30 == 0) watchdog.Look(present, 0.5f, time.GetCurrentHour());
  }
  EXPECT_FALSE(anyPresent) << "every soldier has left the world by half past five";
  EXPECT_EQ(busSoldiers.size(), 3u);
  EXPECT_TRUE(busSoldiersInRooms.empty()) << "the bus's soldiers walk to their barracks without entering a room";
  EXPECT_TRUE(watchdog.stuck.empty()) << watchdog.stuck.front();

  // The army's soldiers trained in army training rooms, the navy's in the navy's.
  EXPECT_EQ(trainedIn[1], std::set<RoomType>{RoomType::LuJun});
  EXPECT_EQ(trainedIn[2], std::set<RoomType>{RoomType::LuJun});
  EXPECT_EQ(trainedIn[3], std::set<RoomType>{RoomType::HaiJun});
  EXPECT_EQ(walkedToCommandPost, (std::map<int32_t, bool>{{1, true}, {2, false}, {3, false}}));

  // The graduate's record is gone; the others keep what they trained.
  EXPECT_EQ(Record(1), nullptr);
  for (int32_t id : {2, 3}) {
    const SoldierData* record = Record(id);
    ASSERT_NE(record, nullptr) << id;
    EXPECT_GT(record->trainingValue, 0) << id;
  }
  // Three off the bus and one graduate joined the manpower; the graduate earned the level's merit.
  EXPECT_FLOAT_EQ(data.GetPopulation(), population + 4);
  EXPECT_FLOAT_EQ(data.GetMapData().merit, merit + static_cast<float>(level->merit));
  const int32_t* graduates = data.GetMapData().lvSoldierNumDic.Find(level->lv);
  ASSERT_NE(graduates, nullptr);
  EXPECT_EQ(*graduates, 1);
}
