#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/Assert.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutNode.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Showable.h"

namespace engine {
// ---- The layout's records and change notices ----

namespace detail {

namespace {
// True while a layout runs: marks made meanwhile (by its own groups and fitters, by the rectangles it
// computes) are applied again once it is done, so what they touch is looked at in the next layout too
// (a full layout would see those changes only then).
bool layoutRunning = false;
struct PendingMark {
  Weak<GameObject> go;
  bool result;  // the object's rectangle changed (see NoteLayoutResultChanged)
};
std::vector<PendingMark> pendingMarks;

// The objects from g upwards have something below them to look at. An object marked so has its
// ancestors marked too, except where it lay under an inactive object that the layout passed by; that
// object's own activation marks upwards again.
void MarkAbove(GameObject* g) {
  for (GameObject* a = g; a; a = a->parentObject()) {
    LayoutNode* n = a->layoutNode();
    if (!n || n->subtreeDirty) break;
    n->subtreeDirty = true;
  }
}

void MarkOne(GameObject* g) {
  LayoutNode* node = g->layoutNode();
  if (!node) return;
  node->dirty = true;
  node->subtreeDirty = true;
  MarkAbove(g->parentObject());
}

// Whether the object's own layout reads its children (their activity, order, placement, sizes and layout
// elements): only a layout group does, and a content size fitter through its group.
//
// The object's layout group is kept in its record (when it has one) as of the structure version: which
// components an object holds, and which of them are retired, changes only with that version bumped, so
// the kept group is what the lookup would find. Its enabled flag is read each time.
bool ReadsChildren(const GameObject* go) {
  const LayoutGroup* group;
  if (LayoutNode* node = go->layoutNode()) {
    if (node->groupAt != detail::structureVersion) {
      node->group = go->GetComponent<LayoutGroup>();
      node->groupAt = detail::structureVersion;
    }
    group = node->group;
  } else {
    group = go->GetComponent<LayoutGroup>();
  }
  return group && group->enabled();
}

// Whether the object's layout, or its fitter's sizing before it, reads what the last layout made of its
// own rectangle or of its parent's: a grid's column count reads its own width, a fitter reads its
// parent's size. Everything else is computed from the frame its parent hands it in the same pass.
bool ReadsOwnOrParentResult(const GameObject* go) {
  return go->GetComponent<ContentSizeFitter>() || go->GetComponent<LayoutGroup>();
}

// Something the object's layout reads changed: it is laid out again, and so is its parent where the
// parent reads its children (a parent that does not is only walked through to reach it).
void MarkInput(GameObject* go) {
  GameObject* parent = go->parentObject();
  if (go->layoutNode())
    MarkOne(go);
  else if (parent)
    MarkAbove(parent);  // an object the layout has not met yet: its parent's walk comes to it
  if (parent && ReadsChildren(parent)) MarkOne(parent);
}

// The object's rectangle changed: what reads it is laid out again at the next layout (a moved element
// that nothing reads costs nothing more).
void MarkResult(GameObject* go) {
  if (ReadsOwnOrParentResult(go)) MarkOne(go);
  if (GameObject* parent = go->parentObject(); parent && ReadsChildren(parent)) MarkOne(parent);
  for (const auto& child : go->children())
    if (child->GetComponent<ContentSizeFitter>()) MarkOne(child.get());
}

void ApplyPendingMarks() {
  std::vector<PendingMark> marks;
  marks.swap(pendingMarks);
  for (const PendingMark& m : marks)
    if (GameObject* go = m.go.Get()) {
      if (m.result)
        MarkResult(go);
      else
        MarkInput(go);
    }
}
}  // namespace

void LayoutNodeDeleter::operator()(LayoutNode* node) const { delete node; }

bool ShapesCanvasTree(const Component* c) {
  auto* component = const_cast<Component*>(c);
  return ComponentAs<Canvas>(component) || ComponentAs<ContentSizeFitter>(component);
}

bool LayoutFrame::Same(const LayoutFrame& o) const {
  return SameBits(pivotScreen, o.pivotScreen) && SameBits(scale, o.scale) && SameButPlacement(o);
}

bool LayoutFrame::SameButPlacement(const LayoutFrame& o) const {
  return SameBits(local, o.local) && SameBits(alpha, o.alpha) && blocks == o.blocks &&
         clip.has_value() == o.clip.has_value() && (!clip || SameBits(*clip, *o.clip)) && canvas == o.canvas;
}

void MarkLayoutDirty(GameObject* go) {
  MarkInput(go);
  if (layoutRunning) pendingMarks.push_back({go, false});
}

void MarkLayoutMoved(GameObject* go) {
  LayoutNode* node = go->layoutNode();
  if (!node || layoutRunning) return MarkLayoutDirty(go);
  if (!node->dirty) node->moved = true;
  node->subtreeDirty = true;
  GameObject* parent = go->parentObject();
  MarkAbove(parent);
  if (parent && ReadsChildren(parent)) MarkOne(parent);  // a layout group puts its children back
}

void NoteLayoutResultChanged(GameObject* go) {
  // During a layout the objects below are still to come (and are laid out if their frame changed);
  // what lies above or was passed already sees the new rectangle at the next layout.
  if (layoutRunning)
    pendingMarks.push_back({go, true});
  else
    MarkResult(go);
}

std::array<float, 12> WatchedValues(LayoutWatch::Kind kind, const Component* c) {
  std::array<float, 12> v{};
  auto flag = [](bool b) { return b ? 1.0f : 0.0f; };
  auto number = [](auto n) { return static_cast<float>(n); };
  switch (kind) {
    case LayoutWatch::Kind::Showable: {
      const UIShowable::LayoutLook look = static_cast<const UIShowable*>(c)->Look();
      v[0] = flag(look.shown);
      v[1] = look.alpha;
      v[2] = look.scale;
      v[3] = look.offset.x;
      v[4] = look.offset.y;
      break;
    }
    case LayoutWatch::Kind::CanvasGroup: {
      const auto* g = static_cast<const CanvasGroup*>(c);
      v[0] = g->alpha;
      v[1] = flag(g->blocksRaycasts);
      v[2] = flag(g->ignoreParentGroups);
      break;
    }
    case LayoutWatch::Kind::Mask:
      v[0] = flag(static_cast<const Mask*>(c)->showMaskGraphic);
      break;
    case LayoutWatch::Kind::Grid:
    case LayoutWatch::Kind::Line:
    case LayoutWatch::Kind::Group: {
      const auto* g = static_cast<const LayoutGroup*>(c);
      v[0] = number(g->padding.left);
      v[1] = number(g->padding.right);
      v[2] = number(g->padding.top);
      v[3] = number(g->padding.bottom);
      v[4] = number(static_cast<int32_t>(g->childAlignment));
      if (kind == LayoutWatch::Kind::Grid) {
        const auto* grid = static_cast<const GridLayoutGroup*>(g);
        v[5] = grid->cellSize.x;
        v[6] = grid->cellSize.y;
        v[7] = grid->spacing.x;
        v[8] = grid->spacing.y;
        v[9] = number(static_cast<int32_t>(grid->constraint));
        v[10] = number(grid->constraintCount);
      } else if (kind == LayoutWatch::Kind::Line) {
        const auto* line = static_cast<const HorizontalOrVerticalLayoutGroup*>(g);
        v[5] = line->spacing;
        v[6] = flag(line->childControlCross);
      }
      break;
    }
    case LayoutWatch::Kind::Element: {
      const auto* e = static_cast<const LayoutElement*>(c);
      v[0] = flag(e->ignoreLayout);
      v[1] = e->preferredWidth;
      v[2] = e->preferredHeight;
      break;
    }
    case LayoutWatch::Kind::Fitter: {
      const auto* f = static_cast<const ContentSizeFitter*>(c);
      v[0] = number(static_cast<int32_t>(f->horizontalFit));
      v[1] = number(static_cast<int32_t>(f->verticalFit));
      break;
    }
    case LayoutWatch::Kind::Scaler: {
      const auto* s = static_cast<const CanvasScaler*>(c);
      v[0] = s->referenceResolution.x;
      v[1] = s->referenceResolution.y;
      v[2] = s->matchWidthOrHeight;
      v[3] = number(static_cast<int32_t>(s->screenMatchMode));
      break;
    }
  }
  return v;
}

bool StillWatched(const LayoutWatch& w) {
  // A show-and-hide element (most of the watches) is read in one call and compared value by value up to
  // the first that differs; its other slots are zero in both. Every other kind compares all its values.
  if (w.kind == LayoutWatch::Kind::Showable) {
    const UIShowable::LayoutLook look = static_cast<const UIShowable*>(w.component)->Look();
    auto same = [](float a, float b) { return SameBits(a, b); };
    return same(look.shown ? 1.0f : 0.0f, w.values[0]) && same(look.alpha, w.values[1]) &&
           same(look.scale, w.values[2]) && same(look.offset.x, w.values[3]) && same(look.offset.y, w.values[4]);
  }
  return SameBits(WatchedValues(w.kind, w.component), w.values);
}

}  // namespace detail

namespace {

using detail::LayoutFrame;
using detail::LayoutNode;
using detail::LayoutWatch;
using Frame = LayoutFrame;

Rect Normalised(Rect r) {
  if (r.width < 0) r = {r.x + r.width, r.y, -r.width, r.height};
  if (r.height < 0) r = {r.x, r.y + r.height, r.width, -r.height};
  return r;
}

void Watch(LayoutNode& node, LayoutWatch::Kind kind, const Component* c) {
  node.watches.push_back(LayoutWatch{kind, c, detail::WatchedValues(kind, c)});
}

// The layout group's settings, and the layout elements of the children it places, as it reads them.
void WatchGroup(LayoutNode& node, const GameObject* go, const LayoutGroup* group) {
  LayoutWatch::Kind kind = LayoutWatch::Kind::Group;  // a group of another kind: its common settings
  if (dynamic_cast<const GridLayoutGroup*>(group))
    kind = LayoutWatch::Kind::Grid;
  else if (dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(group))
    kind = LayoutWatch::Kind::Line;
  Watch(node, kind, group);
  for (const auto& child : go->children())
    if (const auto* le = child->GetComponent<LayoutElement>()) Watch(node, LayoutWatch::Kind::Element, le);
}

// The object's rectangle, looked up again only after objects' components changed.
RectTransform* RectOf(GameObject* go, LayoutNode& node) {
  if (node.rectAt != detail::structureVersion) {
    node.rect = go->GetComponent<RectTransform>();
    node.rectAt = detail::structureVersion;
  }
  return node.rect;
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
  Vector2 size = rt->sizeDelta();
  if (fitter->horizontalFit == ContentSizeFitter::FitMode::PreferredSize)
    size.x = need.x - parentW * (rt->anchorMax().x - rt->anchorMin().x);
  if (fitter->verticalFit == ContentSizeFitter::FitMode::PreferredSize)
    size.y = need.y - parentH * (rt->anchorMax().y - rt->anchorMin().y);
  rt->SetSizeDelta(size);
}

// Elements under a hidden one keep no stale place on the screen. Their records are kept: what they
// were given is still to be compared when they are shown again.
void Forget(GameObject* go) {
  LayoutNode& node = go->EnsureLayoutNode();
  node.subtreeDirty = false;
  node.walkedIn = 0;
  if (auto* rt = go->GetComponent<RectTransform>()) rt->ClearComputed();
  for (auto& child : go->children()) Forget(child.get());
}

// Puts a draw item over another: the handles are only assigned where they are not the same handle (a
// copy of a handle is a shared count taken and given back; comparing handles reads no anchor), the rest
// always.
void Assign(UIDrawItem& to, const UIDrawItem& from) {
  if (!to.graphic.SameHandle(from.graphic)) to.graphic = from.graphic;
  if (!to.canvas.SameHandle(from.canvas)) to.canvas = from.canvas;
  to.screenRect = from.screenRect;
  to.clip = from.clip;
  to.alpha = from.alpha;
  to.draw = from.draw;
  to.raycast = from.raycast;
}

// One canvas's layout: each element is laid out from its parent's frame and what it reads itself; an
// element whose frame and inputs are as they were keeps what it found, and a whole subtree that is as it
// was keeps its draw items from the canvas's last layout.
//
// The canvas's draw items are brought up to date where they lie, for as long as every subtree's items
// stay where the last layout put them (elements that moved, faded or changed colour); from the first
// place where they do not (an element shown, hidden, added or reordered), the rest goes into a fresh
// list. Every item before that place was written by the subtree whose items lay there, so the last
// layout's items after it are still as they were when a subtree further on copies its own.
class LayoutPass {
 public:
  // items: the canvas's (list) draw items as its layouts left them; the places recorded by the elements
  // walked in the pass stableFrom or later are places in them. fresh: an empty list whose room is kept
  // from pass to pass, for the items from the first place where they diverge.
  // leaveOutDrawn: the elements that only drawing reads are left out (nothing draws the interface).
  LayoutPass(std::vector<UIDrawItem>& items, std::vector<UIDrawItem>& fresh, const void* list, uint64_t stableFrom,
             uint64_t pass, bool everything, bool leaveOutDrawn, size_t& laidOut,
             std::vector<detail::WatchedElement>& watching)
      : items_(items),
        fresh_(fresh),
        list_(list),
        stableFrom_(stableFrom),
        pass_(pass),
        everything_(everything),
        leaveOutDrawn_(leaveOutDrawn),
        laidOut_(laidOut),
        watching_(watching) {}

