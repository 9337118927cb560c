#pragma once
// A manager that belongs to its scene: GetInstance only finds the component of a loaded scene (never creates
// one), and the manager dies with its scene.
#include "framework/SceneSingleton.h"

template <typename T>
class MonoSingletonAuto : public SceneSingleton<T> {
  using Base = SceneSingleton<T>;

 public:
  static T* GetInstance() {
    if (T* alive = Base::_instance.Get()) return alive;
    if (!engine::World::HasCurrent()) return nullptr;
    T* found = engine::World::Current().FindObjectOfType<T>();
    Base::_instance = found;
    return found;
  }

  // Creation handler: a duplicate destroys its object but still runs its set-up once.
  void Awake() override {
    this->DestroyIfDuplicate();
    this->Init();
  }
};
