#pragma once
// A watchdog over characters for day-long scenario tests: looked at once a game minute, a character
// that stands on one spot at one step of its routine without acting for longer than the limit is
// reported once, with where it stood in its routine. Staff at their post (working, teaching, at the
// firing stand) wait there for whom they serve and are never stuck, and so are soldiers in training who
// have been through their training rooms for the day and wait for its end.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "characters/Role.h"
#include "characters/RoleEvent.h"
#include "characters/Soldier.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

class Watchdog {
 public:
  explicit Watchdog(float limitSeconds) : _limit(limitSeconds) {}

  // The routine, meta-event and step a character is at.
  static std::string Doing(const Role& role) {
    const RE::RoleEvent* routine = role.CurrentRoleEvent();
    const RE::MetaEvents::MetaEvent* current = routine ? routine->CurrentMetaEvent() : nullptr;
    return role.DoThingName() + " step " + std::to_string(current ? current->step() : -1);
  }
  static bool IsActing(const Role& role) {
    const RE::RoleEvent* routine = role.CurrentRoleEvent();
    const RE::MetaEvents::MetaEvent* current = routine ? routine->CurrentMetaEvent() : nullptr;
    return current && current->IsActing;
  }
  // The step of the meta-event a character is at; -1 outside any.
  static int32_t Step(const Role& role) {
    const RE::RoleEvent* routine = role.CurrentRoleEvent();
    const RE::MetaEvents::MetaEvent* current = routine ? routine->CurrentMetaEvent() : nullptr;
    return current ? current->step() : -1;
  }
  // The name of the meta-event a character is at; "" outside any.
  static std::string StepName(const Role& role) {
    const RE::RoleEvent* routine = role.CurrentRoleEvent();
    const RE::MetaEvents::MetaEvent* current = routine ? routine->CurrentMetaEvent() : nullptr;
    return current ? current->Name() : std::string();
  }
  static bool AtPost(const Role& role) {
    const RE::RoleEvent* routine = role.CurrentRoleEvent();
    const RE::MetaEvents::MetaEvent* current = routine ? routine->CurrentMetaEvent() : nullptr;
    if (!current) return false;
    if (const auto* soldier = dynamic_cast<const Soldier*>(&role);
        soldier && soldier->IsInTraining() && routine->isCompleted())
      return true;
    const std::string name = current->Name();
    return name == "Work" || name == "ShangKe" || name == "DriveTank";
  }

  // One look at the characters present, `elapsed` game seconds after the last; those gone are forgotten.
  void Look(const std::vector<const Role*>& present, float elapsed, int32_t hour) {
    ++_look;
    for (const Role* role : present) {
      Entry& e = _entries[role];
      e.seenAt = _look;
      std::string doing = Doing(*role);
      const engine::Vector3 at = role->transform()->position();
      if (!IsActing(*role) && !AtPost(*role) && doing == e.doing && engine::Vector3::Distance(at, e.at) < 0.3f) {
        const bool before = e.still > _limit;
        e.still += elapsed;
        if (!before && e.still > _limit)
          stuck.push_back(role->gameObject()->name() + ": " + doing + " at hour " + std::to_string(hour));
      } else {
        e.still = 0;
      }
      e.doing = std::move(doing);
      e.at = at;
    }
    std::erase_if(_entries, [&](const auto& entry) { return entry.second.seenAt != _look; });
  }

  std::vector<std::string> stuck;

 private:
  struct Entry {
    std::string doing;
    engine::Vector3 at;
    float still = 0;
    uint64_t seenAt = 0;  // the look that last saw the character
  };
  float _limit;
  uint64_t _look = 0;
  std::unordered_map<const Role*, Entry> _entries;
};