  // node: the object's own record.
  void Children(GameObject* go, LayoutNode& node, const Frame& frame) {
    // The active children and their records as of the object's children version: a panel whose pool
    // holds many hidden elements is not read through each frame. (An object keeps its record for good.)
    if (node.activeChildrenAt != go->childrenVersion()) {
      node.activeChildren.clear();
      for (auto& child : go->children())
        if (child->activeSelf()) node.activeChildren.push_back({child.get(), &child->EnsureLayoutNode()});
      node.activeChildrenAt = go->childrenVersion();
    }
    const uint64_t version = node.activeChildrenAt;
    const auto& children = node.activeChildren;
    for (size_t i = 0; i < children.size(); ++i) {
      // The next sibling's record is read soon: fetched while this one's subtree is walked.
      if (i + 1 < children.size()) __builtin_prefetch(children[i + 1].node);
      if (leaveOutDrawn_ && children[i].node->onlyDrawn)
        LeaveOut(children[i].go, *children[i].node);
      else
        Visit(children[i].go, *children[i].node, frame);
      ENGINE_ASSERT(go->childrenVersion() == version, "the layout changed the children it walks");
    }
    static_cast<void>(version);
  }

  // node: the object's own record.
  void Visit(GameObject* go, LayoutNode& node, const Frame& parent) {
    const size_t begin = cursor_;
    const size_t leftOutBefore = leftOut_;
    // Where the canvas's items hold this subtree's items (the places it recorded are still good).
    const bool placed = stableFrom_ != 0 && node.list == list_ && node.walkedIn >= stableFrom_ &&
                        node.begin <= node.end && node.end <= items_.size();
    // What it reads is as it was; and so is the frame it is given, and its place in it.
    const bool unchanged = !everything_ && node.computed && !node.dirty;
    const bool same = unchanged && !node.moved && node.parentFrame.Same(parent);
    if (same && !node.subtreeDirty && placed) {
      Keep(node.begin, node.end);
    } else {
      const size_t ownBefore = placed ? node.own : 0;
      if (!same) {
        if (unchanged && !node.hidden && node.parentFrame.SameButPlacement(parent))
          Shift(go, node, parent);
        else
          Compute(go, node, parent);
      }
      if (node.hidden) {
        if (!same || node.subtreeDirty) Forget(go);
        node.own = 0;
      } else {
        Put(node.items, placed && node.begin == cursor_ && ownBefore == node.items.size());
        node.own = node.items.size();
        Children(go, node, node.frame);
      }
    }
    node.begin = begin;
    node.end = cursor_;
    node.list = list_;
    node.walkedIn = pass_;
    node.dirty = false;
    // An element left out below is still to be laid out when something draws.
    node.subtreeDirty = leftOut_ != leftOutBefore;
    node.moved = false;
  }

