#include "engine/World.h"

#include <algorithm>

#include "engine/Assert.h"
#include "engine/Log.h"
#include "engine/nav/Navigation.h"
#include "engine/ui/UISystem.h"

namespace engine {

World::World(uint64_t seed) : clock_(std::make_unique<SystemClock>()), random_(seed) {
  detail::NoteHierarchyChanged();
  detail::NoteCanvasTreeChanged();
  previous_ = current_;
  current_ = this;
  auto main = std::make_unique<Scene>("Main", -1);
  main->isLoaded_ = true;
  activeScene_ = main.get();
  scenes_.push_back(std::move(main));
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  persistent_->isLoaded_ = true;
  sceneManager_ = std::make_unique<SceneManager>(*this);
  ui_ = std::make_unique<UISystem>(*this);
  navigation_ = std::make_unique<nav::Navigation>(*this);
}

World::~World() {
  // Objects get their OnDisable and OnDestroy while the world is still theirs.
  for (auto& s : scenes_) DestroySceneObjects(s.get());
  DestroySceneObjects(persistent_.get());
  // Components that outlive the world (in a scene taken out of it) no longer belong to it.
  for (auto& w : components_)
    if (Component* c = w.Get()) {
      c->world_ = nullptr;
      c->inStartList_ = c->inUpdateList_ = c->inLateUpdateList_ = false;
    }
  sceneManager_.reset();
  scenes_.clear();
  persistent_.reset();
  current_ = previous_;
  detail::NoteHierarchyChanged();
  detail::NoteCanvasTreeChanged();
}

void World::NoWorld() {
  LogError("No world exists; the program must create one before using scene objects");
  std::abort();
}

void World::Tick(float dt) {
  if (ticking_) {
    ENGINE_ASSERT(!ticking_, "World::Tick called from inside a frame");
    LogError("World::Tick called from inside a frame; the nested frame is skipped");
    return;
  }
  // Cleared however the frame ends, including by an exception from a hook.
  struct TickingScope {
    bool& flag;
    explicit TickingScope(bool& f) : flag(f) { flag = true; }
    ~TickingScope() { flag = false; }
  } scope(ticking_);

  // Negated so that NaN becomes 0 along with negative values; a plain dt < 0 would let NaN through
  // into the clocks.
  if (!(dt >= 0)) dt = 0;
  time_.frameCount++;
  time_.unscaledDeltaTime = dt;
  // Game time follows the scale and real time does not: a dt of 0.02 at scale 0.5 adds 0.01 to
  // time and 0.02 to realtimeSinceStartup. At scale 0 game time stands still.
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.realtimeSinceStartup += dt;

  mainThread_->Drain();
  sceneManager_->Step();
  navigation_->CompleteRequests();
  ui_->ProcessInput();
  gestures_.ProcessInput();
  RunStartAndUpdate();
  RunInvokes();
  routines_.RunNormal(time_.frameCount, time_.time, time_.realtimeSinceStartup);
  tweens_.Step(time_.deltaTime, time_.unscaledDeltaTime);
  RunLateUpdate();
  routines_.RunEndOfFrame(time_.frameCount);
  ui_->Layout();
  // Frees marked objects once the walks over the frame lists have ended. Compact follows because
  // retiring components empties list entries that it then sweeps.
  FlushDestroyed();
  Compact();
}

std::vector<Scene*> World::loadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_)
    if (s->isLoaded_) out.push_back(s.get());
  out.push_back(persistent_.get());
  return out;
}

