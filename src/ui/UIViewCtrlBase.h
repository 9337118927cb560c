#pragma once
// Base of the controllers of full-screen views (the head-up display, the top bar, the battle view).
// The controller binds the view on its own object, which takes the object's name; the other views on
// the object and its active children are named after it with "_1", "_2", ... in hierarchy order.
// Subscriptions made through AutoRelease end when the view's scene object is destroyed.
#include "engine/Object.h"
#include "engine/ui/View.h"
#include "framework/UIFEventAutoRelease.h"

// The parameter of a view's show operation; it carries nothing.
class UIOpenScreenParameterBase {};

class UIViewCtrlBase : public UIFEventAutoRelease {
 public:
  engine::Weak<engine::UIView> ctrlView;

  // Creation step; subclasses run it first.
  void Awake() override;
  // Shows the view with its show animation; the parameter is not used.
  virtual void Show(const UIOpenScreenParameterBase& param);
  // Hides the view with its hide animation.
  virtual void Hide();
};