  // Elements left out of the pass (with what lies under them).
  size_t leftOut() const { return leftOut_; }

  // Ends the pass: the canvas's items are the ones it wrote; the fresh list is empty again.
  void Finish() {
    if (inPlace_) {
      items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(cursor_), items_.end());
    } else {
      items_.swap(fresh_);
      fresh_.clear();
    }
  }

  // The list was written where it lay; false when a fresh one was made.
  bool inPlace() const { return inPlace_; }

 private:
  // The subtree's items of the last layout, [b, e) of it.
  void Keep(size_t b, size_t e) {
    if (b == e) return;
    if (inPlace_ && b == cursor_) {
      cursor_ = e;
      return;
    }
    Diverge();
    fresh_.insert(fresh_.end(), items_.begin() + static_cast<std::ptrdiff_t>(b),
                  items_.begin() + static_cast<std::ptrdiff_t>(e));
    cursor_ += e - b;
  }

  // An element's own items; over the same number of its own where they lie (matching).
  void Put(const std::vector<UIDrawItem>& own, bool matching) {
    if (own.empty()) return;
    if (inPlace_ && matching && cursor_ + own.size() <= items_.size()) {
      for (size_t i = 0; i < own.size(); ++i) Assign(items_[cursor_ + i], own[i]);
    } else {
      Diverge();
      fresh_.insert(fresh_.end(), own.begin(), own.end());
    }
    cursor_ += own.size();
  }

