/*
 * Runs a character's frame: Update saves up time, decides from the camera view whether to spend it
 * now, then passes it to the current routine first and to the state machine second. Animation
 * requests and agent speed reach the animator in that same pass, before the routine runs. Awake
 * has to come first, because it creates the state machine that Start and Update use unchecked.
 * Every change of the current routine goes through SetCurrentRoleEvent, which keeps the copied
 * routine flags equal to the routine's own. Held objects live in one dictionary by name, filled
 * from the model's children and extended by loading on demand.
 */
#include "characters/Role.h"

#include <fmt/format.h>

#include <bit>

#include "characters/CustomAI.h"
#include "characters/FSM.h"
#include "characters/RoleEvent.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneBuilder.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "framework/Global.h"
#include "framework/TextSplit.h"
#include "simulation/GameManager.h"
#include "simulation/RoleRoster.h"
#include "world/Item.h"

namespace {

// In seconds; also the upper bound of the random share added when a character leaves the view.
constexpr float kOffScreenInterval = 0.2f;
// The view counts as wider by this much on each side, so a character near the edge keeps updating.
constexpr float kViewMargin = 0.1f;
const std::string kAnimatorSpeedParameter = "currentSpeed";

// Here piece is the third '_' part of an object's name, and bone is an index into
// Role::bipPointSts, so both tables must keep the same order.
struct BoneFolder {
  const char* piece;
  const char* folder;
  size_t bone;
};
constexpr BoneFolder kBoneFolders[] = {{"LHAND", "Prefabs/InHandObjects/LHAND/", 0},
                                       {"RHAND", "Prefabs/InHandObjects/RHAND/", 1},
                                       {"SPINE", "Prefabs/InHandObjects/SPIN/", 2},
                                       {"HEAD", "Prefabs/InHandObjects/HEAD/", 3}};

}  // namespace

const std::array<std::string, 4> Role::bipPointSts = {
    "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Neck/Bip001 L Clavicle/Bip001 L UpperArm/Bip001 L Forearm/Bip001 L Hand",
    "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Neck/Bip001 R Clavicle/Bip001 R UpperArm/Bip001 R Forearm/Bip001 R Hand",
    "Bip001/Bip001 Pelvis/Bip001 Spine",
    "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Neck/Bip001 Head",
};

bool Role::IsWalkAnimation(const std::string& name) {
  for (const char* walk : {"XS_zou", "XS_baozhezou", "XS_tuoxiang", "XS_kangbao", "XS_pao"})
    if (name == walk) return true;
  return false;
}

Role::Role() = default;
// OnDestroy forgets the role too; doing it here as well covers a role that is deleted without that
// hook having run.
Role::~Role() {
  if (RoleRoster* list = roster()) list->Forget(this);
}

void Role::Awake() {
  AI = GetComponent<CustomAI>();
  if (AI) AI->m_role = this;
  animator = GetComponentInChildren<engine::Animator>(true);
  // A new animator may sit at the address of a destroyed one, so the remembered pointer must be
  // dropped with every assignment or SendSpeed could skip a needed write.
  _speedSentTo = nullptr;
  InHandObjectDic.Clear();
  m_FSM = std::make_unique<FSM::FiniteStateMachine>();
  _tr = transform();
  engine::Transform* self = transform();
  targetModel = self->childCount() > 0 ? self->GetChild(0) : nullptr;
  if (engine::Transform* model = targetModel.Get())
    for (int i = 0; i < model->childCount(); ++i) {
      engine::Transform* child = model->GetChild(i);
      if (child->name().rfind("Dj_", 0) == 0) InHandObjectDic.Set(child->name(), child->gameObject());
    }
}

// Null leaves the role with no model and no held objects. A model without an animator of its own
// leaves the previous animator handle in place.
void Role::UseModel(engine::Transform* model) {
  targetModel = model;
  InHandObjectDic.Clear();
  if (!model) return;
  if (auto* found = model->gameObject()->GetComponentInChildren<engine::Animator>(true)) {
    animator = found;
    _speedSentTo = nullptr;
  }
  for (int i = 0; i < model->childCount(); ++i) {
    engine::Transform* child = model->GetChild(i);
    if (child->name().rfind("Dj_", 0) == 0) InHandObjectDic.Set(child->name(), child->gameObject());
  }
}

void Role::Start() { m_FSM->Start(this); }

