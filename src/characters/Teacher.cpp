#include "characters/Teacher.h"

#include "characters/RE_GoToWork.h"
#include "characters/RE_Teacher.h"
#include "framework/Global.h"
#include "simulation/GameManager.h"
#include "world/Item.h"

Teacher::Teacher() = default;
Teacher::~Teacher() = default;

void Teacher::Awake() {
  Worker::Awake();
  _goToShangKe = std::make_unique<RE::RE_GoToShangKe>(this);
  _goToDrive = std::make_unique<RE::RE_GoToDrive>(this);
}

void Teacher::Start() {
  Worker::Start();
  _tables.clear();
  if (TimeManager* time = TimeManager::GetInstance())
    if (const auto* windows = time->BusinessTimeDic.Find(ScheduleType::ShangKe)) _tables = *windows;
}

bool Teacher::WindowCounts(const TimeManager::Timeline& window, int32_t hour, int32_t minute) {
  if (window.Contains(hour)) return true;
  // The half hour before the window opens: the hour before its start, past minute 30. The hour is
  // outside the window, so a window that opens at midnight counts from 23:31 as any other does.
  return (hour + 1) % TimeManager::kHoursPerDay == window.startTime % TimeManager::kHoursPerDay &&
         minute > kEarlyMinute;
}

bool Teacher::AnyWindowCounts() const {
  TimeManager* time = TimeManager::GetInstance();
  if (!time) return false;
  for (const TimeManager::Timeline& window : _tables)
    if (WindowCounts(window, time->GetCurrentHour(), time->GetCurrentMinute())) return true;
  return false;
}

RE::RoleEvent* Teacher::WorkRoutine() const { return _goToWork.get(); }
RE::RoleEvent* Teacher::ShangKeRoutine() const { return _goToShangKe.get(); }
RE::RoleEvent* Teacher::DriveRoutine() const { return _goToDrive.get(); }

void Teacher::Update() {
  if (!Global::IsLoadDone()) return;
  RE::RoleEvent* current = CurrentRoleEvent();
  if (AnyWindowCounts()) {
    // A class counts: a teacher at his post takes a free lectern point, if there is one.
    if (current == _goToWork.get() && !current->isCompleting()) {
      GameManager* gm = GameManager::GetInstance();
      const uint32_t point = gm ? gm->GetNoTeacherTargetJiangTaiPoint() : 0;
      if (point != 0) {
        SetWishTargetUid(point);
        const Item* item = gm->GetItem(point);
        if (item && item->id == ItemID::TanKeWei)
          TransitionToEvent(_goToDrive.get());
        else
          TransitionToEvent(_goToShangKe.get());
        return;
      }
    }
  } else if ((current == _goToShangKe.get() && !current->isCompleting()) ||
             (current == _goToDrive.get() && !current->isCompleting() && current->isCompleted())) {
    // No class counts: back to the post (the drive routine once it has brought him out).
    TransitionToEvent(_goToWork.get());
    return;
  }
  Worker::Update();
}
