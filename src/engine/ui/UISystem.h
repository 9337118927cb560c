#pragma once
// The interface's frame work: the layout phase (the rectangle of every element, the draw list) and
// the pointer (hit testing, presses, clicks, drags, and taps that fall through to the world).
//
// Canvases draw in ascending sort order (ties: the order they are found, scenes in load order and
// roots in order); inside a canvas, in hierarchy order, so later siblings lie on top. The draw list is
// that order; the topmost hit target under a point is the last item of the list that takes hits there.
//
// Pointer events are queued by the front end (or a test) and handled at the start of the next frame,
// before the updates, against the layout of the frame before (what the player saw). A press on an
// interface element never reaches the world, not even when it is dragged off the element. A press
// elsewhere is the world's: released without a drag it is a tap on the world (a tap gesture, and the
// main camera's ray through the point); moved past the drag threshold it is a world drag, handed to
// the world's gestures (engine/Gestures.h) from the press point on. Every press released without a drag,
// on the interface or off it, is also a finger tap of the world's gestures.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIEvents.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class World;

namespace detail {
struct LayoutNode;
// An element whose layout read settings that do not announce their changes, with its record (an
// object keeps its record for as long as it lives).
struct WatchedElement {
  Weak<GameObject> go;
  LayoutNode* node;
  GameObject* object;  // go's object, for use while go is known alive
};
}  // namespace detail

// One element to draw: where, clipped to what, how opaque, and whether it takes pointer hits. The
// handles read empty once an element is destroyed after the layout that listed it.
struct UIDrawItem {
  Weak<Graphic> graphic;
  Weak<Canvas> canvas;
  Rect screenRect;
  std::optional<Rect> clip;
  float alpha = 1;
  bool draw = true;
  bool raycast = false;
};

class UISystem {
 public:
  explicit UISystem(World& world);
  ~UISystem();
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  // ---- Layout phase ----
  // Lays out what changed since the last layout: an element is laid out again when something it reads
  // changed (its placement, scale, activity, parent, children, components, their settings) or the frame
  // its parent hands it did; a canvas in which nothing changed costs nothing. What comes out is exactly
  // what laying out every element would give.
  void Layout();
  // Every element every frame instead (for comparison).
  void SetIncremental(bool incremental) { incremental_ = incremental; }

  // Whether something draws the interface or looks at it as a player would (a window, an interface
  // driver): while nothing does, the elements that only drawing reads (RectTransform::SetOnlyDrawn) are
  // left out of the layout, the draw list and hit tests, and the first viewer to come lays them out at
  // once, as the last frame left them (viewers come and go between frames).
  bool drawn() const { return viewers_ > 0; }
  // Work that only a viewer reads and that its owner leaves undone while nothing draws (elements
  // placed over moving objects): the callback runs when the first viewer comes, before what was left
  // out is laid out, so the viewer finds everything where it would stand had it been done every frame.
  // One callback per owner, dropped with it.
  void SetViewerCatchUp(Component* owner, std::function<void()> catchUp);
  class Viewer {
   public:
    explicit Viewer(UISystem& ui);
    ~Viewer();
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;

   private:
    UISystem& ui_;
  };
  // The elements (and canvases) the last layout laid out.
  size_t elementsLaidOut() const { return elementsLaidOut_; }
  // The elements as the last layout found them, in draw order (put together from the canvases' lists
  // when first asked for after a layout).
  const std::vector<UIDrawItem>& drawList() const;
  // The canvas scale factor for a screen size under the given scaler settings (width/height matching
  // in log space, as phone interfaces scale; matchWidthOrHeight counts in that mode only).
  static float ScaleFactor(Vector2 screen, Vector2 reference, float matchWidthOrHeight,
                           CanvasScaler::ScreenMatchMode mode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);

  // ---- Hit testing ----
  // The topmost element under the point (screen pixels) that takes hits; none over the world.
  GameObject* Raycast(Vector2 screenPoint) const;

