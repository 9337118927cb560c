#pragma once
// Drives the interface as a player would, for headless tests and scripted players: finds elements by
// path, taps them through the same hit test a pointer uses, reads what they show, and lets frames pass.
//
// Paths start at a root object of a loaded scene ("MasterCanvas/Popups/Toast/Content/Text") and may go
// through inactive objects. A tap goes to the centre of the element's rectangle as the layout last
// placed it; it counts only when the hit there reaches the element (or a child of it) and a click
// handler on the element or above it takes it. While a driver lives, the interface counts as drawn
// (UISystem::drawn): it reads what the player would see.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/ui/UISystem.h"

namespace engine {

class GameObject;
class World;

class UiDriver {
 public:
  explicit UiDriver(World& world, float frameSeconds = 1.0f / 60.0f);

  GameObject* Find(std::string_view path) const;

  // Presses and releases the pointer over the element and runs one frame. True when a click handler
  // took it; false (with the reason in lastError()) when the element is missing, hidden, covered by
  // another element, or nothing took the click.
  bool Click(std::string_view path);
  // The same at a screen point (pixels, origin lower left).
  void TapAt(Vector2 screenPoint);
  // Presses at from, moves to `to` in steps, releases; one frame per step.
  void Drag(Vector2 from, Vector2 to, int steps = 5);

  // What an element shows; none when it is missing or has no such component.
  std::optional<std::string> TextOf(std::string_view path) const;
  std::optional<float> FillOf(std::string_view path) const;
  // Its selectable can be used (its own flag and the canvas groups above it).
  bool IsInteractable(std::string_view path) const;
  // Active, not under a hidden view or pop-up, laid out with a size, and not faded out.
  bool IsVisible(std::string_view path) const;
  // The centre of the element on the screen as the last layout placed it.
  std::optional<Vector2> CenterOf(std::string_view path) const;

  void WaitFrames(int frames);
  void WaitSeconds(float seconds);
  // Runs frames until the condition holds, at most maxFrames; whether it came to hold.
  bool WaitUntil(const std::function<bool()>& condition, int maxFrames = 600);

  const std::string& lastError() const { return lastError_; }

 private:
  World& world_;
  float frame_;
  std::string lastError_;
  UISystem::Viewer viewer_;
};

}  // namespace engine
