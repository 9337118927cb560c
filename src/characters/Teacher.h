#pragma once
// A teacher: a member of staff whose day follows the class timetable. From half past the hour before a
// class window until the window closes, a teacher at his post takes a free teacher point at a lectern
// and holds class there (RE_GoToShangKe); a point on the tank's firing stand has him drive the tank
// instead (RE_GoToDrive). Outside the class windows he goes back to his post (the worker's routine).
// Students in a classroom gain study faster while a teacher stands at its lectern.
#include <cstdint>
#include <memory>
#include <vector>

#include "characters/Worker.h"
#include "simulation/TimeManager.h"

namespace RE {
class RE_GoToShangKe;
class RE_GoToDrive;
class RoleEvent;
}  // namespace RE

class Teacher : public Worker {
 public:
  // A class window counts from this minute of the hour before it opens.
  static constexpr int32_t kEarlyMinute = 30;

  Teacher();
  ~Teacher() override;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Whether a class window counts at that hour and minute: inside the window (the one window rule,
  // whether or not it runs past midnight), or in the hour before it opens after minute 30.
  static bool WindowCounts(const TimeManager::Timeline& window, int32_t hour, int32_t minute);
  // Whether some class window counts now; false without a clock.
  bool AnyWindowCounts() const;

  const std::vector<TimeManager::Timeline>& tables() const { return _tables; }
  RE::RoleEvent* WorkRoutine() const;
  RE::RoleEvent* ShangKeRoutine() const;
  RE::RoleEvent* DriveRoutine() const;

 private:
  std::unique_ptr<RE::RE_GoToShangKe> _goToShangKe;
  std::unique_ptr<RE::RE_GoToDrive> _goToDrive;
  // The class windows, taken from the clock on the first frame.
  std::vector<TimeManager::Timeline> _tables;
};