// Gives each component a key by climbing from its object to the root, then sorts by key. On the
// second child of the first root of scene 0 the climb collects 1, 0 and 0, which reversed is the
// path {0, 0, 1}.
void World::InFindOrder(std::vector<Component*>& components) const {
  const std::vector<Scene*> scenes = loadedScenes();
  struct Found {
    Component* component;
    std::vector<size_t> path;  // the scene's place, then the sibling places from the root down
    size_t index;              // the component's place on its object
  };
  std::vector<Found> found;
  for (Component* c : components) {
    GameObject* go = c ? c->gameObject_ : nullptr;
    if (!go || c->destroyed_ || !go->activeInHierarchy()) continue;
    const auto scene = std::find(scenes.begin(), scenes.end(), go->scene());
    // Drops objects whose scene is not loaded or belongs to another world, since neither appears
    // in loadedScenes().
    if (scene == scenes.end()) continue;
    Found entry{c, {}, 0};
    bool placed = true;
    for (const GameObject* g = go; placed && g; g = g->parentObject()) {
      const auto& siblings = g->parentObject() ? g->parentObject()->children() : g->scene()->roots();
      const auto at = std::find_if(siblings.begin(), siblings.end(),
                                   [g](const std::unique_ptr<GameObject>& s) { return s.get() == g; });
      // An object its parent or scene does not list has no place in the order; the climb stops and
      // the component is left out.
      placed = at != siblings.end();
      entry.path.push_back(static_cast<size_t>(at - siblings.begin()));
    }
    if (!placed) continue;
    entry.path.push_back(static_cast<size_t>(scene - scenes.begin()));
    std::reverse(entry.path.begin(), entry.path.end());
    const auto& own = go->components();
    entry.index = static_cast<size_t>(
        std::find_if(own.begin(), own.end(), [c](const std::unique_ptr<Component>& o) { return o.get() == c; }) -
        own.begin());
    found.push_back(std::move(entry));
  }
  // Depth first: an object before the objects below it (a path before the longer ones it begins),
  // its components in order.
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.path != b.path ? a.path < b.path : a.index < b.index; });
  components.clear();
  for (const Found& f : found) components.push_back(f.component);
}

void World::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  GameObject* root = go->transform()->root()->gameObject();
  if (root->scene_ == persistent_.get()) return;
  // Read before the move and compared after it: only a root that the move makes active gets the
  // activation walk, while one already active keeps its state without another round of hooks.
  bool was = root->activeInHierarchy();
  std::unique_ptr<GameObject> self = root->Detach();
  if (!self) return;
  root->SetSceneRecursive(persistent_.get());
  persistent_->roots_.push_back(std::move(self));
  if (!was && root->activeInHierarchy()) ActivationChanged(root, true);
}

GameObject* World::CreateGameObject(const std::string& name, Scene* scene) {
  // The active scene can be null after TakeScene, so the first scene stands in; scenes_ must not
  // be empty then.
  if (!scene) scene = activeScene_ ? activeScene_ : scenes_.front().get();
  auto go = std::make_unique<GameObject>(name, scene);
  GameObject* raw = go.get();
  scene->roots_.push_back(std::move(go));
  return raw;
}

void World::RegisterComponent(Component* c) {
  c->world_ = this;
  // Numbers only grow and are not reused, so components_ and the sorted frame lists agree on
  // creation order.
  c->order_ = nextOrder_++;
  components_.emplace_back(c);
}

void World::AwakeComponent(Component* c) {
  // Set before Awake runs, so an activation walk that Awake itself sets off does not wake the
  // component again.
  c->awoken_ = true;
  // It starts in the frame of the world it was registered with, whichever world woke it.
  RefreshFrameLists(c);
  c->Awake();
}

void World::AwakeHierarchy(GameObject* go) { ActivationChanged(go, true); }

// Goes parent first, an object's components before its children. On the way up it wakes what has
// not been awake yet and calls OnEnable; on the way down it calls OnDisable and stops routines.
// The object's own active state must already be changed, because RefreshFrameLists reads it.
void World::ActivationChanged(GameObject* go, bool nowActive) {
  if (nowActive) {
    // Also ends the recursion at a child that is itself switched off, so its branch stays asleep
    // until it is activated.
    if (!go->activeInHierarchy()) return;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (c->destroyed_) continue;
      if (!c->awoken_) AwakeComponent(c);
      RefreshFrameLists(c);
      // Checked after Awake, which may have disabled the component or deactivated the object.
      // enableCalled_ keeps OnEnable and OnDisable paired, and is set first so that a nested walk
      // does not call the hook twice.
      if (c->enabled_ && !c->enableCalled_ && go->activeInHierarchy()) {
        c->enableCalled_ = true;
        c->OnEnable();
      }
    }
    for (size_t i = 0; i < go->children_.size(); ++i) ActivationChanged(go->children_[i].get(), true);
  } else {
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      RefreshFrameLists(c);
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
      }
      // Outside the enableCalled_ test, so the routines of a disabled component stop with its
      // object too.
      routines_.StopAll(c);
    }
    // A child that was switched off itself was inactive already, so nothing changes below it.
    for (size_t i = 0; i < go->children_.size(); ++i)
      if (go->children_[i]->activeSelf_) ActivationChanged(go->children_[i].get(), false);
  }
}

// The flag lets an object enter the queue once however often it is marked; null is ignored.
void World::Destroy(GameObject* go) {
  if (!go || go->destroyRequested_) return;
  go->destroyRequested_ = true;
  destroyQueue_.emplace_back(go);
}

