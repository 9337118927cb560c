// The dormitory supervisor on the shipped academy from a new save, whose first dormitory (a bedroom and
// the supervisor's room bought) is saved with two pieces of rubbish and two that name nothing any more.
// From 4:00 he sleeps, at 5 washes, rings the wake-up bell and uses his toilet; from 7 he sweeps the
// bedroom spot by spot while the dormitory drops nothing, and once it is clean the rubbish factor is
// back at 1 and the drops start again. Students come and take beds meanwhile. His room's loudspeaker is
// made to add 5 s to each sweep, so each spot takes 20 s and his progress ring says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "app/Boot.h"
#include "app/tools/FixtureSave.h"
#include "characters/RE_SuGuan.h"
#include "characters/Student.h"
#include "characters/SuGuan.h"
#include "common/GameState.h"
#include "common/TestClock.h"
#include "data/Config.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "framework/EventManager.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "simulation/RoleRoster.h"
#include "simulation/Spawner.h"
#include "simulation/TimeManager.h"
#include "types/ObjUIParameter.h"
#include "world/Building.h"
#include "world/Room.h"
#include "world/RubbishPoint.h"

namespace {

constexpr float kFrame = 1 / 60.0f;

float FactorFor(int pieces) {
  const float now = Config::RubbishFactor;
  Config::RefreshRubbishFactor(pieces);
  const float wanted = Config::RubbishFactor;
  Config::RubbishFactor = now;
  return wanted;
}

}  // namespace

TEST(AcademySupervisor, HeWakesTheDormitorySweepsItCleanAndTheDropsStartAgain) {
  const std::filesystem::path assets = ACADEMY_ASSETS_DIR;
  ASSERT_TRUE(NewGame(assets));
  GameConfigManager& tables = GameConfigManager::instance();
  tables.ItemConfig.Find(static_cast<int32_t>(ItemID::GuangBo))->interactID = {-1};
  (*tables.ItemDataConfigDic.Find(ItemID::GuangBo))[0].time = 5;
  GameDataManager& data = GameDataManager::instance();
  data.GetRoomData(BuildingID::Dormitory, 0, 1)->items[3].Lv = 1;
  MapData& map = data.GetMapData();
  map.rubbishPointsDic["Dormitory0"] = {{"0_1", 7}, {"0_3", 2}, {"3_0", 1}};  // room 3 is not bought
  map.rubbishPointsDic["Dormitory9"] = {{"0_0", 4}};                          // the map has no such dormitory
  auto owned = std::make_unique<engine::World>(20261230);
  engine::World& world = *owned;
  engine::ManualClock* manual = UseManualClock(world, engine::TicksFromDate(2026, 1, 1, 9));
  engine::LogCapture logs;
  ASSERT_TRUE(BootAcademy(world, manual, 60).handedOver);
  auto frame = [&] {
    manual->Advance(kFrame);
    world.Tick(kFrame);
  };
  // A new game's clock starts at 9:00; this one is put at 4:00 as soon as the clock is set.
  for (int i = 0; i < 600 && !TimeManager::IsCheckedOffline; ++i) frame();
  ASSERT_TRUE(TimeManager::IsCheckedOffline);
  TimeManager& time = *TimeManager::GetInstance();
  time.SetHourAndMinute(4, 0);
  for (int i = 0; i < 600 && !(PathManager::GetInstance()->IsCalculated() && Spawner::IsInit); ++i) frame();
  ASSERT_TRUE(Spawner::IsInit);
  // The bus of the 9:00 window may have left already: the new day's windows all send theirs.
  Spawner::GetInstance()->ResetAfterDayIdx();
  ASSERT_EQ(time.GetCurrentHour(), 4);
  Building* dorm = GameManager::GetInstance()->GetBuilding(BuildingID::Dormitory, 0);
  ASSERT_TRUE(dorm && dorm->IsBuilt);
  engine::Weak<SuGuan> supervisor = dorm->GetComponentInChildren<SuGuan>();
  ASSERT_TRUE(supervisor) << "the scene puts a supervisor in the bought supervisor's room";
  for (int i = 0; i < 600 && !dorm->_canCreateRubbish; ++i) frame();
  // The saved pieces are shown; those that name nothing are gone and do not count.
  auto saved = [&]() -> std::vector<RubbishData>& { return data.GetMapData().rubbishPointsDic["Dormitory0"]; };
  ASSERT_EQ(saved().size(), 2u);
  EXPECT_FALSE(data.GetMapData().rubbishPointsDic.Contains("Dormitory9"));
  EXPECT_TRUE(logs.Contains("Dormitory9: 1 saved pieces of rubbish dropped"));
  EXPECT_TRUE(logs.Contains("Dormitory0: saved rubbish 3_0 of kind 1 dropped"));
  EXPECT_FLOAT_EQ(Config::RubbishFactor, FactorFor(2));
  EXPECT_EQ(dorm->GetRubbishPositionById(0, 1)->transform()->GetChild(0)->name(), "Obj_7");

  using Action = SuGuan::SuGuanAction;
  std::set<Action> morning;
  bool sleptAtNight = false;
  bool droppedWhileSweeping = false;
  bool cleanedAll = false;
  size_t most = 0;
  size_t atSweepStart = 0;
  int sweeps = 0;
  const int64_t clearedBefore = Building::ClearedRubbishCount;
  std::vector<float> rings, sweepSeconds;
  auto shown = EventManager::OnShowObjUI.Subscribe(Callback<engine::Transform*, std::shared_ptr<ObjUIParameter>>::Bind(
      &world, [&](engine::Transform* t, std::shared_ptr<ObjUIParameter> p) {
        if (supervisor && t == supervisor->transform() && dynamic_cast<const CircleProgressParameter*>(p.get()))
          rings.push_back(p->Duration);
      }));
  float sweepStart = 0;
  // From 4:00 to 11:00.
  const int frames = static_cast<int>(7 * 30 / kFrame);
  for (int f = 0; f < frames && supervisor; ++f) {
    const size_t before = saved().size();
    const bool sweeping = dorm->suGuanIsDaSao;
    const Action was = supervisor->curAction();
    frame();
    const int32_t h = time.GetCurrentHour();
    most = std::max(most, saved().size());
    if (!sweeping && dorm->suGuanIsDaSao && !cleanedAll) atSweepStart = saved().size();
    if (sweeping && dorm->suGuanIsDaSao && saved().size() > before) droppedWhileSweeping = true;
    if (was != Action::DaSao && supervisor->curAction() == Action::DaSao) sweepStart = static_cast<float>(f) * kFrame;
    if (was == Action::DaSao && supervisor->curAction() == Action::ReachRoom) {
      ++sweeps;
      sweepSeconds.push_back(static_cast<float>(f) * kFrame - sweepStart);
    }
    if (h < 5 && supervisor->curAction() == Action::ShuiJiao) sleptAtNight = true;
    if (h >= 5 && h < 7) morning.insert(supervisor->curAction());
    // The moment the sweep ends: nothing left in the bedroom, the factor back at 1, the drops restarted.
    if (sweeping && !dorm->suGuanIsDaSao && h >= 7) {
      EXPECT_TRUE(saved().empty());
      EXPECT_FLOAT_EQ(Config::RubbishFactor, 1);
      EXPECT_TRUE(dorm->IsCreatingRubbish());
      EXPECT_TRUE(supervisor->IsEndDaSao);
      cleanedAll = true;
    }
  }
  ASSERT_TRUE(supervisor);
  EXPECT_TRUE(sleptAtNight);
  for (Action a : {Action::XiShu, Action::HanHuaEnd, Action::LaShi}) EXPECT_TRUE(morning.count(a)) << int(a);
  EXPECT_TRUE(supervisor->IsEndQihuang);
  EXPECT_GT(atSweepStart, 2u) << "rubbish fell in the night before he swept";
  EXPECT_FALSE(droppedWhileSweeping);
  EXPECT_TRUE(cleanedAll);
  EXPECT_EQ(Building::ClearedRubbishCount - clearedBefore, sweeps);
  EXPECT_EQ(sweeps, static_cast<int>(atSweepStart)) << "one sweep per piece, all in one visit";
  EXPECT_LE(most, 4u) << "four spots in the bought bedroom";
  EXPECT_EQ(rings, std::vector<float>(static_cast<size_t>(sweeps), 20.0f));
  for (float seconds : sweepSeconds) {
    EXPECT_GE(seconds, 20.0f);
    EXPECT_LT(seconds, 20.5f);
  }
  // After the sweep the drops came back, and the students who came took beds in the dormitory.
  EXPECT_FALSE(saved().empty());
  int registered = 0;
  for (const Character* student : GameManager::GetInstance()->RoleDic().Of(RoleID::XueSheng))
    registered += student->IsRegistered() ? 1 : 0;
  EXPECT_GT(registered, 0);
  EXPECT_FALSE(logs.Contains("the supervisor lacks"));
}

