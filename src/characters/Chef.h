#pragma once
// The canteen's cook, and the serving counter's server made from the same template: a member of staff
// with a routine of its own. It comes in through the school gate, walks into its room and works at its
// claimed point in short actions, each played once, while the meal schedule is open. After each action
// it may take another free point of its room at random. When the meal schedule ends it walks out to
// the staff point and is removed.
//
// The cook keeps duty flags of its own (on duty, serving, hurrying) beside the worker's: the cook's
// decide its hurrying and how long each action lasts; the worker's are the ones the work meta-event,
// the registry and a dismissal read and write.
#include <cstdint>
#include <memory>

#include "characters/Worker.h"
#include "engine/Object.h"

class Item;
class Room;

namespace RE {
class RE_Chef;
}  // namespace RE

class Chef : public Worker {
 public:
  Chef();
  ~Chef() override;

  void Awake() override;
  void Start() override;
  void Update() override;

  // The worker's claim of a point (a cook without one is removed by it, once); then the cook goes on
  // duty, finds its room, and takes a free point of the first bought item of the first built room
  // instead when that item is of its first kind.
  void Init() override;
  // After each action: the items of the work room in a random order; the first bought one, when it is
  // of the cook's first kind and has a point of the cook's kind that no cook holds, gives the cook that
  // point, and the cook goes on working there.
  void GoToNextWorkPoint();
  // The work meta-event's signal that one action has played.
  void OnWorkStepEnd() override { isWorkStepEnd = true; }

  // ---- The cook's own flags ----
  bool ChefIsWorking() const { return _isWorking; }
  bool ChefIsToStudentWork() const { return _isToStudentWork; }
  bool ChefIsHurrying() const { return _isComputeSpeed; }
  RE::RE_Chef* Routine() const { return mReChef.get(); }
  Room* WorkRoom() const { return workRoom.Get(); }

  // The room of the cook's work building it works in (0 unless the template sets another).
  int32_t WorkRoomIdx = 0;
  // Set when an action has played; the next update takes a new point.
  bool isWorkStepEnd = false;
  // Would send the cook to stroll about its room between actions; nothing sets it.
  bool _isReachCondition = false;

 private:
  // The worker's hurrying rule, run with the cook's own flags.
  void UpdateChefSpeed();
  // The first point of the cook's kind on the item that no cook holds (the cook's own counts as held);
  // 0 when there is none.
  uint32_t FreePointOn(const Item& item) const;
  // The cook serves the person at a paired point when the item has a student's or soldier's point; the
  // flag is never cleared.
  void NoteServing(const Item* item);

  bool _isToStudentWork = false;
  bool _isWorking = false;
  std::unique_ptr<RE::RE_Chef> mReChef;
  bool _isComputeSpeed = false;
  engine::Weak<Room> workRoom;
};
