#include "engine/VisualComponents.h"

#include "engine/Animator.h"
#include "engine/ComponentRegistry.h"
#include "engine/MeshShape.h"
#include "engine/ParticleSystem.h"

namespace engine {

void RegisterVisualComponents() {
  auto& r = ComponentRegistry::Instance();
  r.Register<MeshShape>("MeshShape")
      .Field("shape", &MeshShape::shape)
      .Field("size", &MeshShape::size)
      .Field("color", &MeshShape::color)
      .Field("material", &MeshShape::material);
  r.Register<Animator>("Animator");
  r.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
