/*
 * Moves the shown value in a straight line over time and mirrors it in the fill image: SetTarget
 * starts a move, Update advances it, SetValue ends it.
 */
#include "engine/ui/ProgressBar.h"

#include "engine/World.h"

namespace engine {

void ProgressBar::Awake() {
  value = Clamp01(value);
  from_ = target_ = value;
  ShowFill();
}

void ProgressBar::SetTarget(float target, float animationDuration) {
  from_ = value;
  target_ = Clamp01(target);
  animation_ = animationDuration > 0 ? animationDuration : 0;
  elapsed_ = 0;
  if (animation_ == 0) SetValue(target_);
}

void ProgressBar::SetValue(float v) {
  value = from_ = target_ = Clamp01(v);
  elapsed_ = animation_ = 0;
  ShowFill();
}

void ProgressBar::Update() {
  if (value == target_) return;
  elapsed_ += World::Current().time().deltaTime;
  const float t = animation_ > 0 ? elapsed_ / animation_ : 1;
  // From 0.2 to 0.8 over 0.5 s, 0.25 s gives t = 0.5 and value 0.5. The end assigns target_
  // itself, so the equality test above stops later updates.
  value = t >= 1 ? target_ : Lerp(from_, target_, t);
  ShowFill();
}

void ProgressBar::ShowFill() {
  if (Image* image = fill.Get()) image->fillAmount = value;
}

}  // namespace engine
