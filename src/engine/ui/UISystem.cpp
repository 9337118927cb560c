#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Showable.h"

namespace engine {

namespace {

// What a parent hands its children during the layout: its frame in screen pixels.
struct Frame {
  Vector2 pivotScreen;  // the parent's pivot on the screen
  Vector2 scale;        // screen pixels per local unit
  Rect local;           // the parent's rectangle relative to its pivot, local units
  float alpha = 1;
  bool blocks = true;
  std::optional<Rect> clip;
  Canvas* canvas = nullptr;
};

Rect Normalised(Rect r) {
  if (r.width < 0) r = {r.x + r.width, r.y, -r.width, r.height};
  if (r.height < 0) r = {r.x, r.y + r.height, r.width, -r.height};
  return r;
}

template <class T>
bool HasEnabled(const GameObject* go) {
  for (T* c : go->GetComponents<T>())
    if (c->enabled()) return true;
  return false;
}

// Sizes an element with a content size fitter to its layout group's need.
void FitContent(GameObject* go) {
  auto* fitter = go->GetComponent<ContentSizeFitter>();
  if (!fitter || !fitter->enabled()) return;
  auto* rt = go->GetComponent<RectTransform>();
  auto* group = go->GetComponent<LayoutGroup>();
  if (!rt || !group || !group->enabled()) return;
  const Vector2 need = group->PreferredSize();
  float parentW = 0, parentH = 0;
  if (GameObject* parent = go->parentObject())
    if (auto* prt = parent->GetComponent<RectTransform>(); prt && prt->laidOut()) {
      parentW = prt->rect().width;
      parentH = prt->rect().height;
    }
  if (fitter->horizontalFit == ContentSizeFitter::FitMode::PreferredSize)
    rt->sizeDelta.x = need.x - parentW * (rt->anchorMax.x - rt->anchorMin.x);
  if (fitter->verticalFit == ContentSizeFitter::FitMode::PreferredSize)
    rt->sizeDelta.y = need.y - parentH * (rt->anchorMax.y - rt->anchorMin.y);
}

class LayoutPass {
 public:
  explicit LayoutPass(std::vector<UIDrawItem>& out) : out_(out) {}

  void Children(GameObject* go, const Frame& frame) {
    for (auto& child : go->children())
      if (child->activeSelf()) Element(child.get(), frame);
  }

  void Element(GameObject* go, const Frame& parent) {
    auto* rt = go->GetComponent<RectTransform>();
    const Vector3 lp = go->transform()->localPosition();
    const Vector3 ls = go->transform()->localScale();
    Vector2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, sizeDelta{0, 0};
    if (rt) {
      anchorMin = rt->anchorMin;
      anchorMax = rt->anchorMax;
      pivot = rt->pivot;
      sizeDelta = rt->sizeDelta;
    }
    // Anchor points and size in the parent's local space.
    const Vector2 pmin = parent.local.min(), psize = parent.local.size();
    const Vector2 aMin{pmin.x + anchorMin.x * psize.x, pmin.y + anchorMin.y * psize.y};
    const Vector2 aMax{pmin.x + anchorMax.x * psize.x, pmin.y + anchorMax.y * psize.y};
    const Vector2 size{aMax.x - aMin.x + sizeDelta.x, aMax.y - aMin.y + sizeDelta.y};
    Vector2 pivotLocal{aMin.x + (aMax.x - aMin.x) * pivot.x + lp.x, aMin.y + (aMax.y - aMin.y) * pivot.y + lp.y};
    if (!rt) pivotLocal = {parent.local.x + psize.x * pivot.x + lp.x, parent.local.y + psize.y * pivot.y + lp.y};
    const Rect local{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};

    Frame frame = parent;
    float alphaScale = 1;
    float animScale = 1;
    Vector2 animOffset{};
    for (UIShowable* s : go->GetComponents<UIShowable>()) {
      if (!s->enabled()) continue;
      if (!s->ShownInLayout()) {
        Forget(go);
        return;
      }
      alphaScale *= s->LayoutAlpha();
      animScale *= s->LayoutScale();
      animOffset = animOffset + Vector2{s->LayoutOffset().x * size.x, s->LayoutOffset().y * size.y};
    }
    pivotLocal = pivotLocal + animOffset;
    frame.pivotScreen = {parent.pivotScreen.x + parent.scale.x * pivotLocal.x,
                         parent.pivotScreen.y + parent.scale.y * pivotLocal.y};
    frame.scale = {parent.scale.x * ls.x * animScale, parent.scale.y * ls.y * animScale};
    frame.local = local;
    const Rect screen =
        Normalised({frame.pivotScreen.x + frame.scale.x * local.x, frame.pivotScreen.y + frame.scale.y * local.y,
                    frame.scale.x * local.width, frame.scale.y * local.height});
    if (rt) rt->SetComputed(local, screen, frame.scale, parent.canvas);

    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (g->ignoreParentGroups) {
        frame.alpha = g->alpha;
        frame.blocks = g->blocksRaycasts;
      } else {
        frame.alpha *= g->alpha;
        frame.blocks = frame.blocks && g->blocksRaycasts;
      }
    }
    frame.alpha *= alphaScale;

