#pragma once
// Registers the drawn and animated state components (MeshShape, Animator, ClipMotion, ParticleSystem)
// with the component registry, so scene and prefab files can carry them. Safe to call more than once.
namespace engine {
void RegisterVisualComponents();
}  // namespace engine
