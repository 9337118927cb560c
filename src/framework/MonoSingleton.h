#pragma once
// A manager that lives on a scene object and survives scene loads. GetInstance finds the scene's component or
// creates one on a new object named after the type under the root object "BootObj".
#include "engine/World.h"
#include "framework/TypeName.h"

template <typename T>
class MonoSingleton : public engine::Component {
 public:
  static T* GetInstance() {
    if (T* alive = _instance.Get()) return alive;
    engine::World& world = engine::World::Current();
    if (T* found = world.FindObjectOfType<T>()) {
      _instance = found;
      return found;
    }
    engine::GameObject* go = world.CreateGameObject(SimpleTypeName<T>());
    T* created = go->AddComponent<T>();  // its creation handler runs here
    _instance = created;
    engine::GameObject* boot = engine::GameObject::Find("BootObj");
    if (!boot) {
      boot = world.CreateGameObject("BootObj");
      world.DontDestroyOnLoad(boot);
    }
    go->transform()->SetParent(boot->transform());
    return _instance.Get();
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

  // Creation handler: a second copy destroys itself without set-up; the first is kept across scene loads.
  void Awake() override {
    T* alive = _instance.Get();
    if (alive && alive->gameObject() != gameObject()) {
      engine::Destroy(gameObject());
      return;
    }
    if (!alive) _instance = static_cast<T*>(this);
    engine::DontDestroyOnLoad(gameObject());
    Init();
  }
  // Destruction handler: only the cached instance's own object clears the cache.
  void OnDestroy() override {
    T* alive = _instance.Get();
    if (alive && alive->gameObject() == gameObject()) _instance.Reset();
  }

 protected:
  inline static engine::Weak<T> _instance;
};
