/*
 * Keeps the list of live canvases and the one master slot: the first canvas marked as master to
 * wake takes the slot, and destroying it frees the slot for another.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

Canvas::Canvas() { live_.push_back(this); }

Canvas::~Canvas() {
  // The list has no order, so the last entry fills the gap and nothing else moves.
  auto it = std::find(live_.begin(), live_.end(), this);
  *it = live_.back();
  live_.pop_back();
  detail::NoteCanvasTreeChanged();
}

void Canvas::Awake() {
  if (!isMasterCanvas) return;
  if (Canvas* other = master_.Get(); other && other != this) {
    LogWarning("Canvas {}: a master canvas ({}) exists already; this one is an ordinary canvas", name(), other->name());
    isMasterCanvas = false;
    return;
  }
  master_ = this;
  World::Current().DontDestroyOnLoad(gameObject());
}

void Canvas::OnDestroy() {
  if (master_.Get() == this) master_.Reset();
}

}  // namespace engine
