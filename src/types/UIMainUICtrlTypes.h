#pragma once
// Types nested in the main interface controller; UIMainUICtrl derives from this so
// UIMainUICtrl::LeftUIName is the same type.
#include <cstdint>

struct UIMainUICtrlTypes {
  // The left-side banners of the head-up display.
  enum class LeftUIName : int32_t {
    GoodNews = 0,
    BadNews = 1,
    MoneyBuff = 2,
    SpeedBuff = 3,
    PropertyBuff = 4,
  };
};
