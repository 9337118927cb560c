/*
 * Runs the visit cycle shared by the ad visitors: Away, Arriving, Present, Leaving and back to
 * Away. Init places the visitor and starts a wait; when it runs out PlayIn begins the arrival, and
 * a clip event calls Arrive, which announces the offer. A tap then goes through OnSelect to the ad
 * pop-up, and PlayOut starts the departure. Much of the control comes by name from animation clips
 * through OnAnimationEvent, so the function names there must match those in the clip data.
 */
#include "services/AdsBehaviourBase.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/EventManager.h"
#include "services/AdsManager.h"
#include "services/NativeBridgeManager.h"
#include "services/UserBehavior.h"
#include "types/WorldHooks.h"

namespace {

constexpr const char* kStatus = "Status";

std::string AdTypeName(AdType type) {
  switch (type) {
    case AdType::Default:
      return "Default";
    case AdType::DoubleTime:
      return "DoubleTime";
    case AdType::Right_AD_Money_2:
      return "Right_AD_Money_2";
    case AdType::LackMoney:
      return "LackMoney";
    case AdType::Right_AD_Money_1:
      return "Right_AD_Money_1";
    case AdType::OffLineAward:
      return "OffLineAward";
    case AdType::SkipNight:
      return "SkipNight";
    case AdType::Box1:
      return "Box1";
    case AdType::Box2:
      return "Box2";
    case AdType::Box3:
      return "Box3";
    case AdType::SevenLogin:
      return "SevenLogin";
    case AdType::AddSoldier:
      return "AddSoldier";
    case AdType::Battle:
      return "Battle";
    case AdType::LevelTimeDown:
      return "LevelTimeDown";
  }
  // A value without a case above is named by its number, so log lines still tell such slots apart.
  return std::to_string(static_cast<int32_t>(type));
}

}  // namespace

std::string AdsBehaviourBase::SlotName() const { return AdTypeName(behaviourType); }

void AdsBehaviourBase::SetStatus(int32_t status) {
  if (engine::Animator* animator = ani.Get()) animator->SetInteger(kStatus, status);
}

void AdsBehaviourBase::SetColliderEnabled(bool enabled) {
  if (engine::BoxCollider* box = collider.Get()) box->SetEnabled(enabled);
}

// ---- Clip events ----

float AdsBehaviourBase::AddEvent(engine::Animator* animator, const std::string& aniName,
                                 const std::string& functionName, float eventTime) {
  // The length stays empty both without an animator and when the animator returns none for the
  // clip; either way the caller gets 0 and the event will not fire. For the arrival clip that
  // means Arrive is not called from it and the visitor stays in Arriving.
  std::optional<float> length;
  if (animator) length = animator->AddEvent(aniName, engine::AnimationEvent{eventTime, functionName, ""});
  if (!length) {
    engine::LogWarning("没找到{}动画", aniName);
    return 0;
  }
  return *length;
}

void AdsBehaviourBase::OnAnimationEvent(const engine::AnimationEvent& event) {
  // Only the exact text "true" switches on; an empty parameter switches the collider or the effect
  // off.
  const bool on = event.parameter == "true";
  if (event.function == "Arrive")
    Arrive();
  else if (event.function == "StartDelay")
    StartDelay();
  else if (event.function == "StopAudio")
    StopAudio();
  else if (event.function == "EnableCollider")
    SetColliderEnabled(on);
  else if (event.function == "ShowArriveParticle") {
    if (engine::GameObject* effect = arriveParticle.Get()) effect->SetActive(on);
  }
}

// ---- The wait ----

void AdsBehaviourBase::ReSetDelayTime(float value) {
  // Zero or a negative value keeps the present delay. A wait already running is not affected, as
  // it received its time when it started.
  if (value > 0) delayTime = value;
}

void AdsBehaviourBase::FirstSetDelayTime() {
  const auto slot = static_cast<int32_t>(behaviourType);
  ReSetDelayTime(AdsManager::GetLocalAdCd(slot, NativeBridgeManager::GetAdParam(slot), true));
}

