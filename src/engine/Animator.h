#pragma once
// The state an animated object shows: its parameters (bool, integer, float, trigger), the state it plays
// with its time, and the events of its clips. The renderer reads it; game code sets parameters, plays
// states and reads the state back.
//
// The states, their lengths and loop flags, their events and the transitions between them come from
// the controller file named by `controller` (engine/AnimatorController.h). The animator advances once
// per frame after the game's Update and routines (in LateUpdate), by the frame's game time times
// `speed`, so a clip lasts the same game time headless and in the window at any frame rate.
//
// Play asks for a state; the animator enters it at its next evaluation, and reports it from then on:
// currentState() names the state asked for at once, GetCurrentAnimatorStateInfo() the state as last
// evaluated. A state starts at the normalised time given to Play (0 by default) and does not advance in the frame it
// is entered; a one-shot (non-looping) state of length L has ended in the first later frame in which
// its time has reached L (the engine's wait rule), and its normalised time stays at 1 or above from
// then on. A state the controller does not know (or any state when there is no controller) is a
// one-shot of length 0, so waits for its end never hang; it is logged once.
//
// Components on the animator's object that derive from AnimationEventReceiver hear the clip events the
// state passes over and the end of each one-shot play (once per play).
//
// An animator without a controller has nothing to advance once a play has ended (its state is a
// one-shot of length 0): it leaves the frame until it is asked for something again (Play, a
// parameter, an event), so a controller named meanwhile takes effect from that moment.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/AnimatorController.h"
#include "engine/Component.h"

namespace engine {

// What the animator reports of its current state.
struct AnimatorStateInfo {
  std::string name;  // empty before any state was entered
  float length = 0;
  bool loop = true;  // no state yet reads as a loop: nothing to wait for
  // Seconds into the state over its length: a loop counts its cycles, a one-shot stays at 1 or above
  // once it ended. A zero-length one-shot reads 1.
  float normalizedTime = 0;
  bool IsName(std::string_view n) const { return name == n; }
};

// Mixed into a component to hear the events of the animator on its object.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& /*event*/) {}
  virtual void OnAnimatorStateEnd(const std::string& /*stateName*/) {}
};

class Animator : public Component {
 public:
  // Serialised: the controller file under "Animations/", and the playback speed (1: as authored).
  std::string controller;
  float speed = 1;