bool Role::IsOnScreen() const {
  GameManager* gm = GameManager::GetInstance();
  engine::Camera* camera = gm ? gm->MainCamera.Get() : nullptr;
  // Without a manager or main camera the character counts as off screen, so it still updates, only
  // at the slower rate.
  if (!camera) return false;
  // Kept while neither the camera's view nor the character's placement changed (a character at an
  // item, under a camera that stays, is not projected again every frame).
  const uint64_t view = camera->viewVersion();
  const uint64_t placement = transform()->WorldPlacementVersion();
  if (_onScreenCamera != camera || _onScreenView != view || _onScreenPlacement != placement) {
    const engine::Vector3 v = camera->WorldToViewportPoint(transform()->position());
    // Viewport coordinates run from 0 to 1 across the view, so with the margin x = 1.05 still
    // counts as visible and x = 1.2 does not.
    _onScreen = v.y >= -kViewMargin && v.y <= 1 + kViewMargin && v.x >= -kViewMargin && v.x <= 1 + kViewMargin;
    _onScreenCamera = camera;
    _onScreenView = view;
    _onScreenPlacement = placement;
  }
  return _onScreen;
}

void Role::Update() {
  if (!Global::IsLoadDone()) return;
  // The time spent by the last full update is cleared only now, so deltaTime stays readable until
  // the next frame. After an early return below the flag is false and the time keeps adding up.
  if (_isUsedDelta) {
    _isUsedDelta = false;
    deltaTime = 0;
  }
  deltaTime += engine::World::Current().time().deltaTime;
  if (IsOnScreen()) {
    IsInView = true;
  } else {
    if (IsInView) {
      IsInView = false;
      // The random share goes to both the saved time and the interval, so the remaining wait does
      // not change: with 0.02 saved, an interval of 0.2 and a share of 0.1, 0.12 is compared with
      // 0.3 and 0.18 s remain.
      const float r = engine::World::Current().random().Range(0.0f, kOffScreenInterval);
      deltaTime += r;
      _interval += r;
    }
    if (deltaTime < _interval) return;
    // The enlarged interval serves for one wait only; after it the regular one applies again.
    if (std::abs(_interval - kOffScreenInterval) > 0.001f) _interval = kOffScreenInterval;
  }
  engine::Animator* anim = animator.Get();
  if (anim && AI) SendSpeed(*anim, AI->CurrentSpeed());
  if (isWishingChangeAni) {
    // Cleared before the animator is checked, so a request made while the animator is missing or
    // inactive is dropped, not kept for later.
    isWishingChangeAni = false;
    if (anim && anim->gameObject()->activeInHierarchy()) {
      anim->Play(wishingAniName);
      // A walk at maxSpeed 10 plays at speed 2. Other animations set 1 again, or they would
      // inherit the rate of the walk before them.
      anim->speed = IsWalkAnimation(wishingAniName) && AI ? AI->maxSpeed / 5 : 1;
    }
  }
  if (m_CurrentRE) m_CurrentRE->OnUpdate(deltaTime);
  m_FSM->Update(deltaTime);
  _isUsedDelta = true;
}

void Role::SendSpeed(engine::Animator& anim, float speed) {
  // Comparing bits instead of floats makes the test exact: a NaN equals itself and is not sent
  // again every frame.
  const auto bits = std::bit_cast<uint32_t>(speed);
  // Setting the value the animator already holds, on an animator that is not resting, changes nothing.
  if (_speedSentTo == &anim && _speedSentBits == bits && !anim.lateUpdateIdle()) return;
  anim.SetFloat(kAnimatorSpeedParameter, speed);
  _speedSentTo = &anim;
  _speedSentBits = bits;
}

void Role::OnDestroy() {
  if (m_CurrentRE) {
    m_CurrentRE->OnDestroy();
    SetCurrentRoleEvent(nullptr);
  }
  if (m_FSM) m_FSM->Destroy();
  if (RoleRoster* list = roster()) list->Forget(this);
}

// Replaces the current routine without letting it walk out; TransitionToEvent is the gentle way. A
// completed routine may be entered again. It becomes current before OnEnter, so flag changes made
// while entering already reach this role's copy.
void Role::SetRoleEvent(RE::RoleEvent* re) {
  if (!re || (re == m_CurrentRE && !re->isCompleted())) return;
  SetCurrentRoleEvent(re);
  re->OnEnter();
}

Role::RoutineFlags Role::ReadRoutineFlags() const {
  // The defaults count as mirrored, so readers without a current routine do not come back here.
  if (!m_CurrentRE) return {};
  return {m_CurrentRE->isCompleted(), m_CurrentRE->isCompleting(), m_CurrentRE->role == this,
          m_CurrentRE->EndActionVersion()};
}

void Role::SyncRoutineFlags() {
  _routineFlags = ReadRoutineFlags();
  // Counts every copy, even one with equal flags, since the routine itself may have changed.
  ++_routineFlagSyncs;
}

