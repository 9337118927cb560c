#pragma once
// The three-state machine every character carries: Idle (stand or sit), Walk (the path agent may move;
// a character held up on its way first gets a new path, then is moved to its destination) and Work (an
// item's action or a scripted action: its animation, held object and sound). A change is not immediate:
// the machine asks the current state to exit, the state finishes what it plays (a looping animation at
// once, a one-shot at triple speed to its end), runs the callback it was entered with, and only then
// does the machine enter the next state with the callback and parameters of the request.
#include <cstdint>
#include <functional>
#include <string>

#include "data/config/ActionConfig.h"
#include "engine/Math.h"
#include "engine/Object.h"

class Role;
class Item;
namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace FSM {

enum class StateName : int32_t { None = 0, Idle = 1, Walk = 2, Work = 3 };

class FiniteStateMachine;

class FSMState {
 public:
  virtual ~FSMState() = default;

  virtual void onEnter(Role* role, std::function<void()> cb, int32_t actionID, const std::string& objName);
  virtual void onEnter(Role* role, std::function<void()> cb);
  virtual void onExit(StateName name);
  virtual void onDestroy() {}
  virtual void onUpdate(float dt, FiniteStateMachine& machine);

  bool isExiting() const { return _isExiting; }
  StateName nextStateName() const { return _nextStateName; }

  // The held object shown when the state was entered.
  std::string RoleObjName;

 protected:
  // Runs the callback the state was entered with, once.
  void RunExitCallBack();

  Role* _role = nullptr;
  bool _isExiting = false;
  StateName _nextStateName = StateName::Idle;
  std::function<void()> _exitCallBack;
};

class IdleState : public FSMState {
 public:
  using FSMState::onEnter;
  void onEnter(Role* role, std::function<void()> cb) override;
};

class WalkState : public FSMState {
 public:
  using FSMState::onEnter;
  void onEnter(Role* role, std::function<void()> cb) override;
  void onUpdate(float dt, FiniteStateMachine& machine) override;

  // Held-up detection, carried over from one walk to the next.
  float _timer = 0;
  engine::Vector3 _prePostion;
  int32_t _correctCount = 0;

 private:
  // Whether the hold-up clock runs now: the agent has a path it has not finished and the character is
  // not waiting on purpose (in a queue or at a spot).
  bool IsHeldUpClockRunning() const;
  engine::Weak<engine::Transform> _roleTransform;
};

class WorkState : public FSMState {
 public:
  using FSMState::onEnter;
  void onEnter(Role* role, std::function<void()> cb, int32_t actionID, const std::string& objName) override;
  void onExit(StateName name) override;
  void onDestroy() override;
  void onUpdate(float dt, FiniteStateMachine& machine) override;

  uint32_t _workItemUid = 0;
  ::ActionConfig _actionConfig;
  bool _isItem = false;

 private:
  Item* TargetItem() const;
  engine::Transform* ActPoint() const;

  engine::Weak<Item> _targetItem;
  engine::Weak<engine::AudioSource> _source;
};

class FiniteStateMachine {
 public:
  FiniteStateMachine() = default;
  virtual ~FiniteStateMachine() = default;
  FiniteStateMachine(const FiniteStateMachine&) = delete;
  FiniteStateMachine& operator=(const FiniteStateMachine&) = delete;

  // On the role's first frame: Idle.
  virtual void Start(Role* role);
  // With the role's saved-up time, after its routine's update.
  virtual void Update(float dt);
  // The role is going away.
  virtual void Destroy();
  virtual FSMState* getStateByName(StateName name);
  // Switches at once, without the current state's exit.
  virtual void ChangeToState(StateName name);
  virtual void TransitionToState(StateName name, int32_t actionID, const std::string& objName, std::function<void()> cb,
                                 bool isForceChange);
  virtual void TransitionToState(StateName name, std::function<void()> cb, bool isForceChange);
  // False when `name` is the active state and the held object is still the one it was entered with.
  virtual bool isNeedChangeState(StateName name);

  // Ahead of the states, in the machine's first cache line with its table of virtual functions.
  FSMState* preState = nullptr;
  FSMState* activeState = nullptr;
  Role* m_role = nullptr;
  IdleState idle;
  WalkState walk;
  WorkState work;

  // The active state's name; None while stopped.
  StateName ActiveStateName() const;

 private:
  std::function<void()> _nextAction;
  int32_t _nextActionID = -1;
  std::string _nextObjName;
};

}  // namespace FSM
