#pragma once
// The large map of the "MapPanel" pop-up: tapping a point of it sends the camera to the matching point
// of the academy and closes the pop-up. Map and world differ by the panel's offset on the ground plane.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Physics.h"

class MapPanel : public engine::Component, public engine::IPointerClickHandler {
 public:
  // The pop-up that contains the panel; found at creation (the panel's parent object).
  engine::Weak<engine::GameObject> parent;
  // The offset between the panel's local points and the world's x and z.
  engine::Vector2 mOffsetPos;

  void Awake() override;
  // Focuses the camera on the tapped point of the map (centred, no zoom) and hides the pop-up.
  void OnPointerClick(const engine::PointerEvent& event) override;
};
