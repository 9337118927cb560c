#pragma once
// A manager that belongs to its scene: GetInstance only finds the component of a loaded scene (never creates
// one), and the manager dies with its scene.
#include "engine/World.h"

template <typename T>
class MonoSingletonAuto : public engine::Component {
 public:
  static T* GetInstance() {
    if (T* alive = _instance.Get()) return alive;
    if (!engine::World::HasCurrent()) return nullptr;
    T* found = engine::World::Current().FindObjectOfType<T>();
    _instance = found;
    return found;
  }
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

  // Creation handler: a duplicate destroys its object but still runs its set-up once.
  void Awake() override {
    T* alive = _instance.Get();
    if (alive && alive->gameObject() != gameObject()) {
      engine::Destroy(gameObject());
      Init();
      return;
    }
    if (!alive) _instance = static_cast<T*>(this);
    Init();
  }
  void OnDestroy() override {
    T* alive = _instance.Get();
    if (alive && alive->gameObject() == gameObject()) _instance.Reset();
  }

 protected:
  inline static engine::Weak<T> _instance;
};
