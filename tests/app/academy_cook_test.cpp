// The canteen's staff on the shipped academy from a new save: a hired cook comes in during the meal
// schedule, works at the stove and goes when the schedule ends; the server at the serving counter,
// made from the cooks' template, holds its counter point and works there.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Boot.h"
#include "characters/Chef.h"
#include "characters/MetaEventsAction.h"
#include "characters/RE_Chef.h"
#include "characters/WorkManager.h"
#include "common/GameState.h"
#include "common/TestClock.h"
#include "data/GameDataManager.h"
#include "engine/World.h"
#include "framework/Global.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "simulation/RoleRoster.h"
#include "simulation/Spawner.h"
#include "simulation/TimeManager.h"
#include "world/Item.h"

namespace {

constexpr float kFrame = 1 / 60.0f;
using ChefME = RE::RE_Chef::MetaEventName;

Chef* FirstOf(GameManager& gm, RoleID kind) {
  const std::vector<Character*>& people = gm.RoleDic().Of(kind);
  return people.empty() ? nullptr : dynamic_cast<Chef*>(people.front());
}

// The item the role's point lies on.
Item* ItemAt(GameManager& gm, uint32_t point) { return point == 0 ? nullptr : gm.GetItem(Global::GetItemUid(point)); }

// At its point in the work meta-event, past the walk up to it.
bool AtItsPoint(Chef& chef) {
  RE::RE_Chef* routine = chef.Routine();
  return chef.CurrentRoleEvent() == routine && routine->curMENameEnum() == ChefME::Work &&
         routine->CurrentMetaEvent()->step() >= static_cast<int32_t>(RE::MetaEvents::Work::Step::Idle) &&
         chef.IsInPosition;
}

}  // namespace

TEST(AcademyCook, AHiredCookWorksAtTheStoveInTheMealScheduleAndTheServerAtItsCounter) {
  const std::filesystem::path assets = ACADEMY_ASSETS_DIR;
  ASSERT_TRUE(NewGame(assets));
  engine::World world(20261230);
  engine::ManualClock* manual = UseManualClock(world, engine::TicksFromDate(2026, 1, 1, 9));
  ASSERT_TRUE(BootAcademy(world, manual, 60).handedOver);
  auto tick = [&] {
    manual->Advance(kFrame);
    world.Tick(kFrame);
  };
  for (int i = 0; i < 600 && !(PathManager::GetInstance()->IsCalculated() && Spawner::IsInit); ++i) tick();
  ASSERT_TRUE(Spawner::IsInit);
  GameManager& gm = *GameManager::GetInstance();
  TimeManager& time = *TimeManager::GetInstance();
  const TimeManager::Timeline* meals = time.OpenTimeDic.Find(ScheduleType::ChiFan);
  ASSERT_NE(meals, nullptr);
  ASSERT_TRUE(meals->Contains(time.GetCurrentHour())) << "the game starts in the meal schedule";

  // The server of the serving counter, made from "ChuShi_1" at start-up: a cook at its counter point.
  Chef* server = FirstOf(gm, RoleID::DaFan);
  ASSERT_NE(server, nullptr) << "the server is made from the cooks' template";
  for (int i = 0; i < 60 * 30 && !AtItsPoint(*server); ++i) tick();
  ASSERT_TRUE(AtItsPoint(*server)) << "at " << server->DoThingName();
  Item* counter = ItemAt(gm, server->RegisterPointUid());
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(static_cast<int32_t>(counter->id), 40102);
  EXPECT_EQ(server->TargetUid(), server->RegisterPointUid());
  EXPECT_TRUE(server->ChefIsToStudentWork()) << "it serves the students at the counter";

  // A hired cook comes in through the gate and works at the stove of the canteen.
  ASSERT_EQ(FirstOf(gm, RoleID::ChuShi), nullptr);
  WorkManager::OnGuYong(RoleID::ChuShi, -1);
  ASSERT_EQ(GameDataManager::instance().GetBuildingData(BuildingID::Canteen, 0).workers.back(),
            static_cast<int32_t>(RoleID::ChuShi));
  Chef* cook = nullptr;
  for (int i = 0; i < 60 && !(cook = FirstOf(gm, RoleID::ChuShi)); ++i) tick();
  ASSERT_NE(cook, nullptr) << "the spawner sends the hired cook";
  Item* stove = ItemAt(gm, cook->RegisterPointUid());
  ASSERT_NE(stove, nullptr);
  EXPECT_EQ(static_cast<int32_t>(stove->id), 40101);
  EXPECT_EQ(Global::GetBuildingID(cook->RegisterPointUid()), BuildingID::Canteen);
  bool passedGate = false;
  for (int i = 0; i < 60 * 120 && !(AtItsPoint(*cook) && cook->CurrentRoleEvent()->CurrentMetaEvent()->IsActing); ++i) {
    tick();
    passedGate = passedGate || cook->Routine()->curMENameEnum() == ChefME::EnterRoom;
  }
  ASSERT_TRUE(AtItsPoint(*cook)) << "at " << cook->DoThingName();
  EXPECT_TRUE(passedGate);
  EXPECT_EQ(cook->TargetUid(), cook->RegisterPointUid());
  EXPECT_TRUE(stove->IsWorking);

  // The meal schedule ends: the cook stops, walks out and is gone; nobody is sent in its place.
  time.SetHourAndMinute(meals->endTime - 1, 58);
  for (int i = 0; i < 60 * 120 && FirstOf(gm, RoleID::ChuShi); ++i) tick();
  EXPECT_EQ(FirstOf(gm, RoleID::ChuShi), nullptr) << "the cook left";
  EXPECT_FALSE(meals->Contains(time.GetCurrentHour()));
  EXPECT_FALSE(stove->IsWorking);
  EXPECT_EQ(GameDataManager::instance().GetBuildingData(BuildingID::Canteen, 0).workers.back(),
            static_cast<int32_t>(RoleID::ChuShi))
      << "the hired post stays for the next day";
}
