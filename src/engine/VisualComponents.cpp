/*
 * Binds text names to members of four component types in the one shared registry, which lets scene
 * and prefab data address them by name.
 */
#include "engine/VisualComponents.h"

#include "engine/Animator.h"
#include "engine/ClipMotion.h"
#include "engine/ComponentRegistry.h"
#include "engine/MeshShape.h"
#include "engine/ParticleSystem.h"

namespace engine {

void RegisterVisualComponents() {
  auto& r = ComponentRegistry::Instance();
  // Register and Field return something the next Field call can chain on. The strings are the
  // names saved data refers to, so renaming one cuts off files that use the old name, even if the
  // member keeps its own.
  r.Register<MeshShape>("MeshShape")
      .Field("shape", &MeshShape::shape)
      .Field("size", &MeshShape::size)
      .Field("color", &MeshShape::color)
      .Field("material", &MeshShape::material);
  r.Register<Animator>("Animator").Field("controller", &Animator::controller).Field("speed", &Animator::speed);
  r.Register<ClipMotion>("ClipMotion").Field("clips", &ClipMotion::clips);
  // Members are passed as pointers-to-member, so no ParticleSystem has to exist yet.
  r.Register<ParticleSystem>("ParticleSystem")
      .Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startDelay", &ParticleSystem::startDelay)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("shapeRadius", &ParticleSystem::shapeRadius);
}

}  // namespace engine
