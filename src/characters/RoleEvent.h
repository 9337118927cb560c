#pragma once
// The routine engine every character acts through. A routine (RoleEvent) runs one meta-event at a time
// from its table of meta-events, checks its own conditions every 0.3 s while the current one is acting,
// picks the next one when it ends, and, when told to end, walks the character out through its end
// meta-event before it hands over to the next routine. A meta-event (MetaEvent) is a small machine of
// numbered steps whose flags say when a step is over: at once, on arrival, when a tween ends, or when the
// routine says the acting is done. The concrete routines and meta-events derive from these two.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/config/EventConfig.h"
#include "types/Enums.h"

class Role;
class Room;

namespace RE {

namespace MetaEvents {

enum class MetaEventState : int32_t { NoInit = 0, Running = 1, Ended = 2 };

class MetaEvent;

}  // namespace MetaEvents

class RoleEvent {
 public:
  static constexpr float CHECK_INTERVAL = 0.3f;

  explicit RoleEvent(Role* owner) : role(owner) {}
  virtual ~RoleEvent();
  RoleEvent(const RoleEvent&) = delete;
  RoleEvent& operator=(const RoleEvent&) = delete;

  // The routine's entry: resets the routine's flags; the concrete routine then enters its first
  // meta-event.
  virtual void OnEnter();
  // Called by the role at each of its updates with the time saved up since the last one.
  virtual void OnUpdate(float dt);
  // The meta-event that takes the character out of a room, entered when the routine is told to end.
  virtual int32_t GetEndName() = 0;
  // True when the character stands outside every room, so an end request ends the routine at once.
  virtual bool IsEventNotInRoom();
  // The routine's own conditions, every 0.3 s while the current meta-event is acting.
  virtual void RoleActionCondition() = 0;
  // Ends the routine: enters the next routine, if any, and runs the end callback once.
  virtual void OnExit();
  // The character's arrival signal, passed to the current meta-event.
  virtual void RoleReachedTarget();
  // The current meta-event has ended and no end is requested: enter the next one or end the routine.
  virtual void MoveNextTarget() = 0;

  bool isCompleted() const { return _isCompleted; }
  bool isCompleting() const { return _isCompleting; }
  void SetCompleting(bool value) {
    _isCompleting = value;
    PublishFlags();
  }
  // The current meta-event is not acting and the routine may be broken off now.
  bool IsCanChangeRE() const;

  // Hands over from the current meta-event to the one under `next` (at once when forced or when the
  // current one is not running; otherwise when it allows it).
  void EnterEvent(int32_t next, bool isForce);
  // Targets the place, then enters `next`.
  void EnterEvent(uint32_t targetUid, int32_t next);
  // With a place: targets it and enters successEvent. Without one (0): optionally hides the held
  // objects and enters failedEvent.
  void EnterEvent(uint32_t targetUid, int32_t successEvent, int32_t failedEvent, bool isFailHideObj);
  // Enters the routine and keeps the callback for the routine to run when it chooses.
  void StartEvent(std::function<void()> cb);
  // Asks the routine to walk out and end, without a next routine; cb runs when it has ended.
  void EndingEvent(std::function<void()> cb);
  // Asks the routine to walk out and then enter `next`.
  void PrepareExit(RoleEvent* next);
  // The role is going away: nothing more is handed on, and the routine ends.
  void OnDestroy();

  // The next routine and the end callback (the role's destruction clears both).
  RoleEvent* NextEvent() const { return _nextEvent; }
  void SetNextEvent(RoleEvent* next) { _nextEvent = next; }
  void ClearEndAction() {
    _endAction = nullptr;
    ++_endActionVersion;
    PublishFlags();
  }
  // Counts every change of the end callback (set, taken to run, cleared): while it is unchanged, the
  // callback last set is still the one waiting.
  uint64_t EndActionVersion() const { return _endActionVersion; }