  // An element that only drawing reads, while nothing draws: it keeps what it was marked with, its
  // items leave the list, and it is laid out afresh when it is next walked. The first time, the places
  // its subtree recorded in the list are dropped (they are not kept up to date while it is left out).
  void LeaveOut(GameObject* go, LayoutNode& node) {
    ++leftOut_;
    if (node.walkedIn != 0) Unplace(go);
    node.computed = false;
    node.subtreeDirty = true;
  }

  static void Unplace(GameObject* go) {
    if (LayoutNode* node = go->layoutNode()) node->walkedIn = 0;
    for (auto& child : go->children()) Unplace(child.get());
  }

  // From here on the items go into a fresh list, starting with those written so far.
  void Diverge() {
    if (!inPlace_) return;
    inPlace_ = false;
    fresh_.reserve(items_.size() + 16);
    fresh_.assign(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(cursor_));
  }

  // Places an element whose inputs are as they were but for its local position and scale, under a
  // frame that moved or scaled on the screen (or neither), by the same sums as Compute.
  void Shift(GameObject* go, LayoutNode& node, const Frame& parent) {
    ++laidOut_;
    node.parentFrame = parent;
    const Vector3 lp = go->transform()->localPosition();
    const Vector3 ls = go->transform()->localScale();
    Vector2 pivotLocal{node.pivotBase.x + lp.x, node.pivotBase.y + lp.y};
    pivotLocal = pivotLocal + node.animOffset;
    Frame& frame = node.frame;
    frame.pivotScreen = {parent.pivotScreen.x + parent.scale.x * pivotLocal.x,
                         parent.pivotScreen.y + parent.scale.y * pivotLocal.y};
    frame.scale = {parent.scale.x * ls.x * node.animScale, parent.scale.y * ls.y * node.animScale};
    const Rect& local = node.local;
    const Rect screen =
        Normalised({frame.pivotScreen.x + frame.scale.x * local.x, frame.pivotScreen.y + frame.scale.y * local.y,
                    frame.scale.x * local.width, frame.scale.y * local.height});
    if (node.hasRect)
      if (auto* rt = RectOf(go, node)) rt->SetComputed(local, screen, frame.scale, parent.canvas);
    for (UIDrawItem& item : node.items) item.screenRect = screen;
    if (node.clips) frame.clip = parent.clip ? parent.clip->Intersect(screen) : screen;
  }

