#pragma once
// Automatic placement of an element's children: in a row, in a column, or in a grid, and elements that
// size themselves to their children.
//
// A layout group places its active children that have a rect transform (and do not ask to be left out
// through a layout element) from its top-left corner inwards, after its padding, with its spacing between
// them; the children get point anchors at the group's top-left and keep their own sizes (a layout
// element's preferred size, where given, replaces a child's size). When the children take less room than
// the group has, the child alignment says where they sit. Groups run in the layout phase, parents first.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

struct RectOffset {
  int32_t left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const RectOffset&) const = default;
};

// Overrides how a layout group sizes or skips this element.
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  // Negative: not set (the element's own size counts).
  float preferredWidth = -1;
  float preferredHeight = -1;
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children inside the group's rectangle as computed this frame (size in canvas units).
  virtual void PlaceChildren(Vector2 size) = 0;
  // The size the children need, padding included.
  virtual Vector2 PreferredSize() const = 0;
};

// A row (horizontal) or a column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  // Stretch each child across the group's height (row) or width (column).
  bool childControlCross = false;

  void PlaceChildren(Vector2 size) override;
  Vector2 PreferredSize() const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Cells of one size, filled row by row from the top left.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int32_t constraintCount = 2;

  void PlaceChildren(Vector2 size) override;
  Vector2 PreferredSize() const override;
  // How many columns the cells take in a group of the given width.
  int Columns(float width, int cells) const;
};

// Sizes the element to what its layout group needs, along the axes asked for.
class ContentSizeFitter : public Component {
 public:
  enum class FitMode : int32_t { Unconstrained = 0, PreferredSize = 2 };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  ContentSizeFitter();
  ~ContentSizeFitter() override;
  // Every fitter alive, attached or not, in any world; in no particular order.
  static const std::vector<ContentSizeFitter*>& Live() { return live_; }

 private:
  inline static std::vector<ContentSizeFitter*> live_;
};

// The size a layout counts for an element: its layout element's preferred size where set, else the
// size its last layout gave it (its size delta where its anchors are a point).
Vector2 LayoutSizeOf(const RectTransform& rt);

}  // namespace engine
