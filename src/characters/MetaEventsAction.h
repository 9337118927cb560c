#pragma once
// The meta-events that make a character do something at a place: use an item point (UseItem), work at
// a staff point and serve the person at the paired point (Work), hold a class at a lectern (ShangKe),
// play a scripted action facing a transform (DoAction) and wait doing nothing (DoNothing).
//
// The target is in role.TargetUid when they are entered. Acting steps end when the routine calls
// SetStepCompleted from its condition check. Every way out gives back the point, the place in the
// item's line and the item's work.
#include <cstdint>
#include <string>

#include "characters/MetaEventSteps.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"

class Item;

namespace RE::MetaEvents {

// A student or soldier uses one point of an item.
class UseItem : public StepMetaEvent {
 public:
  enum class Step : int32_t { Queue = 0, WalkToItem = 1, UseItem = 2, StopUse = 3 };
  UseItem(Role* role, bool isLasting);
  void OnEnter() override;
  void OnExit() override;
  void Release() override;
  std::string Name() const override { return "UseItem"; }
  Step stepEnum() const { return static_cast<Step>(_step); }
  uint32_t targetPointUid() const { return _targetPointUid; }

 private:
  void Queue();
  // The point free for the role and the role first in the item's line.
  bool TakeFreePoint(Item& item);

  engine::Weak<Item> _targetItem;
  uint32_t _targetPointUid = 0;
  bool _isCanExit = true;
  bool _isUsingItem = false;
  bool _isWorkOn = false;  // the item's work visuals are on for this use
  engine::TweenHandle _turn;
};

// A member of staff at its work point.
class Work : public StepMetaEvent {
 public:
  enum class Step : int32_t { WalkToItem = 0, WalkToAct = 1, Idle = 2, Work = 3, StopUse = 4 };
  Work(Role* role, bool isLasting);
  void OnEnter() override;
  void NextStep() override;
  void Release() override;
  std::string Name() const override { return "Work"; }
  Step stepEnum() const { return static_cast<Step>(_step); }

 private:
  engine::Weak<Item> _targetItem;
  uint32_t _targetPointUid = 0;
  bool _isWorkOn = false;
};

// A teacher at a lectern.
class ShangKe : public StepMetaEvent {
 public:
  enum class Step : int32_t { WalkToItem = 0, WalkToAct = 1, ShangKe = 2, StopUse = 3 };
  explicit ShangKe(Role* role);
  void OnEnter() override;
  void Release() override;
  std::string Name() const override { return "ShangKe"; }

 private:
  engine::Weak<Item> _targetItem;
  bool _isWorkOn = false;
  engine::TweenHandle _turn;
};

// A scripted action facing a transform.
class DoAction : public StepMetaEvent {
 public:
  enum class Step : int32_t { DoAction = 0, EndAction = 1 };
  DoAction(Role* role, engine::Transform* target, int32_t actionID, std::string objName);
  void OnEnter() override;
  std::string Name() const override { return "DoAction"; }

 private:
  engine::Weak<engine::Transform> _target;
  int32_t _actionID = 0;
  std::string _objName;
};

// Waits, standing, until a hand-over takes the character away.
class DoNothing : public StepMetaEvent {
 public:
  enum class Step : int32_t { DoNothing = 0 };
  explicit DoNothing(Role* role);
  void OnEnter() override;
  std::string Name() const override { return "DoNothing"; }
};

}  // namespace RE::MetaEvents