  void Compute(GameObject* go, LayoutNode& node, const Frame& parent) {
    ++laidOut_;
    node.computed = true;
    node.parentFrame = parent;
    node.watches.clear();
    node.hidden = false;
    size_t drawn = 0;  // the node's items written so far, over the ones it had (their handles kept)
    auto* rt = RectOf(go, node);
    const Vector3 lp = go->transform()->localPosition();
    const Vector3 ls = go->transform()->localScale();
    Vector2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, sizeDelta{0, 0};
    if (rt) {
      anchorMin = rt->anchorMin();
      anchorMax = rt->anchorMax();
      pivot = rt->pivot();
      sizeDelta = rt->sizeDelta();
    }
    // Anchor points and size in the parent's local space.
    const Vector2 pmin = parent.local.min(), psize = parent.local.size();
    const Vector2 aMin{pmin.x + anchorMin.x * psize.x, pmin.y + anchorMin.y * psize.y};
    const Vector2 aMax{pmin.x + anchorMax.x * psize.x, pmin.y + anchorMax.y * psize.y};
    const Vector2 size{aMax.x - aMin.x + sizeDelta.x, aMax.y - aMin.y + sizeDelta.y};
    // The pivot's point before the local position: (anchors' point) + position, as Shift sums it too.
    const Vector2 pivotBase = rt ? Vector2{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y}
                                 : Vector2{parent.local.x + psize.x * pivot.x, parent.local.y + psize.y * pivot.y};
    Vector2 pivotLocal{pivotBase.x + lp.x, pivotBase.y + lp.y};
    const Rect local{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    node.pivotBase = pivotBase;
    node.local = local;
    node.hasRect = rt != nullptr;
    node.clips = false;

    Frame frame = parent;
    float alphaScale = 1;
    float animScale = 1;
    Vector2 animOffset{};
    bool hidden = false;
    go->ForEachComponent<UIShowable>([&](UIShowable* s) {
      if (hidden || !s->enabled()) return;
      Watch(node, LayoutWatch::Kind::Showable, s);
      if (!s->ShownInLayout()) {
        hidden = true;
        return;
      }
      alphaScale *= s->LayoutAlpha();
      animScale *= s->LayoutScale();
      animOffset = animOffset + Vector2{s->LayoutOffset().x * size.x, s->LayoutOffset().y * size.y};
    });
    if (hidden) {
      node.hidden = true;
      node.items.clear();
      Enlist(go, node);
      return;
    }
    node.animOffset = animOffset;
    node.animScale = animScale;
    pivotLocal = pivotLocal + animOffset;
    frame.pivotScreen = {parent.pivotScreen.x + parent.scale.x * pivotLocal.x,
                         parent.pivotScreen.y + parent.scale.y * pivotLocal.y};
    frame.scale = {parent.scale.x * ls.x * animScale, parent.scale.y * ls.y * animScale};
    frame.local = local;
    const Rect screen =
        Normalised({frame.pivotScreen.x + frame.scale.x * local.x, frame.pivotScreen.y + frame.scale.y * local.y,
                    frame.scale.x * local.width, frame.scale.y * local.height});
    if (rt) rt->SetComputed(local, screen, frame.scale, parent.canvas);

    go->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
      if (!g->enabled()) return;
      Watch(node, LayoutWatch::Kind::CanvasGroup, g);
      if (g->ignoreParentGroups) {
        frame.alpha = g->alpha;
        frame.blocks = g->blocksRaycasts;
      } else {
        frame.alpha *= g->alpha;
        frame.blocks = frame.blocks && g->blocksRaycasts;
      }
    });
    frame.alpha *= alphaScale;

