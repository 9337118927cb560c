#pragma once
// Interface elements the player uses: buttons, toggles (alone or in a group) and sliders.
//
// A selectable tints its target graphic by its state (normal, pressed, disabled) from its colour set,
// and takes pointer events only while it is interactable: its own flag and every canvas group above it.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvents.h"

namespace engine {

class CanvasGroup;

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
};

class Selectable : public Component, public IUIPointerDownHandler, public IUIPointerUpHandler {
 public:
  enum class Transition : int32_t { None = 0, ColorTint = 1 };
  enum class State { Normal, Pressed, Disabled };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  // The graphic tinted by the state; defaults to a graphic on the same object.
  Weak<Graphic> targetGraphic;

  // Its own flag and every canvas group above it (up to one that ignores its parents).
  bool IsInteractable() const;
  State state() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerDown(const UIPointerEventData& e) override;
  void OnPointerUp(const UIPointerEventData& e) override;

 protected:
  void ApplyTint();
  bool pressed_ = false;

 private:
  // targetGraphic.Get(), without reading the graphic's anchor while nothing can have changed the
  // answer: the handle is the one last looked at (the field may be given another graphic) and no
  // object was destroyed since it was last found alive (an object only dies with ObjectsDestroyed()
  // rising). Each frame's tint asks for it, and the anchor lies apart from the selectable.
  Graphic* TargetGraphic() const;
  mutable Weak<Graphic> seenGraphic_;
  mutable Graphic* seenAlive_ = nullptr;
  mutable uint64_t graphicSeenAliveAt_ = ~uint64_t{0};
  // The canvas groups from this object up to the root, with the place of their object in that chain
  // (0 its own), as found at detail::structureVersion groupsAt_: what IsInteractable reads every frame.
  struct GroupLink {
    const CanvasGroup* group;
    uint32_t depth;
  };
  [[gnu::noinline]] void GatherGroups() const;
  mutable std::vector<GroupLink> groups_;
  mutable uint64_t groupsAt_ = 0;
  // The tint last computed, and the state colour and multiplier it was computed from (see ApplyTint);
  // at first white at 1, which scales to white.
  Color tintFrom_, tint_;
  float tintMultiplier_ = 1;
};

class Button : public Selectable, public IUIPointerClickHandler {
 public:
  UIEvent<> onClick;
  void OnPointerClick(const UIPointerEventData& e) override;
};

class Toggle;

// Keeps at most one of its toggles on; with allowSwitchOff false, also at least one once one is on.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  // Turns the others off (notifying them) when t comes on.
  void NotifyToggleOn(Toggle* t, bool sendCallback = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool sendCallback = true);

 private:
  std::vector<Weak<Toggle>> toggles_;
};

class Toggle : public Selectable, public IUIPointerClickHandler {
 public:
  bool isOn = false;
  Weak<ToggleGroup> group;
  // Shown while the toggle is on (e.g. a check mark).
  Weak<Graphic> graphic;
  UIEvent<bool> onValueChanged;

  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  void SetGroup(ToggleGroup* g);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerClick(const UIPointerEventData& e) override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void ShowGraphic();
  Weak<ToggleGroup> registeredWith_;
};

class Slider : public Selectable, public IUIDragHandler {
 public:
  enum class Direction : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  // The fill's anchors follow the value; the handle's anchors sit at it.
  Weak<RectTransform> fillRect;
  Weak<RectTransform> handleRect;
  UIEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * Clamp01(n)); }

  void Awake() override;
  void OnPointerDown(const UIPointerEventData& e) override;
  void OnBeginDrag(const UIPointerEventData& e) override { OnDrag(e); }
  void OnDrag(const UIPointerEventData& e) override;
  void OnEndDrag(const UIPointerEventData&) override {}

  // A scene file's starting value.
  float initialValue = 0;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vector2 screenPoint);
  float value_ = 0;
};

}  // namespace engine
