// The student as a character: its making and restoring, registration, drop-out and graduation, its
// per-frame life, the ranking and choice of activities, its speed, and its looks at items.
#include "characters/Student.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "characters/CustomAI.h"
#include "characters/RE_Leave.h"
#include "characters/RE_StudentRoutine.h"
#include "characters/RE_StudentSpecial.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "data/save/SaveData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshShape.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "progression/CardSystem.h"
#include "progression/GuideManager.h"
#include "progression/TaskManager.h"
#include "simulation/EffectManager.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "simulation/Spawner.h"
#include "simulation/TimeManager.h"
#include "world/Building.h"
#include "world/Item.h"
#include "world/Room.h"

namespace {

using LimitType = Constant::StudentActivityLimitType;

// The guide step of the registration tutorial, during which students only go to bed.
// The luggage a new arrival carries, one of the two at random.
constexpr const char* kLuggage[] = {"DJ_01_SPINE_MADAI", "DJ_02_RHAND_LGXIANG"};
// Walking speeds are drawn from this range (times the card speed factor) at every change.
constexpr float kMinSpeed = 9;
constexpr float kMaxSpeed = 11;
// A walker above this speed (times the factor) in a room or on the way to bed walks again; one below
// the other starts to run on a long way.
constexpr float kRunningAbove = 15;
constexpr float kWalkingBelow = 11;

bool GuideRunning() { return GuideManager::HasInstance() && GuideManager::GetInstance()->IsRunning; }

bool IsBuiltInBuiltBuilding(Room* room) {
  Building* building = room ? room->Parent() : nullptr;
  return room && room->IsBuilt && building && building->IsBuilt;
}

}  // namespace

Student::Student() {
  _reDic[REName::Routine] = std::make_unique<RE::RE_StudentRoutine>(this);
  _reDic[REName::Special] = std::make_unique<RE::RE_StudentSpecial>(this);
  _reDic[REName::Leave] = std::make_unique<RE::RE_Leave>(this);
  SetCurrentRoleEvent(_reDic[REName::Routine].get());
}
Student::~Student() = default;

Student::WalkStaffLog* Student::_walkStaffLog = nullptr;

RE::RE_Leave& Student::Leave() const { return static_cast<RE::RE_Leave&>(*_reDic.at(REName::Leave)); }

RE::RoleEvent* Student::GetRoleEvent(REName name) const {
  const auto index = static_cast<size_t>(name);
  return index < _reDic.events.size() ? _reDic.events[index].get() : nullptr;
}

// ---- Life ----

void Student::Awake() {
  Role::Awake();
  SetLateUpdateIdle(!_isFollowItem);
  property = Property::Default();
  SetIsRun(false);
  _buffs.clear();
  SetPriorityList({});
  _LimitDic.clear();
  SetCurrentRoleEvent(GetRoleEvent(REName::Routine));
}

void Student::Init() {
  Role::Init();
  _isRegistered = false;
  IsInRoom = false;
  IsInSchool = false;
  _deadCutDown = 0;
  property = Property::Default();
  // One of the template's body variants, at random, is the student's model.
  engine::Transform* self = transform();
  const int count = self->childCount();
  if (count > 0) {
    const int chosen = engine::World::Current().random().Range(0, count);
    for (int i = 0; i < count; ++i) self->GetChild(i)->gameObject()->SetActive(false);
    engine::Transform* model = self->GetChild(chosen);
    model->gameObject()->SetActive(true);
    _targetStudentModel = model->gameObject();
    UseModel(model);
  }
  SetObjectShow(kLuggage[engine::World::Current().random().Range(0, 2)]);
}