void World::Destroy(Component* c) {
  if (!c || c->destroyRequested_) return;
  c->destroyRequested_ = true;
  // The queue holds Weak handles, so a component freed by other means before the flush is simply
  // passed over.
  componentDestroyQueue_.emplace_back(c);
}

void World::DestroyImmediate(GameObject* go) {
  if (!go) return;
  if (ticking_) {
    ENGINE_ASSERT(!ticking_, "DestroyImmediate called while the world ticks; use Destroy");
    LogError("DestroyImmediate({}) called while the world ticks; destroyed at the end of the frame", go->name());
    Destroy(go);
    return;
  }
  DestroyNow(go);
}

// OnDisable comes only if OnEnable ran, and OnDestroy only if Awake ran; a component that never
// woke is just marked. The flags change before the hooks, so retiring it twice does not repeat
// them.
void World::RetireComponent(Component* c) {
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    c->OnDisable();
  }
  if (c->awoken_ && !c->destroyed_) {
    c->destroyed_ = true;
    c->OnDestroy();
  }
  c->destroyed_ = true;
  // Must follow destroyed_: the component then counts as inactive and leaves its lists, so no
  // entry points to it once it is freed.
  RefreshFrameLists(c);
  if (c->gameObject_) c->gameObject_->NoteLayoutChange();
  componentsRetired_ = true;
  detail::NoteHierarchyChanged();
  if (detail::ShapesCanvasTree(c)) detail::NoteCanvasTreeChanged();
  detail::NoteStructureChanged();
  routines_.StopAll(c);
  CancelInvoke(c, nullptr);
}

void World::CallDestroyHooks(GameObject* go) {
  for (size_t i = 0; i < go->components_.size(); ++i) RetireComponent(go->components_[i].get());
  for (size_t i = 0; i < go->children_.size(); ++i) CallDestroyHooks(go->children_[i].get());
}

void World::DestroyNow(GameObject* go) {
  // A hook may free the object itself, so the handle is asked again before it is detached. When
  // self goes out of scope, the object and its children are freed.
  Weak<GameObject> handle(go);
  CallDestroyHooks(go);
  if (GameObject* g = handle.Get()) {
    std::unique_ptr<GameObject> self = g->Detach();
  }
}

void World::DestroyComponentNow(Component* c) {
  GameObject* go = c->gameObject_;
  RetireComponent(c);
  auto& list = go->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      std::unique_ptr<Component> doomed = std::move(*it);
      // classes_ runs parallel to components_, so the same index goes from both, and it is worked
      // out before the erase below invalidates the iterator. The component is freed only after the
      // object has stopped listing it.
      go->classes_.erase(go->classes_.begin() + (it - list.begin()));
      list.erase(it);
      break;
    }
}

void World::FlushDestroyed() {
  // Repeats because OnDisable and OnDestroy may mark more, which then goes in the same flush. Each
  // queue is moved to a local first, so that a hook adding to it does not disturb the loop. A
  // child queued along with its parent is freed with it, and its handle then reads null.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& w : comps)
      if (Component* c = w.Get()) DestroyComponentNow(c);
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& w : objs)
      if (GameObject* g = w.Get()) DestroyNow(g);
  }
}

void World::DestroySceneObjects(Scene* scene) {
  std::vector<Weak<GameObject>> roots;
  for (auto& r : scene->roots_) roots.emplace_back(r.get());
  // Hooks run for all the collected roots before the scene's roots are freed, so an OnDestroy can
  // still reach objects under another root. Handles are used because a hook may free a root.
  for (auto& w : roots)
    if (GameObject* g = w.Get()) CallDestroyHooks(g);
  scene->roots_.clear();
  detail::NoteHierarchyChanged();
  detail::NoteCanvasTreeChanged();
}

// Passes ownership to the caller, or returns null when the scene is not in this world. If it was
// the active one, the first loaded scene left takes over, or none.
std::unique_ptr<Scene> World::TakeScene(Scene* scene) {
  for (auto it = scenes_.begin(); it != scenes_.end(); ++it)
    if (it->get() == scene) {
      std::unique_ptr<Scene> s = std::move(*it);
      scenes_.erase(it);
      detail::NoteHierarchyChanged();
      detail::NoteCanvasTreeChanged();
      if (activeScene_ == scene) {
        activeScene_ = nullptr;
        for (auto& other : scenes_)
          if (other->isLoaded_) {
            activeScene_ = other.get();
            break;
          }
      }
      return s;
    }
  return nullptr;
}

