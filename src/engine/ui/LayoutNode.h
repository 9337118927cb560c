#pragma once
// What the interface layout keeps of each element between frames, so that it lays out again only what
// changed (see UISystem::Layout). Engine-internal: the layout and the objects' change notices use it.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UISystem.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class LayoutGroup;
class RectTransform;

namespace detail {

// What a parent hands its children during the layout: its frame in screen pixels.
struct LayoutFrame {
  Vector2 pivotScreen;  // the parent's pivot on the screen
  Vector2 scale;        // screen pixels per local unit
  Rect local;           // the parent's rectangle relative to its pivot, local units
  float alpha = 1;
  bool blocks = true;
  std::optional<Rect> clip;
  Canvas* canvas = nullptr;
  // Equal to the bit.
  bool Same(const LayoutFrame& o) const;
  // Equal to the bit but for where the pivot lies on the screen and the scale.
  bool SameButPlacement(const LayoutFrame& o) const;
};

// A value the layout read from a component that does not announce its changes (a canvas group's alpha,
// a show-and-hide element's animation, a layout group's settings): the values as read, compared with
// the component's present ones before each layout.
struct LayoutWatch {
  enum class Kind : uint8_t { Showable, CanvasGroup, Mask, Group, Grid, Line, Element, Fitter, Scaler };
  Kind kind;
  const Component* component;
  std::array<float, 12> values;
};
// The values of the kind the component has now.
std::array<float, 12> WatchedValues(LayoutWatch::Kind kind, const Component* component);
// Whether the component's values of the watch's kind are still the ones it holds, bit for bit.
bool StillWatched(const LayoutWatch& watch);

struct LayoutNode {
  // (The fields lie in the order a layout reads them: what it reads of an element it keeps as it was
  // comes first, then what it reads to place an element that only moved, then the rest; a layout
  // fetches the next sibling's record while it walks this one.)
  // Something it reads changed since it was last laid out; something below it did; only its local
  // position or scale changed (what it read otherwise is as it was).
  bool dirty = true;
  bool subtreeDirty = true;
  bool moved = false;
  // Only drawing reads where the element and those under it stand (RectTransform::SetOnlyDrawn).
  bool onlyDrawn = false;
  // What its last layout found: whether it was hidden (by a show-and-hide element), the frame it was
  // given, the frame it handed its children, and what it drew itself.
  bool computed = false;
  bool hidden = false;
  bool watched = false;  // in the layout's list of elements with watches
  // Where its whole subtree's items lie in its canvas's draw items (the list), as of the layout pass
  // walkedIn, its own items first (own of them).
  uint64_t walkedIn = 0;
  const void* list = nullptr;
  size_t begin = 0, end = 0, own = 0;
  LayoutFrame parentFrame;
  // What its last layout made of the frame it was given, for placing it on the screen again without
  // reading anything else: its pivot's point in the parent's space before its local position, the
  // offset and scale of its show animation, its rectangle, and whether it clips what lies below it.
  Vector2 pivotBase;
  Vector2 animOffset;
  float animScale = 1;
  bool hasRect = false;
  bool clips = false;
  Rect local;
  // Its object's rectangle (none), as of the structure version rectAt.
  uint64_t rectAt = 0;
  RectTransform* rect = nullptr;
  std::vector<UIDrawItem> items;
  LayoutFrame frame;
  // Its active children, in order, as of its object's children version activeChildrenAt.
  uint64_t activeChildrenAt = 0;
  struct Child {
    GameObject* go;
    LayoutNode* node;  // its record
  };
  std::vector<Child> activeChildren;
  std::vector<LayoutWatch> watches;
  // Its object's layout group (none), as of the structure version groupAt: what a change notice of a
  // child reads to learn whether this object's layout reads its children.
  uint64_t groupAt = 0;
  const LayoutGroup* group = nullptr;
};

// Marks the object to be laid out again, and its parent where the parent's layout group reads its
// children (their nodes, where they have any), and the objects above them as having something below
// to look at.
void MarkLayoutDirty(GameObject* go);
// Only the object's local position or scale changed; its parent is marked as for any change.
void MarkLayoutMoved(GameObject* go);
// The layout's result for the object changed (its rectangle in its own space): its own layout group and
// fitter, its parent's layout group and its children's fitters read it, so they are laid out again at
// the next layout.
void NoteLayoutResultChanged(GameObject* go);

}  // namespace detail
}  // namespace engine
