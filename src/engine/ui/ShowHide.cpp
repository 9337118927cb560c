/*
 * Moves an element between hidden and shown by a single number, progress_, from 0 to 1. Show and
 * Hide drop requests that change nothing and hand the rest to Run, which tells the listeners, then
 * starts a tween or goes straight to Finish. The layout phase reads the same number through Look
 * or the single getters, so both must keep the same formulas.
 */
#include "engine/ui/ShowHide.h"

#include "engine/tween/Tweens.h"

namespace engine {

void UIShowHide::Awake() {
  // Show and Hide set awoken_ even when they return early, so a Hide before waking keeps an
  // element with startHidden false hidden; without the flag it would become visible here.
  if (awoken_) return;
  awoken_ = true;
  // Show or Hide called before the object woke (a caller right after creation) keeps its state.
  if (state_ == State::Hidden && progress_ == 0 && !startHidden) {
    state_ = State::Visible;
    progress_ = 1;
  }
}

void UIShowHide::OnDestroy() { tween_.Kill(); }

// Showing, Visible and Hidden read showAnimation; once Visible, each kind gives alpha 1, scale 1
// and no offset.
const UIAnimation& UIShowHide::Current() const { return state_ == State::Hiding ? hideAnimation : showAnimation; }

float UIShowHide::LayoutAlpha() const {
  switch (Current().kind) {
    case UIAnimation::Kind::Fade:
    case UIAnimation::Kind::Scale:
      return progress_;
    default:
      return 1;
  }
}

float UIShowHide::LayoutScale() const {
  return Current().kind == UIAnimation::Kind::Scale ? 0.5f + 0.5f * progress_ : 1;
}

Vector2 UIShowHide::LayoutOffset() const {
  // At progress 0.25 a slide from the bottom gives {0, -0.75}: three quarters of the element's
  // height below its place.
  const float away = 1 - progress_;
  switch (Current().kind) {
    case UIAnimation::Kind::SlideFromBottom:
      return {0, -away};
    case UIAnimation::Kind::SlideFromTop:
      return {0, away};
    case UIAnimation::Kind::SlideFromLeft:
      return {-away, 0};
    case UIAnimation::Kind::SlideFromRight:
      return {away, 0};
    default:
      return {};
  }
}

UIShowable::LayoutLook UIShowHide::Look() const {
  // What the four above give, with the animation looked up once.
  LayoutLook look{ShownInLayout(), 1, 1, {}};
  const float away = 1 - progress_;
  switch (Current().kind) {
    case UIAnimation::Kind::Fade:
      look.alpha = progress_;
      break;
    case UIAnimation::Kind::Scale:
      look.alpha = progress_;
      look.scale = 0.5f + 0.5f * progress_;
      break;
    case UIAnimation::Kind::SlideFromBottom:
      look.offset = {0, -away};
      break;
    case UIAnimation::Kind::SlideFromTop:
      look.offset = {0, away};
      break;
    case UIAnimation::Kind::SlideFromLeft:
      look.offset = {-away, 0};
      break;
    case UIAnimation::Kind::SlideFromRight:
      look.offset = {away, 0};
      break;
    default:
      break;
  }
  return look;
}

void UIShowHide::Show(bool instant) {
  awoken_ = true;
  // An instant call passes while the same animation runs, and so cuts it short.
  if (state_ == State::Visible || (state_ == State::Showing && !instant)) return;
  Run(true, instant);
}

void UIShowHide::Hide(bool instant) {
  awoken_ = true;
  if (state_ == State::Hidden || (state_ == State::Hiding && !instant)) return;
  Run(false, instant);
}

void UIShowHide::Run(bool show, bool instant) {
  tween_.Kill();
  // Read before state_ is overwritten: an instant Show during Showing must not send onShowStarted
  // twice.
  const bool wasMoving = state_ == (show ? State::Showing : State::Hiding);
  state_ = show ? State::Showing : State::Hiding;
  const UIAnimation& anim = show ? showAnimation : hideAnimation;
  StateChanged();
  if (!wasMoving) (show ? onShowStarted : onHideStarted).Invoke();
  // Listeners may have changed the state again; then this run is over.
  if (state_ != (show ? State::Showing : State::Hiding)) return;
  const float target = show ? 1.0f : 0.0f;
  // Only the part still to go takes time: a show from progress 0.4 with duration 0.25 runs 0.6 *
  // 0.25 = 0.15 seconds.
  const float remaining = show ? 1 - progress_ : progress_;
  if (instant || anim.kind == UIAnimation::Kind::None || anim.duration <= 0 || remaining <= 0) {
    Finish(show);
    return;
  }
  // The tween's callbacks hold a weak handle, so a step after the component is gone does nothing.
  Weak<UIShowHide> self(this);
  tween_ = tween::To<float>(
               this, [self] { return self ? self->progress_ : 0.0f; },
               [self](float p) {
                 if (self) self->progress_ = p;
               },
               target, anim.duration * remaining)
               .SetEase(anim.ease)
               .SetUpdate(true)
               .OnComplete([self, show] {
                 if (self) self->Finish(show);
               });
}

void UIShowHide::Finish(bool show) {
  progress_ = show ? 1.0f : 0.0f;
  state_ = show ? State::Visible : State::Hidden;
  StateChanged();
  (show ? onShowFinished : onHideFinished).Invoke();
  Weak<UIShowHide> self(this);
  if (self && state_ == (show ? State::Visible : State::Hidden)) Settled();
}

}  // namespace engine
