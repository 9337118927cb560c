#pragma once
// Components: behaviour attached to a GameObject, driven by the world's frame through virtual hooks.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
namespace detail {
template <typename T, typename C>
T* ComponentAs(C* c);
}  // namespace detail

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  // A hint for a walk that reads gameObject() soon: asks the memory for the line that holds it.
  void FetchObjectAhead() const { __builtin_prefetch(&gameObject_); }
  // Its object's transform (kept beside the object: many components ask for it on every frame).
  Transform* transform() const { return transform_; }
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled, and its object active in the hierarchy of a loaded scene.
  bool isActiveAndEnabled() const;

  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;

  // Routines owned by this component. Starting runs the routine at once up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Scheduled calls by name: once after delay, or repeating every rate seconds of game time.
  void Invoke(const std::string& name, std::function<void()> fn, float delay);
  void InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float rate);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

  // Hooks, called by the world. The default Update and LateUpdate do nothing but note that the class
  // has none of its own and take the component out of that list of the frame, so the world stops
  // calling them on it; an override never calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Lifecycle state, read by the world.
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  // Whether its LateUpdate has left the frame for now (SetLateUpdateIdle).
  bool lateUpdateIdle() const { return lateUpdateIdle_; }

 protected:
  // A component whose Update (or LateUpdate) has nothing to do for a while leaves that hook of the frame
  // with true, and comes back with false (from the frame's phase it is in, as if it had never left).
  void SetUpdateIdle(bool idle) {
    if (updateIdle_ != idle) ChangeIdle(updateIdle_, idle);
  }
  void SetLateUpdateIdle(bool idle) {
    if (lateUpdateIdle_ != idle) ChangeIdle(lateUpdateIdle_, idle);
  }

 private:
  void ChangeIdle(bool& flag, bool idle);

 private:
  friend class GameObject;
  friend class World;
  template <typename T, typename C>
  friend T* detail::ComponentAs(C* c);
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // gameObject_'s, set with it
  uint32_t classNumber_ = 0;  // the number of its class for typed lookups (see detail::ComponentAs); 0 until known
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not since
  bool started_ = false;
  bool destroyed_ = false;  // OnDestroy ran
  bool destroyRequested_ = false;
  bool hasUpdate_ = true;      // false once the default Update ran
  bool hasLateUpdate_ = true;  // false once the default LateUpdate ran
  bool updateIdle_ = false;
  bool lateUpdateIdle_ = false;
  // In the world's Update / LateUpdate list: started, active and enabled, and with the hook (and, for
  // LateUpdate, not idle). The world keeps these in step with every change of those conditions.
  bool inStartList_ = false;  // awake, active and enabled, and not started yet
  bool inUpdateList_ = false;
  bool inLateUpdateList_ = false;
  World* world_ = nullptr;  // the world it was registered with, while that world lives
  uint64_t order_ = 0;      // creation order in that world
};

}  // namespace engine

#include "engine/GameObject.h"

namespace engine {
template <typename T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
}  // namespace engine
