#pragma once
// The base of the ad visitors: characters or vehicles that come to the academy from time to time and,
// once arrived, carry a rewarded-ad offer of their slot (behaviourType). A visitor waits, plays its
// arrival clip, announces its offer at the clip's end (OnAdsArrive), opens the ad pop-up at its slot's
// page when tapped, and on leaving starts its next wait: the first wait is the template's delayTime,
// every later one the slot's cool-down (AdsManager::GetLocalAdCd, read without counting).
//
// The component sits on a child of the visitor's root object, beside the visitor's animator; the
// animator's clips enable its tap collider and show its arrival effect (clip events "EnableCollider"
// and "ShowArriveParticle" with the parameter "true" or "false"), and the code adds the events
// "Arrive" and "StartDelay" at the ends of the arrival and the leaving clips.
//
// A visitor is away (waiting), arriving, present or leaving; it has one wait at a time (a new one
// replaces the one running), it leaves only when it has come (an offer of its slot closed while it
// is away leaves it waiting), and while the tutorial guide runs it neither sets off nor takes taps.
#include <cstdint>
#include <string>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Routine.h"
#include "types/Enums.h"

namespace engine {
class AudioSource;
}  // namespace engine

class AdsBehaviourBase : public engine::Component,
                         public engine::AnimationEventReceiver,
                         public engine::IPointerClickHandler {
 public:
  enum class VisitState { Away, Arriving, Present, Leaving };

  // Template fields.
  float delayTime = 60;  // the first wait; later the slot's cool-down
  AdType behaviourType = AdType::Default;
  engine::Weak<engine::Animator> ani;
  std::string aniArriveName;
  std::string levelAniName;
  engine::Vector3 startPos;
  engine::Vector3 startRotation;  // Euler degrees
  engine::Weak<engine::BoxCollider> collider;
  engine::Weak<engine::GameObject> arriveParticle;

  // The visitor's root object (the component's parent) and its transform, set by Init.
  engine::Weak<engine::GameObject> go;
  engine::Weak<engine::Transform> tran;

  // The root back at its start position.
  virtual void ResetPosition();
  // Takes the visitor into content: collider off, effect hidden, at its start, its clip events added,
  // and the first wait started.
  virtual void Init(engine::Transform* content);
  // The arrival at the end of the arrival clip, the next wait at the end of the leaving clip.
  virtual void AddAniEvent();
  // The offer is announced.
  virtual void Arrive();
  virtual void Exit();
  // Sets off (after the wait).
  virtual void PlayIn();
  // Leaves and starts the next wait.
  virtual void PlayOut();
  // Tapped: the ad pop-up at the slot's page with the slot's reward factor.
  virtual void OnSelect();

  // Adds an event calling functionName at eventTime seconds of the first clip named aniName (at its
  // end when eventTime is below 0); the clip's length, or 0 (logged) when there is no such clip.
  float AddEvent(engine::Animator* animator, const std::string& aniName, const std::string& functionName,
                 float eventTime);
  // delayTime = value when value is above 0.
  void ReSetDelayTime(float value);
  // Starts the wait of delayTime (the leaving clip's end).
  void StartDelay();
  // delayTime = the slot's cool-down, read without counting, when above 0.
  void FirstSetDelayTime();

  VisitState visitState() const { return _state; }
  bool IsWaiting() const { return _waiting; }

  void OnAnimationEvent(const engine::AnimationEvent& event) override;
  void OnPointerClick(const engine::PointerEvent&) override { OnSelect(); }

 protected:
  // Starts the wait before the next arrival, replacing one that runs.
  void StartDelayRoutine(float time);
  void SetStatus(int32_t status);
  void SetColliderEnabled(bool enabled);
  // The helicopter's "StopAudio" event.
  virtual void StopAudio() {}
  // The slot's name in log lines.
  std::string SlotName() const;
  // A visitor sets off only from away (or while its leaving clip ends), and leaves only once it came.
  bool CanPlayIn() const { return _state == VisitState::Away || _state == VisitState::Leaving; }
  bool CanPlayOut() const { return _state == VisitState::Arriving || _state == VisitState::Present; }

  VisitState _state = VisitState::Away;

 private:
  engine::Routine DelayRoutine(float time);

  engine::RoutineHandle _delay;
  bool _waiting = false;
};