void Student::InitBySaveData(const StudentData& data) {
  Init();
  GameManager* gm = GameManager::GetInstance();
  Item* bed = data.registerUid != 0 && gm ? gm->GetItem(data.registerUid) : nullptr;
  if (!bed) return;
  _isRegistered = true;
  SetRegisterPointUid(data.registerUid);
  property.SetProperty(data.property);
  Sex = data.sex;
  IsInRoom = true;
  IsInSchool = true;
  engine::Transform* focus = bed->FocusTransform.Get();
  const engine::Vector3 at = focus ? focus->position() : bed->transform()->position();
  engine::nav::Graph* graph = engine::World::Current().navigation().FindGraph(PathManager::kRecastGraph);
  transform()->SetPosition(graph ? graph->NearestPoint(at).value_or(at) : at);
  SetObjectShow("Dj_000");
  CheckBuff();
  CheckEventPriority();
}

void Student::Start() {
  Role::Start();
  SetRoomTarget(_isRegistered ? RoomID::BedRoom : RoomID::RegisterRoom);
  if (CurrentRoleEvent()) CurrentRoleEvent()->OnEnter();
  CollectRenderers();
}

void Student::Register() {
  GameManager* gm = GameManager::GetInstance();
  SetRegisterPointUid(gm ? gm->RoleRegisterPoint(ItemID::Chuang, RoleId) : 0);
  _isRegistered = true;
  const double money = CardSystem::GetInCome(CardSystem::CardInComeType::Admission, 0) * 100.0;
  GameDataManager::instance().AddMoney(money);
  EventManager::OnShowEarnUI.BroadCastEvent(CurrencyType::Money, static_cast<float>(money), std::string("text_7"));
  EventManager::OnStudentRegister.BroadCastEvent();
  CheckEventPriority();
  // The new record holds the student's values from the start; written where every value change
  // writes it, so the tutorial's student and one without a bed get none.
  updateSaveData();
  EventManager::OnStudentInfoChange.BroadCastEvent();
}

void Student::tuiXue() {
  if (!_isRegistered) return;
  ShowDialogBubble(Constant::DialogBubbleType::LeaveSchool);
  _isRegistered = false;
  GameDataManager& data = GameDataManager::instance();
  data.CostMoney(kDropOutFee);
  data.RemoveStudent(RegisterPointUid());
  EventManager::OnShowEarnUI.BroadCastEvent(CurrencyType::Money, static_cast<float>(-kDropOutFee),
                                            std::string("text_8"));
  EventManager::OnStudentTuiXue.BroadCastEvent(true);
  EventManager::OnStudentInfoChange.BroadCastEvent();
  Leave().IsGraduation = false;
  TransitionToEvent(&Leave());
  SetRegisterPointUid(0);
}

void Student::BiYe() {
  if (!_isRegistered) return;
  GameManager* gm = GameManager::GetInstance();
  if (engine::Camera* camera = gm ? gm->MainCamera.Get() : nullptr) {
    const engine::Vector3 v = camera->WorldToViewportPoint(transform()->position());
    if (v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1 && EffectManager::HasInstance())
      EffectManager::GetInstance()->PlayParticle(EffectManager::ParticleName::QieHuan, transform()->position(), {}, {});
  }
  SetIsRun(true);
  ShowDialogBubble(Constant::DialogBubbleType::FinishSchool);
  _isRegistered = false;
  GameDataManager& data = GameDataManager::instance();
  const double money = CardSystem::GetInCome(CardSystem::CardInComeType::Graduation, 0) * 500.0;
  data.AddMoney(money);
  EventManager::OnShowEarnUI.BroadCastEvent(CurrencyType::Money, static_cast<float>(money), std::string("text_9"));
  data.RemoveStudent(RegisterPointUid());
  Leave().IsGraduation = true;
  TransitionToEvent(&Leave());
  SetRegisterPointUid(0);
  data.GetMapData().graduationNum += 1;
  TaskManager::instance().UpdateNormalTask(TaskType::Graduation, 1);
  const std::vector<int32_t>& completed = data.GetData().completeGuideIds;
  const auto guide = static_cast<int32_t>(GuideManager::GuideId::BiYe);
  if (!GuideRunning() && std::find(completed.begin(), completed.end(), guide) == completed.end() &&
      GuideManager::HasInstance())
    GuideManager::GetInstance()->TriggerGuideInGame(guide);
  EventManager::OnStudentBiYe.BroadCastEvent(true);
  EventManager::OnStudentInfoChange.BroadCastEvent();
}

