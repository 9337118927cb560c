#include "ui/ObjectUIPanel.h"

#include "framework/EventManager.h"

void ObjectUIPanel::Awake() {
  AutoRelease(EventManager::OnShowObjUI.Subscribe(this, &ObjectUIPanel::OnShowObjUI));
  AutoRelease(EventManager::OnMoveCamera.Subscribe(this, &ObjectUIPanel::OnMoveCamera));
  AutoRelease(EventManager::RemoveObjUI.Subscribe(this, &ObjectUIPanel::RemoveObjUI));
}

// The elements are interface objects made from the panel's templates and drawn by the interface
// framework; until it draws them no element is shown, so there is nothing to move or remove.

void ObjectUIPanel::OnShowObjUI(engine::Transform* /*followTrans*/, const std::shared_ptr<ObjUIParameter>& /*para*/) {}

void ObjectUIPanel::OnMoveCamera() {}

void ObjectUIPanel::RemoveObjUI(engine::Transform* /*roleTran*/) {}
