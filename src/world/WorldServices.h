#pragma once
// Operations of neighbouring subsystems that the buildings, rooms and items call and that those
// subsystems do not offer yet: the clock's door check and business hours, the staff manager's staffing
// check, and the interface's sound player. Each owner installs its operation when it comes to life
// (tests install fakes); until then a call does nothing or gives the answer noted beside it. Main
// thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "types/Enums.h"

struct WorldServices {
  // Opens or closes every door for the current hour.
  std::function<void()> CheckDoor;
  // Whether the building's schedule is open now (room index 0 is the building's own room).
  // Not installed: open.
  std::function<bool(BuildingID, int32_t)> IsBusinessSchedule;
  // Brings the staff positions of the map up to date.
  std::function<void()> CheckWorker;
  // Plays an interface sound of a sound group.
  std::function<void(const std::string& group, const std::string& sound)> PlayUISound;

  // The one set of the program.
  static WorldServices& Current() {
    static WorldServices services;
    return services;
  }

  void DoCheckDoor() const {
    if (CheckDoor) CheckDoor();
  }
  bool InBusiness(BuildingID id, int32_t roomIdx) const {
    return IsBusinessSchedule ? IsBusinessSchedule(id, roomIdx) : true;
  }
  void DoCheckWorker() const {
    if (CheckWorker) CheckWorker();
  }
  void PlayClick() const {
    if (PlayUISound) PlayUISound("General", "click");
  }
};