  // ---- Pointer ----
  void PointerDown(Vector2 screenPoint);
  void PointerMove(Vector2 screenPoint);
  void PointerUp(Vector2 screenPoint);
  // Handles the queued pointer events; the input phase of the frame.
  void ProcessInput();
  // The object under a press made this frame (the interface's current touch); none otherwise.
  GameObject* currentTouch() const { return currentTouch_.Get(); }
  // The object whose click handlers took the last click.
  GameObject* lastClicked() const { return lastClicked_.Get(); }
  bool pointerDown() const { return pressed_; }

  // Movement (pixels) after which a press becomes a drag.
  float dragThreshold = 10;
  // A tap that reached no interface element; by default the main camera's tap on the world. The tap
  // gesture is fed either way.
  std::function<void(Vector2)> worldTap;

 private:
  enum class Kind { Down, Move, Up };
  struct PointerInput {
    Kind kind;
    Vector2 position;
  };
  void HandleDown(Vector2 p);
  void HandleMove(Vector2 p);
  void HandleUp(Vector2 p);
  void WorldTap(Vector2 p);
  UIPointerEventData EventAt(Vector2 p) const;

  // A canvas that is not inside another, with the objects under it that a content size fitter sizes,
  // and what its last layout drew (in the layout pass `pass`, on that screen and at that scale). The
  // places its elements recorded in their layout passes since stableFrom are places in its items.
  struct RootCanvas {
    Weak<Canvas> canvas;
    std::vector<Weak<GameObject>> fitted;
    std::vector<UIDrawItem> items;
    std::vector<UIDrawItem> fresh;  // empty between layouts; its room is kept for the next
    uint64_t pass = 0;
    uint64_t stableFrom = 0;
    bool laidOut = false;
    Vector2 screen;
    float scale = 0;
  };
  // The root canvases of the loaded scenes in the order they are found, as of rootCanvasesVersion_ (a
  // detail::canvasTreeVersion: the canvases and what holds them change far less often than frames
  // pass); true when they changed.
  bool FindRootCanvases();
  // Marks every object that holds or lies above a canvas or a content size fitter (see
  // GameObject::inCanvasTree), and unmarks the ones this system marked before.
  void MarkCanvasTree();
  // Marks the elements whose watched settings changed.
  void CheckWatches();
  // The elements that only drawing reads are left out unless drawn.
  void LayoutCanvas(RootCanvas& entry, float scale, Vector2 screen, uint64_t pass, bool drawn);

  World& world_;
  mutable std::vector<UIDrawItem> drawList_;
  mutable bool drawListStale_ = false;
  std::vector<RootCanvas> rootCanvases_;
  uint64_t rootCanvasesVersion_ = 0;
  std::vector<Weak<GameObject>> canvasTreeMarks_;
  // The active root canvases in the order they draw, as of the last layout.
  std::vector<RootCanvas*> canvasOrder_;
  std::vector<RootCanvas*> orderScratch_;
  // Elements whose layout read settings that do not announce their changes.
  std::vector<detail::WatchedElement> watching_;
  // ObjectsDestroyed() when every element of watching_ was last found alive (see CheckWatches).
  uint64_t watchingAliveAt_ = ~uint64_t{0};
  uint64_t passes_ = 0;
  size_t elementsLaidOut_ = 0;
  bool incremental_ = true;
  int viewers_ = 0;
  std::vector<std::pair<Weak<Component>, std::function<void()>>> catchUps_;
  // The last layout left out elements that only drawing reads.
  bool leftOutDrawn_ = false;
  std::vector<PointerInput> queue_;
  Weak<GameObject> currentTouch_;
  Weak<GameObject> lastClicked_;
  Weak<GameObject> pressTarget_;   // the hit target of the press
  Weak<GameObject> pressHandler_;  // the object whose down/up/click handlers took the press
  Weak<GameObject> dragHandler_;
  bool pressed_ = false;
  bool pressOnUI_ = false;
  bool dragging_ = false;
  Vector2 pressPosition_;
  Vector2 lastPosition_;
};

}  // namespace engine