bool Student::IsGraduation() const { return Leave().IsGraduation; }

bool Student::isCanChangeRE() const { return !CurrentRoleEvent() || CurrentRoleEvent()->IsCanChangeRE(); }

void Student::StartSE(const SpecialEventManager::SpecialBad& event) {
  auto* special = static_cast<RE::RE_StudentSpecial*>(GetRoleEvent(REName::Special));
  special->SpecialBad = event;
  TransitionToEvent(special);
}

void Student::EndSE() { TransitionToEvent(GetRoleEvent(REName::Routine)); }

// ---- The per-frame life ----

void Student::Update() {
  Role::Update();
  if (!Global::IsLoadDone() || !Spawner::IsInit) return;
  // The role hands its saved-up time out only on the updates where it really ran; off screen that is
  // about every 0.2 s, and those are the updates whose time counts.
  const bool ran = _isUsedDelta;
  if (_isRegistered)
    UpdateRegistered(ran);
  else
    UpdateUnregistered();
}

void Student::UpdateUnregistered() {
  if (GuideRunning() || IsInRoom || property.Study != 0 || !isCanChangeRE()) return;
  RE::RoleEvent* leave = GetRoleEvent(REName::Leave);
  if (CurrentRoleEvent() == leave) return;
  int32_t idx = -1;
  if (!TimeManager::HasInstance() || TimeManager::GetInstance()->IsBusiness(RoomType::BaoDao, idx)) return;
  // Registration has closed before this arrival got a bed: it goes home.
  Leave().IsGraduation = false;
  TransitionToEvent(leave);
}

inline uint64_t Student::WalkCounts() const {
  return GameManager::RegistryVersion() + engine::ObjectsDestroyed() + BuiltFlag::Version() +
         TimeManager::BusinessChanges() + _rankingVersion + RoutineFlagSyncs();
}

void Student::checkPriorityList() {
  TimeManager* clock = TimeManager::HasInstance() ? TimeManager::GetInstance() : nullptr;
  if (!clock) return;
  const RoomType current = GameConfigManager::instance().GetRoomType(TargetRoomId, _targetRoomPlace);
  GameManager* const gm = GameManager::GetInstance();
  // See WalkMemo for what the walk reads and why skipping it on the same inputs is exact. Every student
  // asks in every frame and the inputs almost always stand: this is the whole of the common case.
  const WalkInputs& kept = _walkMemo.inputs;
  const bool stand = kept.counts == WalkCounts() && kept.limits == _LimitDic.Stamp() && kept.target == TargetRoomId &&
                     kept.current == current && kept.point == RegisterPointUid() && kept.clock == clock &&
                     kept.gm == gm;
  if (stand && _walkMemo.staff.count == 0) return;
  // The rest is out of line, so that the common case above makes no call of its own.
  RecheckPriorityList(*clock, gm, current, stand);
}