Scene* World::AddScene(std::unique_ptr<Scene> scene) {
  Scene* raw = scene.get();
  scenes_.push_back(std::move(scene));
  detail::NoteHierarchyChanged();
  detail::NoteCanvasTreeChanged();
  return raw;
}

void World::FrameList::Insert(Component* c) {
  const auto end = entries.end() - kTail;
  auto at = std::upper_bound(entries.begin(), end, c->order_,
                             [](uint64_t order, const FrameEntry& e) { return order < e.order; });
  const auto index = static_cast<size_t>(at - entries.begin());
  entries.insert(at, FrameEntry{c, c->order_});
  ++insertions;
  // Before the one being called: its turn in this frame has passed.
  if (running && index <= cursor) ++cursor;
}

void World::FrameList::Remove(const Component* c) {
  const auto end = entries.end() - kTail;
  auto at = std::lower_bound(entries.begin(), end, c->order_,
                             [](const FrameEntry& e, uint64_t order) { return e.order < order; });
  for (; at != end && at->order == c->order_; ++at)
    if (at->component == c) {
      at->component = nullptr;
      dirty = true;
      return;
    }
}

void World::FrameList::Sweep() {
  if (!dirty) return;
  const auto end = entries.end() - kTail;
  entries.erase(std::remove_if(entries.begin(), end, [](const FrameEntry& e) { return e.component == nullptr; }), end);
  dirty = false;
}

// Works out which lists the state calls for and touches only those that differ from the
// inStartList_, inUpdateList_ and inLateUpdateList_ flags, so a repeated call changes nothing. It
// uses the component's own world, not this one. started_ keeps the start list and the other two
// exclusive.
void World::RefreshFrameLists(Component* c) {
  World* home = c->world_;
  if (!home) return;
  const bool active = !c->destroyed_ && c->enabled_ && c->gameObject_ && c->gameObject_->activeInHierarchy();
  const bool start = active && c->awoken_ && !c->started_;
  const bool live = active && c->started_;
  const bool update = live && c->hasUpdate_ && !c->updateIdle_;
  const bool late = live && c->hasLateUpdate_ && !c->lateUpdateIdle_;
  if (start != c->inStartList_) {
    c->inStartList_ = start;
    if (start)
      home->starting_.Insert(c);
    else
      home->starting_.Remove(c);
  }
  if (update != c->inUpdateList_) {
    c->inUpdateList_ = update;
    if (update)
      home->updating_.Insert(c);
    else
      home->updating_.Remove(c);
  }
  if (late != c->inLateUpdateList_) {
    c->inLateUpdateList_ = late;
    if (late)
      home->lateUpdating_.Insert(c);
    else
      home->lateUpdating_.Remove(c);
  }
}

// Unlike RefreshFrameLists, ignores the component's state and uses this world's lists, so it must
// be called on the world the component is registered with.
void World::LeaveFrameLists(Component* c) {
  if (c->inStartList_) starting_.Remove(c);
  if (c->inUpdateList_) updating_.Remove(c);
  if (c->inLateUpdateList_) lateUpdating_.Remove(c);
  c->inStartList_ = c->inUpdateList_ = c->inLateUpdateList_ = false;
}

void World::RunStartAndUpdate() {
  // Components made from here on (by the hooks of this phase) wait for the next frame; those woken or
  // switched on meanwhile start in this frame when they come after the one being started.
  const uint64_t startLimit = nextOrder_;
  starting_.running = true;
  for (starting_.cursor = 0; starting_.cursor < starting_.size(); ++starting_.cursor) {
    const FrameEntry& entry = starting_.entries[starting_.cursor];
    if (entry.order >= startLimit) break;
    Component* c = entry.component;
    if (!c) continue;
    ENGINE_ASSERT(c->isActiveAndEnabled() && !c->started_, "a component in the Start list cannot start");
    c->started_ = true;
    // Started now, so updated from this frame on (Start itself may wake more components to start).
    RefreshFrameLists(c);
    c->Start();
  }
  starting_.running = false;
  // Every component started so far, those of this frame's Start phase included; none starts during Update.
  updating_.Run([](Component* c) { c->Update(); });
}

void World::RunLateUpdate() {
  lateUpdating_.Run([](Component* c) { c->LateUpdate(); });
}

