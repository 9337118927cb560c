#pragma once
// The pieces of the guide canvas's overlay that the touch steps use: the catcher that takes every tap
// on the overlay (so none reaches the interface or the world behind it) and hands its screen point on,
// the mask that darkens the screen around a hole over the target, and the finger's look.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIEvents.h"

// A full-screen, transparent hit target over everything the guide canvas covers. A tap on it (a press
// and release without a drag) is reported with its screen point; drags on it go nowhere.
class GuideTapCatcher : public engine::Component, public engine::IUIPointerClickHandler {
 public:
  engine::UIEvent<engine::Vector2> onTap;
  void OnPointerClick(const engine::UIPointerEventData& e) override { onTap.Invoke(e.position); }
};

// Four dark pieces round a hole and a ring on the hole's edge; children "Top", "Bottom", "Left",
// "Right" and "Ring" of the mask's object. The object is shown while a hole is open.
class GuideMask : public engine::Component {
 public:
  // How far the ring reaches beyond the hole on each side, in canvas units.
  float ringPadding = 10;

  // Opens the hole over `hole` (screen pixels) on the area the mask covers (its screen rectangle).
  void Open(engine::Rect hole, engine::Rect area);
  void Close();
};

// The renderer draws interface pictures upright, so the finger shows its turn about the screen axis
// (a multiple of 90 degrees) by its picture: `sprite` at 0, and `sprite` + "_90", "_180", "_270" for
// the quarter turns counter-clockwise.
class GuideFinger : public engine::Component {
 public:
  std::string sprite = "UI/Guide/finger";

  // The picture for a turn of `degrees`, to the nearest quarter.
  static std::string SpriteFor(const std::string& base, float degrees);
  void LateUpdate() override;
};