  // The meta-event under a key; none when the routine has no such key.
  MetaEvents::MetaEvent* GetMetaEvent(int32_t name) const;
  MetaEvents::MetaEvent* CurrentMetaEvent() const { return GetMetaEvent(CurMEName); }
  // The routine's type name with its namespace, for log lines.
  virtual std::string TypeName() const = 0;

  // ---- Helpers of the routines ----
  // The least crowded built room of the kind; none when there is none.
  Room* GetMinRoleNumRoom(RoomID id);
  // A free point of the item kind, headed for by nobody, in the room of the role's target; 0 when none.
  uint32_t GetNoRoleTargetItemPoint(ItemID id);
  // The point for the role's kind on the first bought item of the kind in its target room; 0 when none.
  uint32_t GetMinQueueitemPoint(ItemID id);
  // A uniformly random non-zero entry of the list; 0 when there is none.
  uint32_t GetRandomZeroQueueItem(const std::vector<uint32_t>& uids);

  Role* const role;
  int32_t CurMEName = 0;
  float checkTimer = 0;
  float waitTimer = 0;
  bool _isShowObjUI = false;
  bool _isCanBreak = true;

 protected:
  // Sets both flags (a routine that restarts itself).
  void SetCompletionFlags(bool completed, bool completing) {
    _isCompleted = completed;
    _isCompleting = completing;
    PublishFlags();
  }

 private:
  // Read at every update, so kept in the object's first cache line with the fields above. Written only
  // together with PublishFlags (see Role::RoutineFlags).
  bool _isCompleted = false;
  bool _isCompleting = false;

 protected:
  float checkInterval = 0;
  // The last lookup in _metaEvents (the current meta-event is looked up several times in each update).
  // It depends only on the table, which changes only in AddMetaEvent, which drops it.
  struct Lookup {
    bool valid = false;
    int32_t name = 0;
    MetaEvents::MetaEvent* event = nullptr;
  };
  mutable Lookup _lookup;

 public:
  std::function<void()> startAction;

 protected:
  // Enters a meta-event under a key; the routine owns it.
  void AddMetaEvent(int32_t name, std::unique_ptr<MetaEvents::MetaEvent> metaEvent);
  // Ticks the 0.3 s condition check: at most one check per update, whatever dt is.
  void TickCondition(float dt);
  // Passes the character to the next routine, if one is set, and runs the end callback once.
  void HandOverAndRunEndAction();

  std::map<int32_t, std::unique_ptr<MetaEvents::MetaEvent>> _metaEvents;
  RoleEvent* _nextEvent = nullptr;
  std::function<void()> _endAction;

 private:
  uint64_t _endActionVersion = 0;
  // Hands the completion flags and the end-action version to the role's copy when this is the role's
  // current routine; called after every change of them.
  void PublishFlags();
};

// The kinds of the item rows of a routine's table.
enum class RoleEventItemGetType : int32_t { Default = 0, NoStudent = 1, MinQueue = 2, Register = 3 };
enum class RoleEventItemConditionType : int32_t {
  Default = 0,
  Self = 1,
  SleepTime = 2,
  CheckTarget = 3,
  WaitWoker = 4,
  Study = 5,
  CheckAllStartItems = 6,
};
enum class RoleEventItemHeadUIType : int32_t { Nothing = 0, Progress = 1, Property = 2 };
enum class RoleEventItemAddValueType : int32_t {
  Nothing = 0,
  Money = 1,
  PropertyOneItem = 2,
  PropertyRoom = 3,
  MoneyAndPropertyOneItem = 4,
  MoneyAndPropertyRoom = 5,
};

// The working copy of one item row of a routine's table.
class ItemEventDomain {
 public:
  enum class TargetType : int32_t { Success = 0, Fail = 1 };

  ItemEventDomain() = default;
  explicit ItemEventDomain(const ItemEventConfig& row);

  // The next target after a use: a list of one gives its entry; otherwise a random one of the entries
  // with a free point in the role's target room, or a random one of the whole list when none has. 0 for
  // an empty list.
  int32_t GetRandomTargetID(RoleEvent& routine, TargetType type) const;

