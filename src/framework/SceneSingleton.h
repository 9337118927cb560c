#pragma once
// What the two scene-component singleton bases share: the cached instance and the static operations on it.
#include "engine/World.h"

template <typename T>
class SceneSingleton : public engine::Component {
 public:
  static bool HasInstance() { return static_cast<bool>(_instance); }
  static void DestroyInstance() {
    if (T* alive = _instance.Get()) engine::Destroy(alive->gameObject());
    _instance.Reset();
  }
  static void ClearDestroy() { DestroyInstance(); }

  virtual void DestroySelf() {
    _instance.Reset();
    engine::Destroy(gameObject());
  }
  virtual void Init() {}

  // Destruction handler: only the cached instance's own object clears the cache.
  void OnDestroy() override {
    T* alive = _instance.Get();
    if (alive && alive->gameObject() == gameObject()) _instance.Reset();
  }

 protected:
  // True (and this object is marked for destruction) when another live instance is already cached.
  bool DestroyIfDuplicate() {
    T* alive = _instance.Get();
    if (alive && alive->gameObject() != gameObject()) {
      engine::Destroy(gameObject());
      return true;
    }
    if (!alive) _instance = static_cast<T*>(this);
    return false;
  }

  inline static engine::Weak<T> _instance;
};
