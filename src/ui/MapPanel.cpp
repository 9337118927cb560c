#include "ui/MapPanel.h"

#include "framework/EventManager.h"
#include "types/CameraCtrlTypes.h"

void MapPanel::Awake() {
  if (engine::Transform* up = transform()->parent()) parent = engine::Weak<engine::GameObject>(up->gameObject());
}

void MapPanel::OnPointerClick(const engine::PointerEvent& event) {
  // The tap reaches the panel along a ray that hit its rectangle (or a child of it); the hit point in
  // the panel's own space is the tapped map point.
  const engine::Vector3 local = transform()->InverseTransformPoint(event.hit.point);
  EventManager::OnCameraFocus.BroadCastEvent(engine::Vector3{local.x + mOffsetPos.x, 0, local.y + mOffsetPos.y},
                                             CameraCtrlTypes::FocusPos::Center, false);
  if (engine::GameObject* popUp = parent.Get()) popUp->SetActive(false);
}
