#pragma once
// The world: loaded scenes, the frame loop and the clocks. The world advances only through Tick(dt).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/MainThreadQueue.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class UISystem;
namespace nav {
class Navigation;
}

class World {
 public:
  explicit World(uint64_t seed = 12345);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of this program; the most recently constructed one that is still alive.
  static World& Current() {
    if (!current_) [[unlikely]]
      NoWorld();
    return *current_;
  }
  static bool HasCurrent() { return current_ != nullptr; }

  // One frame, in order: the main-thread queue, scene loads, the path phase (path requests made in the
  // previous frame complete, in the order they were made), the input (the interface's pointer, then
  // the delivery of the world's gestures, including the drags and taps the interface handed over), Start
  // and Update, scheduled calls and routines, the tweens, LateUpdate, end-of-frame routines, the
  // interface layout, then the destruction of what was marked for it. Calling it from inside a frame
  // (from a hook, a routine or a queued task) is a programmer error; with engine checks off the nested
  // call is skipped with a log line.
  void Tick(float dt);
  // True while Tick runs.
  bool ticking() const { return ticking_; }

  const TimeState& time() const { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  void SetTargetFrameRate(int fps) { time_.targetFrameRate = fps; }
  WallClock& clock() { return *clock_; }
  void SetClock(std::unique_ptr<WallClock> clock) { clock_ = std::move(clock); }
  // The device's own clock, for moments compared across runs (when the player left): the wall clock,
  // unless a program that moves the wall clock with simulated time (the headless runner) sets it apart.
  WallClock& deviceClock() { return deviceClock_ ? *deviceClock_ : *clock_; }
  void SetDeviceClock(std::unique_ptr<WallClock> clock) { deviceClock_ = std::move(clock); }
  Random& random() { return random_; }
  MainThreadQueue& mainThread() { return *mainThread_; }
  // The same queue for work on other threads that may outlive this world: it reads empty once the world
  // is gone, so late work is dropped instead of posted to a dead queue.
  std::weak_ptr<MainThreadQueue> mainThreadHandle() const { return mainThread_; }
  RoutineRunner& routines() { return routines_; }
  TweenManager& tweens() { return tweens_; }
  SceneManager& scenes() { return *sceneManager_; }
  // The interface's layout and pointer.
  UISystem& ui() { return *ui_; }
  // Graphs by name and the path requests, completed at the frame's path phase.
  nav::Navigation& navigation() { return *navigation_; }
  // The world's touch gestures: fed by the front end, the interface and tests; read by components.
  Gestures& gestures() { return gestures_; }

  // Scenes.
  Scene* activeScene() const { return activeScene_; }
  void SetActiveScene(Scene* scene) { activeScene_ = scene; }
  Scene* persistentScene() const { return persistent_.get(); }
  // Loaded scenes in load order, the persistent scene last.
  std::vector<Scene*> loadedScenes() const;
  // Moves a root object (or the root of the given object) into the scene that survives scene loads.
  void DontDestroyOnLoad(GameObject* go);

  GameObject* CreateGameObject(const std::string& name, Scene* scene = nullptr);
  // Marks an object (with its children) or a component for destruction at the end of the frame.
  void Destroy(GameObject* go);
  void Destroy(Component* c);
  // Destroys at once; for tools and for set-up code outside the frame. Calling it while Tick runs
  // is a programmer error (the frame may be walking the very objects it frees); with engine checks
  // off the object is destroyed at the end of the frame instead.
  void DestroyImmediate(GameObject* go);

  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Scene* s : loadedScenes())
      for (auto& root : s->roots())
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  // Of the given components (a class's list of live ones), those FindObjectsOfType<T>() would find, in
  // its order, without searching the scenes: on active objects of this world's loaded scenes, not
  // destroyed.
  template <typename T>
  std::vector<T*> FindAmong(const std::vector<T*>& live) const {
    std::vector<Component*> found(live.begin(), live.end());
    InFindOrder(found);
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found) out.push_back(static_cast<T*>(c));
    return out;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Scene* s : loadedScenes())
      for (auto& root : s->roots())
        for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }

  // Application events.
  void SendApplicationPause(bool paused);
  void Quit();
  bool quitRequested() const { return quitRequested_; }

  // Called by objects and scenes; not for game code.
  void RegisterComponent(Component* c);
  // Marks a registered component awake and runs its Awake; it starts on the next Start phase it is
  // active and enabled in.
  void AwakeComponent(Component* c);
  void AwakeHierarchy(GameObject* go);
  void ActivationChanged(GameObject* go, bool nowActive);
  // Puts the component into or takes it out of the frame's Update and LateUpdate lists of its own
  // world, as its state now says; called on every change of that state.
  void RefreshFrameLists(Component* c);
  void LeaveFrameLists(Component* c);
  void DestroySceneObjects(Scene* scene);
  std::unique_ptr<Scene> TakeScene(Scene* scene);
  Scene* AddScene(std::unique_ptr<Scene> scene);

  // Scheduled calls (Invoke / InvokeRepeating of components).
  void ScheduleInvoke(Component* owner, const std::string& name, std::function<void()> fn, float delay, float rate);
  void CancelInvoke(const Component* owner, const std::string* name);
  bool IsInvoking(const Component* owner, const std::string* name) const;

 private:
  // Keeps the components FindObjectsOfType would find and puts them in its order.
  void InFindOrder(std::vector<Component*>& components) const;

  struct Invocation {
    Weak<Component> owner;
    const Component* ownerRaw;
    std::string name;
    std::function<void()> fn;
    double start;  // game time when scheduled
    double due;    // seconds after start of the next call
    float rate;    // <= 0: once
    bool cancelled = false;
  };

  // The Start, Update and LateUpdate lists hold only components that are awake (or started), active
  // and enabled, so the frame calls them without asking. An entry whose component left is emptied (and
  // swept at the end of the frame); a component that comes back while its phase runs is reached in
  // this frame when it comes after the one being called, as if it had stayed in the list.
  struct FrameEntry {
    Component* component;  // null once it left
    uint64_t order;
  };
  struct FrameList {
    // The entries in order, then kTail empty ones that no component fills: the walk asks for the
    // component two places ahead without a test of the length.
    static constexpr size_t kTail = 2;
    std::vector<FrameEntry> entries = std::vector<FrameEntry>(kTail, FrameEntry{nullptr, ~uint64_t{0}});
    size_t cursor = 0;  // the entry being called while running
    // Counts the insertions, the only changes that move entries (a removal empties its entry, and the
    // emptied ones are swept out between frames): a walk keeps its place while this stands.
    uint64_t insertions = 0;
    bool running = false;
    bool dirty = false;  // holds emptied entries
    size_t size() const { return entries.size() - kTail; }
    void Insert(Component* c);
    void Remove(const Component* c);
    void Sweep();
    // Calls call(c) on each entry's component in order. A component leaves from inside its call (the
    // default Update and LateUpdate take theirs out), which only empties its entry.
    template <typename Call>
    void Run(Call call);
  };

  void RunStartAndUpdate();
  void RunLateUpdate();
  void RunInvokes();
  void FlushDestroyed();
  void DestroyNow(GameObject* go);
  // OnDisable and OnDestroy as due, and the end of the component's routines and scheduled calls.
  void RetireComponent(Component* c);
  void CallDestroyHooks(GameObject* go);
  void DestroyComponentNow(Component* c);
  void Compact();

  TimeState time_;
  std::unique_ptr<WallClock> clock_;
  std::unique_ptr<WallClock> deviceClock_;
  Random random_;
  std::shared_ptr<MainThreadQueue> mainThread_ = std::make_shared<MainThreadQueue>();
  RoutineRunner routines_;
  TweenManager tweens_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* activeScene_ = nullptr;
  std::unique_ptr<SceneManager> sceneManager_;
  std::unique_ptr<UISystem> ui_;
  std::unique_ptr<nav::Navigation> navigation_;
  Gestures gestures_;
  uint64_t nextOrder_ = 1;                   // creation order of the next component registered
  std::vector<Weak<Component>> components_;  // every component, creation order
  size_t componentsCompacted_ = 0;           // size of components_ after its last compaction
  bool componentsRetired_ = false;           // components_ may hold destroyed ones
  // Awake, active and enabled, and not started yet, creation order.
  FrameList starting_;
  // Started, active and enabled components whose Update / LateUpdate may do something, creation order.
  FrameList updating_;
  FrameList lateUpdating_;
  std::vector<Weak<GameObject>> destroyQueue_;
  std::vector<Weak<Component>> componentDestroyQueue_;
  std::vector<Invocation> invokes_;
  bool quitRequested_ = false;
  bool ticking_ = false;
  World* previous_ = nullptr;
  // The world of this program (see Current), read by much of the frame's code.
  inline static World* current_ = nullptr;
  [[noreturn]] static void NoWorld();
};

// Shorthands on the current world.
inline void Destroy(GameObject* go) { World::Current().Destroy(go); }
inline void Destroy(Component* c) { World::Current().Destroy(c); }
inline void DontDestroyOnLoad(GameObject* go) { World::Current().DontDestroyOnLoad(go); }

}  // namespace engine
