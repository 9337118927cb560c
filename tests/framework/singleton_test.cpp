/*
 * Checks three singleton bases that differ in who creates the instance and what happens to a
 * second one. MonoSingleton creates its object on demand under a shared BootObj, MonoSingletonAuto
 * only finds a component already in the world, and SingletonBase is a plain object outside any
 * World. Each component test opens its own World and ticks it after a destruction before looking
 * at the result.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "framework/MonoSingleton.h"
#include "framework/MonoSingletonAuto.h"
#include "framework/SingletonBase.h"

using namespace engine;

namespace {

// The counter is static and survives from test to test, so tests that read it set it to 0 first.
struct TimeKeeper : MonoSingleton<TimeKeeper> {
  static inline int inits = 0;
  void Init() override { ++inits; }
};
struct AudioKeeper : MonoSingleton<AudioKeeper> {};

struct SceneBoss : MonoSingletonAuto<SceneBoss> {
  static inline int inits = 0;
  void Init() override { ++inits; }
};

// Forget empties the cached instance while the component lives on, which forces the next
// GetInstance to search.
struct Registrar : MonoSingletonAuto<Registrar> {
  static void Forget() { _instance.Reset(); }
};

struct Tables : SingletonBase<Tables> {
  static inline int inits = 0;
  Tables* seenInInit = nullptr;
  void Init() override {
    ++inits;
    seenInInit = &instance();  // the object being set up, not a second one
  }
};

}  // namespace

TEST(MonoSingletonTest, CreatesOneNamedObjectUnderBootObj) {
  World world;
  TimeKeeper::inits = 0;
  EXPECT_FALSE(TimeKeeper::HasInstance());
  TimeKeeper* a = TimeKeeper::GetInstance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->gameObject()->name(), "TimeKeeper");
  EXPECT_EQ(TimeKeeper::inits, 1);
  EXPECT_EQ(TimeKeeper::GetInstance(), a);
  Transform* boot = a->transform()->parent();
  ASSERT_NE(boot, nullptr);
  EXPECT_EQ(boot->name(), "BootObj");
  EXPECT_EQ(boot->gameObject()->scene(), world.persistentScene());
  EXPECT_EQ(AudioKeeper::GetInstance()->transform()->parent(), boot);  // the same BootObj
}

TEST(MonoSingletonTest, DuplicateDestroysItselfWithoutInit) {
  World world;
  TimeKeeper::inits = 0;
  TimeKeeper* first = TimeKeeper::GetInstance();
  GameObject* dup = GameObject::Create("Dup");
  dup->AddComponent<TimeKeeper>();
  EXPECT_EQ(TimeKeeper::inits, 1);
  // The raw pointer dangles once the duplicate is destroyed in the tick, so a weak handle is used
  // to check it.
  Weak<GameObject> wDup(dup);
  world.Tick(0.1f);
  EXPECT_FALSE(wDup);
  EXPECT_EQ(TimeKeeper::GetInstance(), first);
  EXPECT_EQ(world.FindObjectsOfType<TimeKeeper>().size(), 1u);
  // Destroying the instance clears the cache.
  TimeKeeper::DestroyInstance();
  world.Tick(0.1f);
  EXPECT_FALSE(TimeKeeper::HasInstance());
}

// Unlike with MonoSingleton, Init runs for the duplicate too, hence the count of 2, but the first
// component stays the instance.
TEST(MonoSingletonAutoTest, FindsOnlyAndDuplicateStillInits) {
  World world;
  SceneBoss::inits = 0;
  EXPECT_EQ(SceneBoss::GetInstance(), nullptr);  // never creates
  GameObject* a = GameObject::Create("A");
  SceneBoss* boss = a->AddComponent<SceneBoss>();
  GameObject* b = GameObject::Create("B");
  b->AddComponent<SceneBoss>();
  EXPECT_EQ(SceneBoss::inits, 2);
  world.Tick(0.1f);
  EXPECT_EQ(SceneBoss::GetInstance(), boss);
  EXPECT_EQ(a->scene(), world.activeScene());  // not moved to the persistent scene
  Destroy(a);
  world.Tick(0.1f);
  EXPECT_FALSE(SceneBoss::HasInstance());
  // The null result also shows that the duplicate on B is gone, as a search would otherwise find
  // it.
  EXPECT_EQ(SceneBoss::GetInstance(), nullptr);
}

TEST(MonoSingletonAutoTest, ASearchThatFoundNoneIsRepeatedOnceTheObjectsChange) {
  World world;
  GameObject* a = GameObject::Create("A");
  Registrar* kept = a->AddComponent<Registrar>();
  a->SetActive(false);
  Registrar::Forget();                           // awake, but no longer the cached instance: only a search finds it
  EXPECT_EQ(Registrar::GetInstance(), nullptr);  // inactive objects are not searched
  // Nothing has changed since the failed search, so the answer must be the same.
  EXPECT_EQ(Registrar::GetInstance(), nullptr);
  // Activation counts as a change: an earlier failed search must not hide the component now.
  a->SetActive(true);
  EXPECT_EQ(Registrar::GetInstance(), kept);
  Registrar::Forget();
  Destroy(a);
  world.Tick(0.1f);
  EXPECT_EQ(Registrar::GetInstance(), nullptr);
  Registrar* added = GameObject::Create("B")->AddComponent<Registrar>();
  Registrar::Forget();
  EXPECT_EQ(Registrar::GetInstance(), added);
}

// instanceExists itself creates the object, so Init has already run once before instance is
// called. The counter is not reset here because the object lasts as long as the program.
TEST(SingletonBaseTest, CreatedOnFirstReadAndInitOnce) {
  EXPECT_TRUE(Tables::instanceExists());
  EXPECT_EQ(Tables::inits, 1);
  Tables& t = Tables::instance();
  // Init called instance and got the same object, so it must be registered before Init runs;
  // otherwise the call would recurse or make a second one.
  EXPECT_EQ(t.seenInInit, &t);
  EXPECT_EQ(Tables::inits, 1);
}