void Student::UpdateRegistered(bool ran) {
  if (GuideManager::InRegistrationTutorial()) {
    changeRoomTarget(RoomType::SuShe, nullptr);
    SetIsRun(!IsInRoom);
    return;
  }
  if (CurrentRoleEvent() == GetRoleEvent(REName::Special)) return;

  if (property.Mood == 0 || property.Health == 0) {
    if (ran) _deadCutDown += deltaTime;
    const int32_t hour = TimeManager::HasInstance() ? TimeManager::GetInstance()->Hour() : 0;
    if (_deadCutDown > TimeManager::GetRealTimeByGameHour(kDropOutGameHours) && hour >= kDropOutEarliestHour &&
        isCanChangeRE()) {
      tuiXue();
      return;
    }
  } else {
    _deadCutDown = 0;
  }

  if (CurrentRoleEvent() != GetRoleEvent(REName::Routine)) return;
  const float factor = CardSystem::SpeedFactor();
  if (IsInRoom || TargetRoomId == RoomID::BedRoom) {
    _isComputeSpeed = false;
    if (AI && AI->maxSpeed > factor * kRunningAbove) SetIsRun(false);
  } else if (!_isComputeSpeed && AI && AI->maxSpeed < factor * kWalkingBelow && AI->hasPath()) {
    const int32_t minute = TimeManager::HasInstance() ? TimeManager::GetInstance()->GetCurrentMinute() : 0;
    // Late in the hour a shorter way is worth running.
    if (AI->remainingDistance() > 246.0f - 250.0f * static_cast<float>(minute) / 60.0f) {
      _isComputeSpeed = true;
      SetIsRun(true);
    }
  }
  checkPriorityList();
}

void Student::LateUpdate() {
  if (!_isFollowItem) return;
  Item* item = _followItem.Get();
  engine::Transform* follow = item ? item->followTrans.Get() : nullptr;
  if (!follow) return;
  transform()->SetPosition(follow->position());
  transform()->SetRotation(follow->rotation());
}

// ---- Activity choice ----

void Student::CheckEventPriority() {
  std::vector<REDomain> list;
  SetPriorityList({});
  StudentPropertyName lowest = StudentPropertyName::Default;
  StudentPropertyName highest = StudentPropertyName::Default;
  const float m = property.GetMin(lowest);
  property.GetMax(highest);
  GameManager* gm = GameManager::GetInstance();
  if (!gm) return;
  const bool adjust = m < 100 || !(TimeManager::HasInstance() &&
                                   TimeManager::GetInstance()->IsOpenedSchedule(ScheduleType::ShangKe, 0));
  for (const auto& [type, condition] : GameConfigManager::instance().StudentActivity) {
    if (type == RoomType::BaoDao && _isRegistered) continue;
    const std::vector<Room*> rooms = gm->GetRoomsByType(type);
    if (std::none_of(rooms.begin(), rooms.end(), IsBuiltInBuiltBuilding)) continue;
    REDomain entry;
    entry.RoomType = type;
    for (int32_t p : condition.targetProperties) entry.PropertyNames.push_back(static_cast<StudentPropertyName>(p));
    entry.Priority = condition.priority;
    entry.LimitType = static_cast<LimitType>(condition.roomLimitType);
    if (adjust) {
      const auto serves = [&entry](StudentPropertyName name) {
        return std::find(entry.PropertyNames.begin(), entry.PropertyNames.end(), name) != entry.PropertyNames.end();
      };
      if (serves(lowest))
        entry.Priority -= kPriorityAdjust;
      else if (serves(highest))
        entry.Priority += kPriorityAdjust;
    }
    list.push_back(std::move(entry));
  }
  // Shuffled first, so that activities of equal priority come in random order.
  Global::Shuffle(list);
  std::stable_sort(list.begin(), list.end(),
                   [](const REDomain& a, const REDomain& b) { return a.Priority < b.Priority; });
  SetPriorityList(std::move(list));
}

void Student::SetPriorityList(std::vector<REDomain> list) {
  _rePriorityList = std::move(list);
  ++_rankingVersion;
  if (_rePriorityList.size() > _walkSteps.size()) return;
  for (size_t i = 0; i < _rePriorityList.size(); ++i)
    _walkSteps[i] = {_rePriorityList[i].RoomType, _rePriorityList[i].LimitType};
}

[[gnu::noinline]] void Student::RecheckPriorityList(TimeManager& clock, GameManager* gm, RoomType current,
                                                    bool inputsStand) {
  if (inputsStand) {
    const WalkStaffLog& staff = _walkMemo.staff;
    bool same = true;
    for (size_t i = 0; same && i < staff.count; ++i)
      same = IsStaffed(staff.uids[i], _walkMemo.staff.places[i]) == staff.answers[i];
    if (same) return;
  }
  RewalkPriorityList(clock, gm, current);
}

