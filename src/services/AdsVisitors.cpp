/*
 * Adds each visitor's own effects, sounds and animator status around the shared visit steps of the
 * base class. A visit runs from PlayIn through the clip event that calls Arrive to PlayOut, and
 * each of these tests the shared state before it touches anything. The car works directly, the
 * helicopter spreads landing and take-off over timed routines, and the headmaster adds and removes
 * his arrival event for each visit.
 */
#include "services/AdsVisitors.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "framework/Global.h"
#include "types/WorldHooks.h"

namespace {

constexpr int32_t kArriveStatus = 1;
constexpr int32_t kLeaveStatus = 2;

// An object the template leaves unset, or one already destroyed, is skipped.
void SetActive(const engine::Weak<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// The start position of the current map; a map the template has no entry for keeps the one it has.
void StartOfMap(const engine::OrderedDict<int32_t, engine::Vector3>& starts, engine::Vector3& startPos,
                const std::string& who) {
  const auto map = static_cast<int32_t>(Global::curMapID());
  if (const engine::Vector3* found = starts.Find(map))
    startPos = *found;
  else
    engine::LogWarning("{}: no start position for map {}", who, map);
}

}  // namespace

// ---- The car ----

void AdsCar::ResetPosition() {
  // Must run before the base step, which places the root at startPos.
  StartOfMap(_startPos, startPos, "AdsCar");
  AdsBehaviourBase::ResetPosition();
}

// The clip's event counts only while the car is arriving; in any other state it neither announces
// an offer nor hides the dust.
void AdsCar::Arrive() {
  if (_state != VisitState::Arriving) return;
  AdsBehaviourBase::Arrive();
  SetActive(particle, false);
}

// The guard is tested here because the base step returns nothing that tells whether it went ahead.
// Without it, a second request during a visit would raise the dust, set Status back to 1 and
// repeat the sound.
void AdsCar::PlayIn() {
  if (!CanPlayIn()) return;
  AdsBehaviourBase::PlayIn();
  SetActive(particle, true);
  SetStatus(kArriveStatus);
  WorldHooks::Current().DoPlaySound(comeSound, bone ? bone.Get() : transform(), false);
}

void AdsCar::PlayOut() {
  if (!CanPlayOut()) return;
  SetStatus(kLeaveStatus);
  SetActive(particle, true);
  WorldHooks::Current().DoPlaySound(leaveSound, bone ? bone.Get() : transform(), false);
  AdsBehaviourBase::PlayOut();
}

// ---- The helicopter ----

void AdsHelicopter::SetOtherStatus(bool isOpen) {
  SetActive(fanShadow, isOpen);
  SetActive(smallFanShadow, isOpen);
  SetActive(fan, !isOpen);
  SetActive(smalFan, !isOpen);
}

void AdsHelicopter::SetFogStatus(bool isOpen) { SetActive(fogParticle, isOpen); }

void AdsHelicopter::StopAudio() {
  // Forgetting the source afterwards makes a second call do nothing, so the clip event and the
  // visit steps may both call this.
  if (engine::AudioSource* source = audio.Get())
    if (const WorldHooks& hooks = WorldHooks::Current(); hooks.StopSound) hooks.StopSound(source);
  audio.Reset();
}

void AdsHelicopter::AddAniEvent() {
  // The -1 puts the event at the end of the clip, where it stops whatever sound audio still holds.
  AddEvent(ani.Get(), levelAniName, "StopAudio", -1);
  SetFogStatus(false);
  AdsBehaviourBase::AddAniEvent();
}

void AdsHelicopter::PlayIn() {
  if (!CanPlayIn()) return;
  AdsBehaviourBase::PlayIn();
  SetOtherStatus(true);
  SetStatus(kArriveStatus);
  // Stops the old sound before audio is overwritten below; otherwise a take-off sound still
  // playing would lose its only handle here and could not be stopped. PlayOut keeps the same
  // order.
  StopAudio();
  SetFogStatus(false);
  audio = WorldHooks::Current().DoPlaySound(comeSound, tran ? tran.Get() : transform(), true);
}

void AdsHelicopter::Arrive() {
  // The end of the landing clip; the offer comes a second later, once the dust has settled.
  if (_state != VisitState::Arriving || _landing) return;
  // The state stays Arriving during the routine's one-second wait, so this flag is what keeps a
  // repeated clip event from starting a second routine.
  _landing = true;
  StartRoutine(ArriveRoutine());
}

engine::Routine AdsHelicopter::ArriveRoutine() {
  if (engine::Animator* rotors = helicoptersFan.Get()) rotors->SetInteger("Status", kArriveStatus);
  SetOtherStatus(false);
  SetFogStatus(true);
  co_await engine::WaitSeconds(1);
  StopAudio();
  SetFogStatus(false);
  // Cleared so that the next visit's landing event can start the routine again.
  _landing = false;
  AdsBehaviourBase::Arrive();
}

void AdsHelicopter::PlayOut() {
  if (!CanPlayOut()) return;
  SetFogStatus(true);
  if (engine::Animator* rotors = helicoptersFan.Get()) rotors->SetInteger("Status", kLeaveStatus);
  SetStatus(kLeaveStatus);
  StopAudio();
  audio = WorldHooks::Current().DoPlaySound(leaveSound, tran ? tran.Get() : transform(), true);
  AdsBehaviourBase::PlayOut();
  StartRoutine(LeaveRoutine());
}

// From the start of the leave the blades show; after 1 second the dust goes, and after 1.3 seconds
// the blurred discs replace the blades.
engine::Routine AdsHelicopter::LeaveRoutine() {
  SetOtherStatus(false);
  co_await engine::WaitSeconds(1);
  SetFogStatus(false);
  co_await engine::WaitSeconds(0.3f);
  SetOtherStatus(true);
}

// ---- The headmaster ----

void AdsSchoolMaster::ResetPosition() {
  StartOfMap(_startPos, startPos, "AdsSchoolMaster");
  AdsBehaviourBase::ResetPosition();
}

void AdsSchoolMaster::RandomIdle() {
  // The idle poses are 1 to 4, with 5 as the excluded upper bound, so an idle pose does not
  // collide with kCallStatus. Pose 4 is the one that shows the phone.
  randomStatus = engine::World::Current().random().Range(1, 5);
  SetActive(cellPhone, randomStatus == 4);
  SetStatus(randomStatus);
}

void AdsSchoolMaster::Init(engine::Transform* content) {
  AdsBehaviourBase::Init(content);
  RandomIdle();
}

void AdsSchoolMaster::AddAniEvent() {
  // One arrival event at a time, however often the visit was cut short.
  if (engine::Animator* animator = ani.Get()) animator->RemoveAddedEvents(aniArriveName);
  // Time 0 announces the offer as the calling clip begins. The base version is not called, so no
  // StartDelay event is added for him here.
  AddEvent(ani.Get(), aniArriveName, "Arrive", 0);
}

void AdsSchoolMaster::Arrive() {
  if (_state != VisitState::Arriving) return;
  // Removing the event keeps a replay of the calling clip from raising it again during this visit.
  if (engine::Animator* animator = ani.Get()) animator->RemoveAddedEvents(aniArriveName);
  AdsBehaviourBase::Arrive();
}

void AdsSchoolMaster::PlayIn() {
  if (!CanPlayIn()) return;
  AdsBehaviourBase::PlayIn();
  WorldHooks::Current().DoPlaySound(callSound, tran ? tran.Get() : transform(), false);
  SetActive(cellPhone, true);
  SetStatus(kCallStatus);
}

void AdsSchoolMaster::PlayOut() {
  if (!CanPlayOut()) return;
  // Arrive has removed the event by now; without adding it again the next call would play but
  // announce no offer.
  AddAniEvent();
  RandomIdle();
  AdsBehaviourBase::PlayOut();
}
