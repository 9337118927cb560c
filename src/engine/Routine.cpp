#include "engine/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

struct RoutineState {
  // What a pass reads of every routine comes first, in one cache line.
  bool done = false;
  bool stopRequested = false;
  bool running = false;
  WaitKind wait = WaitKind::None;
  int64_t waitFrame = 0;
  double waitStart = 0;  // the clock reading when a timed wait began
  // WaitNeed of the timed wait's length in seconds, found once when the wait begins instead of at
  // every look: the wait is over once the clock has advanced by this much (WaitOver).
  double waitNeed = 0;
  // ObjectsDestroyed() when the owner was last found alive: an object only dies with that count
  // rising, so while it stays the same the owner is still alive and its anchor needs no look.
  uint64_t ownerSeenAliveAt = ~uint64_t{0};
  std::coroutine_handle<> leaf;
  Weak<Component> owner;
  const Component* ownerRaw = nullptr;
  Routine root;
  std::function<bool()> predicate;
};

// ---- Routine ----

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

// The error is not passed on to an awaiting parent. The parent still gets control through
// FinalAwaiter and runs to its next wait; then Resume sees stopRequested and removes the whole
// routine.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    LogError("Routine stopped by an error: {}", e.what());
  } catch (...) {
    LogError("Routine stopped by an unknown error");
  }
  if (state) state->stopRequested = true;
}

// If root awaits A and A awaits B, the end of B makes A the leaf and resumes it directly. The root
// has no continuation: it marks the state done, and the no-op handle returns control to Resume.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    if (p.state) p.state->leaf = p.continuation;
    return p.continuation;
  }
  if (p.state) p.state->done = true;
  return std::noop_coroutine();
}

// The child shares the parent's state, so a wait at any depth is recorded where the runner looks
// for it.
std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  auto& cp = child.h_.promise();
  cp.state = parent.promise().state;
  cp.continuation = parent;
  if (cp.state) cp.state->leaf = child.h_;
  return child.h_;
}

// ---- waits ----

void WaitInstruction::await_suspend(Routine::Handle h) {
  RoutineState* s = h.promise().state;
  if (!s) return;
  World& w = World::Current();
  s->leaf = h;
  s->wait = kind;
  s->waitFrame = w.time().frameCount;
  s->predicate = predicate;
  s->waitNeed = WaitNeed(seconds);
  if (kind == WaitKind::Seconds) s->waitStart = w.time().time;
  if (kind == WaitKind::Realtime) s->waitStart = w.time().realtimeSinceStartup;
}

WaitInstruction WaitSeconds(float seconds) { return {WaitKind::Seconds, seconds, {}}; }
WaitInstruction WaitRealtime(float seconds) { return {WaitKind::Realtime, seconds, {}}; }
WaitInstruction NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
WaitInstruction EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
WaitInstruction WaitUntil(std::function<bool()> predicate) { return {WaitKind::Until, 0, std::move(predicate)}; }

bool RoutineHandle::IsRunning() const {
  auto s = state_.lock();
  return s && !s->done && !s->stopRequested;
}

// ---- runner ----

RoutineRunner::RoutineRunner() = default;
RoutineRunner::~RoutineRunner() = default;

// Runs the body up to its first wait before returning. The state pointer must be set before that,
// or the first wait would find no state and record nothing. An invalid routine gives an empty
// handle.
RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  auto s = std::make_shared<RoutineState>();
  s->owner = Weak<Component>(owner);
  s->ownerRaw = owner;
  s->root = std::move(routine);
  s->root.handle().promise().state = s.get();
  s->leaf = s->root.handle();
  routines_.push_back(s);
  Resume(s.get());
  return RoutineHandle(s);
}

void RoutineRunner::Resume(RoutineState* s) {
  // Cleared before resuming, because the coroutine records its next wait during resume(); clearing
  // afterwards would erase it.
  s->wait = WaitKind::None;
  s->predicate = nullptr;
  s->running = true;
  s->leaf.resume();
  s->running = false;
  if (s->done || s->stopRequested) Remove(s);
}

