#pragma once
// The component every character derives from. It ties the character's path agent, animator, state
// machine and current routine together. Each frame it decides whether the character is worth updating:
// on screen it runs the routine and then the state machine every frame; off screen it saves the time up
// and runs them about every 0.2 s with all the saved time. It also answers whether the character has
// arrived, shows the small objects it holds or wears, and plays the body animation the states ask for
// (at most one animation start per update).
//
// The object that carries the role also carries its agent and routines, so it stays active for the
// character's whole life; hiding a character hides its model (the object's first child) instead.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/OrderedDict.h"
#include "progression/SpecialEventManager.h"
#include "simulation/Character.h"
#include "types/Enums.h"

class CustomAI;
class Item;
namespace engine {
class Animator;
class Camera;
class GameObject;
class Transform;
}  // namespace engine
namespace FSM {
class FiniteStateMachine;
}  // namespace FSM
namespace RE {
class RoleEvent;
}  // namespace RE
namespace Objects {
class Tank;
}  // namespace Objects

class Role : public Character {
  // ---- What every update reads, first and together, so that an update touches few cache lines ----
 public:
  CustomAI* AI = nullptr;
  float deltaTime = 0;
  float _interval = 0;
  RoomID TargetRoomId{};
  bool isWishingChangeAni = false;
  bool IsInView = false;
  bool IsInRoom = false;
  bool _isUsedDelta = false;

  // A copy of the current routine's completion flags and end-action version, which every student reads
  // in every frame while it walks its activities (the routine itself, elsewhere in memory, is not
  // otherwise touched in the frames an off-screen character rests). Kept equal to the routine's own:
  // the current routine changes only through SetCurrentRoleEvent, which copies them, and a routine
  // hands every change of them to its role while it is the role's current one (RoleEvent::
  // PublishFlags). Exact only for a routine of this role (whose role pointer, fixed at its
  // construction, is this); for any other the readers ask the routine itself.
  struct RoutineFlags {
    bool completed = false;
    bool completing = false;
    bool mirrored = true;  // the current routine is none or one of this role's own
    uint64_t endActionVersion = 0;
  };
  // The current routine's flags; only while there is a current routine.
  RoutineFlags CurrentREFlags() const { return _routineFlags.mirrored ? _routineFlags : ReadRoutineFlags(); }
  // Moves at every copy of the flags, so also at every change of the current routine: while it stands,
  // the current routine and (when mirrored) its flags are the same. Only grows.
  uint64_t RoutineFlagSyncs() const { return _routineFlagSyncs; }

 private:
  friend class RE::RoleEvent;
  RE::RoleEvent* m_CurrentRE = nullptr;
  RoutineFlags _routineFlags;
  uint64_t _routineFlagSyncs = 0;
  // Copies the flags of the current routine (defaults when there is none).
  void SyncRoutineFlags();
  // The flags read from the current routine itself.
  RoutineFlags ReadRoutineFlags() const;

 protected:
  // Makes re the current routine, without entering it.
  void SetCurrentRoleEvent(RE::RoleEvent* re) {
    m_CurrentRE = re;
    SyncRoutineFlags();
  }

 private:
  // The last answer of IsOnScreen, with the camera, the camera's view and the character's placement it
  // was found for.
  mutable bool _onScreen = false;
  mutable const engine::Camera* _onScreenCamera = nullptr;
  mutable uint64_t _onScreenView = 0;
  mutable uint64_t _onScreenPlacement = 0;
  std::unique_ptr<FSM::FiniteStateMachine> m_FSM;
  engine::Weak<engine::Animator> animator;
  // The animator the speed parameter was last set on, and the bits set. Only this role writes that
  // parameter of its animator and an animator never drops a parameter, so while the handle still finds
  // that animator it holds these bits. Dropped whenever the handle is assigned (a new animator may sit
  // where a destroyed one was).
  const engine::Animator* _speedSentTo = nullptr;
  uint32_t _speedSentBits = 0;

 public:
  // Bone paths under the model where held objects are put: left hand, right hand, spine, head.
  static const std::array<std::string, 4> bipPointSts;
  // The walk animations, which play at the agent's maximum speed / 5.
  static bool IsWalkAnimation(const std::string& name);

