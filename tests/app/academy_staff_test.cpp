// The registrar of the shipped academy on a new game: the start-up lists it on the registration
// building's staff, the spawner makes it from its template, it takes its place at the registration desk
// and at the end of its shift it walks off and is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/Boot.h"
#include "characters/Worker.h"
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

// Drives a booted world frame by frame and follows one worker from its saved staff entry to its
// removal. The role roster yields the worker, its register point uid leads to the desk item and
// the spot to stand on, and the clock is then moved to the shift's end. Each wait is capped in
// frames, so a worker that never arrives or leaves fails an assertion instead of hanging the test.
TEST(AcademyStaff, TheRegistrarTakesItsPlaceAtTheDeskAndLeavesAtTheEndOfItsShift) {
  ASSERT_TRUE(NewGame(ACADEMY_ASSETS_DIR));
  engine::World world(20261230);
  engine::ManualClock* manual = UseManualClock(world, engine::TicksFromDate(2026, 1, 1, 9));
  ASSERT_TRUE(BootAcademy(world, manual, 60).handedOver);
  // Clock and world advance by the same sixtieth of a second, so code reading either one sees the
  // same time pass.
  auto tick = [&] {
    manual->Advance(1 / 60.0);
    world.Tick(1 / 60.0f);
  };
  PathManager& paths = *PathManager::GetInstance();
  for (int i = 0; i < 600 && !(paths.IsCalculated() && Spawner::IsInit); ++i) tick();
  ASSERT_TRUE(paths.IsCalculated() && Spawner::IsInit);
  TimeManager& time = *TimeManager::GetInstance();
  ASSERT_TRUE(time.GetCurrentHour() >= 7 && time.GetCurrentHour() < 20) << "the registration is open";

  const std::vector<int32_t>& staff = GameDataManager::instance().GetBuildingData(BuildingID::BaoDaoChu, 0).workers;
  EXPECT_NE(std::find(staff.begin(), staff.end(), static_cast<int32_t>(RoleID::DengJiYuan)), staff.end());
  GameManager* gm = GameManager::GetInstance();
  ASSERT_EQ(gm->RoleDic().Of(RoleID::DengJiYuan).size(), 1u);
  auto* registrar = dynamic_cast<Worker*>(gm->RoleDic().Of(RoleID::DengJiYuan).front());
  ASSERT_NE(registrar, nullptr);
  EXPECT_EQ(registrar->WorkBuildingId(), BuildingID::BaoDaoChu);
  EXPECT_EQ(registrar->WorkBuildingIdx(), 0);
  const uint32_t point = registrar->RegisterPointUid();
  ASSERT_NE(point, 0u);
  // The point uid also carries its item's uid, so the desk is found from the worker's own post.
  Item* desk = gm->GetItem(Global::GetItemUid(point));
  ASSERT_NE(desk, nullptr);
  EXPECT_EQ(desk->id, static_cast<ItemID>(20101));
  EXPECT_TRUE(registrar->IsToStudentWork());

  // At most 1800 frames, or 30 seconds of world time.
  for (int i = 0; i < 60 * 30 && !registrar->IsInPosition; ++i) tick();
  ASSERT_TRUE(registrar->IsInPosition);
  const Item::ItemPoint* spot = gm->GetPoint(point);
  ASSERT_TRUE(spot && spot->actPoint);
  EXPECT_LT(Global::GetDistanceOnYPlane(registrar->transform()->position(), spot->actPoint->position()), 0.5f);

  // The last minute of the shift, then 20:00.
  time.SetHourAndMinute(19, 59);
  // Starts the minute afresh, so the single tick below still falls within 19:59 and the worker is
  // checked on duty.
  time.timer = 0;
  // The worker is destroyed after leaving; the weak handle then reads null, where the raw pointer
  // would dangle.
  engine::Weak<Worker> leaving = registrar;
  tick();
  EXPECT_TRUE(registrar->IsWorking());
  for (int i = 0; i < 60 * 60 && time.GetCurrentHour() != 20; ++i) tick();
  ASSERT_EQ(time.GetCurrentHour(), 20);
  EXPECT_FALSE(leaving->IsWorking());
  for (int i = 0; i < 60 * 120 && leaving.Get(); ++i) tick();
  EXPECT_EQ(leaving.Get(), nullptr) << "still there, off duty";
  EXPECT_TRUE(gm->RoleDic().Of(RoleID::DengJiYuan).empty());
}
