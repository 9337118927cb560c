/*
 * Ties a component to the world's frame lists, routines and scheduled calls. Enabling, idling and
 * the default hooks change a flag first, then have RefreshFrameLists bring the lists into step
 * with it. Routine and invoke calls go through World::Current() rather than world_.
 */
#include "engine/Component.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

Component::Component() = default;

Component::~Component() {
  detail::NoteHierarchyChanged();
  detail::NoteStructureChanged();
  // The frame lists refer to this component by pointer, so it must leave them before its memory
  // goes.
  if (world_ && (inStartList_ || inUpdateList_ || inLateUpdateList_)) world_->LeaveFrameLists(this);
  // A component can be destroyed when no world is current, hence the check.
  if (World::HasCurrent()) {
    World& w = World::Current();
    w.routines().StopAll(this);
    w.CancelInvoke(this, nullptr);
  }
}

const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyed_;
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  detail::NoteHierarchyChanged();
  if (detail::ShapesCanvasTree(this)) detail::NoteCanvasTreeChanged();
  if (gameObject_) gameObject_->NoteLayoutChange();
  if (world_) world_->RefreshFrameLists(this);
  // On an inactive object the new flag is kept, but neither hook runs here.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return;
  if (value && awoken_ && !enableCalled_) {
    // Set before the hook runs, so a SetEnabled(false) made inside OnEnable still finds it true
    // and calls OnDisable.
    enableCalled_ = true;
    OnEnable();
  } else if (!value && enableCalled_) {
    enableCalled_ = false;
    OnDisable();
  }
}

void Component::Update() {
  // Getting here means no override took the call, so the first run drops the component from the
  // Update list.
  hasUpdate_ = false;
  if (world_) world_->RefreshFrameLists(this);
}

void Component::LateUpdate() {
  hasLateUpdate_ = false;
  if (world_) world_->RefreshFrameLists(this);
}

// flag refers to updateIdle_ or lateUpdateIdle_, and must change before the refresh reads it.
void Component::ChangeIdle(bool& flag, bool idle) {
  flag = idle;
  if (world_) world_->RefreshFrameLists(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    LogWarning("Routine on {} not started: its object is inactive", gameObject_ ? gameObject_->name() : "?");
    // The caller gets an empty handle and the routine is discarded without running.
    return {};
  }
  return World::Current().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { World::Current().routines().Stop(handle); }

void Component::StopAllRoutines() { World::Current().routines().StopAll(this); }

void Component::Invoke(const std::string& name, std::function<void()> fn, float delay) {
  World::Current().ScheduleInvoke(this, name, std::move(fn), delay, 0);
}

void Component::InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float rate) {
  // Invoke passes a rate of 0 for a single call, so a repeating call needs a rate above it.
  if (rate <= 0) {
    LogError("InvokeRepeating {}: the rate must be above 0", name);
    return;
  }
  World::Current().ScheduleInvoke(this, name, std::move(fn), delay, rate);
}

void Component::CancelInvoke(const std::string& name) { World::Current().CancelInvoke(this, &name); }
// A null name matches every scheduled call of this component.
void Component::CancelInvoke() { World::Current().CancelInvoke(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return World::Current().IsInvoking(this, &name); }
bool Component::IsInvoking() const { return World::Current().IsInvoking(this, nullptr); }

}  // namespace engine