  void SetBool(const std::string& name, bool value) {
    bools_[name] = value;
    holdsKnown_ = false;
    SetLateUpdateIdle(false);
  }
  // False for a parameter never set.
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int32_t value) {
    ints_[name] = value;
    holdsKnown_ = false;
    SetLateUpdateIdle(false);
  }
  int32_t GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value) {
    floats_[name] = value;
    holdsKnown_ = false;
    SetLateUpdateIdle(false);
  }
  float GetFloat(const std::string& name) const;
  // A trigger stays set until a transition that tests it is taken, or it is reset.
  void SetTrigger(const std::string& name) {
    triggers_.insert(name);
    holdsKnown_ = false;
    SetLateUpdateIdle(false);
  }
  void ResetTrigger(const std::string& name) {
    triggers_.erase(name);
    holdsKnown_ = false;
  }
  bool GetTrigger(const std::string& name) const { return triggers_.count(name) > 0; }

  // Asks for a state; the last request before an evaluation wins. Without a normalised time a request
  // for the state already playing lets it play on; with one the state starts again from that time.
  void Play(const std::string& stateName, std::optional<float> normalizedTime = std::nullopt);
  // The state asked for last, or else the state entered last; empty before either.
  const std::string& currentState() const { return pending_ ? pending_->first : state_; }
  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
  // What GetCurrentAnimatorStateInfo reports, read in parts without a copy of the name (for components
  // that follow the state on every frame). The name stays empty until a state is entered.
  const std::string& evaluatedState() const { return state_; }
  bool evaluatedLoop() const { return !hasState_ || loop_; }
  float evaluatedNormalizedTime() const { return hasState_ ? NormalizedTime() : 0.0f; }
  // The length of a state of the controller; none when it has no such state.
  std::optional<float> GetStateLength(const std::string& stateName) const;
  // Adds an event to a state of this animator's controller, for this animator only: at event.time
  // seconds, or at the state's end when that is below 0 (later times are taken as the end). Returns
  // the state's length; none (and nothing added) when the controller has no such state.
  std::optional<float> AddEvent(const std::string& stateName, AnimationEvent event);
  // Takes away every event AddEvent added to the state (the controller's own events stay), also from
  // the state while it plays.
  void RemoveAddedEvents(const std::string& stateName);

  void LateUpdate() override;

 private:
  struct Notice {
    bool isEnd;
    AnimationEvent event;  // for an event
    std::string state;     // for an end
  };

  const AnimatorControllerData* Controller() const;
  // Loads the controller that `controller` names and forgets what was kept of the one before; kept
  // out of line, as it is seldom called.
  [[gnu::noinline]] const AnimatorControllerData* ReadController() const;
  void Evaluate(float deltaTime);
  // The start of an evaluation with a state asked for or none entered yet; false when there is nothing
  // to evaluate (no state, and no controller or default state to enter).
  [[gnu::noinline]] bool Begin(float deltaTime);
  // Tells the receivers on the object the notices queued.
  [[gnu::noinline]] void Tell();
  void Enter(const std::string& name, float normalizedTime);
  void Advance(double delta);
  // Queues the events whose times lie in (from, to] of the current state's unwrapped time.
  [[gnu::noinline]] void QueueEvents(double from, double to);
  void CheckEnd();
  void TakeTransition();
  // Takes the first of leaving_ whose conditions hold and whose exit time is reached, finding leaving_
  // and leavingHolds_ first where they are not known.
  [[gnu::noinline]] void FindTransition(const AnimatorControllerData* data);
  bool Holds(const AnimatorCondition& c) const;
  float NormalizedTime() const {
    if (length_ > 0) return static_cast<float>(time_ / length_);
    return loop_ ? 0.0f : 1.0f;
  }

  // The members an evaluation reads every frame come first, side by side after the public settings,
  // so a frame's pass over the animators reaches few lines of each; what only calls from the game read
  // follows.

  // The current state.
  bool hasState_ = false;
  bool loop_ = false;
  bool ended_ = false;
  mutable bool leavingKnown_ = false;  // (of leaving_, below; mutable: reading a new controller forgets them)
  bool holdsKnown_ = false;            // (of leavingHolds_, below)
  bool anyHolds_ = false;              // whether any of leavingHolds_ is set (meaningful while holdsKnown_)
  float length_ = 0;
  double time_ = 0;  // seconds since the state started, not wrapped
  std::vector<AnimationEvent> events_;
  std::vector<Notice> notices_;
  // The places, in the controller's list, of the transitions that may leave the current state (those
  // that name it as their start, or start anywhere and lead elsewhere, and have a condition or an exit
  // time), in their order; found again after a new state or a newly read controller. The controller's
  // data does not change once read.
  std::vector<uint32_t> leaving_;

  // The controller, read when first needed and again when the name or the resource cache changes.
  mutable std::shared_ptr<const AnimatorControllerData> data_;
  // The cache generation it was read in; none (the highest number, never reached) before it is read.
  mutable uint64_t loadedGeneration_ = ~uint64_t{0};
  mutable std::string loadedName_;

  std::optional<std::pair<std::string, std::optional<float>>> pending_;

  // Whether the conditions of each of leaving_ hold, as the parameters stand; found again after any
  // parameter is set or a trigger used up.
  std::vector<uint8_t> leavingHolds_;
  std::string state_;

  std::map<std::string, bool> bools_;
  std::map<std::string, int32_t> ints_;
  std::map<std::string, float> floats_;
  std::set<std::string> triggers_;
  std::map<std::string, std::vector<AnimationEvent>> addedEvents_;
  std::set<std::string> warned_;
};

}  // namespace engine
