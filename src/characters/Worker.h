#pragma once
// A member of staff at a post of a building: registrars, cashiers, couriers, doctors, librarians and
// the swimming hall's staff (the cook and the teacher add to it). The spawner makes one for a post of a
// built building; it claims a free work point of its kind there, goes to work through its going-to-work
// routine, works while its shift is open and leaves when the shift ends or it is dismissed. A worker
// that finds no free point takes itself off the building's staff list and goes.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "characters/Role.h"
#include "simulation/TimeManager.h"
#include "types/Enums.h"

namespace RE {
class RE_GoToWork;
}  // namespace RE

class Worker : public Role {
 public:
  // Walking speed and acceleration; a hurrying worker draws its speed from [16, 25].
  static constexpr float kWalkSpeed = 10;
  static constexpr float kWalkAcceleration = 50;
  static constexpr float kHurryMinSpeed = 16;
  static constexpr float kHurryMaxSpeed = 25;

  Worker();
  ~Worker() override;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Claims the first free work point of the worker's kind in its building: item kinds in the order of
  // the kind's targetItemIds, then the building's built rooms, their bought items and those items'
  // points of the kind, each in list order. Without a free point the worker is removed (and its
  // surplus entry taken off the building's staff list, so the spawner does not make it again).
  void Init() override;
  // Made while its shift is already open at start-up: claims its point and starts at work, placed on
  // the walkable mesh beside the point's item.
  void InitBySaveData();
  void InitAtWork() override { InitBySaveData(); }
  // Takes the worker off duty; false when it already was.
  bool Dismissal();

  // The open window of the worker's shift.
  TimeManager::Timeline GetScheduleByRoleID() const;
  static ScheduleType ScheduleOf(RoleID id);
  // How far ahead (in world units) a worker's target must lie for it to hurry: 246 at minute 0 of a game
  // hour, falling by 250 / 60 a minute.
  static float HurryThreshold(int32_t minute);

  // ---- What the registry and the routines read ----
  bool IsWorking() const override { return _isWorking; }
  void SetIsWorking(bool value) { _isWorking = value; }
  bool IsToStudentWork() const override { return _isToStudentWork; }
  BuildingID WorkBuildingId() const override { return _workBuildingId; }
  int32_t WorkBuildingIdx() const override { return _workBuildingIdx; }
  void SetWorkBuilding(BuildingID id, int32_t idx) override {
    _workBuildingId = id;
    _workBuildingIdx = idx;
  }
  bool IsHurrying() const { return _isComputeSpeed; }

 protected:
  // The per-frame speed and shift checks that run before the role's own update.
  void UpdateWorker();
  // Hurries while on duty outside a room and the target lies beyond the hour's threshold, and walks
  // again once it is within it, in a room or off duty; `hurrying` is the flag of whoever asks.
  void UpdateHurry(bool& hurrying, bool onDuty);

  std::unique_ptr<RE::RE_GoToWork> _goToWork;

 private:
  void UpdateSpeed();
  // Gives up the building's staff entry of this worker's kind when the worker found no post.
  void DropSurplusEntry();

  bool _isToStudentWork = false;
  BuildingID _workBuildingId{};
  int32_t _workBuildingIdx = -1;
  bool _isWorking = false;
  bool _isComputeSpeed = false;
  // Where the clock's table of open hours held this worker's schedule when it was last looked up.
  mutable std::size_t _schedulePlace = SIZE_MAX;
};
