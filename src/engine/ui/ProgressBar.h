#pragma once
// A progress bar that moves its shown value towards a target over an animation duration of game time.
// An optional fill image mirrors the shown value.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

namespace engine {

class ProgressBar : public Component {
 public:
  // Animation duration of SetTarget without one, in seconds of game time.
  float duration = 0.2f;
  Weak<Image> fill;

  // The shown value, 0 to 1. Set in a scene file (through SetValue) it is also the starting target.
  float value() const { return value_; }

  void Awake() override;
  // A bar showing its target leaves the frame's updates until a new target is set: the shown value
  // and the target only change through Awake, SetTarget and SetValue.
  void Update() override;

  // Animates from the shown value to target (held within 0 and 1).
  void SetTarget(float target) { SetTarget(target, duration); }
  void SetTarget(float target, float animationDuration);
  // Shows the value at once.
  void SetValue(float v);
  float target() const { return target_; }

 private:
  void ShowFill();

  float value_ = 0;
  float from_ = 0;
  float target_ = 0;
  float animation_ = 0;
  float elapsed_ = 0;
};

}  // namespace engine