void Role::TransitionToEvent(RE::RoleEvent* re) {
  if (!re || (re == m_CurrentRE && !re->isCompleted())) return;
  if (!m_CurrentRE) {
    SetRoleEvent(re);
    return;
  }
  m_CurrentRE->PrepareExit(re);
}

void Role::ReachedCurrentTargetNode() {
  if (m_CurrentRE) m_CurrentRE->RoleReachedTarget();
}

void Role::Init() { SetRegisterPointUid(0); }

void Role::PlayAni(const std::string& name) {
  isWishingChangeAni = true;
  wishingAniName = name;
}

engine::Animator* Role::Animator() const { return animator.Get(); }

// An endReachedDistance of 0.2 and a radius of 0.5 give 0.45.
float Role::GetMinPointDistance() const { return AI ? AI->endReachedDistance + AI->radius * 0.5f : 0; }

bool Role::IsReachDestination() {
  if (!AI) return false;
  const engine::Vector3 destination = AI->destination();
  engine::Transform* t = transform();
  const engine::Vector3 here = t->position();
  if (Global::GetDistanceOnYPlane(here, destination) > GetMinPointDistance()) return false;
  // Only the height is taken over; x and z stay, so the character does not visibly jump to the
  // destination.
  t->SetPosition({here.x, destination.y, here.z});
  return true;
}

engine::GameObject* Role::LoadHeldObject(const std::string& name) {
  const std::vector<std::string> pieces = text::Split(name, '_');
  if (pieces.size() < 3) return nullptr;
  const BoneFolder* where = nullptr;
  for (const BoneFolder& b : kBoneFolders)
    if (pieces[2] == b.piece) where = &b;
  engine::Transform* model = targetModel.Get();
  if (!where || !model) {
    engine::LogError("{}: no bone for the held object {}", ToString(RoleId), name);
    return nullptr;
  }
  engine::Transform* bone = model->Find(bipPointSts[where->bone]);
  if (!bone) {
    engine::LogError("{}: the model has no bone {} for {}", ToString(RoleId), bipPointSts[where->bone], name);
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(std::string(where->folder) + name, bone);
  if (!copy) return nullptr;
  copy->transform()->SetLocalPosition({});
  // Listed under its full name, so the next SetObjectShow finds this copy instead of loading
  // another.
  InHandObjectDic.Set(name, copy);
  return copy;
}

void Role::SetObjectShow(const std::string& text) {
  if (text.empty()) return;
  // Everything is hidden first, so that only the objects named in this call remain visible.
  for (auto& [name, object] : InHandObjectDic)
    if (engine::GameObject* o = object.Get()) o->SetActive(false);
  if (text == "Dj_000") return;
  std::string chosen = text;
  if (const std::vector<std::string> levels = text::Split(text, '|'); levels.size() > 1) {
    GameManager* gm = GameManager::GetInstance();
    Item* item = gm ? gm->GetItem(TargetUid()) : nullptr;
    // Without a target item the level counts as 1, which picks the first choice.
    const int32_t lv = item ? item->Lv : 1;
    // A text with fewer choices than the item's level shows its last choice.
    const size_t at = static_cast<size_t>(std::clamp<int32_t>(lv - 1, 0, static_cast<int32_t>(levels.size()) - 1));
    if (!item || lv < 1 || static_cast<size_t>(lv) > levels.size())
      engine::LogError("{}: held objects {} have no choice for level {}", ToString(RoleId), text, lv);
    chosen = levels[at];
  }
  for (const std::string& name : text::Split(chosen, ',')) {
    // An entry whose object has been destroyed falls through to loading, which then replaces it.
    if (const auto* known = InHandObjectDic.Find(name))
      if (engine::GameObject* o = known->Get()) {
        o->SetActive(true);
        continue;
      }
    if (text::Split(name, '_').size() < 3) return;
    if (engine::GameObject* loaded = LoadHeldObject(name)) loaded->SetActive(true);
  }
}

std::string Role::GetObjectShow() const {
  for (const auto& [name, object] : InHandObjectDic)
    if (engine::GameObject* o = object.Get(); o && o->activeSelf()) return name;
  return std::string();
}

void Role::ShowModel(bool show) {
  if (engine::Transform* model = targetModel.Get()) model->gameObject()->SetActive(show);
}

bool Role::IsIdle() const {
  // Having no routine at all counts as being free to leave it.
  return RegisterPointUid() != 0 && (!m_CurrentRE || m_CurrentRE->IsCanChangeRE()) && !IsInRoom;
}

std::string Role::DoThingName() const {
  if (!m_CurrentRE) return "none -> 0";
  return fmt::format("{} -> {}", m_CurrentRE->TypeName(), m_CurrentRE->CurMEName);
}