  Role();
  ~Role() override;

  // ---- Engine hooks; subclasses call these first from their own ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- Routine ----
  // Makes re the current routine and enters it, unless it is already the current, unfinished one.
  virtual void SetRoleEvent(RE::RoleEvent* re);
  // Asks the current routine to walk out and hand over to re, unless re is the current, unfinished one.
  virtual void TransitionToEvent(RE::RoleEvent* re);
  // The path agent's arrival signal, passed on to the current routine.
  virtual void ReachedCurrentTargetNode();
  void Init() override;
  // A bad special event this character takes part in, and its end; only students act on them.
  virtual void StartSE(const SpecialEventManager::SpecialBad& /*event*/) {}
  virtual void EndSE() {}
  RE::RoleEvent* CurrentRoleEvent() const { return m_CurrentRE; }
  // The current routine was told to end while the character stands outside every room and ends at
  // once; students say so in a speech bubble.
  virtual void OnEndRequestOutsideRoom() {}

  // ---- Hooks of the work state for the kinds whose looks change at an item ----
  virtual void OnStartItemWork(Item& /*item*/) {}
  virtual void OnEndItemWork(Item& /*item*/) {}
  virtual void OnEndItemFollow() {}
  // Hooks of the staff at a work point: whether it serves the person at the paired point, and the end
  // of one service move of a one-shot action.
  virtual bool IsToStudentWork() const { return false; }
  virtual void OnWorkStepEnd() {}
  // Hides or shows the model while the character uses an item that hides its users.
  virtual void HideModelAtItem(bool hide) { (void)hide; }

  // ---- Places ----
  void SetRoomTarget(RoomID id) { TargetRoomId = id; }

  // ---- Animation ----
  // Asks for a body animation; the last request before the next update is played then.
  void PlayAni(const std::string& name);
  const std::string& GetWishingAniName() const { return wishingAniName; }
  engine::Animator* Animator() const;
  FSM::FiniteStateMachine& FSM() const { return *m_FSM; }

  // ---- Arrival ----
  // Arrived when within this distance of the agent's destination on the ground plane.
  float GetMinPointDistance() const;
  // True (and the character set to the destination's height) when it is within reach of it.
  bool IsReachDestination();

  // ---- Held and worn objects ----
  // Shows the objects the text names and hides all others: "" changes nothing, "Dj_000" hides all;
  // '|' separates the choices per level of the target item, ',' the objects shown together. A name
  // the model does not carry is loaded from "Prefabs/InHandObjects/<bone folder>/" onto its bone.
  void SetObjectShow(const std::string& text);
  // The first shown held object; "" when none is.
  std::string GetObjectShow() const;
  // Shows or hides the character's model; the character's own object stays active.
  void ShowModel(bool show);

  // Has its own point, may leave its routine now and is not in a room.
  bool IsIdle() const;
  // "<routine type> -> <meta-event number>", for log lines.
  std::string DoThingName() const;

  std::string wishingAniName;
  engine::Weak<engine::Transform> targetModel;
  engine::Weak<Role> CheckRole;
  bool IsChecked = false;
  bool IsInSchool = false;
  bool IsInSpecialEvent = false;
  // The tank a teacher drives; none otherwise.
  engine::Weak<Objects::Tank> Vehicle;
  engine::OrderedDict<std::string, engine::Weak<engine::GameObject>> InHandObjectDic;

 protected:
  // Makes the model the character's target model: its animator and its held objects ("Dj_" children)
  // are the ones used from now on.
  void UseModel(engine::Transform* model);

 private:
  // Whether the character's position lies in the main camera's view, widened by 0.1 on each side.
  bool IsOnScreen() const;
  // Loads a held object onto its bone and lists it; none when the name is not of the loadable form.
  engine::GameObject* LoadHeldObject(const std::string& name);

  // Sets the animator's speed parameter, unless the animator already holds exactly that value.
  void SendSpeed(engine::Animator& anim, float speed);

  engine::Weak<engine::Transform> _tr;
};