void Student::RewalkPriorityList(TimeManager& clock, GameManager* gm, RoomType current) {
  WalkInputs inputs;
  inputs.counts = WalkCounts();
  inputs.limits = _LimitDic.Stamp();
  inputs.gm = gm;
  inputs.clock = &clock;
  inputs.target = TargetRoomId;
  inputs.current = current;
  inputs.point = RegisterPointUid();
  WalkStaffLog log;
  WalkStaffLog* const outer = std::exchange(_walkStaffLog, &log);
  WalkPriorityList(clock, current);
  _walkStaffLog = outer;
  // The flags are read from the routine itself while it is not one of this role's own; the counts do
  // not follow those.
  const bool mirrored = !CurrentRoleEvent() || CurrentREFlags().mirrored;
  if (log.full || log.switched || !mirrored) inputs.counts = kNoWalkKept;
  _walkMemo.inputs = inputs;
  _walkMemo.staff = log;
}

void Student::WalkPriorityList(TimeManager& clock, RoomType current) {
  const ActivityLimits& limits = _LimitDic;
  // An activity already taken in this window (day, hours): stay with it while it runs. The routine is
  // looked at only for an entry of the current kind; nothing the walk does before changes it.
  const auto holdsCurrent = [&](RoomType type) {
    return current == type && !(CurrentRoleEvent() && CurrentREFlags().completed);
  };
  // Walked by position, with each entry's kind and limit read before a switch is asked for: a switch
  // that succeeds ends the walk, and one that fails changes nothing, so the list stays as it is under
  // the walk. This runs every frame for every student, so nothing is copied, and the kinds and limits
  // come from the compact copy beside the limit counters when the ranking fits in it.
  const size_t count = _rePriorityList.size();
  const bool compact = count <= _walkSteps.size();
  for (size_t i = 0; i < count; ++i) {
    WalkStep* kept = compact ? &_walkSteps[i] : nullptr;
    const WalkStep step = kept ? *kept : WalkStep{_rePriorityList[i].RoomType, _rePriorityList[i].LimitType};
    const RoomType type = step.RoomType;
    int32_t idx = -1;
    switch (step.LimitType) {
      case LimitType::NoLimit:
        if (SwitchFromWalk(type, current, {}, kept)) return;
        break;
      case LimitType::TimeLineLimit: {
        if (!clock.IsBusiness(type, idx)) break;
        const int32_t* taken = limits.Find(type);
        if (!taken || *taken != idx) {
          if (SwitchFromWalk(type, current, {true, type, idx}, kept)) return;
        } else if (holdsCurrent(type)) {
          return;
        }
        break;
      }
      case LimitType::OneDayLimit:
        if (!clock.IsBusiness(type, idx)) break;
        if (!limits.Find(type)) {
          if (SwitchFromWalk(type, current, {true, type, idx}, kept)) return;
        } else if (holdsCurrent(type)) {
          return;
        }
        break;
      case LimitType::HourLimit: {
        if (!clock.IsBusiness(type, idx)) break;
        const int32_t* hours = limits.Find(type);
        if (!hours || *hours == 0) {
          if (SwitchFromWalk(type, current, {true, type, kHourLimitHours}, kept)) return;
        } else if (holdsCurrent(type)) {
          return;
        }
        break;
      }
      default:
        break;
    }
  }
}

bool Student::KeepsRoom(Room* room) const {
  Building* building = room ? room->Parent() : nullptr;
  if (!building) return false;
  if (building->id == BuildingID::Dormitory)
    return Global::GetBuildingUid(room->Uid) == Global::GetBuildingUid(RegisterPointUid());
  return IsBuiltInBuiltBuilding(room);
}

