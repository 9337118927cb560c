#include "engine/ui/ProgressBar.h"

#include "engine/World.h"

namespace engine {

void ProgressBar::Awake() {
  value_ = Clamp01(value_);
  from_ = target_ = value_;
  ShowFill();
}

void ProgressBar::SetTarget(float target, float animationDuration) {
  from_ = value_;
  target_ = Clamp01(target);
  animation_ = animationDuration > 0 ? animationDuration : 0;
  elapsed_ = 0;
  if (animation_ == 0)
    SetValue(target_);
  else if (value_ != target_)
    SetUpdateIdle(false);
}

void ProgressBar::SetValue(float v) {
  value_ = from_ = target_ = Clamp01(v);
  elapsed_ = animation_ = 0;
  ShowFill();
}

void ProgressBar::Update() {
  // At its target the bar has nothing to do until SetTarget moves the target away (SetValue and Awake
  // leave the value at it): it rests until then.
  if (value_ == target_) {
    SetUpdateIdle(true);
    return;
  }
  elapsed_ += World::Current().time().deltaTime;
  const float t = animation_ > 0 ? elapsed_ / animation_ : 1;
  value_ = t >= 1 ? target_ : Lerp(from_, target_, t);
  ShowFill();
}

void ProgressBar::ShowFill() {
  if (Image* image = fill.Get()) image->fillAmount = value_;
}

}  // namespace engine