TEST(AcademySupervisor, TheNextBedroomToSweepSkipsOnesNotBuiltAndOnesWithoutRubbish) {
  ASSERT_TRUE(NewGame(ACADEMY_ASSETS_DIR));
  BuildWholeMap();
  GameDataManager& data = GameDataManager::instance();
  // Bedrooms 0, 3, 4 and 5; the third is not built, and only the fourth holds rubbish.
  data.GetRoomData(BuildingID::Dormitory, 0, 4)->isBuilt = 0;
  data.GetMapData().rubbishPointsDic["Dormitory0"] = {{"5_1", 3}, {"5_2", 0}, {"4_0", 1}};
  auto owned = std::make_unique<engine::World>(20261231);
  engine::World& world = *owned;
  engine::ManualClock* manual = UseManualClock(world, engine::TicksFromDate(2026, 1, 1, 9));
  ASSERT_TRUE(BootAcademy(world, manual, 60).handedOver);
  Building* dorm = GameManager::GetInstance()->GetBuilding(BuildingID::Dormitory, 0);
  ASSERT_TRUE(dorm);
  for (int i = 0; i < 1200 && !dorm->_canCreateRubbish; ++i) {
    manual->Advance(kFrame);
    world.Tick(kFrame);
  }
  ASSERT_TRUE(dorm->_canCreateRubbish);
  // The piece in the room not bought is gone with the load.
  ASSERT_EQ(data.GetMapData().rubbishPointsDic["Dormitory0"].size(), 2u);
  SuGuan* supervisor = dorm->GetComponentInChildren<SuGuan>();
  ASSERT_TRUE(supervisor);
  ASSERT_EQ(supervisor->SuShes.size(), 4u);
  supervisor->SuSheIdex = 0;
  Room* room = supervisor->GetDaSaoSuShe();
  ASSERT_TRUE(room);
  EXPECT_EQ(room->index, 5);
  EXPECT_EQ(room->RubbishPoints, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(supervisor->SuSheIdex, 4);
  EXPECT_EQ(supervisor->GetDaSaoSuShe(), nullptr);
  EXPECT_EQ(supervisor->SuSheIdex, 0) << "the list starts again";
}
