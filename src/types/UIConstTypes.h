#pragma once
// Types nested in the interface constants; UIConst derives from this so UIConst::ObjectUIType is
// the same type.
#include <cstdint>

struct UIConstTypes {
  // Kinds of world-following interface element.
  enum class ObjectUIType : int32_t {
    Default = 0,
    CircleProgress = 1,
    PropertyProgress = 2,
    Expression = 3,
    MoneyNum = 4,
    DialogBubble = 5,
  };
};
