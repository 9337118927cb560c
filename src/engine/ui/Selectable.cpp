/*
 * Turns pointer events into state changes for buttons, toggles and sliders, and colours their
 * target graphic to match. Whether input counts is decided in IsInteractable, from the control's
 * own flag and a cached list of the canvas groups on its object and its ancestors. Toggles
 * register with their group while enabled, and the group turns the others off when one comes on.
 * Slider input ends in one setter that limits the value, moves the fill and handle anchors, and
 * then notifies.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {

// Alpha is multiplied as well, so a multiplier above 1 also makes a translucent colour more
// opaque: (0.78, 0.78, 0.78, 0.5) times 2 gives (1, 1, 1, 1).
Color Scaled(Color c, float m) { return {Clamp01(c.r * m), Clamp01(c.g * m), Clamp01(c.b * m), Clamp01(c.a * m)}; }

}  // namespace

void Selectable::GatherGroups() const {
  groups_.clear();
  uint32_t depth = 0;
  // Walking upwards appends the groups in rising depth, the order IsInteractable relies on to stop
  // early.
  for (const GameObject* g = gameObject(); g; g = g->parentObject(), ++depth)
    g->ForEachComponent<CanvasGroup>([&](CanvasGroup* group) { groups_.push_back({group, depth}); });
  groupsAt_ = detail::structureVersion;
}

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  // The groups above are gathered again only when parents or components may have changed; their
  // settings are read as they stand.
  if (groupsAt_ != detail::structureVersion) [[unlikely]]
    GatherGroups();
  // Object by object from this one up (the list runs by depth): a group that ignores its parents ends
  // the walk after its object, so the groups of the objects above it are not read.
  uint32_t last = ~uint32_t{0};
  for (const GroupLink& link : groups_) {
    if (link.depth > last) break;
    const CanvasGroup* group = link.group;
    // A disabled group is passed over whole: it neither blocks input nor cuts off the groups above
    // it.
    if (!group->enabled()) continue;
    if (!group->interactable) return false;
    // Groups on the same object still count after this. With groups at depths 0, 2, 2 and 3, if
    // the first at 2 ignores its parents, the second at 2 is read and the one at 3 ends the walk.
    if (group->ignoreParentGroups) last = link.depth;
  }
  return true;
}

Selectable::State Selectable::state() const {
  if (!IsInteractable()) return State::Disabled;
  return pressed_ ? State::Pressed : State::Normal;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
  // The press is dropped here so that a control disabled while held does not come back looking
  // pressed.
  pressed_ = false;
  ApplyTint();
}

// The interactable flags and colours are plain fields that announce no change, so the tint is
// worked out again on each update.
void Selectable::Update() { ApplyTint(); }

void Selectable::OnPointerDown(const UIPointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTint();
}

void Selectable::OnPointerUp(const UIPointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

Graphic* Selectable::TargetGraphic() const {
  const uint64_t destroyed = ObjectsDestroyed();
  if (graphicSeenAliveAt_ == destroyed && targetGraphic.SameHandle(seenGraphic_)) return seenAlive_;
  Graphic* g = targetGraphic.Get();
  if (!targetGraphic.SameHandle(seenGraphic_)) seenGraphic_ = targetGraphic;
  seenAlive_ = g;
  // Only a live graphic is remembered. The all-ones value after a failed lookup keeps the shortcut
  // above from matching, so the handle is read again next time.
  graphicSeenAliveAt_ = g ? destroyed : ~uint64_t{0};
  return g;
}

void Selectable::ApplyTint() {
  Graphic* g = TargetGraphic();
  if (!g) return;
  if (transition != Transition::ColorTint) {
    g->SetTint({});
    return;
  }
  const Color* c = &colors.normalColor;
  switch (state()) {
    case State::Pressed:
      c = &colors.pressedColor;
      break;
    case State::Disabled:
      c = &colors.disabledColor;
      break;
    case State::Normal:
      break;
  }
  // The scaled colour is a function of the colour and the multiplier alone: kept with their bits, it is
  // computed again only when either differs from the pair it was computed from (a selectable at rest
  // tints with the same pair every frame).
  const float multiplier = colors.colorMultiplier;
  if (!detail::SameBits(*c, tintFrom_) || !detail::SameBits(multiplier, tintMultiplier_)) {
    tintFrom_ = *c;
    tintMultiplier_ = multiplier;
    tint_ = Scaled(*c, multiplier);
  }
  g->SetTint(tint_);
}

void Button::OnPointerClick(const UIPointerEventData&) {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

// ---- Toggle group ----

void ToggleGroup::RegisterToggle(Toggle* t) {
  for (auto& w : toggles_)
    if (w.Get() == t) return;
  toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  // Handles whose toggle is gone are swept out in the same pass.
  toggles_.erase(
      std::remove_if(toggles_.begin(), toggles_.end(), [t](const Weak<Toggle>& w) { return !w || w.Get() == t; }),
      toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
  // A copy: a listener may change the group.
  const std::vector<Weak<Toggle>> toggles = toggles_;
  for (auto& w : toggles) {
    Toggle* t = w.Get();
    if (!t || t == on || !t->isOn) continue;
    // The field is written directly, not through Toggle::Set, so the rule that keeps the last
    // toggle on is not consulted; the graphic must therefore be refreshed here too.
    t->isOn = false;
    t->ShowGraphic();
    if (sendCallback) t->onValueChanged.Invoke(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (auto& w : toggles_)
    if (Toggle* t = w.Get(); t && t->isOn) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& w : toggles_)
    if (Toggle* t = w.Get(); t && t->isOn) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool keep = allowSwitchOff;
  // Toggle::Set reads this flag and would otherwise refuse to turn off the last toggle that is on.
  allowSwitchOff = true;
  for (Toggle* t : ActiveToggles()) sendCallback ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
  allowSwitchOff = keep;
}

// ---- Toggle ----

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  SetGroup(group.Get());
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = registeredWith_.Get()) g->UnregisterToggle(this);
  registeredWith_.Reset();
  Selectable::OnDisable();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = registeredWith_.Get()) g->UnregisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = registeredWith_.Get(); old && old != g) old->UnregisterToggle(this);
  // The choice is stored even while the toggle is disabled; OnEnable passes it back in to register
  // then.
  group = g;
  registeredWith_.Reset();
  if (!g || !isActiveAndEnabled()) return;
  g->RegisterToggle(this);
  registeredWith_ = g;
  if (isOn) g->NotifyToggleOn(this);
}

void Toggle::Set(bool value, bool notify) {
  if (isOn == value) return;
  ToggleGroup* g = registeredWith_.Get();
  // The last toggle on in a group that must keep one stays on.
  if (!value && g && !g->allowSwitchOff && g->ActiveToggles().size() == 1) return;
  isOn = value;
  ShowGraphic();
  // The others go off, and their listeners run, before this toggle's own listener. With A on and B
  // clicked, A reports false, then B reports true.
  if (value && g) g->NotifyToggleOn(this, notify);
  if (notify) onValueChanged.Invoke(value);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

void Toggle::OnPointerClick(const UIPointerEventData&) {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  SetIsOn(!isOn);
}

// ---- Slider ----

void Slider::Awake() {
  Selectable::Awake();
  value_ = initialValue;
  Set(initialValue, false);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // Equal ends would divide by zero. Reversed ends work: from 10 to 0, a value of 7.5 gives -2.5 /
  // -10 = 0.25.
  if (maxValue == minValue) return 0;
  return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::Set(float v, bool notify) {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!(v == v)) v = lo;  // not a number
  v = Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  // Compared after clamping and rounding, so with whole numbers a drag from 3.2 to 3.4 stays at 3
  // and notifies nobody.
  const bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
  // Across the slider's axis the anchors span the whole parent. At 0.25 left to right, the fill
  // spans 0 to 0.25 and the handle sits at 0.25; right to left, the fill spans 0.75 to 1 and the
  // handle sits at 0.75.
  auto place = [&](RectTransform* rt, bool fill) {
    Vector2 mn{0, 0}, mx{1, 1};
    float* lo = axis == 0 ? &mn.x : &mn.y;
    float* hi = axis == 0 ? &mx.x : &mx.y;
    if (fill) {
      if (reverse)
        *lo = 1 - n;
      else
        *hi = n;
    } else {
      *lo = *hi = reverse ? 1 - n : n;
    }
    rt->SetAnchorMin(mn);
    rt->SetAnchorMax(mx);
  };
  if (RectTransform* f = fillRect.Get()) place(f, true);
  if (RectTransform* h = handleRect.Get()) place(h, false);
}

void Slider::SetFromPointer(Vector2 p) {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt || !rt->laidOut()) return;
  const Rect r = rt->screenRect();
  const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  const float len = horizontal ? r.width : r.height;
  if (len <= 0) return;
  // For a screen rectangle starting at x 100 and 200 wide, a pointer at 150 gives 0.25, or 0.75
  // right to left. A pointer beyond either end is held to 0..1 by SetNormalizedValue.
  float n = horizontal ? (p.x - r.x) / len : (p.y - r.y) / len;
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(const UIPointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const UIPointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine
