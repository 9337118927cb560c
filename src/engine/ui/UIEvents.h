#pragma once
// What the interface's pointer events tell their handlers, the handler interfaces that components
// implement to receive them, and the listener lists of buttons, toggles and sliders.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

struct UIPointerEventData {
  Vector2 position;                    // screen pixels, origin lower left
  Vector2 pressPosition;               // where the pointer went down
  Vector2 delta;                       // movement since the last event of this pointer
  GameObject* pointerEnter = nullptr;  // the topmost hit target under the pointer
  GameObject* pointerPress = nullptr;  // the object whose handler took the press
  bool dragging = false;
};

// Implemented by components that react to the pointer on their object or on a child of it; the event
// goes to the first object, from the hit target upwards, that has a handler of the kind.
class IUIPointerDownHandler {
 public:
  virtual ~IUIPointerDownHandler() = default;
  virtual void OnPointerDown(const UIPointerEventData& e) = 0;
};
class IUIPointerUpHandler {
 public:
  virtual ~IUIPointerUpHandler() = default;
  virtual void OnPointerUp(const UIPointerEventData& e) = 0;
};
// A press and release over the same element, without a drag in between.
class IUIPointerClickHandler {
 public:
  virtual ~IUIPointerClickHandler() = default;
  virtual void OnPointerClick(const UIPointerEventData& e) = 0;
};
// A press that moved further than the drag threshold: begin, every move, end.
class IUIDragHandler {
 public:
  virtual ~IUIDragHandler() = default;
  virtual void OnBeginDrag(const UIPointerEventData& e) = 0;
  virtual void OnDrag(const UIPointerEventData& e) = 0;
  virtual void OnEndDrag(const UIPointerEventData& e) = 0;
};

// An ordered list of listeners. Invoking calls the list as it was when the call began, so a listener
// may add or remove listeners (the change applies from the next call).
template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) {
    auto next = std::make_shared<std::vector<Listener>>(listeners_ ? *listeners_ : std::vector<Listener>{});
    next->push_back(std::move(listener));
    listeners_ = std::move(next);
  }
  void RemoveAllListeners() { listeners_.reset(); }
  std::size_t listenerCount() const { return listeners_ ? listeners_->size() : 0; }

  void Invoke(Args... args) const {
    const std::shared_ptr<const std::vector<Listener>> snapshot = listeners_;
    if (!snapshot) return;
    for (const Listener& l : *snapshot) l(args...);
  }

 private:
  std::shared_ptr<const std::vector<Listener>> listeners_;
};

}  // namespace engine
