#pragma once
// The show and hide animations shared by views, drawers and pop-ups.
//
// An element is Hidden, Showing, Visible or Hiding. Showing runs its show animation from wherever it
// stands (a hide half way through turns round), hiding its hide animation; either can be instant. The
// animations run on real time, so a paused game still opens its pop-ups. Listeners hear when showing
// starts and finishes and when hiding starts and finishes; an instant change sends both of its pair at
// once. Showing a visible element, or hiding a hidden one, changes nothing and sends nothing.
#include <cstdint>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Showable.h"
#include "engine/ui/UIEvents.h"

namespace engine {

struct UIAnimation {
  // Scene files hold the numbers.
  enum class Kind : int32_t {
    None = 0,  // no animation: the change is instant
    Fade = 1,
    Scale = 2,  // grows from half its size, fading in
    SlideFromBottom = 3,
    SlideFromTop = 4,
    SlideFromLeft = 5,
    SlideFromRight = 6,
  };
  Kind kind = Kind::Fade;
  float duration = 0.25f;
  Ease ease = Ease::OutQuad;
};

class UIShowHide : public UIShowable {
 public:
  enum class State { Hidden, Showing, Visible, Hiding };

  UIAnimation showAnimation;
  UIAnimation hideAnimation;
  // Whether the element starts hidden when its object is created.
  bool startHidden = true;

  UIEvent<> onShowStarted;
  UIEvent<> onShowFinished;
  UIEvent<> onHideStarted;
  UIEvent<> onHideFinished;

  void Show(bool instant = false);
  void Hide(bool instant = false);

  State state() const { return state_; }
  bool IsVisible() const { return state_ == State::Visible; }
  bool IsHidden() const { return state_ == State::Hidden; }
  bool IsShowing() const { return state_ == State::Showing; }
  bool IsHiding() const { return state_ == State::Hiding; }
  // 0 hidden, 1 shown.
  float progress() const { return progress_; }

  void Awake() override;
  void OnDestroy() override;

  bool ShownInLayout() const override { return state_ != State::Hidden; }
  float LayoutAlpha() const override;
  float LayoutScale() const override;
  Vector2 LayoutOffset() const override;
  LayoutLook Look() const override;

 protected:
  // For subclasses that follow the state (a drawer's overlay).
  virtual void StateChanged() {}
  // After the listeners of a finished show or hide have heard it.
  virtual void Settled() {}

 private:
  const UIAnimation& Current() const;
  void Run(bool show, bool instant);
  void Finish(bool show);

  State state_ = State::Hidden;
  float progress_ = 0;
  TweenerHandle<float> tween_;
  bool awoken_ = false;
};

}  // namespace engine
