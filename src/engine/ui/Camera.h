#pragma once
// A camera: what the renderer draws the world or the interface through. The main camera is the first
// enabled camera on an active object tagged "MainCamera".
#include "engine/Component.h"

namespace engine {

class Camera : public Component {
 public:
  bool orthographic = true;
  float orthographicSize = 5;
  float fieldOfView = 60;
  // Cameras draw in ascending depth order.
  float depth = 0;

  static Camera* main();
};

}  // namespace engine
