#pragma once
// The routine of a student taking part in a bad special event: it stands at the incident (in a ring
// facing inward when there are several), plays its part of the event's actions, and when the event
// ends walks out of the room it stood in, back to its own life or, without a bed, out of the academy.
#include <cstdint>
#include <string>

#include "characters/RoleEvent.h"
#include "progression/SpecialEventManager.h"

namespace RE {

class RE_StudentSpecial : public RoleEvent {
 public:
  enum class MetaEventName : int32_t { DoNothing = 0, OutRoom = 1, OutSchool = 2 };
  // Distance from the incident point of a ring of several participants.
  static constexpr float kRingRadius = 1.5f;

  explicit RE_StudentSpecial(Role* owner);

  void OnEnter() override;
  int32_t GetEndName() override;
  void RoleActionCondition() override {}
  void MoveNextTarget() override;
  std::string TypeName() const override { return "RE.RE_StudentSpecial"; }

  // The event the student takes part in.
  SpecialEventManager::SpecialBad SpecialBad;
};

}  // namespace RE