std::vector<Room*> Student::FilterRooms(const std::vector<Room*>& rooms) const {
  std::vector<Room*> kept;
  for (Room* room : rooms)
    if (KeepsRoom(room)) kept.push_back(room);
  return kept;
}

bool Student::IsStaffed(uint32_t roomUid, std::size_t& place) {
  return !GameDataManager::instance().GetBuildingData(roomUid, place).workers.empty();
}

bool Student::IsStaffed(uint32_t roomUid) {
  std::size_t place = SIZE_MAX;
  const bool staffed = IsStaffed(roomUid, place);
  if (WalkStaffLog* log = _walkStaffLog) {
    if (log->count < log->uids.size()) {
      log->uids[log->count] = roomUid;
      log->places[log->count] = place;
      log->answers[log->count] = staffed;
      ++log->count;
    } else {
      log->full = true;
    }
  }
  return staffed;
}

bool Student::IsCandidate(Room* room, bool needsWorker) { return room && (!needsWorker || IsStaffed(room->Uid)); }

void Student::CollectCandidates(const std::vector<engine::Weak<Room>>* rooms, bool needsWorker,
                                std::vector<Room*>& out) {
  out.clear();
  if (!rooms) return;
  for (const engine::Weak<Room>& handle : *rooms)
    if (Room* room = handle.Get(); IsCandidate(room, needsWorker)) out.push_back(room);
}

bool Student::HasKeptCandidate(const std::vector<engine::Weak<Room>>* rooms, bool needsWorker) const {
  return FirstKeptCandidate(rooms, needsWorker) != nullptr;
}

Room* Student::FirstKeptCandidate(const std::vector<engine::Weak<Room>>* rooms, bool needsWorker) const {
  if (!rooms) return nullptr;
  for (const engine::Weak<Room>& handle : *rooms)
    if (Room* room = handle.Get(); IsCandidate(room, needsWorker) && KeepsRoom(room)) return room;
  return nullptr;
}

bool Student::HasKeptCandidateOfKind(const GameManager& gm, RoomType type, bool needsWorker, WalkStep* step) {
  if (!step) return HasKeptCandidate(gm.RoomHandlesByType(type), needsWorker);
  // See WalkStep for what the answer reads and why the kept one is exact.
  const uint64_t stamp = GameManager::RegistryVersion() + engine::ObjectsDestroyed() + BuiltFlag::Version();
  const uint32_t home = Global::GetBuildingUid(RegisterPointUid());
  if (step->keptStamp != 0 && step->keptStamp == stamp && step->keptHome == home) {
    if (!needsWorker) return step->keptRoom != 0;
    if (step->keptRoom != 0 && IsStaffed(step->keptRoom)) return true;
  }
  Room* found = FirstKeptCandidate(gm.RoomHandlesByType(type), needsWorker);
  // A room without a uid cannot be named as the one that gave a yes: then nothing is kept.
  const bool keep = !found || found->Uid != 0;
  step->keptStamp = keep ? stamp : 0;
  step->keptHome = home;
  step->keptRoom = found ? found->Uid : 0;
  return found != nullptr;
}

bool Student::changeRoomTarget(RoomType type, std::function<void()> cb) {
  GameManager* gm = GameManager::GetInstance();
  if (!gm) return false;
  const RoomType current = GameConfigManager::instance().GetRoomType(TargetRoomId);
  const bool needsWorker = Global::IsNeedWorker(type);
  // A kind whose rooms the switch would refuse (not this student's dormitory, not built, not staffed)
  // is no success: the walk goes on to the next activity.
  if (!HasKeptCandidateOfKind(*gm, type, needsWorker, nullptr)) return false;
  const std::vector<engine::Weak<Room>>* rooms = gm->RoomHandlesByType(type);
  // Already following the kind: nothing to do, and still a success.
  if (CurrentRoleEvent() && (type != current || CurrentRoleEvent()->isCompleted())) {
    std::vector<Room*> candidates;
    CollectCandidates(rooms, needsWorker, candidates);
    ContinueToRoom(std::move(candidates), std::move(cb));
  }
  return true;
}

