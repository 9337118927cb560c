#pragma once
// Base of the controllers of full-screen views (the head-up display, the top bar). Subscriptions made
// through AutoRelease end when the view's scene object is destroyed.
#include "framework/UIFEventAutoRelease.h"

class UIViewCtrlBase : public UIFEventAutoRelease {
 public:
  // Creation step; subclasses run it first. The view of the interface framework on the same object
  // is bound here once the framework has views.
  void Awake() override {}
};
