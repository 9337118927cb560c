#pragma once
// Base of the controllers of slide-in drawers (the room drawer). The controller binds the drawer on
// its own object, which takes the object's name. With IsOverlayClose set, a press on the drawer's
// overlay closes it through Hide, so a subclass's closing runs too. Subscriptions made through
// AutoRelease end when the drawer's scene object is destroyed.
#include "engine/Object.h"
#include "engine/ui/View.h"
#include "framework/UIFEventAutoRelease.h"

class UIDrawerCtrlBase : public UIFEventAutoRelease {
 public:
  engine::Weak<engine::UIDrawer> ctrlView;
  // Whether a press on the overlay closes the drawer; set in the scene.
  bool IsOverlayClose = false;

  // Creation step; subclasses run it first.
  void Awake() override;
  // Per-frame step: the overlay close.
  void Update() override;
  virtual void Show(bool instantAction);
  virtual void Hide(bool instantAction);
};