bool Student::SwitchFromWalk(RoomType type, RoomType current, const LimitMark& mark, WalkStep* step) {
  GameManager* gm = GameManager::GetInstance();
  if (!gm) return false;
  const bool needsWorker = Global::IsNeedWorker(type);
  if (!HasKeptCandidateOfKind(*gm, type, needsWorker, step)) return false;
  if (!CurrentRoleEvent() || (type == current && !CurrentREFlags().completed)) return true;
  // The switch handed over last is still the routine's waiting end action when the routine's
  // end-action version has not moved since (every set, run or clear of it moves it; the routines are
  // the student's own for its whole life) and the routine still walks out. Handing over the same
  // switch again would put an equal action in its place: the same candidates (a waiting handle that
  // still finds its room finds the same live room) and the same mark.
  PendingSwitch& pending = _pendingSwitch;
  const Role::RoutineFlags flags = CurrentREFlags();
  const bool waiting = pending.routine == CurrentRoleEvent() && pending.version == flags.endActionVersion &&
                       flags.completing && pending.mark == mark;
  // The candidates of a kind without staff are the live rooms of the registry's handles of the kind:
  // while neither the registry nor any object's life has changed since the waiting candidates were
  // found equal to them (pending.stamp, for pending.type), they still are, and it is a repeat.
  const uint64_t stamp = GameManager::RegistryVersion() + engine::ObjectsDestroyed();
  if (waiting && !needsWorker && pending.stamp != 0 && pending.stamp == stamp && pending.type == type) return true;
  const std::vector<engine::Weak<Room>>* rooms = gm->RoomHandlesByType(type);
  // Every student asks every frame, and while its routine walks out it asks for the same switch again
  // and again: the candidates are gathered in a buffer kept between calls, and copied only for a new
  // switch.
  static std::vector<Room*> candidates;
  CollectCandidates(rooms, needsWorker, candidates);
  const bool repeat =
      waiting && std::equal(pending.candidates.begin(), pending.candidates.end(), candidates.begin(), candidates.end(),
                            [](const engine::Weak<Room>& a, Room* b) { return a.Get() == b; });
  if (repeat) {
    pending.type = type;
    pending.stamp = needsWorker ? 0 : stamp;
    return true;
  }
  std::function<void()> cb;
  if (mark.set) cb = [this, mark] { _LimitDic[mark.type] = mark.value; };
  RE::RoleEvent* routine = CurrentRoleEvent();
  if (_walkStaffLog) _walkStaffLog->switched = true;
  ContinueToRoom(std::vector<Room*>(candidates), std::move(cb));
  pending.routine = routine;
  pending.version = routine->EndActionVersion();
  pending.candidates.assign(candidates.begin(), candidates.end());
  pending.mark = mark;
  pending.type = type;
  pending.stamp = needsWorker ? 0 : stamp;
  return true;
}

void Student::ContinueToRoom(std::vector<Room*> candidates, std::function<void()> cb) {
  std::vector<engine::Weak<Room>> rooms(candidates.begin(), candidates.end());
  CurrentRoleEvent()->EndingEvent([this, rooms = std::move(rooms), cb = std::move(cb)] {
    RE::RoleEvent* routine = GetRoleEvent(REName::Routine);
    if (!_isRegistered || CurrentRoleEvent() != routine) return;
    std::vector<Room*> alive;
    for (const engine::Weak<Room>& r : rooms)
      if (Room* room = r.Get()) alive.push_back(room);
    std::vector<Room*> kept = FilterRooms(alive);
    if (kept.empty()) return;
    std::stable_sort(kept.begin(), kept.end(), [](Room* a, Room* b) { return a->CompareTo(*b) < 0; });
    Room* chosen = kept.front();
    const auto sameId = std::count_if(kept.begin(), kept.end(), [chosen](Room* r) { return r->id == chosen->id; });
    if (sameId == 1) ++chosen->WillEnterRoleNum;
    SetRoomTarget(chosen->id);
    routine->StartEvent(cb);
  });
}