  ItemID targetItemId{};
  int32_t useCount = 0;
  RoleEventItemGetType itemGetType = RoleEventItemGetType::Default;
  std::vector<int32_t> successTarget;
  std::vector<int32_t> failedTarget;
  RoleEventItemConditionType itemConditionType = RoleEventItemConditionType::Default;
  RoleEventItemHeadUIType headUIType = RoleEventItemHeadUIType::Nothing;
  RoleEventItemAddValueType addValueType = RoleEventItemAddValueType::Nothing;
};

namespace MetaEvents {

class MetaEvent {
 public:
  MetaEvent(Role* role, bool isLasting) : _isLasting(isLasting), _role(role) {}
  virtual ~MetaEvent() = default;
  MetaEvent(const MetaEvent&) = delete;
  MetaEvent& operator=(const MetaEvent&) = delete;

  // The base entry: running, every step flag cleared, step 0. The concrete meta-event then runs its
  // first step's action.
  virtual void OnEnter();
  // Takes a pending hand-over when allowed, repeats a polling step, or moves to the next step once
  // the current one is over.
  virtual void OnUpdate(float dt);
  // Ended; a pending hand-over may now take place.
  virtual void OnExit();
  virtual void OnTargetReached() { _isReachTarget = true; }
  // The next step's action, or the end when the table has no such step.
  virtual void NextStep();
  virtual void SetStepCompleted() { _isStepCompleted = true; }
  // Gives back whatever the meta-event holds (an item or staff point, a place in a line, an item's
  // work, a lift seat). Every way out calls it: the end, a hand-over, a forced change, the routine's
  // end and the role's destruction. Safe to call more than once.
  virtual void Release() {}

  // Hands over to `next` (keyed meName in curRE): at once when forced or when this one is not running
  // (answers true); otherwise the hand-over waits until isCanStop allows it (answers false).
  bool RunNextEvent(MetaEvent* next, RoleEvent* curRE, int32_t meName, bool isForce);
  void SetActionLasting(bool value) { _isLasting = value; }
  bool isCanStop() const { return _isCanStop; }
  int32_t step() const { return _step; }
  bool isStepCompleted() const { return _isStepCompleted; }
  bool isRepeat() const { return _isRepeat; }
  bool isNeedReachTarget() const { return _isNeedReachTarget; }
  bool isReachTarget() const { return _isReachTarget; }
  bool isPreParingToNext() const { return _isPreParingToNext; }
  // A name for log lines ("EnterRoom").
  virtual std::string Name() const { return "MetaEvent"; }

  bool IsFailed = false;
  bool IsActing = false;
  MetaEventState RunState = MetaEventState::NoInit;

 protected:
  // Runs the action of the current step, when the table has one.
  void RunStep();
  // The table's entry of a step; none when it has no such step.
  std::map<int32_t, std::function<void()>>::iterator FindStep(int32_t step);
  void HandOver();

  bool _isPreParingToNext = false;
  MetaEvent* _nextEvent = nullptr;
  bool _isCanStop = false;
  bool _isStepCompleted = false;
  bool _isNeedReachTarget = false;
  bool _isReachTarget = false;
  bool _isRepeat = false;
  bool _isLasting = true;
  int32_t _step = 0;
  // The entry FindStep found last (a polling step is looked up at every update). A map's entry stays
  // where it is while entries are added, and none is ever erased from _stepActions, so a kept entry is
  // still the one under its step; a step without an entry is looked up afresh every time. Beside the
  // step flags, in the object's first cache line.
  bool _hasFoundStep = false;
  std::map<int32_t, std::function<void()>>::iterator _foundStep{};
  // Filled by the constructors; nothing erases from it.
  std::map<int32_t, std::function<void()>> _stepActions;
  Role* _role;
  RoleEvent* _re = nullptr;
  int32_t _nextMeName = 0;
};

}  // namespace MetaEvents

}  // namespace RE