    Mask* mask = nullptr;
    for (Mask* m : go->GetComponents<Mask>())
      if (m->enabled()) mask = m;
    for (Graphic* g : go->GetComponents<Graphic>()) {
      if (!g->enabled() || !rt) continue;
      UIDrawItem item;
      item.graphic = g;
      item.canvas = parent.canvas;
      item.screenRect = screen;
      item.clip = parent.clip;
      item.alpha = frame.alpha;
      item.draw = !(mask && !mask->showMaskGraphic);
      item.raycast = g->raycastTarget && frame.blocks;
      out_.push_back(item);
    }
    if (mask && rt) frame.clip = parent.clip ? parent.clip->Intersect(screen) : screen;
    if (auto* group = go->GetComponent<LayoutGroup>(); group && group->enabled()) group->PlaceChildren(size);
    Children(go, frame);
  }

  // Elements under a hidden one keep no stale place on the screen.
  static void Forget(GameObject* go) {
    if (auto* rt = go->GetComponent<RectTransform>()) rt->ClearComputed();
    for (auto& child : go->children()) Forget(child.get());
  }

 private:
  std::vector<UIDrawItem>& out_;
};

// The object's first enabled component of type T, or none.
template <class T>
T* FirstEnabled(const GameObject* go) {
  for (T* c : go->GetComponents<T>())
    if (c->enabled()) return c;
  return nullptr;
}

// Where the object stands among its siblings (a root: among its scene's roots); -1 where it is in neither.
int SiblingIndex(const GameObject* go) {
  const GameObject* parent = go->parentObject();
  if (!parent && !go->scene()) return -1;
  const auto& siblings = parent ? parent->children() : go->scene()->roots();
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == go) return static_cast<int>(i);
  return -1;
}

// Appends the sibling indices from just below top (top none: from the scene's root) down to go, outermost
// first; false where go is not in that tree.
bool AppendTreePath(const GameObject* go, const GameObject* top, std::vector<int>& path) {
  const size_t start = path.size();
  for (const GameObject* g = go; g != top; g = g->parentObject()) {
    if (!g) return false;
    const int index = SiblingIndex(g);
    if (index < 0) return false;
    path.push_back(index);
  }
  std::reverse(path.begin() + static_cast<std::ptrdiff_t>(start), path.end());
  return true;
}

}  // namespace

float UISystem::ScaleFactor(Vector2 screen, Vector2 reference, float match, CanvasScaler::ScreenMatchMode mode) {
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  if (mode == CanvasScaler::ScreenMatchMode::Expand) return std::min(screen.x / reference.x, screen.y / reference.y);
  if (mode == CanvasScaler::ScreenMatchMode::Shrink) return std::max(screen.x / reference.x, screen.y / reference.y);
  const float logW = std::log2(screen.x / reference.x);
  const float logH = std::log2(screen.y / reference.y);
  return std::exp2(logW + (logH - logW) * Clamp01(match));
}

