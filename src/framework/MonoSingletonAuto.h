#pragma once
// A manager that belongs to its scene: GetInstance only finds the component of a loaded scene (never creates
// one), and the manager dies with its scene.
#include "framework/SceneSingleton.h"

template <typename T>
class MonoSingletonAuto : public SceneSingleton<T> {
  using Base = SceneSingleton<T>;

 public:
  // The live instance is read inline; the search is out of line (see MonoSingleton::GetInstance).
  static T* GetInstance() {
    if (T* alive = Base::_instance.Get()) return alive;
    return SearchScenes();
  }

  // Creation handler: a duplicate destroys its object but still runs its set-up once.
  void Awake() override {
    this->DestroyIfDuplicate();
    this->Init();
  }

 private:
  [[gnu::noinline]] static T* SearchScenes() {
    if (!engine::World::HasCurrent()) return nullptr;
    engine::World& world = engine::World::Current();
    // A search that found none stays true until the object trees change: asked every frame while the
    // manager's scene is away, the scenes are not searched again each time.
    if (_missingIn == &world && _missingAt == engine::HierarchyVersion()) return nullptr;
    T* found = world.FindObjectOfType<T>();
    Base::_instance = found;
    _missingIn = found ? nullptr : &world;
    _missingAt = engine::HierarchyVersion();
    return found;
  }

  // The world and tree version of the last search that found none.
  inline static const engine::World* _missingIn = nullptr;
  inline static uint64_t _missingAt = 0;
};
