#include "engine/ui/Camera.h"

#include "engine/World.h"

namespace engine {

Camera* Camera::main() {
  if (!World::HasCurrent()) return nullptr;
  for (Camera* c : World::Current().FindObjectsOfType<Camera>())
    if (c->enabled() && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

}  // namespace engine
