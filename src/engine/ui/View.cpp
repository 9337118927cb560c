/*
 * Keeps a process-wide list of weak view handles, so that views can be shown and hidden by
 * category and name, and runs the drawers. Views enter the list in Awake and leave it in
 * OnDestroy. A drawer derives its two animations from its closing side, keeps its overlay's
 * activity in step with its state, and checks for overlay presses in Update.
 */
#include "engine/ui/View.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/UISystem.h"

namespace engine {

std::vector<Weak<UIView>>& UIView::Registry() {
  static std::vector<Weak<UIView>> views;
  return views;
}

void UIView::Awake() {
  UIShowHide::Awake();
  auto& views = Registry();
  views.erase(std::remove_if(views.begin(), views.end(), [](const Weak<UIView>& w) { return !w; }), views.end());
  views.emplace_back(this);
}

void UIView::OnDestroy() {
  UIShowHide::OnDestroy();
  auto& views = Registry();
  views.erase(
      std::remove_if(views.begin(), views.end(), [this](const Weak<UIView>& w) { return !w || w.Get() == this; }),
      views.end());
}

std::vector<UIView*> UIView::FindViews(std::string_view category, std::string_view name) {
  std::vector<UIView*> out;
  // An empty category is a wildcard but an empty name is not: it finds only views whose viewName
  // is empty.
  for (auto& w : Registry())
    if (UIView* v = w.Get(); v && v->viewName == name && (category.empty() || v->viewCategory == category))
      out.push_back(v);
  return out;
}

void UIView::ShowView(std::string_view category, std::string_view name, bool instant) {
  // Runs over a separate list, so a view that registers during Show does not disturb the loop.
  for (UIView* v : FindViews(category, name)) v->Show(instant);
}

void UIView::HideView(std::string_view category, std::string_view name, bool instant) {
  for (UIView* v : FindViews(category, name)) v->Hide(instant);
}

// ---- Drawer ----

void UIDrawer::Awake() {
  const UIAnimation::Kind slide = closeDirection == Side::Left    ? UIAnimation::Kind::SlideFromLeft
                                  : closeDirection == Side::Right ? UIAnimation::Kind::SlideFromRight
                                  : closeDirection == Side::Up    ? UIAnimation::Kind::SlideFromTop
                                                                  : UIAnimation::Kind::SlideFromBottom;
  // Replaces whatever animations were set on the drawer before; duration and closeDirection are
  // read only here.
  showAnimation = {slide, duration, Ease::OutQuad};
  hideAnimation = {slide, duration, Ease::InQuad};
  UIShowHide::Awake();
  StateChanged();
}

void UIDrawer::StateChanged() {
  // The overlay is active whenever IsHidden is false, not just when the drawer is fully open.
  if (GameObject* o = overlay.Get()) o->SetActive(!IsHidden());
}

void UIDrawer::Update() {
  GameObject* o = overlay.Get();
  if (!o || IsHidden()) return;
  // currentTouch is set only for a press made this frame, so holding the pointer down does not
  // repeat the event. The match is exact: a press on a child of the overlay is not reported.
  if (World::Current().ui().currentTouch() == o) onOverlayPressed.Invoke();
}

}  // namespace engine