template <typename Call>
void World::FrameList::Run(Call call) {
  // The walk keeps the list's start, length and its place in locals while nothing is inserted: calls
  // that add components (which may move the entries and shift the cursor) are seen by the count of
  // insertions, and the walk reads the list again then. A component that leaves (or is freed) during
  // its call only empties its entry, which the walk passes over.
  running = true;
  const FrameEntry* at = entries.data();
  size_t n = size();
  const uint64_t* const inserted = &insertions;
  uint64_t seen = *inserted;
  for (size_t i = 0; i < n; ++i) {
    // The component after the next is fetched while this one runs: most calls are short, and each
    // component lies elsewhere in memory (the empty entries at the end stand in past the last).
    __builtin_prefetch(at[i + 2].component);
    Component* c = at[i].component;
    if (!c) continue;
    ENGINE_ASSERT(c->isActiveAndEnabled(), "a component in a frame list is not active and enabled");
    cursor = i;
    call(c);
    if (*inserted != seen) [[unlikely]] {
      at = entries.data();
      n = size();
      i = cursor;
      seen = *inserted;
    }
  }
  running = false;
}

void World::ScheduleInvoke(Component* owner, const std::string& name, std::function<void()> fn, float delay,
                           float rate) {
  // The Weak handle tells whether the owner lives; the raw pointer is only compared, to match
  // calls to their owner. Due times count from start: delay 1 and rate 0.5 give 1, 1.5, 2. A
  // negative delay counts as 0.
  invokes_.push_back(
      Invocation{Weak<Component>(owner), owner, name, std::move(fn), time_.time, std::max(0.0f, delay), rate});
}

void World::CancelInvoke(const Component* owner, const std::string* name) {
  // Only flagged, because RunInvokes may be in the middle of the vector; it erases them at its
  // end. A null name matches all calls of the owner.
  for (auto& inv : invokes_)
    if (inv.ownerRaw == owner && (!name || inv.name == *name)) inv.cancelled = true;
}

bool World::IsInvoking(const Component* owner, const std::string* name) const {
  for (auto& inv : invokes_)
    if (!inv.cancelled && inv.ownerRaw == owner && inv.owner && (!name || inv.name == *name)) return true;
  return false;
}

void World::RunInvokes() {
  // Fixed up front, so calls scheduled by a call wait for the next frame.
  const size_t n = invokes_.size();
  for (size_t i = 0; i < n; ++i) {
    // A call may schedule more, so the vector is indexed afresh after each call.
    for (int guard = 0; guard < 10000; ++guard) {
      Invocation& inv = invokes_[i];
      if (inv.cancelled || !inv.owner) {
        inv.cancelled = true;
        break;
      }
      Component* c = inv.owner.Get();
      // An inactive object's calls are kept, not dropped: due stands still, and the repeats missed
      // meanwhile run once the object is active again. After a long frame a repeating call catches
      // up the same way: rate 0.1 with 0.35 seconds gone runs for 0.1, 0.2 and 0.3. The guard
      // bounds this per frame.
      if (!c->gameObject()->activeInHierarchy() || !WaitOver(time_.time, inv.start, inv.due)) break;
      // Settled before the call, so a cancellation made inside it is not undone.
      if (inv.rate > 0)
        inv.due += inv.rate;
      else
        inv.cancelled = true;
      // Copied because the call may schedule more and reallocate invokes_, which would destroy the
      // function while it runs.
      auto fn = inv.fn;
      fn();
      if (invokes_[i].rate <= 0) break;
    }
  }
  std::erase_if(invokes_, [](const Invocation& inv) { return inv.cancelled; });
}

void World::SendApplicationPause(bool paused) {
  // The count is taken first, so components registered by a hook do not get the event; indexing
  // stays valid when the vector grows.
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = components_[i].Get(); c && c->awoken_ && !c->destroyed_) c->OnApplicationPause(paused);
}

// Destroys nothing: it tells the awake components, then raises the flag for whoever drives the
// frames.
void World::Quit() {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = components_[i].Get(); c && c->awoken_ && !c->destroyed_) c->OnApplicationQuit();
  quitRequested_ = true;
}

void World::Compact() {
  // Each list is swept only when a frame saw something to sweep in it. Components can also die
  // without the world's knowing (an object freed by its owner), so the full list is swept too whenever
  // it has doubled since its last sweep.
  starting_.Sweep();
  updating_.Sweep();
  lateUpdating_.Sweep();
  // After a sweep that left 1000 entries the next unprompted one comes at 2000; the floor of 256
  // holds it off below 512.
  if (componentsRetired_ || components_.size() >= 2 * std::max<size_t>(componentsCompacted_, 256)) {
    std::erase_if(components_, [](const Weak<Component>& w) { return !w; });
    componentsCompacted_ = components_.size();
    componentsRetired_ = false;
  }
}

}  // namespace engine