    Mask* mask = nullptr;
    go->ForEachComponent<Mask>([&](Mask* m) {
      if (!m->enabled()) return;
      Watch(node, LayoutWatch::Kind::Mask, m);
      mask = m;
    });
    go->ForEachComponent<Graphic>([&](Graphic* g) {
      if (!g->enabled() || !rt) return;
      if (drawn == node.items.size()) node.items.emplace_back();
      UIDrawItem& item = node.items[drawn++];
      if (item.graphic.Get() != g) item.graphic = g;
      if (item.canvas.Get() != parent.canvas) item.canvas = parent.canvas;
      item.screenRect = screen;
      item.clip = parent.clip;
      item.alpha = frame.alpha;
      item.draw = !(mask && !mask->showMaskGraphic);
      item.raycast = g->raycastTarget() && frame.blocks;
    });
    node.items.resize(drawn);
    node.clips = mask && rt;
    if (node.clips) frame.clip = parent.clip ? parent.clip->Intersect(screen) : screen;
    if (auto* group = go->GetComponent<LayoutGroup>(); group && group->enabled()) {
      WatchGroup(node, go, group);
      group->PlaceChildren(size);
    }
    if (auto* fitter = go->GetComponent<ContentSizeFitter>()) Watch(node, LayoutWatch::Kind::Fitter, fitter);
    node.frame = frame;
    Enlist(go, node);
  }

  void Enlist(GameObject* go, LayoutNode& node) {
    if (node.watches.empty() || node.watched) return;
    node.watched = true;
    watching_.push_back({go, &node, go});
  }

  std::vector<UIDrawItem>& items_;
  std::vector<UIDrawItem>& fresh_;
  const void* list_;
  size_t cursor_ = 0;
  bool inPlace_ = true;
  uint64_t stableFrom_, pass_;
  bool everything_;
  bool leaveOutDrawn_;
  size_t leftOut_ = 0;
  size_t& laidOut_;
  std::vector<detail::WatchedElement>& watching_;
};

// The object's first enabled component of type T, or none.
template <class T>
T* FirstEnabled(const GameObject* go) {
  T* found = nullptr;
  go->ForEachComponent<T>([&](T* c) {
    if (!found && c->enabled()) found = c;
  });
  return found;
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

UISystem::UISystem(World& world) : world_(world) {}
UISystem::~UISystem() = default;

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
// so the scenes themselves, mostly objects without any interface, are not searched. What the last layout
// of a canvas that stays a root found is kept; a root canvas whose list of fitted objects changed is laid
// out again. True when the roots or their fitted objects changed.
bool UISystem::FindRootCanvases() {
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

  std::vector<RootCanvas> before;
  before.swap(rootCanvases_);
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

  bool changed = before.size() != rootCanvases_.size();
  for (size_t i = 0; i < rootCanvases_.size(); ++i) {
    RootCanvas& now = rootCanvases_[i];
    auto was = std::find_if(before.begin(), before.end(),
                            [&](const RootCanvas& b) { return b.canvas && b.canvas == now.canvas; });
    if (was == before.end()) {
      changed = true;
      continue;
    }
    changed = changed || was != before.begin() + static_cast<std::ptrdiff_t>(i);
    if (was->fitted != now.fitted) {
      changed = true;
      continue;  // laid out afresh
    }
    now.items = std::move(was->items);
    now.fresh = std::move(was->fresh);
    now.pass = was->pass;
    now.stableFrom = was->stableFrom;
    now.laidOut = was->laidOut;
    now.screen = was->screen;
    now.scale = was->scale;
  }
  MarkCanvasTree();
  rootCanvasesVersion_ = detail::canvasTreeVersion;
  return changed;
}

// The objects that hold or lie above a canvas or a content size fitter, all of them (whatever their
// scene or world): until one of them is (de)activated, moved or reordered, or a canvas or fitter
// changes (each of which bumps detail::canvasTreeVersion), what FindRootCanvases found stays true.
// An object whose mark outlived its reason (another world's, or one that no longer holds anything)
// only costs a search that finds the same.
void UISystem::MarkCanvasTree() {
  for (const Weak<GameObject>& marked : canvasTreeMarks_)
    if (GameObject* go = marked.Get()) go->SetInCanvasTree(false);
  canvasTreeMarks_.clear();
  auto markUp = [this](GameObject* go) {
    for (GameObject* g = go; g; g = g->parentObject())
      if (!g->inCanvasTree()) {
        g->SetInCanvasTree(true);
        canvasTreeMarks_.emplace_back(g);
      }
  };
  for (Canvas* canvas : Canvas::Live()) markUp(canvas->gameObject());
  for (ContentSizeFitter* fitter : ContentSizeFitter::Live()) markUp(fitter->gameObject());
}

void UISystem::CheckWatches() {
  static const std::ptrdiff_t watchesAt = [] {
    const LayoutNode n;
    return reinterpret_cast<const char*>(&n.watches) - reinterpret_cast<const char*>(&n);
  }();
  // Every element in the list was found alive when the count of destroyed objects was
  // watchingAliveAt_: those added since were being laid out when they were added, at a count no lower.
  // An object only dies with the count rising, so while it is the same they are all still alive.
  const uint64_t destroyed = ObjectsDestroyed();
  const bool allAlive = watchingAliveAt_ == destroyed;
  for (size_t i = 0; i < watching_.size();) {
    // What an entry reads lies in three places, each long out of the cache: its record (its flags, and
    // its watches at its end), the watches, and the components watched. They are fetched ahead in
    // turn: the record four entries on, and while the records are known to live, the watches of the
    // record fetched two entries ago and the first component of the watches fetched one entry ago.
    const size_t n = watching_.size();
    if (i + 4 < n) {
      const char* ahead = reinterpret_cast<const char*>(watching_[i + 4].node);
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + watchesAt);
    }
    if (allAlive) {
      if (i + 2 < n) __builtin_prefetch(watching_[i + 2].node->watches.data());
      if (i + 1 < n)
        if (const std::vector<LayoutWatch>& next = watching_[i + 1].node->watches; !next.empty())
          __builtin_prefetch(next.front().component);
    }
    GameObject* go = allAlive ? watching_[i].object : watching_[i].go.Get();
    LayoutNode* node = go ? watching_[i].node : nullptr;
    if (!node || node->watches.empty()) {
      if (node) node->watched = false;
      watching_[i] = std::move(watching_.back());
      watching_.pop_back();
      continue;
    }
    // A node marked already is laid out again anyway (and what it watched may be gone).
    if (!node->dirty)
      for (const LayoutWatch& w : node->watches)
        if (!detail::StillWatched(w)) {
          detail::MarkLayoutDirty(go);
          break;
        }
    ++i;
  }
  watchingAliveAt_ = destroyed;
}

