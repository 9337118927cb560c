/*
 * Decides which pop-ups are up and which wait their turn. ShowPopup raises one through ShowNow or
 * appends it to the queue; when the pop-up holding the turn has hidden or is destroyed,
 * PopupHidden gives the turn to the next. The manager holds pop-ups only by weak references, so
 * entries may go empty and are swept out along the way. CreatePopup makes a pop-up from its
 * template under a shared canvas but does not show it.
 */
#include "engine/ui/Popup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneBuilder.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
constexpr int kPopupCanvasSortingOrder = 100;
constexpr std::string_view kTemplateFolder = "Prefabs/UI/Popups/";
}  // namespace

void UIPopup::Settled() {
  if (IsHidden()) UIPopupManager::Instance().PopupHidden(this);
}

void UIPopup::OnDestroy() {
  UIShowHide::OnDestroy();
  UIPopupManager::Instance().PopupDestroyed(this);
}

UIPopupManager& UIPopupManager::Instance() {
  static UIPopupManager manager;
  return manager;
}

// Only forgets the pop-ups and the canvas; it neither hides nor destroys them.
void UIPopupManager::Reset() {
  queue_.clear();
  current_.Reset();
  shown_.clear();
  canvas_.Reset();
}

void UIPopupManager::Compact() {
  std::erase_if(queue_, [](const Waiting& w) { return !w.popup; });
  std::erase_if(shown_, [](const Weak<UIPopup>& w) { return !w || w->IsHidden(); });
}

void UIPopupManager::ShowPopup(UIPopup* popup, bool addToQueue, bool instant) {
  if (!popup) return;
  Compact();
  const bool up = !popup->IsHidden();
  const bool waiting =
      std::any_of(queue_.begin(), queue_.end(), [popup](const Waiting& w) { return w.popup == popup; });
  // addToQueue is not looked at here: a pop-up already up keeps or lacks the queue's turn as
  // before, and a waiting one keeps the instant flag of its first request.
  if (up || waiting) {
    // The same pop-up again: a hiding one comes back, one waiting keeps its place.
    if (up) ShowNow(popup, instant, current_ == popup);
    return;
  }
  // Only the pop-up holding the turn makes others wait. While A holds it, a queued B waits, but a
  // C shown with addToQueue false comes up at once.
  if (addToQueue && current_ && !current_->IsHidden()) {
    queue_.push_back({popup, instant});
    return;
  }
  ShowNow(popup, instant, addToQueue);
}

void UIPopupManager::ShowNow(UIPopup* popup, bool instant, bool queued) {
  if (queued) current_ = popup;
  // Removing the old entry before appending keeps one entry per pop-up and moves it to the end,
  // which HideTopPopup takes as the top.
  std::erase_if(shown_, [popup](const Weak<UIPopup>& w) { return !w || w == popup; });
  shown_.emplace_back(popup);
  popup->gameObject()->SetActive(true);
  popup->Show(instant);
}

void UIPopupManager::HidePopup(UIPopup* popup, bool instant) {
  if (popup) popup->Hide(instant);
}

bool UIPopupManager::HideTopPopup() {
  Compact();
  // Goes from the latest shown to the earliest. One that is already hiding or does not heed the
  // back button is passed over, so a pop-up below it may be the one that hides.
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it)
    if (UIPopup* p = it->Get(); p && !p->IsHiding() && p->hideOnBackButton) {
      p->Hide();
      return true;
    }
  return false;
}

std::vector<UIPopup*> UIPopupManager::VisiblePopups() const {
  std::vector<UIPopup*> out;
  for (auto& w : shown_)
    if (UIPopup* p = w.Get(); p && !p->IsHidden()) out.push_back(p);
  return out;
}

std::vector<UIPopup*> UIPopupManager::QueuedPopups() const {
  std::vector<UIPopup*> out;
  for (auto& w : queue_)
    if (UIPopup* p = w.popup.Get()) out.push_back(p);
  return out;
}

void UIPopupManager::PopupHidden(UIPopup* popup) {
  std::erase_if(shown_, [popup](const Weak<UIPopup>& w) { return !w || w == popup; });
  // A pop-up outside the queue must not advance it while another holds the turn. If the holder is
  // gone, its weak reference is empty and the queue moves on.
  if (current_ != popup && current_) return;
  current_.Reset();
  // The next in line comes up; one destroyed while waiting is passed over.
  while (!queue_.empty()) {
    // Copied and removed before showing, so the pop-up no longer counts as waiting while ShowNow
    // runs.
    Waiting next = queue_.front();
    queue_.pop_front();
    if (UIPopup* p = next.popup.Get()) {
      ShowNow(p, next.instant, true);
      return;
    }
  }
}

void UIPopupManager::PopupDestroyed(UIPopup* popup) {
  // The queue is cleaned first, so that PopupHidden cannot pick the pop-up being destroyed as the
  // next one.
  std::erase_if(queue_, [popup](const Waiting& w) { return !w.popup || w.popup == popup; });
  if (current_ == popup) PopupHidden(popup);
  std::erase_if(shown_, [popup](const Weak<UIPopup>& w) { return !w || w == popup; });
}

GameObject* UIPopupManager::PopupCanvas() {
  // Made on first need, and again if the earlier canvas was destroyed.
  if (GameObject* c = canvas_.Get()) return c;
  World& world = World::Current();
  GameObject* go = world.CreateGameObject("PopupCanvas");
  go->AddComponent<RectTransform>();
  go->AddComponent<Canvas>()->sortingOrder = kPopupCanvasSortingOrder;
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->matchWidthOrHeight = 0.5f;
  world.DontDestroyOnLoad(go);
  canvas_ = go;
  return go;
}

bool UIPopupManager::HasTemplate(std::string_view name) {
  // Names with a slash are refused, which keeps lookups to templates directly in the folder.
  return !name.empty() && name.find('/') == std::string_view::npos &&
         Resources::Exists(std::string(kTemplateFolder) + std::string(name));
}

UIPopup* UIPopupManager::CreatePopup(std::string_view name) {
  const std::string path = std::string(kTemplateFolder) + std::string(name);
  if (!HasTemplate(name)) {
    LogWarning("No pop-up template named \"{}\"", name);
    return nullptr;
  }
  std::shared_ptr<const PrefabAsset> prefab = Resources::LoadPrefab(path);
  GameObject* go = prefab ? Instantiate(*prefab, PopupCanvas()->transform()) : nullptr;
  if (!go) return nullptr;
  auto* popup = go->GetComponent<UIPopup>();
  if (!popup) {
    LogWarning("Pop-up template \"{}\" has no UIPopup on its root; nothing made", name);
    go->SetActive(false);
    World::Current().Destroy(go);
    return nullptr;
  }
  go->SetName(std::string(name) + "(Clone)");
  // A name set in the template wins over the template's file name.
  if (popup->popupName.empty()) popup->popupName = std::string(name);
  return popup;
}

}  // namespace engine