// The root canvases are the ones a depth-first walk of the loaded scenes (scenes in load order, roots and
// children in order, active objects only) meets first on its way down: an object's first enabled canvas,
// with no enabled canvas above it. They are picked out of the live canvases and put in that walk's order,
// so the scenes themselves, mostly objects without any interface, are not searched.
void UISystem::FindRootCanvases() {
  const std::vector<Scene*> scenes = world_.loadedScenes();
  struct Found {
    Canvas* canvas;
    std::vector<int> key;  // the scene's place in the load order, then the object's tree path
  };
  std::vector<Found> found;
  for (Canvas* canvas : Canvas::Live()) {
    GameObject* go = canvas->gameObject();
    // Only the object's first enabled canvas counts (a disabled or destroyed one never does).
    if (!go || FirstEnabled<Canvas>(go) != canvas || !go->activeSelf()) continue;
    const auto scene = std::find(scenes.begin(), scenes.end(), go->scene());
    if (scene == scenes.end()) continue;
    bool reached = true;
    for (const GameObject* g = go->parentObject(); reached && g; g = g->parentObject())
      reached = g->activeSelf() && !FirstEnabled<Canvas>(g);
    if (!reached) continue;
    Found entry{canvas, {static_cast<int>(scene - scenes.begin())}};
    if (AppendTreePath(go, nullptr, entry.key)) found.push_back(std::move(entry));
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.key < b.key; });

  rootCanvases_.clear();
  std::unordered_map<const GameObject*, size_t> rootOf;
  for (const Found& f : found) {
    rootOf.emplace(f.canvas->gameObject(), rootCanvases_.size());
    rootCanvases_.emplace_back().canvas = f.canvas;
  }

  // The objects with a content size fitter under each root canvas, through active objects only, in the
  // order they are sized: children before their parents, siblings in order.
  struct Fitted {
    GameObject* go;
    std::vector<int> path;  // below the root canvas's object
  };
  std::vector<std::vector<Fitted>> fitted(rootCanvases_.size());
  for (ContentSizeFitter* fitter : ContentSizeFitter::Live()) {
    GameObject* go = fitter->gameObject();
    // Each object once, through its first fitter that is not destroyed.
    if (!go || go->GetComponent<ContentSizeFitter>() != fitter) continue;
    for (const GameObject* g = go; g && g->activeSelf(); g = g->parentObject()) {
      const auto root = rootOf.find(g);
      if (root == rootOf.end()) continue;
      Fitted entry{go, {}};
      if (AppendTreePath(go, g, entry.path)) fitted[root->second].push_back(std::move(entry));
      break;
    }
  }
  auto sizedFirst = [](const Fitted& a, const Fitted& b) {
    const size_t n = std::min(a.path.size(), b.path.size());
    for (size_t i = 0; i < n; ++i)
      if (a.path[i] != b.path[i]) return a.path[i] < b.path[i];
    return a.path.size() > b.path.size();  // a descendant before its ancestor
  };
  for (size_t i = 0; i < fitted.size(); ++i) {
    std::sort(fitted[i].begin(), fitted[i].end(), sizedFirst);
    for (const Fitted& f : fitted[i]) rootCanvases_[i].fitted.emplace_back(f.go);
  }
  rootCanvasesVersion_ = HierarchyVersion();
}

