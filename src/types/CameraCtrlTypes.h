#pragma once
// Types nested in the camera controller; CameraCtrl derives from this so CameraCtrl::FocusPos is
// the same type.
#include <cstdint>

struct CameraCtrlTypes {
  // Where a focused point is placed vertically on screen.
  enum class FocusPos : int32_t {
    UP = 0,      // at 0.75 of the screen height from the bottom
    Center = 1,  // at 0.5
    Down = 2,    // at 0.25
  };
};
