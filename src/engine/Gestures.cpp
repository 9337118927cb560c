/*
 * Feeding calls append to queue_ and fingerTaps_, and nothing shows in events(), dragDelta(),
 * pinchScale() or dragging() until ProcessInput swaps the queue into frame_. Drag state is kept
 * twice: feedDragging_ and feedLast_ run ahead at feeding time, while dragging_ follows the
 * delivered events.
 */
#include "engine/Gestures.h"

#include <cmath>

#include "engine/Log.h"

namespace engine {

void Gestures::DragBegin(Vector2 position) {
  if (feedDragging_) DragEnd(feedLast_);  // a lost end closes the old drag first
  feedDragging_ = true;
  feedLast_ = position;
  Push({GestureEvent::Kind::DragBegin, position, {}, 1});
}

void Gestures::DragMove(Vector2 position) {
  if (!feedDragging_) {
    DragBegin(position);
    return;
  }
  Push({GestureEvent::Kind::DragMove, position, position - feedLast_, 1});
  feedLast_ = position;
}

void Gestures::DragEnd(Vector2 position) {
  if (!feedDragging_) return;
  // Must run while feedDragging_ is still true, or DragMove would begin a new drag here.
  if (!(position == feedLast_)) DragMove(position);
  feedDragging_ = false;
  Push({GestureEvent::Kind::DragEnd, position, {}, 1});
}

void Gestures::Pinch(Vector2 centre, float scale) {
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(scale > 0) || !std::isfinite(scale)) {
    LogWarning("Pinch factor {} is not a positive number; the step is dropped", scale);
    return;
  }
  Push({GestureEvent::Kind::Pinch, centre, {}, scale});
}

void Gestures::Tap(Vector2 position) { Push({GestureEvent::Kind::Tap, position, {}, 1}); }

void Gestures::FingerTap(Vector2 position) { fingerTaps_.push_back(position); }

void Gestures::SubscribeFingerTap(const Object* owner, std::function<void(Vector2)> onTap) {
  if (!owner || !onTap) return;
  fingerTapListeners_.push_back({owner->anchor(), std::move(onTap)});
}

void Gestures::ProcessInput() {
  frame_.clear();
  frame_.swap(queue_);
  // A drag that begins and ends within one frame leaves dragging_ false, though both events are in
  // frame_.
  for (const GestureEvent& e : frame_) {
    if (e.kind == GestureEvent::Kind::DragBegin) dragging_ = true;
    if (e.kind == GestureEvent::Kind::DragEnd) dragging_ = false;
  }
  // A listener may feed or subscribe while it is called: what it adds waits for the next frame.
  std::vector<Vector2> taps;
  taps.swap(fingerTaps_);
  for (Vector2 tap : taps) {
    std::erase_if(fingerTapListeners_, [](const FingerTapListener& l) { return !l.owner->alive; });
    // Iterates over a copy, since onTap may subscribe and reallocate fingerTapListeners_; alive is
    // checked again because an earlier listener may have destroyed a later owner.
    const std::vector<FingerTapListener> listeners = fingerTapListeners_;
    for (const FingerTapListener& l : listeners)
      if (l.owner->alive) l.onTap(tap);
  }
}

Vector2 Gestures::dragDelta() const {
  Vector2 sum;
  for (const GestureEvent& e : frame_)
    if (e.kind == GestureEvent::Kind::DragMove) sum = sum + e.delta;
  return sum;
}

// Factors compound: steps of 1.5 and 2 give 3.
float Gestures::pinchScale() const {
  float product = 1;
  for (const GestureEvent& e : frame_)
    if (e.kind == GestureEvent::Kind::Pinch) product *= e.scale;
  return product;
}

}  // namespace engine
