#pragma once
// Registers the interface components (Text, Image, ProgressBar, Camera, Canvas, CanvasScaler) with the
// component registry, so scene and prefab files can carry them. Safe to call more than once.
namespace engine {
void RegisterUIComponents();
}  // namespace engine
