#pragma once
// A teacher's two class routines. Both start at the lectern point the teacher chose (or a free one) and
// hold the class while a class window counts.
// - RE_GoToShangKe: into the classroom, at the lectern while the class lasts and the teacher is on
//   duty, out of the room; back to his post when on duty, else out of the school, where he is removed.
// - RE_GoToDrive: into the tank garage and onto the tank, at the firing stand while the class lasts,
//   then the tank back into the garage; it ends once the teacher is out.
#include <cstdint>
#include <string>

#include "characters/RoleEvent.h"

class Teacher;

namespace RE {

class RE_GoToShangKe : public RoleEvent {
 public:
  enum class MetaEventName : int32_t { EnterRoom = 0, ShangKe = 1, OutRoom = 2, OutSchool = 3 };

  explicit RE_GoToShangKe(Role* owner);

  void OnEnter() override;
  int32_t GetEndName() override { return static_cast<int32_t>(MetaEventName::OutRoom); }
  void RoleActionCondition() override;
  void MoveNextTarget() override;
  std::string TypeName() const override { return "RE.RE_GoToShangKe"; }

  MetaEventName curMENameEnum() const { return static_cast<MetaEventName>(CurMEName); }

 private:
  void MakeOutSchool();

  ::Teacher* _teacher = nullptr;
};

class RE_GoToDrive : public RoleEvent {
 public:
  enum class MetaEventName : int32_t { EnterRoom = 0, ShangKe = 1, OutRoom = 2 };

  explicit RE_GoToDrive(Role* owner);

  void OnEnter() override;
  int32_t GetEndName() override { return static_cast<int32_t>(MetaEventName::OutRoom); }
  void RoleActionCondition() override;
  void MoveNextTarget() override;
  std::string TypeName() const override { return "RE.RE_GoToDrive"; }

  MetaEventName curMENameEnum() const { return static_cast<MetaEventName>(CurMEName); }

 private:
  ::Teacher* _teacher = nullptr;
};

}  // namespace RE
