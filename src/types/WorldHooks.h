#pragma once
// Every answer and operation that a lower subsystem needs of a higher one at run time, in one place.
// The tables and shared helpers sit below the world registry, the clock, the staff manager and the
// sound player, so they cannot call them directly; instead these hooks are installed once at start-up
// (InstallWorldHooks, by the academy simulation) and resolve their owner when called, so a hook whose
// owner is not alive (no academy scene yet, the battle scene) gives the answer noted beside it. Tests
// install their own. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "types/Enums.h"
#include "types/SpecialAwardType.h"

// One item of a room as the use-time lookups see it: its id and bought level (0 = not bought).
struct ItemLevel {
  int32_t id = 0;
  int32_t Lv = 0;
};

// A world item as the use-time lookups see it: its id and level, and every other item of its room
// (the item itself left out), in room order.
struct ItemInRoom {
  int32_t id = 0;
  int32_t Lv = 0;
  std::vector<ItemLevel> otherItems;
};

// A room held by the world registry and the buff of its building.
struct RoomInWorld {
  int32_t roomId = 0;
  bool IsBuffed = false;
  SpecialAwardType BuffType = SpecialAwardType::Default;
  float BuffValue = 1;
};

// A live character as the staffing test of the item values sees it.
struct StaffOnDuty {
  bool IsWorker = false;      // the character is a staff member (a worker of any kind)
  bool IsWorking = false;     // it is at work
  uint32_t TargetUid = 0;     // packed identifier of the point it is heading for or standing at
  bool IsInPosition = false;  // it stands at the act spot of that point
};

struct WorldHooks {
  // ---- The world registry ----
  // The item at the item part of a packed uid. Unset or no such item: none.
  std::function<std::optional<ItemInRoom>(uint32_t itemUid)> GetItem;
  // The room at the room part of a packed uid. Unset or no such room: none.
  std::function<std::optional<RoomInWorld>(uint32_t roomUid)> GetRoom;

  // ---- The character roster ----
  // The live characters of a kind that head for or stand at the place (a packed uid), in order of
  // arrival. Unset: nobody (an item that needs staff adds nothing).
  std::function<std::vector<StaffOnDuty>(RoleID, uint32_t placeUid)> GetRolesAt;
  // The barracks chosen by the students of the graduation under way, one entry per student that has
  // chosen one. Unset: none.
  std::function<std::vector<JunYingID>()> GetGraduatingJunYingIDs;

  // ---- The clock ----
  // Opens or closes every door for the current hour. Unset: nothing.
  std::function<void()> CheckDoor;
  // Whether the building's schedule is open now (room index 0 is the building's own room). Unset: open.
  std::function<bool(BuildingID, int32_t)> IsBusinessSchedule;

  // ---- The staff manager ----
  // Brings the staff positions of the map up to date. Unset: nothing.
  std::function<void()> CheckWorker;

  // ---- The tutorial guide ----
  // Whether a tutorial guide runs now. Unset: none runs.
  std::function<bool()> IsGuideRunning;

  // ---- The interface's sound player ----
  // Plays an interface sound of a sound group. Unset: silence.
  std::function<void(const std::string& group, const std::string& sound)> PlayUISound;

  // The one set of the program.
  static WorldHooks& Current() {
    static WorldHooks hooks;
    return hooks;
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
  bool GuideRunning() const { return IsGuideRunning ? IsGuideRunning() : false; }
  void PlayClick() const {
    if (PlayUISound) PlayUISound("General", "click");
  }

  // The names of the hooks nobody has installed.
  std::vector<std::string_view> Unset() const {
    std::vector<std::string_view> out;
    auto check = [&out](bool set, std::string_view name) {
      if (!set) out.push_back(name);
    };
    check(static_cast<bool>(GetItem), "GetItem");
    check(static_cast<bool>(GetRoom), "GetRoom");
    check(static_cast<bool>(GetRolesAt), "GetRolesAt");
    check(static_cast<bool>(GetGraduatingJunYingIDs), "GetGraduatingJunYingIDs");
    check(static_cast<bool>(CheckDoor), "CheckDoor");
    check(static_cast<bool>(IsBusinessSchedule), "IsBusinessSchedule");
    check(static_cast<bool>(CheckWorker), "CheckWorker");
    check(static_cast<bool>(IsGuideRunning), "IsGuideRunning");
    check(static_cast<bool>(PlayUISound), "PlayUISound");
    return out;
  }
};
