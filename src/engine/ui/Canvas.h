#pragma once
// The root of a tree of interface elements, drawn through its camera. The interface's master canvas (the
// one that views and pop-ups live under) is marked as such; the first one to wake becomes the master and is
// kept across scene loads.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Camera.h"

namespace engine {

class Canvas : public Component {
 public:
  bool isMasterCanvas = false;
  int sortingOrder = 0;
  // The camera the canvas is drawn with; none draws it over the screen.
  Weak<Camera> worldCamera;
  // Screen pixels per canvas unit, computed by the layout phase from the canvas scaler.
  float scaleFactor = 1;

  Canvas();
  ~Canvas() override;

  void Awake() override;
  void OnDestroy() override;

  // The live master canvas, or none.
  static Canvas* Master() { return master_.Get(); }
  // Every canvas alive, attached or not, enabled or not, in any world; in no particular order. The
  // layout finds its root canvases among these instead of searching the scenes.
  static const std::vector<Canvas*>& Live() { return live_; }

 private:
  inline static Weak<Canvas> master_;
  inline static std::vector<Canvas*> live_;
};

// How a canvas scales with the screen. The reference is a portrait phone screen. MatchWidthOrHeight scales
// towards the reference resolution's width (0) or height (1) as matchWidthOrHeight says; Expand by whichever
// keeps the whole reference on the screen (the width on screens narrower than the reference, the height on
// wider ones, such as a landscape window); Shrink by the other one.
class CanvasScaler : public Component {
 public:
  enum class ScreenMatchMode : int32_t { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
  Vector2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;
};

}  // namespace engine