void UISystem::Layout() {
  drawList_.clear();
  if (rootCanvasesVersion_ != HierarchyVersion()) FindRootCanvases();
  canvasOrder_.clear();
  for (const RootCanvas& entry : rootCanvases_)
    if (entry.canvas) canvasOrder_.push_back(&entry);
  // Sorting orders may change any frame. A stable insertion sort: the list is short and mostly sorted.
  auto order = [](const RootCanvas* e) { return e->canvas.Get()->sortingOrder; };
  for (size_t i = 1; i < canvasOrder_.size(); ++i) {
    const RootCanvas* e = canvasOrder_[i];
    size_t j = i;
    for (; j > 0 && order(canvasOrder_[j - 1]) > order(e); --j) canvasOrder_[j] = canvasOrder_[j - 1];
    canvasOrder_[j] = e;
  }
  const Vector2 screen{static_cast<float>(std::max(1, Screen::width)), static_cast<float>(std::max(1, Screen::height))};
  LayoutPass pass(drawList_);
  for (const RootCanvas* entry : canvasOrder_) {
    Canvas* canvas = entry->canvas.Get();
    if (!canvas) continue;
    GameObject* go = canvas->gameObject();
    if (!go->activeInHierarchy()) continue;
    float scale = 1;
    if (auto* scaler = go->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
      scale = ScaleFactor(screen, scaler->referenceResolution, scaler->matchWidthOrHeight, scaler->screenMatchMode);
    canvas->scaleFactor = scale;
    for (const Weak<GameObject>& fitted : entry->fitted)
      if (GameObject* g = fitted.Get()) FitContent(g);
    // The canvas covers the screen: its rectangle is the screen in canvas units, centred.
    Frame frame;
    frame.canvas = canvas;
    frame.scale = {scale, scale};
    frame.local = {-screen.x / scale * 0.5f, -screen.y / scale * 0.5f, screen.x / scale, screen.y / scale};
    frame.pivotScreen = {screen.x * 0.5f, screen.y * 0.5f};
    if (auto* rt = go->GetComponent<RectTransform>())
      rt->SetComputed(frame.local, Rect{0, 0, screen.x, screen.y}, frame.scale, canvas);
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>())
      if (g->enabled()) {
        frame.alpha *= g->alpha;
        frame.blocks = frame.blocks && g->blocksRaycasts;
      }
    bool shown = true;
    for (UIShowable* s : go->GetComponents<UIShowable>())
      if (s->enabled()) {
        shown = shown && s->ShownInLayout();
        frame.alpha *= s->LayoutAlpha();
      }
    if (!shown) {
      LayoutPass::Forget(go);
      continue;
    }
    pass.Children(go, frame);
  }
}

GameObject* UISystem::Raycast(Vector2 p) const {
  for (auto it = drawList_.rbegin(); it != drawList_.rend(); ++it) {
    if (!it->raycast || !it->screenRect.Contains(p)) continue;
    if (it->clip && !it->clip->Contains(p)) continue;
    if (Graphic* g = it->graphic.Get()) return g->gameObject();
  }
  return nullptr;
}

// ---- Pointer ----

