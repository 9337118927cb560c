#pragma once
// Touch gestures on the world: drags (pans), pinches (zooms) and taps, as screen-space events.
//
// The front end feeds them (a mouse or finger drag, the wheel or two fingers as a pinch), the
// interface hands over the presses that did not land on it (UISystem: a press off the interface that
// moves past the drag threshold is a world drag, one released without a drag is a world tap), and
// tests feed them directly. Fed gestures are queued and delivered together in the input phase of the
// next frame (World::Tick, right after the interface's pointer), so every component that reads them
// in its Update or LateUpdate sees the same gestures of the frame, in the order they were fed.
// Screen points are pixels with the origin at the bottom left, as Physics and Camera use them.
//
// Finger taps are every tap of the pointer, on the interface or on the world (a press released without
// a drag): the interface feeds one for each such release besides the click or world tap it makes. They
// are not among events(); they go to their listeners in the same input phase, in the order they were
// fed.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

struct GestureEvent {
  enum class Kind { DragBegin, DragMove, DragEnd, Pinch, Tap };
  Kind kind = Kind::Tap;
  // Drags: the pointer; pinch: the centre between the fingers; tap: the point.
  Vector2 position;
  // DragMove: the pointer's movement since the drag's previous event (zero for the others).
  Vector2 delta;
  // Pinch: the factor by which the distance between the fingers changed in this step; above 1 the
  // fingers spread (zoom in), below 1 they close (zoom out). 1 for the other kinds.
  float scale = 1;
};

class Gestures {
 public:
  // ---- Feeding (queued until the next input phase) ----
  void DragBegin(Vector2 position);
  // A move of the drag under way; the delta is taken from its previous event. Without a drag under
  // way the move begins one at this point (a lost begin is not an error of the player's).
  void DragMove(Vector2 position);
  // Ends the drag under way (a move to the point first, if it moved); nothing without one.
  void DragEnd(Vector2 position);
  // One step of a pinch about a centre point. A factor that is not a positive finite number is
  // dropped with a log line.
  void Pinch(Vector2 centre, float scale);
  void Tap(Vector2 position);
  // A tap anywhere on the screen (see the finger taps above).
  void FingerTap(Vector2 position);

  // ---- Finger-tap listeners ----
  // Calls onTap with the point of each finger tap delivered while owner lives; a listener whose owner
  // is destroyed is dropped without being called. Listeners are called in the order they subscribed.
  void SubscribeFingerTap(const Object* owner, std::function<void(Vector2)> onTap);

  // ---- Delivery ----
  // The input phase: the queued gestures become this frame's, those of the frame before are gone.
  void ProcessInput();

  // This frame's gestures, in the order they were fed.
  const std::vector<GestureEvent>& events() const { return frame_; }
  // Sum of this frame's drag movements.
  Vector2 dragDelta() const;
  // Product of this frame's pinch factors (1 without a pinch).
  float pinchScale() const;
  // True while a drag delivered so far has begun and not ended.
  bool dragging() const { return dragging_; }

 private:
  void Push(GestureEvent e) { queue_.push_back(e); }

  struct FingerTapListener {
    std::shared_ptr<detail::Anchor> owner;
    std::function<void(Vector2)> onTap;
  };

  std::vector<GestureEvent> queue_;
  std::vector<Vector2> fingerTaps_;
  std::vector<FingerTapListener> fingerTapListeners_;
  std::vector<GestureEvent> frame_;
  // The feeding side's drag, so moves get their deltas as they are fed.
  bool feedDragging_ = false;
  Vector2 feedLast_;
  // The delivered side's drag.
  bool dragging_ = false;
};

}  // namespace engine
