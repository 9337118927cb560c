// A whole seeded game day of the fully built academy with every hired post filled through the hiring
// event: the staff come to their work points within their shifts, the cook works the stove in the meal
// schedule, teachers hold class at the lecterns in the class windows, and nobody, student or member of
// staff, stands stuck.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/tools/FixtureSave.h"
#include "characters/MetaEventsAction.h"
#include "characters/Student.h"
#include "characters/WorkManager.h"
#include "characters/Worker.h"
#include "common/GameState.h"
#include "common/TestClock.h"
#include "common/TestRoles.h"
#include "common/Watchdog.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/World.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "simulation/RoleRoster.h"
#include "simulation/Spawner.h"
#include "simulation/TimeManager.h"
#include "types/ObjUIParameter.h"
#include "world/Item.h"
#include "world/Room.h"
#include "world/Tank.h"

namespace {

constexpr float kFrame = 1 / 60.0f;
constexpr int kWatchFrames = 30;     // one game minute
constexpr float kStuckSeconds = 30;  // one game hour
constexpr int32_t kFirstHour = 6;
constexpr int32_t kLastHour = 23;
constexpr int32_t kGuideDone = 500;  // the last guide step

bool InWindows(const std::vector<TimeManager::Timeline>& windows, int32_t hour) {
  for (const TimeManager::Timeline& w : windows)
    if (w.Contains(hour)) return true;
  return false;
}

}  // namespace