namespace {

// The first object, from go upwards, with an enabled handler of kind H on an active object.
template <class H>
GameObject* FindHandler(GameObject* go) {
  for (GameObject* g = go; g; g = g->parentObject())
    for (auto& c : g->components())
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return g;
  return nullptr;
}

// Calls fn on every enabled handler of kind H of the object; the object may die meanwhile.
template <class H, class F>
void Send(GameObject* go, F fn) {
  if (!go) return;
  std::vector<Weak<Component>> handlers;
  for (auto& c : go->components())
    if (dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
  for (auto& w : handlers)
    if (Component* c = w.Get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
}

bool IsSelfOrChildOf(const GameObject* go, const GameObject* ancestor) {
  for (const GameObject* g = go; g; g = g->parentObject())
    if (g == ancestor) return true;
  return false;
}

}  // namespace

void UISystem::PointerDown(Vector2 p) { queue_.push_back({Kind::Down, p}); }
void UISystem::PointerMove(Vector2 p) { queue_.push_back({Kind::Move, p}); }
void UISystem::PointerUp(Vector2 p) { queue_.push_back({Kind::Up, p}); }

void UISystem::ProcessInput() {
  currentTouch_.Reset();
  // Handlers may queue more input (a test driver); that waits for the next frame.
  std::vector<PointerInput> batch;
  batch.swap(queue_);
  for (const PointerInput& in : batch) {
    switch (in.kind) {
      case Kind::Down:
        HandleDown(in.position);
        break;
      case Kind::Move:
        HandleMove(in.position);
        break;
      case Kind::Up:
        HandleUp(in.position);
        break;
    }
  }
}

UIPointerEventData UISystem::EventAt(Vector2 p) const {
  UIPointerEventData e;
  e.position = p;
  e.pressPosition = pressPosition_;
  e.delta = p - lastPosition_;
  e.pointerEnter = Raycast(p);
  e.pointerPress = pressHandler_.Get();
  e.dragging = dragging_;
  return e;
}

void UISystem::HandleDown(Vector2 p) {
  if (pressed_) HandleUp(lastPosition_);  // a lost release ends the old press first
  pressed_ = true;
  lastClicked_.Reset();
  dragging_ = false;
  pressPosition_ = lastPosition_ = p;
  GameObject* hit = Raycast(p);
  currentTouch_ = hit;
  pressTarget_ = hit;
  pressOnUI_ = hit != nullptr;
  pressHandler_.Reset();
  dragHandler_.Reset();
  if (!hit) return;
  GameObject* handler = FindHandler<IUIPointerClickHandler>(hit);
  if (!handler) handler = FindHandler<IUIPointerDownHandler>(hit);
  pressHandler_ = handler;
  dragHandler_ = FindHandler<IUIDragHandler>(hit);
  const UIPointerEventData e = EventAt(p);
  Send<IUIPointerDownHandler>(FindHandler<IUIPointerDownHandler>(hit),
                              [&](IUIPointerDownHandler& h) { h.OnPointerDown(e); });
}

void UISystem::HandleMove(Vector2 p) {
  if (!pressed_) {
    lastPosition_ = p;
    return;
  }
  if (!dragging_ && (p - pressPosition_).Magnitude() > dragThreshold) {
    dragging_ = true;
    if (pressOnUI_) {
      const UIPointerEventData e = EventAt(p);
      Send<IUIDragHandler>(dragHandler_.Get(), [&](IUIDragHandler& h) { h.OnBeginDrag(e); });
    } else {
      // A drag off the interface pans the world from where the press began.
      world_.gestures().DragBegin(pressPosition_);
    }
  }
  if (dragging_ && pressOnUI_) {
    const UIPointerEventData e = EventAt(p);
    Send<IUIDragHandler>(dragHandler_.Get(), [&](IUIDragHandler& h) { h.OnDrag(e); });
  } else if (dragging_) {
    world_.gestures().DragMove(p);
  }
  lastPosition_ = p;
}

void UISystem::HandleUp(Vector2 p) {
  if (!pressed_) return;
  if (p.x != lastPosition_.x || p.y != lastPosition_.y) HandleMove(p);
  const UIPointerEventData e = EventAt(p);
  pressed_ = false;
  if (!pressOnUI_) {
    if (dragging_)
      world_.gestures().DragEnd(p);
    else
      WorldTap(p);
    dragging_ = false;
    return;
  }
  GameObject* press = pressHandler_.Get();
  Send<IUIPointerUpHandler>(FindHandler<IUIPointerUpHandler>(pressTarget_.Get()),
                            [&](IUIPointerUpHandler& h) { h.OnPointerUp(e); });
  if (dragging_) {
    Send<IUIDragHandler>(dragHandler_.Get(), [&](IUIDragHandler& h) { h.OnEndDrag(e); });
  } else if (press && e.pointerEnter && IsSelfOrChildOf(e.pointerEnter, press)) {
    lastClicked_ = press;
    Send<IUIPointerClickHandler>(press, [&](IUIPointerClickHandler& h) { h.OnPointerClick(e); });
  }
  dragging_ = false;
  pressHandler_.Reset();
  dragHandler_.Reset();
  pressTarget_.Reset();
}

void UISystem::WorldTap(Vector2 p) {
  world_.gestures().Tap(p);
  if (worldTap) {
    worldTap(p);
    return;
  }
  if (Camera* cam = Camera::main()) Physics::Tap(*cam, p);
}

}  // namespace engine
