#pragma once
// The routine of a member of staff at a post: into the room of its work point, at work there while on
// duty, out of the room and off to the staff point when done, where it is removed. A serving worker
// acts once per use time of its item, any other every 5 s, and one off duty stops acting at once.
#include <cstdint>
#include <memory>
#include <string>

#include "characters/RoleEvent.h"

class Worker;

namespace RE {

class RE_GoToWork : public RoleEvent {
 public:
  enum class MetaEventName : int32_t { EnterRoom = 0, Work = 1, OutRoom = 2, OutSchool = 3 };
  // Seconds between two work moves of a worker that serves nobody.
  static constexpr float kWorkMoveSeconds = 5;

  explicit RE_GoToWork(Role* owner);

  void OnEnter() override;
  int32_t GetEndName() override { return static_cast<int32_t>(MetaEventName::OutRoom); }
  void RoleActionCondition() override;
  void MoveNextTarget() override;
  std::string TypeName() const override { return "RE.RE_GoToWork"; }

  // The walk of a member of staff off to the staff point, where it leaves the academy.
  static std::unique_ptr<MetaEvents::MetaEvent> ToStaffPoint(Role* role);
  // The work step's check of a member of staff, every 0.3 s while it works: one serving at a paired
  // point acts once per use time of its item, one serving nobody every 5 s, one off duty stops at once.
  static void CheckWorkStep(RoleEvent& routine, bool serving, bool working);

  MetaEventName curMENameEnum() const { return static_cast<MetaEventName>(CurMEName); }
  void setCurMENameEnum(MetaEventName name) { CurMEName = static_cast<int32_t>(name); }

 private:
  // (Re)makes the walk to the staff point, aimed at the scene's point as it is now.
  void MakeOutSchool();

  ::Worker* _worker = nullptr;
};

}  // namespace RE
