// A teacher on the shipped academy, every building bought: hired through the staff manager, he comes
// to his post, holds class at a lectern in a class window, and the students at the desks of that
// classroom gain more study per lesson while he stands at the lectern than while nobody does.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/Boot.h"
#include "app/tools/FixtureSave.h"
#include "characters/MetaEventsAction.h"
#include "characters/RoleEvent.h"
#include "characters/Student.h"
#include "characters/Teacher.h"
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
#include "world/Room.h"
#include "world/Tank.h"

namespace {

constexpr float kFrame = 1 / 60.0f;

bool InWindows(const std::vector<TimeManager::Timeline>& windows, int32_t hour) {
  for (const TimeManager::Timeline& w : windows)
    if (w.Contains(hour)) return true;
  return false;
}

const RE::MetaEvents::ShangKe* Lesson(const Teacher& t) {
  const RE::RoleEvent* routine = t.CurrentRoleEvent();
  if (routine != t.ShangKeRoutine()) return nullptr;
  const auto* lesson = dynamic_cast<const RE::MetaEvents::ShangKe*>(routine->CurrentMetaEvent());
  return lesson && lesson->IsActing ? lesson : nullptr;
}

}  // namespace

TEST(AcademyTeacher, AHiredTeacherHoldsClassInItsWindowAndHisStudentsLearnFaster) {
  const std::filesystem::path assets = ACADEMY_ASSETS_DIR;
  auto owned = std::make_unique<engine::World>(20261229);
  engine::World& world = *owned;
  ASSERT_TRUE(NewGame(assets));
  BuildWholeMap();
  GameDataManager& data = GameDataManager::instance();
  data.AddMoney(1e7);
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
  const std::vector<TimeManager::Timeline>* classes = time.BusinessTimeDic.Find(ScheduleType::ShangKe);
  ASSERT_TRUE(classes && !classes->empty());
  ASSERT_TRUE(gm.RoleDic().Of(RoleID::LaoShi).empty());
  WorkManager::OnGuYong(RoleID::LaoShi, -1);
  engine::Weak<Teacher> teacher;
  const Room* classroom = nullptr;
  // Study gained per lesson by the students in that classroom, with and without a teacher at its lectern.
  std::vector<float> taught, untaught;
  std::map<const Student*, float> study;
  int32_t lessonHour = -1;
  // Up to ten game hours: the morning's class and the afternoon's.
  const int frames = 10 * 60 * 30;
  for (int i = 0; i < frames; ++i) {
    frame();
    if (!teacher)
      for (Character* role : gm.RoleDic().Of(RoleID::LaoShi))
        if (auto* t = dynamic_cast<Teacher*>(role)) teacher = t;
    if (teacher && !classroom && Lesson(*teacher)) {
      lessonHour = time.GetCurrentHour();
      classroom = gm.GetRoom(teacher->TargetUid());
    }
    uint32_t lectern = 0;
    const bool present = classroom && gm.isHaveTeachInJiangTai(classroom->Uid, lectern);
    for (Character* role : gm.RoleDic().Of(RoleID::XueSheng)) {
      auto* student = dynamic_cast<Student*>(role);
      if (!student) continue;
      const float now = student->property.Study;
      auto [it, isNew] = study.emplace(student, now);
      if (!isNew && now > it->second && classroom && gm.GetRoom(student->TargetUid()) == classroom)
        (present ? taught : untaught).push_back(now - it->second);
      it->second = now;
    }
    if (taught.size() >= 3 && untaught.size() >= 3) break;
  }
  ASSERT_TRUE(teacher) << "the hired teacher came";
  ASSERT_NE(classroom, nullptr) << "he held class at a lectern";
  EXPECT_TRUE(InWindows(*classes, lessonHour)) << "his lesson began at hour " << lessonHour;
  ASSERT_GE(taught.size(), 3u);
  ASSERT_GE(untaught.size(), 3u);
  auto mean = [](const std::vector<float>& v) {
    float sum = 0;
    for (float x : v) sum += x;
    return sum / static_cast<float>(v.size());
  };
  EXPECT_GT(mean(taught), mean(untaught));
}

// The shipped tank range: the garage's tank is made linked to the stand, drives its way-point route to
// the stand when its hours begin and back into the garage when they end.
TEST(AcademyTeacher, TheShippedTankDrivesToItsStandAtEightAndBackAtTwentyThree) {
  const std::filesystem::path assets = ACADEMY_ASSETS_DIR;
  auto owned = std::make_unique<engine::World>(20261230);
  engine::World& world = *owned;
  ASSERT_TRUE(NewGame(assets));
  BuildWholeMap();
  engine::ManualClock* manual = UseManualClock(world, engine::TicksFromDate(2026, 1, 1, 9));
  ASSERT_TRUE(BootAcademy(world, manual, 60).handedOver);
  auto runUntil = [&](const std::function<bool()>& pred, int frames) {
    for (int i = 0; i < frames && !pred(); ++i) {
      manual->Advance(kFrame);
      world.Tick(kFrame);
    }
    return pred();
  };
  ASSERT_TRUE(runUntil([] { return PathManager::GetInstance()->IsCalculated() && Spawner::IsInit; }, 600));
  GameManager& gm = *GameManager::GetInstance();
  TimeManager& time = *TimeManager::GetInstance();
  time.SetTimePause(true);
  std::vector<Item*> stands = gm.GetTankWeiItem();
  ASSERT_FALSE(stands.empty());
  Item* stand = stands.front();
  Item* garage = stand->garage.Get();
  ASSERT_NE(garage, nullptr) << "the scene links the stand to its garage";
  Objects::Tank* tank = garage->tank();
  ASSERT_NE(tank, nullptr);
  EXPECT_TRUE(tank->IsLinked());
  EXPECT_EQ(tank->mCurItem.Get(), stand);
  // Parked at 7, at the stand from 8, back in the garage at 23.
  time.SetHourAndMinute(7, 0);
  ASSERT_TRUE(runUntil([&] { return tank->State == Objects::TankState::Stop; }, 3600));
  const engine::Vector3 parked = tank->transform()->position();
  EXPECT_LT(engine::Vector3::Distance(parked, garage->FirstActPoint()->position()), 1.0f);
  time.SetHourAndMinute(8, 0);
  ASSERT_TRUE(runUntil([&] { return tank->State == Objects::TankState::Worke; }, 3600));
  EXPECT_LT(engine::Vector3::Distance(tank->transform()->position(), stand->FirstActPoint()->position()), 1.0f);
  time.SetHourAndMinute(23, 0);
  ASSERT_TRUE(runUntil([&] { return tank->State == Objects::TankState::Stop; }, 3600));
  EXPECT_LT(engine::Vector3::Distance(tank->transform()->position(), parked), 1.0f);
}
