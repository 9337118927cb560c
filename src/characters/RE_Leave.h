#pragma once
// The routine of a student who leaves the academy: home or dropped out, it walks to the leave point
// and is removed; graduating, it lines up on the square, waits for the others, hears the instructor's
// speech, cheers and marches to the army barracks, where the first to arrive ends the ceremony.
#include <cstdint>
#include <string>

#include "characters/RoleEvent.h"
#include "engine/Math.h"

namespace RE {

class RE_Leave : public RoleEvent {
 public:
  enum class MetaEventName : int32_t { OutSchool = 0, BiYe = 1, Idle = 2, JiangHua = 3, HuanHu = 4, EnterJunYing = 5 };
  // Seconds of cheering before the march to the barracks.
  static constexpr float kHuanHuSeconds = 5;
  // The fewest graduates in a row on the square.
  static constexpr int32_t kMinColumns = 5;

  explicit RE_Leave(Role* owner);

  void OnEnter() override;
  int32_t GetEndName() override { return static_cast<int32_t>(MetaEventName::EnterJunYing); }
  void RoleActionCondition() override;
  void MoveNextTarget() override;
  std::string TypeName() const override { return "RE.RE_Leave"; }

  // Where graduate i of n stands, relative to the square's point, with forward axis F and right axis R:
  // rows of max(5, ceil(sqrt n)) behind the point, the middle file first, then alternately right and
  // left of it.
  static engine::Vector3 GraduationOffset(int32_t i, int32_t n, engine::Vector3 forward, engine::Vector3 right);

  // The leave is a graduation.
  bool IsGraduation = false;

 private:
  // Makes the steps afresh, aimed at the way-points of the scene as it is now.
  void MakeSteps();
};

}  // namespace RE
