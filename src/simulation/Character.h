#pragma once
// A character as the stage sees it: the part of a person in the academy that the roster, the
// registry, the spawner and the graduation ceremony read and ask. It carries the character's kind,
// the three places the roster indexes it under (the point it heads for, the one it wishes for next,
// and its registration point), whether it stands at the act spot of its target, and the few questions
// and starts the stage puts to the kinds that add to it; each question's default is the answer of a
// character that is not of the kind it concerns.
//
// Every role is a character, and so is the instructor of the graduation ceremony, whom the roster
// never lists. A character listed in a roster keeps its places in the roster's index current itself
// and takes itself out when it goes away.
#include <cstdint>

#include "engine/Component.h"
#include "types/Enums.h"

class RoleRoster;

class Character : public engine::Component {
 public:
  Character() = default;
  ~Character() override;

  // The start of a character: a new arrival's, or the instructor's at each graduation.
  virtual void Init() = 0;

  // ---- Places ----
  uint32_t TargetUid() const { return _targetUid; }
  void SetTargetUid(uint32_t uid);
  uint32_t WishTargetUid() const { return _wishTargetUid; }
  void SetWishTargetUid(uint32_t uid);
  uint32_t RegisterPointUid() const { return _registerPointUid; }
  void SetRegisterPointUid(uint32_t uid);

  // ---- What the registry reads of the kinds that add to a character ----
  // A student with its own registration point (bed).
  virtual bool IsRegistered() const { return false; }
  // A student that is graduating.
  virtual bool IsGraduation() const { return false; }
  // A member of staff at work, and the building it works in (index -1: none).
  virtual bool IsWorking() const { return false; }
  virtual BuildingID WorkBuildingId() const { return BuildingID{}; }
  virtual int32_t WorkBuildingIdx() const { return -1; }

  // ---- What the spawner asks ----
  // Staff made by the spawner: the building it works in, set before it starts; and the start at its
  // work place as after loading, in place of a new arrival's Init.
  virtual void SetWorkBuilding(BuildingID /*id*/, int32_t /*idx*/) {}
  virtual void InitAtWork() { Init(); }
  // A soldier restored from its saved record to train, and that record's id.
  virtual bool IsInTraining() const { return false; }
  virtual int32_t TraineeId() const { return 0; }

  // ---- What the graduation ceremony asks ----
  // A student's study value.
  virtual float StudyValue() const { return 0; }
  // Whether what the character does now may be left.
  virtual bool isCanChangeRE() const { return false; }
  // Graduation; only a registered student graduates.
  virtual void BiYe() {}

  // ---- The roster this character is listed in (set by the roster) ----
  RoleRoster* roster() const { return _roster; }

  RoleID RoleId = RoleID::EveryOne;
  // It stands at the act spot of its target point.
  bool IsInPosition = false;

 private:
  friend class RoleRoster;

  uint32_t _targetUid = 0;
  uint32_t _wishTargetUid = 0;
  uint32_t _registerPointUid = 0;
  RoleRoster* _roster = nullptr;
};
