#pragma once
// A manager that lives on a scene object and survives scene loads. GetInstance finds the scene's component or
// creates one on a new object named after the type under the root object "BootObj".
#include "framework/SceneSingleton.h"
#include "framework/TypeName.h"

template <typename T>
class MonoSingleton : public SceneSingleton<T> {
  using Base = SceneSingleton<T>;

 public:
  // The live instance is read inline; only finding or making one is out of line (the callers ask on
  // every frame, and the search's set-up would otherwise be paid on each of those calls).
  static T* GetInstance() {
    if (T* alive = Base::_instance.Get()) return alive;
    return FindOrCreateInstance();
  }

  // Creation handler: a second copy destroys itself without set-up; the first is kept across scene loads.
  void Awake() override {
    if (this->DestroyIfDuplicate()) return;
    engine::DontDestroyOnLoad(this->gameObject());
    this->Init();
  }

 private:
  [[gnu::noinline]] static T* FindOrCreateInstance() {
    engine::World& world = engine::World::Current();
    if (T* found = world.FindObjectOfType<T>()) {
      Base::_instance = found;
      return found;
    }
    engine::GameObject* go = world.CreateGameObject(SimpleTypeName<T>());
    T* created = go->AddComponent<T>();  // its creation handler runs here
    Base::_instance = created;
    engine::GameObject* boot = engine::GameObject::Find("BootObj");
    if (!boot) {
      boot = world.CreateGameObject("BootObj");
      world.DontDestroyOnLoad(boot);
    }
    go->transform()->SetParent(boot->transform());
    return Base::_instance.Get();
  }
};