void Student::ClearLimitDic() { _LimitDic.clear(); }

void Student::SetIsRun(bool isRun) {
  if (!AI) return;
  const float r = engine::World::Current().random().Range(kMinSpeed, kMaxSpeed);
  const float factor = CardSystem::SpeedFactor();
  // The path agent has no local avoidance, so only the speed and the acceleration change.
  if (isRun) {
    AI->maxSpeed = 2 * r * factor;
    AI->maxAcceleration = AI->maxSpeed * 10;
  } else {
    AI->maxSpeed = r * factor;
    AI->maxAcceleration = AI->maxSpeed * 5;
  }
}

// ---- Looks ----

void Student::CollectRenderers() {
  _renderers.clear();
  engine::GameObject* model = _targetStudentModel.Get();
  if (!model) {
    engine::Transform* first = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    model = first ? first->gameObject() : nullptr;
  }
  if (!model) return;
  for (engine::MeshShape* shape : model->GetComponentsInChildren<engine::MeshShape>(true))
    if (shape->gameObject()->name().rfind("Npc", 0) == 0) _renderers.emplace_back(shape);
}

void Student::SetShaderFloat(const char* name, float value) {
  for (const engine::Weak<engine::MeshShape>& r : _renderers)
    if (engine::MeshShape* shape = r.Get()) shape->SetFloat(name, value);
}

void Student::StartLianHong() { SetShaderFloat(ExpressionSwitch, 1); }
void Student::EndLianHong() { SetShaderFloat(ExpressionSwitch, 0); }
void Student::StartTuoYiFu() { SetShaderFloat(ClothT, 1); }
void Student::EndTuoYiFu() { SetShaderFloat(ClothT, 0); }

void Student::StartIn() {
  GameManager* gm = GameManager::GetInstance();
  _followItem = gm ? gm->GetItem(TargetUid()) : nullptr;
  _isFollowItem = _followItem.Get() != nullptr;
  // The late step only keeps the body on the item it follows: out of the frame while it follows none.
  SetLateUpdateIdle(!_isFollowItem);
}

void Student::EndIn() {
  _isFollowItem = false;
  _followItem = nullptr;
  SetLateUpdateIdle(true);
}

// The active body model, not merely the first child: the template's children are the body variants,
// and showing the first one would put a second body on a student whose model is another.
void Student::HideModel() {
  if (engine::GameObject* model = _targetStudentModel.Get())
    model->SetActive(false);
  else
    Role::ShowModel(false);
}

void Student::ShowModel() {
  if (engine::GameObject* model = _targetStudentModel.Get())
    model->SetActive(true);
  else
    Role::ShowModel(true);
}

void Student::OnStartItemWork(Item& item) {
  switch (item.id) {
    case ItemID::MaTong_JS:
    case ItemID::MaTong_SS:
      StartLianHong();
      return;
    case ItemID::MuYu_SS:
      StartTuoYiFu();
      return;
    default:
      if (item.isStudentFollow) StartIn();
      return;
  }
}

void Student::OnEndItemWork(Item& item) {
  switch (item.id) {
    case ItemID::MaTong_JS:
    case ItemID::MaTong_SS:
      EndLianHong();
      return;
    case ItemID::MuYu_SS:
      EndTuoYiFu();
      return;
    default:
      return;
  }
}

void Student::OnEndItemFollow() { EndIn(); }

void Student::HideModelAtItem(bool hide) {
  if (hide)
    HideModel();
  else
    ShowModel();
}

void Student::OnEndRequestOutsideRoom() { ShowDialogBubble(Constant::DialogBubbleType::SomethingTodo); }
