#pragma once
// Views, drawers and pop-ups: the three kinds of screen of the interface.
//
// A view is a screen (the head-up display, the top bar) known by category and name, shown and hidden by
// them. A drawer slides in from a side and out again; while it is open its overlay (a dimmed object
// behind it, usually a full-screen image) is shown, and a press on the overlay is reported.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/ShowHide.h"

namespace engine {

class GameObject;

class UIView : public UIShowHide {
 public:
  std::string viewCategory = "General";
  std::string viewName;

  UIView() { startHidden = false; }
  void Awake() override;
  void OnDestroy() override;

  // The live views of that category and name (an empty category matches every category).
  static std::vector<UIView*> FindViews(std::string_view category, std::string_view name);
  static void ShowView(std::string_view category, std::string_view name, bool instant = false);
  static void HideView(std::string_view category, std::string_view name, bool instant = false);

 private:
  static std::vector<Weak<UIView>>& Registry();
};

class UIDrawer : public UIShowHide {
 public:
  enum class Side : int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };

  std::string drawerName;
  // The side the drawer closes towards (and opens from).
  Side closeDirection = Side::Left;
  float duration = 0.3f;
  Weak<GameObject> overlay;
  // A press on the overlay while the drawer is open.
  UIEvent<> onOverlayPressed;

  void Awake() override;
  void Update() override;

  void Open(bool instant = false) { Show(instant); }
  void Close(bool instant = false) { Hide(instant); }
  bool IsOpen() const { return IsVisible() || IsShowing(); }
  bool IsClosed() const { return IsHidden(); }

 protected:
  void StateChanged() override;
};

}  // namespace engine
