/*
 * Plays the part of a player: it turns paths into objects, queues pointer events on the UISystem
 * and ticks the world so that they are handled. Click ties the pieces together: it refreshes the
 * layout, checks visibility and the hit test, taps, then compares the object that took the click
 * with the one asked for. The reading methods do not tick or lay out, so they report rectangles
 * and draw items as the last layout left them.
 */
#include "engine/ui/UiDriver.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {

UiDriver::UiDriver(World& world, float frameSeconds) : world_(world), frame_(frameSeconds), viewer_(world.ui()) {}

GameObject* UiDriver::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  // Without a slash, find returns npos and substr(0, npos) is the whole path, so the root itself
  // is meant.
  const std::string_view rootName = path.substr(0, slash);
  for (Scene* scene : world_.loadedScenes())
    for (auto& root : scene->roots()) {
      if (root->name() != rootName) continue;
      if (slash == std::string_view::npos) return root.get();
      // When this root lacks the child, the search goes on to later roots of the same name.
      if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
  return nullptr;
}

std::optional<Vector2> UiDriver::CenterOf(std::string_view path) const {
  GameObject* go = Find(path);
  if (!go) return std::nullopt;
  auto* rt = go->GetComponent<RectTransform>();
  if (!rt || !rt->laidOut()) return std::nullopt;
  return rt->screenRect().center();
}

bool UiDriver::Click(std::string_view path) {
  lastError_.clear();
  // Brings rectangles up to date with changes made since the last frame; the visibility check, the
  // tap point and the hit test below all read them.
  world_.ui().Layout();
  GameObject* go = Find(path);
  if (!go) {
    lastError_ = std::string(path) + ": no such element";
    return false;
  }
  if (!IsVisible(path)) {
    lastError_ = std::string(path) + ": not visible";
    return false;
  }
  // CenterOf has a value here, since IsVisible is true only for an object with a laid-out
  // RectTransform.
  const Vector2 at = *CenterOf(path);
  GameObject* hit = world_.ui().Raycast(at);
  bool reaches = false;
  // Walking up from the hit lets a child, such as a label on a button, count as the element.
  for (GameObject* g = hit; g; g = g->parentObject())
    if (g == go) reaches = true;
  if (!reaches) {
    lastError_ = std::string(path) + ": covered by " + (hit ? hit->name() : std::string("nothing that takes hits"));
    return false;
  }
  // Whether each element under the point could be used before the tap: a click that turns its own
  // button off (a request under way) was still taken.
  std::vector<std::pair<const GameObject*, bool>> usable;
  for (GameObject* g = hit; g; g = g->parentObject())
    if (auto* s = g->GetComponent<Selectable>()) usable.emplace_back(g, s->IsInteractable());
  // Runs a whole frame, so handlers and updates may have changed the elements by the next line.
  TapAt(at);
  GameObject* clicked = world_.ui().lastClicked();
  for (const auto& [g, interactable] : usable)
    if (g == clicked && !interactable) {
      lastError_ = std::string(path) + ": not interactable";
      return false;
    }
  // The click counts when its taker is the element, an ancestor of it (first loop) or a descendant
  // of it (second loop).
  bool took = false;
  for (GameObject* g = go; g && clicked; g = g->parentObject())
    if (g == clicked) took = true;
  for (GameObject* g = clicked; g && !took; g = g->parentObject())
    if (g == go) took = true;
  if (!took) lastError_ = std::string(path) + ": no click handler took the tap";
  return took;
}

void UiDriver::TapAt(Vector2 p) {
  // Both events are queued at one point and handled in the same frame, so the press ends without
  // movement.
  world_.ui().PointerDown(p);
  world_.ui().PointerUp(p);
  WaitFrames(1);
}

void UiDriver::Drag(Vector2 from, Vector2 to, int steps) {
  if (steps < 1) steps = 1;
  world_.ui().PointerDown(from);
  WaitFrames(1);
  for (int i = 1; i <= steps; ++i) {
    // With 5 steps, t runs 0.2, 0.4, 0.6, 0.8, 1, so the last move reaches the end point before
    // the release.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    world_.ui().PointerMove(from + (to - from) * t);
    WaitFrames(1);
  }
  world_.ui().PointerUp(to);
  WaitFrames(1);
}

std::optional<std::string> UiDriver::TextOf(std::string_view path) const {
  GameObject* go = Find(path);
  if (!go) return std::nullopt;
  if (auto* t = go->GetComponent<Text>()) return t->text;
  return std::nullopt;
}

std::optional<float> UiDriver::FillOf(std::string_view path) const {
  GameObject* go = Find(path);
  if (!go) return std::nullopt;
  if (auto* i = go->GetComponent<Image>()) return i->fillAmount;
  return std::nullopt;
}

bool UiDriver::IsInteractable(std::string_view path) const {
  GameObject* go = Find(path);
  if (!go) return false;
  auto* s = go->GetComponent<Selectable>();
  return s && s->IsInteractable() && go->activeInHierarchy();
}

bool UiDriver::IsVisible(std::string_view path) const {
  GameObject* go = Find(path);
  if (!go || !go->activeInHierarchy()) return false;
  auto* rt = go->GetComponent<RectTransform>();
  // A hidden view or pop-up above the element leaves it out of the layout.
  if (!rt || !rt->laidOut()) return false;
  const Rect r = rt->screenRect();
  if (r.width <= 0 || r.height <= 0) return false;
  // Faded out: every drawn item of the element at alpha 0.
  bool listed = false;
  for (const UIDrawItem& item : world_.ui().drawList()) {
    Graphic* g = item.graphic.Get();
    if (!g || g->gameObject() != go) continue;
    listed = true;
    if (item.alpha > 0) return true;
  }
  // An element with no draw item of its own, such as a plain container, cannot be faded out and
  // counts as visible.
  return !listed;
}

void UiDriver::WaitFrames(int frames) {
  for (int i = 0; i < frames; ++i) world_.Tick(frame_);
}

void UiDriver::WaitSeconds(float seconds) {
  // The small subtraction keeps rounding from adding a frame: a quotient of 30.00001 gives 30,
  // while 30.6 still gives 31. Zero seconds still runs one frame.
  const int frames = static_cast<int>(std::ceil(seconds / frame_ - 1e-4f));
  WaitFrames(frames < 1 ? 1 : frames);
}

bool UiDriver::WaitUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    world_.Tick(frame_);
  }
  // Tests once more after the last frame; with maxFrames 0 this is the only test.
  return condition();
}

}  // namespace engine