void RoutineRunner::Remove(RoutineState* s) {
  s->stopRequested = true;
  auto it = std::find_if(routines_.begin(), routines_.end(),
                         [s](const std::shared_ptr<RoutineState>& r) { return r.get() == s; });
  if (it != routines_.end()) {
    // A pass over the routines holds them by plain pointers: one taken out during it lives on until
    // the pass ends.
    if (passing_) retired_.push_back(std::move(*it));
    // Outside a pass this may drop the list's last hold on the state, but Start, Stop and StopAll
    // keep a shared pointer during the call, so s stays valid below.
    routines_.erase(it);
  }
  // Destroying the root frame destroys the frames of the children it awaits.
  if (!s->running) s->root = Routine{};
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
  if (auto s = handle.state().lock()) {
    if (s->running)
      s->stopRequested = true;  // removed once it suspends
    else
      Remove(s.get());
  }
}

void RoutineRunner::StopAll(const Component* owner) {
  // Collected first, since Remove erases from routines_ and would upset a loop over it.
  std::vector<std::shared_ptr<RoutineState>> doomed;
  for (auto& s : routines_)
    if (s->ownerRaw == owner) doomed.push_back(s);
  for (auto& s : doomed) {
    if (s->running)
      s->stopRequested = true;
    else
      Remove(s.get());
  }
}

std::vector<RoutineState*> RoutineRunner::BeginPass() {
  // Routines started during this pass wait at least until the next frame: the pass walks the ones
  // there were at its start, in their order, by plain pointers (no shared count taken and given back for
  // each routine in each frame). The list's memory is reused from the last pass.
  std::vector<RoutineState*> snapshot;
  snapshot.swap(spare_);
  snapshot.clear();
  snapshot.reserve(routines_.size());
  for (const auto& s : routines_) snapshot.push_back(s.get());
  ++passing_;
  return snapshot;
}

void RoutineRunner::EndPass(std::vector<RoutineState*>&& snapshot) {
  // Only the outermost pass may free these, as its snapshot can still point to routines removed by
  // a nested one.
  if (--passing_ == 0) retired_.clear();
  spare_ = std::move(snapshot);
}

void RoutineRunner::RunNormal(int64_t frame, double time, double realtime) {
  std::vector<RoutineState*> snapshot = BeginPass();
  for (RoutineState* s : snapshot) {
    if (s->stopRequested || s->done) continue;
    // (Read for each routine: a routine resumed before it may have destroyed objects.)
    if (const uint64_t destroyed = ObjectsDestroyed(); s->ownerSeenAliveAt != destroyed) {
      if (!s->owner) {
        Remove(s);
        continue;
      }
      s->ownerSeenAliveAt = destroyed;
    }
    if (s->waitFrame >= frame) continue;
    bool ready = false;
    switch (s->wait) {
      case WaitKind::NextFrame:
        ready = true;
        break;
      case WaitKind::Seconds:
        ready = time - s->waitStart >= s->waitNeed;
        break;
      case WaitKind::Realtime:
        ready = realtime - s->waitStart >= s->waitNeed;
        break;
      case WaitKind::Until:
        ready = !s->predicate || s->predicate();
        break;
      case WaitKind::EndOfFrame:
      case WaitKind::None:
        break;
    }
    if (ready && !s->stopRequested) Resume(s);
  }
  EndPass(std::move(snapshot));
}

void RoutineRunner::RunEndOfFrame(int64_t) {
  // Mostly no routine waits for the end of the frame: then there is nothing to walk.
  const auto waits = [](const std::shared_ptr<RoutineState>& s) {
    return !s->stopRequested && !s->done && s->wait == WaitKind::EndOfFrame;
  };
  if (std::none_of(routines_.begin(), routines_.end(), waits)) return;
  std::vector<RoutineState*> snapshot = BeginPass();
  for (RoutineState* s : snapshot) {
    // There is no frame check here, so a wait begun earlier in the same frame ends in this pass. A
    // routine that waits for the end of frame again is not resumed twice, as the snapshot lists it
    // once.
    if (s->stopRequested || s->done || s->wait != WaitKind::EndOfFrame) continue;
    if (!s->owner) {
      Remove(s);
      continue;
    }
    Resume(s);
  }
  EndPass(std::move(snapshot));
}

size_t RoutineRunner::Count() const { return routines_.size(); }

}  // namespace engine
