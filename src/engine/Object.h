#pragma once
// Base of everything that lives in a scene, and weak handles that read empty once their target is gone.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>

#include "engine/Assert.h"

namespace engine {

namespace detail {
// Shared between an object and its handles; cleared when the object is destroyed.
struct Anchor {
  bool alive = true;
};
// Counts the objects destroyed so far (objects live on the main thread). An anchor only ever goes from
// alive to dead, each time with this count rising, so a set of anchors seen alive at one count is
// still alive while the count stays the same.
extern uint64_t objectsDestroyed;
}  // namespace detail

// See detail::objectsDestroyed.
inline uint64_t ObjectsDestroyed() { return detail::objectsDestroyed; }

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Objects and components are kept together in memory (engine/ObjectArena.h).
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;
  static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
  static void operator delete(void* block, std::size_t /*size*/, std::align_val_t align) noexcept {
    ::operator delete(block, align);
  }

  int64_t GetInstanceID() const { return instanceId_; }
  const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }

 private:
  std::shared_ptr<detail::Anchor> anchor_;
  int64_t instanceId_;
};

// A reference that can outlive its target: Get() returns nullptr once the target is destroyed.
// Dereferencing an empty handle (-> or *) is a programmer error: test with Get() or bool first.
template <typename T>
class Weak {
 public:
  Weak() = default;
  Weak(std::nullptr_t) {}
  Weak(T* target) {  // NOLINT: implicit on purpose, like assigning a reference
    if (target) {
      anchor_ = static_cast<const Object*>(target)->anchor();
      ptr_ = target;
    }
  }
  template <typename U>
  requires std::is_convertible_v<U*, T*> Weak(const Weak<U>& other) : Weak(other.Get()) {}

  T* Get() const { return anchor_ && anchor_->alive ? ptr_ : nullptr; }
  T* operator->() const {
    T* target = Get();
    ENGINE_ASSERT(target != nullptr, "dereferenced an empty or destroyed weak handle");
    return target;
  }
  T& operator*() const {
    T* target = Get();
    ENGINE_ASSERT(target != nullptr, "dereferenced an empty or destroyed weak handle");
    return *target;
  }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Weak& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  // The very same handle (same target, same anchor): then Get() reads the same from both, without
  // looking at the anchor.
  bool SameHandle(const Weak& o) const { return anchor_ == o.anchor_ && ptr_ == o.ptr_; }
  void Reset() {
    anchor_.reset();
    ptr_ = nullptr;
  }

 private:
  std::shared_ptr<detail::Anchor> anchor_;
  T* ptr_ = nullptr;
};

}  // namespace engine