void UISystem::Layout() {
  const uint64_t pass = ++passes_;
  elementsLaidOut_ = 0;
  leftOutDrawn_ = false;
  const bool everything = !incremental_;
  bool reassemble = everything;
  if (everything || rootCanvasesVersion_ != detail::canvasTreeVersion) reassemble = FindRootCanvases() || reassemble;
  if (!everything) CheckWatches();
  std::vector<RootCanvas*>& order = orderScratch_;
  order.clear();
  for (RootCanvas& entry : rootCanvases_)
    if (entry.canvas && entry.canvas->gameObject()->activeInHierarchy()) order.push_back(&entry);
  // Sorting orders may change any frame. A stable insertion sort: the list is short and mostly sorted.
  auto sorting = [](const RootCanvas* e) { return e->canvas.Get()->sortingOrder; };
  for (size_t i = 1; i < order.size(); ++i) {
    RootCanvas* e = order[i];
    size_t j = i;
    for (; j > 0 && sorting(order[j - 1]) > sorting(e); --j) order[j] = order[j - 1];
    order[j] = e;
  }
  if (order != canvasOrder_) {
    canvasOrder_ = order;
    reassemble = true;
  }
  const Vector2 screen{static_cast<float>(std::max(1, Screen::width)), static_cast<float>(std::max(1, Screen::height))};
  for (RootCanvas* entry : canvasOrder_) {
    Canvas* canvas = entry->canvas.Get();
    GameObject* go = canvas->gameObject();
    float scale = 1;
    if (auto* scaler = go->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
      scale = ScaleFactor(screen, scaler->referenceResolution, scaler->matchWidthOrHeight, scaler->screenMatchMode);
    LayoutNode& root = go->EnsureLayoutNode();
    const bool clean = !everything && entry->laidOut && !root.dirty && !root.subtreeDirty &&
                       detail::SameBits(entry->screen, screen) && detail::SameBits(entry->scale, scale) &&
                       detail::SameBits(canvas->scaleFactor, scale);
    if (clean) continue;
    reassemble = true;
    LayoutCanvas(*entry, scale, screen, pass, drawn());
  }
  if (reassemble) drawListStale_ = true;
  detail::ApplyPendingMarks();
}

const std::vector<UIDrawItem>& UISystem::drawList() const {
  if (!drawListStale_) return drawList_;
  drawListStale_ = false;
  size_t total = 0;
  for (const RootCanvas* entry : canvasOrder_) total += entry->items.size();
  if (total == drawList_.size()) {
    // Mostly the same elements as before: written over where they lie.
    size_t at = 0;
    for (const RootCanvas* entry : canvasOrder_)
      for (const UIDrawItem& item : entry->items) Assign(drawList_[at++], item);
    return drawList_;
  }
  drawList_.clear();
  drawList_.reserve(total);
  for (const RootCanvas* entry : canvasOrder_)
    drawList_.insert(drawList_.end(), entry->items.begin(), entry->items.end());
  return drawList_;
}

UISystem::Viewer::Viewer(UISystem& ui) : ui_(ui) {
  if (ui_.viewers_++ != 0) return;
  // The work skipped while nothing drew is done first, by the owners still alive (a callback may
  // set or drop others: it runs from a copy of the list).
  std::erase_if(ui_.catchUps_, [](const auto& entry) { return !entry.first; });
  const auto catchUps = ui_.catchUps_;
  for (const auto& [owner, fn] : catchUps)
    if (owner) fn();
  // What was left out while nothing drew is laid out as the last frame left it (a layout between
  // frames, as a driver's click makes one).
  if (ui_.leftOutDrawn_ && !ui_.world_.ticking()) ui_.Layout();
}

void UISystem::SetViewerCatchUp(Component* owner, std::function<void()> catchUp) {
  std::erase_if(catchUps_, [owner](const auto& entry) { return !entry.first || entry.first.Get() == owner; });
  if (owner && catchUp) catchUps_.emplace_back(owner, std::move(catchUp));
}

UISystem::Viewer::~Viewer() { --ui_.viewers_; }

void UISystem::LayoutCanvas(RootCanvas& entry, float scale, Vector2 screen, uint64_t pass, bool drawn) {
  Canvas* canvas = entry.canvas.Get();
  GameObject* go = canvas->gameObject();
  LayoutNode& root = go->EnsureLayoutNode();
  detail::layoutRunning = true;
  ++elementsLaidOut_;
  canvas->scaleFactor = scale;
  for (const Weak<GameObject>& fitted : entry.fitted)
    if (GameObject* g = fitted.Get()) FitContent(g);
  // The canvas covers the screen: its rectangle is the screen in canvas units, centred.
  Frame frame;
  frame.canvas = canvas;
  frame.scale = {scale, scale};
  frame.local = {-screen.x / scale * 0.5f, -screen.y / scale * 0.5f, screen.x / scale, screen.y / scale};
  frame.pivotScreen = {screen.x * 0.5f, screen.y * 0.5f};
  if (auto* rt = go->GetComponent<RectTransform>())
    rt->SetComputed(frame.local, Rect{0, 0, screen.x, screen.y}, frame.scale, canvas);
  root.watches.clear();
  if (auto* scaler = go->GetComponent<CanvasScaler>()) Watch(root, LayoutWatch::Kind::Scaler, scaler);
  go->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
    if (!g->enabled()) return;
    Watch(root, LayoutWatch::Kind::CanvasGroup, g);
    frame.alpha *= g->alpha;
    frame.blocks = frame.blocks && g->blocksRaycasts;
  });
  bool shown = true;
  go->ForEachComponent<UIShowable>([&](UIShowable* s) {
    if (!s->enabled()) return;
    Watch(root, LayoutWatch::Kind::Showable, s);
    shown = shown && s->ShownInLayout();
    frame.alpha *= s->LayoutAlpha();
  });
  if (!root.watched) {
    root.watched = true;
    watching_.push_back({go, &root, go});
  }
  bool leftOut = false;
  if (!shown) {
    Forget(go);
    entry.items.clear();
    entry.stableFrom = pass;
  } else {
    // A full layout (the reference the incremental one is compared with) makes its list afresh.
    const bool afresh = !incremental_ || !entry.laidOut;
    LayoutPass layout(entry.items, entry.fresh, canvas, afresh ? 0 : entry.stableFrom, pass, afresh, !drawn,
                      elementsLaidOut_, watching_);
    layout.Children(go, root, frame);
    layout.Finish();
    if (!layout.inPlace() || afresh) entry.stableFrom = pass;
    leftOut = layout.leftOut() > 0;
  }
  entry.pass = pass;
  entry.laidOut = true;
  entry.screen = screen;
  entry.scale = scale;
  root.computed = true;
  root.dirty = root.moved = false;
  root.subtreeDirty = leftOut;
  leftOutDrawn_ = leftOutDrawn_ || leftOut;
  detail::layoutRunning = false;
}

GameObject* UISystem::Raycast(Vector2 p) const {
  const std::vector<UIDrawItem>& items = drawList();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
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
      if (detail::ComponentAs<H>(c.get()) && c->isActiveAndEnabled()) return g;
  return nullptr;
}

// Calls fn on every enabled handler of kind H of the object; the object may die meanwhile.
template <class H, class F>
void Send(GameObject* go, F fn) {
  if (!go) return;
  std::vector<Weak<Component>> handlers;
  for (auto& c : go->components())
    if (detail::ComponentAs<H>(c.get())) handlers.emplace_back(c.get());
  for (auto& w : handlers)
    if (Component* c = w.Get(); c && c->isActiveAndEnabled()) fn(*detail::ComponentAs<H>(c));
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
  if (!dragging_) world_.gestures().FingerTap(p);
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
