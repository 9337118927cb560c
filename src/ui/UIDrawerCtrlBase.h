#pragma once
// Base of the controllers of slide-in drawers (the room drawer). Subscriptions made through
// AutoRelease end when the drawer's scene object is destroyed.
#include "framework/UIFEventAutoRelease.h"

class UIDrawerCtrlBase : public UIFEventAutoRelease {
 public:
  // Creation step; subclasses run it first. The drawer of the interface framework on the same object
  // is bound here once the framework has drawers.
  void Awake() override {}
};
