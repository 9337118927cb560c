#pragma once
// A prop of the academy that opens a window when tapped: the barracks prop opens the troops window. The
// tutorial's tap-the-prop step calls OnTap too, without a finger.
//
// Scene fields: "objectType" (0, the barracks).
#include <cstdint>

#include "engine/Component.h"
#include "engine/Physics.h"

class TapObject : public engine::Component, public engine::IPointerClickHandler {
 public:
  enum class ObjectType : int32_t { JunYing = 0 };

  ObjectType objectType = ObjectType::JunYing;

  void OnTap(const engine::PointerEvent* finger = nullptr);
  void OnPointerClick(const engine::PointerEvent& event) override { OnTap(&event); }
};