TEST(AcademyStaffDay, EveryPostOfAFullAcademyIsStaffedInItsShiftAndNobodyStandsStuck) {
  const std::filesystem::path assets = ACADEMY_ASSETS_DIR;
  ASSERT_TRUE(NewGame(assets));
  engine::World world(20261230);
  BuildWholeMap();
  GameDataManager& data = GameDataManager::instance();
  // Every hired kind fills every post of every slot.
  const std::map<RoleID, int32_t> hired = HireEveryPost();
  ASSERT_GT(hired.at(RoleID::ChuShi), 0);
  ASSERT_GT(hired.at(RoleID::LaoShi), 0);
  for (const auto& [id, count] : hired) EXPECT_EQ(data.GetWorkerNumById(id), count) << ToString(id);

  // The staffed part of the day: from 6:00, before the first shifts, to 23:30, after the last.
  // A player past the first guide step (whose clock starts where it was left).
  data.SetGuideStepId(kGuideDone);
  data.SetOfflineHour(Global::curMapID(), kFirstHour);
  engine::ManualClock* manual = UseManualClock(world, engine::TicksFromDate(2026, 1, 1, 9));
  ASSERT_TRUE(BootAcademy(world, manual, 60).handedOver);
  for (int i = 0; i < 600 && !(PathManager::GetInstance()->IsCalculated() && Spawner::IsInit); ++i) {
    manual->Advance(kFrame);
    world.Tick(kFrame);
  }
  ASSERT_TRUE(Spawner::IsInit);
  GameManager& gm = *GameManager::GetInstance();
  TimeManager& time = *TimeManager::GetInstance();
  const std::vector<TimeManager::Timeline>* classes = time.BusinessTimeDic.Find(ScheduleType::ShangKe);
  ASSERT_TRUE(classes);

  Watchdog watchdog(kStuckSeconds);
  // Staff at their work point: the hours each kind was seen there, and any seen outside its shift.
  std::map<RoleID, std::set<int32_t>> atPostHours;
  std::vector<std::string> outsideShift;
  std::map<const Role*, int> lateLooks;
  // Classes: the hours a teacher taught, and the lectern spots taught at in each class window.
  std::set<int32_t> classHours;
  std::map<size_t, std::set<std::pair<int, int>>> lecternsByWindow;
  std::set<int32_t> driveHours;
  // The hours the tank was seen out of its garage.
  std::set<int32_t> tankOutHours;
  std::vector<Item*> stands = gm.GetTankWeiItem();
  ASSERT_EQ(stands.size(), 1u);
  ASSERT_TRUE(stands.front()->garage.Get() && stands.front()->garage.Get()->tank());
  const Objects::Tank& tank = *stands.front()->garage.Get()->tank();
  // What the students paid in each room, by the hour it was paid, and the hours a member of staff
  // worked in each room.
  std::vector<std::pair<uint32_t, int32_t>> earnings;
  std::map<uint32_t, std::set<int32_t>> staffedHours;
  auto shown = EventManager::OnShowObjUI.Subscribe(Callback<engine::Transform*, std::shared_ptr<ObjUIParameter>>::Bind(
      &world, [&](engine::Transform* t, std::shared_ptr<ObjUIParameter> p) {
        const Student* student = t ? t->gameObject()->GetComponent<Student>() : nullptr;
        if (dynamic_cast<const MoneyNumParameter*>(p.get()) && student)
          earnings.emplace_back(Global::GetRoomUid(student->TargetUid()), time.GetCurrentHour());
      }));
  const int frames = (kLastHour - kFirstHour) * 60 * kWatchFrames + 30 * kWatchFrames;
  for (int frame = 0; frame < frames; ++frame) {
    manual->Advance(kFrame);
    world.Tick(kFrame);
    if (frame % kWatchFrames != 0) continue;
    const int32_t hour = time.GetCurrentHour();
    const int32_t minute = time.GetCurrentMinute();
    if (tank.State != Objects::TankState::Stop) tankOutHours.insert(hour);
    std::vector<const Role*> present;
    for (const auto& [kind, people] : gm.RoleDic().Lists()) {
      const std::vector<Role*> roles = AsRoles(people);
      present.insert(present.end(), roles.begin(), roles.end());
      for (const Role* role : roles) {
        const auto* worker = dynamic_cast<const Worker*>(role);
        if (!worker) continue;
        const std::string step = Watchdog::StepName(*role);
        // At the post: standing at the work point, waiting for someone to serve or serving.
        if (step == "Work" && Watchdog::Step(*role) >= static_cast<int32_t>(RE::MetaEvents::Work::Step::Idle)) {
          atPostHours[kind].insert(hour);
          staffedHours[Global::GetRoomUid(role->RegisterPointUid())].insert(hour);
          // Off duty a worker passes its post's steps on its way out; past the first hour after its
          // shift it is never seen there at two looks in a row.
          const TimeManager::Timeline shift = worker->GetScheduleByRoleID();
          const bool late = !shift.Contains(hour) && !shift.Contains((hour + 23) % 24);
          if (late && lateLooks[role]++ == 1)
            outsideShift.push_back(std::string(ToString(kind)) + " at its post at " + std::to_string(hour) + ":" +
                                   std::to_string(minute));
          if (!late) lateLooks.erase(role);
        } else {
          lateLooks.erase(role);
        }
        if (step == "ShangKe" &&
            Watchdog::Step(*role) == static_cast<int32_t>(RE::MetaEvents::ShangKe::Step::ShangKe)) {
          // The class of the game minute before: a lesson ends at the first check after its window.
          const int32_t classHour = minute == 0 ? (hour + 23) % 24 : hour;
          classHours.insert(classHour);
          const engine::Vector3 at = role->transform()->position();
          for (size_t w = 0; w < classes->size(); ++w)
            if ((*classes)[w].Contains(classHour))
              lecternsByWindow[w].insert({static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.z))});
        } else if (step == "DriveTank") {
          driveHours.insert(minute == 0 ? (hour + 23) % 24 : hour);
        }
      }
    }
    watchdog.Look(present, kWatchFrames * kFrame, hour);
  }

  EXPECT_TRUE(outsideShift.empty()) << outsideShift.size() << ", the first: " << outsideShift.front();
  // The automatic and the hired kinds of the academy's items all came to work.
  for (RoleID kind : {RoleID::DengJiYuan, RoleID::DaFan, RoleID::ChuShi, RoleID::ShouYinYuan, RoleID::YiSheng,
                      RoleID::KuaiDiYuan, RoleID::GuiTaiYuan, RoleID::TuShuGuan, RoleID::Swim})
    EXPECT_FALSE(atPostHours[kind].empty()) << ToString(kind) << " never at its post";
  // Classes only in the class windows, and in every window at every lectern that has a teacher.
  for (int32_t hour : classHours) EXPECT_TRUE(InWindows(*classes, hour)) << "a class at hour " << hour;
  // Four teachers for three lecterns and the firing stand: every lectern holds a class in every window,
  // and the fourth drives the tank.
  std::set<std::pair<int, int>> lecterns;
  for (const Item* lectern : gm.GetJiangTais())
    if (lectern->Lv >= 1)
      for (const Item::ItemPoint& point : lectern->points)
        if (point.roleId == RoleID::LaoShi) {
          if (!point.actPoint) continue;
          const engine::Vector3 at = point.actPoint.Get()->position();
          lecterns.insert({static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.z))});
        }
  ASSERT_EQ(hired.at(RoleID::LaoShi), static_cast<int32_t>(lecterns.size()) + 1);
  for (size_t w = 0; w < classes->size(); ++w) EXPECT_EQ(lecternsByWindow[w], lecterns) << "class window " << w;
  EXPECT_FALSE(driveHours.empty()) << "nobody drove the tank";
  for (int32_t hour : driveHours) EXPECT_TRUE(InWindows(*classes, hour)) << "the tank driven at hour " << hour;
  // The tank leaves its garage at 8:00 and is back in it during the hour after 23:00.
  ASSERT_FALSE(tankOutHours.empty());
  EXPECT_EQ(*tankOutHours.begin(), 8);
  EXPECT_EQ(*tankOutHours.rbegin(), 23);
  shown.Release();
  // A room with staff posts earns only in the hours its staff work there, or the hour after (a student
  // served at the end of a shift pays on the way out). The canteen earned.
  std::map<int32_t, int> paidByRoom;
  for (const auto& [roomUid, hour] : earnings) {
    const Room* room = gm.GetRoom(roomUid);
    ASSERT_TRUE(room);
    ++paidByRoom[static_cast<int32_t>(room->id)];
    bool hasPosts = false;
    for (const engine::Weak<Item>& item : room->items)
      if (item.Get())
        for (const Item::ItemPoint& point : item.Get()->points)
          hasPosts = hasPosts || !Global::isStudentOrSoldier(point.roleId);
    if (!hasPosts) continue;
    const std::set<int32_t>& worked = staffedHours[roomUid];
    EXPECT_TRUE(worked.count(hour) || worked.count((hour + 23) % 24))
        << "room " << static_cast<int32_t>(room->id) << " earned at hour " << hour << " without its staff";
  }
  EXPECT_GT(paidByRoom[static_cast<int32_t>(RoomID::ShiTang)], 0) << "the canteen earned";
  EXPECT_TRUE(watchdog.stuck.empty()) << watchdog.stuck.size() << " stuck, the first: " << watchdog.stuck.front();
}
