#pragma once
// The world-following interface panel: small elements (progress rings, value bars, faces, money
// amounts, speech bubbles) shown over objects of the world and moved with the camera.
#include <memory>

#include "engine/GameObject.h"
#include "framework/UIFEventAutoRelease.h"
#include "types/ObjUIParameter.h"

class ObjectUIPanel : public UIFEventAutoRelease {
 public:
  // Subscribes the panel's handlers.
  void Awake() override;

  // Shows the payload's element over the followed transform.
  void OnShowObjUI(engine::Transform* followTrans, const std::shared_ptr<ObjUIParameter>& para);
  // Re-places the shown elements after the camera moved.
  void OnMoveCamera();
  // Removes the elements over the transform.
  void RemoveObjUI(engine::Transform* roleTran);
};
