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

class Role;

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
  void SetCompleting(bool value) { _isCompleting = value; }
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
  void ClearEndAction() { _endAction = nullptr; }

  // The meta-event under a key; none when the routine has no such key.
  MetaEvents::MetaEvent* GetMetaEvent(int32_t name) const;
  MetaEvents::MetaEvent* CurrentMetaEvent() const { return GetMetaEvent(CurMEName); }
  // The routine's type name with its namespace, for log lines.
  virtual std::string TypeName() const = 0;

  Role* role;
  int32_t CurMEName = 0;
  float checkTimer = 0;
  float waitTimer = 0;
  bool _isShowObjUI = false;
  bool _isCanBreak = true;
  std::function<void()> startAction;

 protected:
  // Enters a meta-event under a key; the routine owns it.
  void AddMetaEvent(int32_t name, std::unique_ptr<MetaEvents::MetaEvent> metaEvent);
  // Ticks the 0.3 s condition check: at most one check per update, whatever dt is.
  void TickCondition(float dt);

  bool _isCompleted = false;
  bool _isCompleting = false;
  std::map<int32_t, std::unique_ptr<MetaEvents::MetaEvent>> _metaEvents;
  RoleEvent* _nextEvent = nullptr;
  std::function<void()> _endAction;
  float checkInterval = 0;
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

  // Hands over to `next` (keyed meName in curRE): at once when forced or when this one is not running
  // (answers true); otherwise the hand-over waits until isCanStop allows it (answers false).
  bool RunNextEvent(MetaEvent* next, RoleEvent* curRE, int32_t meName, bool isForce);
  void SetActionLasting(bool value) { _isLasting = value; }
  bool isCanStop() const { return _isCanStop; }
  int32_t step() const { return _step; }

  bool IsFailed = false;
  bool IsActing = false;
  MetaEventState RunState = MetaEventState::NoInit;

 protected:
  // Runs the action of the current step, when the table has one.
  void RunStep();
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
  std::map<int32_t, std::function<void()>> _stepActions;
  Role* _role;
  RoleEvent* _re = nullptr;
  int32_t _nextMeName = 0;
};

}  // namespace MetaEvents

}  // namespace RE