void AdsBehaviourBase::StartDelay() {
  // Called at the departure clip's event, this replaces the wait PlayOut began, so the full delay
  // counts from here. With a delay of 60 s and the event 5 s after PlayOut, the next PlayIn is
  // tried after 65 s.
  if (_state == VisitState::Leaving) _state = VisitState::Away;
  StartDelayRoutine(delayTime);
}

void AdsBehaviourBase::StartDelayRoutine(float time) {
  // Stopping the earlier wait keeps a single one running; two would call PlayIn twice.
  if (_delay) StopRoutine(_delay);
  _waiting = true;
  _delay = StartRoutine(DelayRoutine(time));
}

engine::Routine AdsBehaviourBase::DelayRoutine(float time) {
  co_await engine::WaitSeconds(time);
  // Visitors hold back while the tutorial guide runs.
  while (WorldHooks::Current().GuideRunning()) co_await engine::WaitSeconds(1);
  _waiting = false;
  engine::LogInfo("{}出发", SlotName());
  PlayIn();
}

// ---- The visit ----

void AdsBehaviourBase::ResetPosition() {
  if (engine::Transform* root = tran.Get()) root->SetPosition(startPos);
}

void AdsBehaviourBase::Init(engine::Transform* content) {
  // The visitor is moved by its parent when it has one, so tran and go refer to that parent and
  // not to this component's own object.
  engine::Transform* root = transform()->parent();
  if (!root) root = transform();
  tran = root;
  go = root->gameObject();
  SetColliderEnabled(false);
  if (engine::GameObject* effect = arriveParticle.Get()) effect->SetActive(false);
  // The second test keeps the root from becoming its own parent when content is that root.
  // Position and rotation are set after the move, so they hold under the new parent.
  if (content && root != content) root->SetParent(content);
  root->SetPosition(startPos);
  root->SetEulerAngles(startRotation);
  AddAniEvent();
  _state = VisitState::Away;
  StartDelayRoutine(delayTime);
  // This comes after the first wait has started, so that wait still uses the template's delay.
  // With 30 in the template and 120 from AdsManager, the first wait is 30 s and later ones 120 s.
  FirstSetDelayTime();
}

void AdsBehaviourBase::AddAniEvent() {
  AddEvent(ani.Get(), aniArriveName, "Arrive", -1);
  AddEvent(ani.Get(), levelAniName, "StartDelay", -1);
}

void AdsBehaviourBase::Arrive() {
  // A clip event that fires again or in another state is ignored, so each visit announces its
  // offer once.
  if (_state != VisitState::Arriving) return;
  _state = VisitState::Present;
  EventManager::OnAdsArrive.BroadCastEvent(behaviourType);
  engine::LogInfo("{}Arrive", SlotName());
}

void AdsBehaviourBase::Exit() { engine::LogInfo("Exit"); }

void AdsBehaviourBase::PlayIn() {
  // When CanPlayIn refuses, the state stays as it was and no new wait is started here.
  if (CanPlayIn()) _state = VisitState::Arriving;
}

void AdsBehaviourBase::PlayOut() {
  if (!CanPlayOut()) return;
  _state = VisitState::Leaving;
  // This wait runs even if the departure clip never sends StartDelay, so the cycle does not depend
  // on that event alone.
  StartDelayRoutine(delayTime);
}

void AdsBehaviourBase::OnSelect() {
  if (_state != VisitState::Present || WorldHooks::Current().GuideRunning()) return;
  // The state remains Present after a tap, so the disabled collider is what keeps further taps
  // from opening the offer again.
  SetColliderEnabled(false);
  const auto slot = static_cast<int32_t>(behaviourType);
  // The soldier offer is neither counted nor tuned: it goes with the factor 0, as the head-up
  // display's soldier button sends it.
  const float factor = behaviourType == AdType::AddSoldier
                           ? 0.0f
                           : AdsManager::GetLocalAdRewardFactor(slot, NativeBridgeManager::GetAdParam(slot));
  // The event carries the page index that GetAdsBtnIndex gives for the type, while the factor and
  // the behaviour record go by the slot number.
  EventManager::OnShowADUI.BroadCastEvent(AdsManager::GetAdsBtnIndex(behaviourType), factor);
  UserBehavior::instance().AppendOpenAdUIBehavior(slot);
}
