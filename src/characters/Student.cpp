// The student as a character: its making and restoring, registration, drop-out and graduation, its
// per-frame life, the ranking and choice of activities, its speed, and its looks at items.
#include "characters/Student.h"

#include <algorithm>
#include <cmath>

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
  m_CurrentRE = _reDic[REName::Routine].get();
}
Student::~Student() = default;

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
  _rePriorityList.clear();
  _LimitDic.clear();
  m_CurrentRE = GetRoleEvent(REName::Routine);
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
  if (m_CurrentRE) m_CurrentRE->OnEnter();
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

bool Student::isCanChangeRE() const { return !m_CurrentRE || m_CurrentRE->IsCanChangeRE(); }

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
  if (m_CurrentRE == leave) return;
  int32_t idx = -1;
  if (!TimeManager::HasInstance() || TimeManager::GetInstance()->IsBusiness(RoomType::BaoDao, idx)) return;
  // Registration has closed before this arrival got a bed: it goes home.
  Leave().IsGraduation = false;
  TransitionToEvent(leave);
}

void Student::UpdateRegistered(bool ran) {
  if (GuideManager::InRegistrationTutorial()) {
    changeRoomTarget(RoomType::SuShe, nullptr);
    SetIsRun(!IsInRoom);
    return;
  }
  if (m_CurrentRE == GetRoleEvent(REName::Special)) return;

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

  if (m_CurrentRE != GetRoleEvent(REName::Routine)) return;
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
  _rePriorityList.clear();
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
    _rePriorityList.push_back(std::move(entry));
  }
  // Shuffled first, so that activities of equal priority come in random order.
  Global::Shuffle(_rePriorityList);
  std::stable_sort(_rePriorityList.begin(), _rePriorityList.end(),
                   [](const REDomain& a, const REDomain& b) { return a.Priority < b.Priority; });
}

void Student::checkPriorityList() {
  TimeManager* clock = TimeManager::HasInstance() ? TimeManager::GetInstance() : nullptr;
  if (!clock) return;
  const RoomType current = GameConfigManager::instance().GetRoomType(TargetRoomId);
  const bool completed = m_CurrentRE && m_CurrentRE->isCompleted();
  // An activity already taken in this window (day, hours): stay with it while it runs.
  const auto holdsCurrent = [&](RoomType type) { return current == type && !completed; };
  // Walked by position, with each entry's kind and limit read before a switch is asked for: a switch
  // that succeeds ends the walk, so the list may change under it without harm. This runs every frame
  // for every student, so nothing is copied.
  for (size_t i = 0; i < _rePriorityList.size(); ++i) {
    const RoomType type = _rePriorityList[i].RoomType;
    const LimitType limit = _rePriorityList[i].LimitType;
    int32_t idx = -1;
    switch (limit) {
      case LimitType::NoLimit:
        if (changeRoomTarget(type, nullptr)) return;
        break;
      case LimitType::TimeLineLimit: {
        if (!clock->IsBusiness(type, idx)) break;
        const auto found = _LimitDic.find(type);
        if (found == _LimitDic.end() || found->second != idx) {
          if (changeRoomTarget(type, [this, type, idx] { _LimitDic[type] = idx; })) return;
        } else if (holdsCurrent(type)) {
          return;
        }
        break;
      }
      case LimitType::OneDayLimit:
        if (!clock->IsBusiness(type, idx)) break;
        if (!_LimitDic.count(type)) {
          if (changeRoomTarget(type, [this, type, idx] { _LimitDic[type] = idx; })) return;
        } else if (holdsCurrent(type)) {
          return;
        }
        break;
      case LimitType::HourLimit: {
        if (!clock->IsBusiness(type, idx)) break;
        const auto found = _LimitDic.find(type);
        if (found == _LimitDic.end() || found->second == 0) {
          if (changeRoomTarget(type, [this, type] { _LimitDic[type] = kHourLimitHours; })) return;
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

bool Student::changeRoomTarget(RoomType type, std::function<void()> cb) {
  GameManager* gm = GameManager::GetInstance();
  if (!gm) return false;
  const RoomType current = GameConfigManager::instance().GetRoomType(TargetRoomId);
  // Every student asks every frame, and mostly nothing comes of it: the rooms are gathered in a buffer
  // kept between calls, and copied only for a switch.
  static std::vector<Room*> candidates;
  gm->GetRoomsByType(type, candidates);
  if (Global::IsNeedWorker(type))
    std::erase_if(candidates, [](Room* room) {
      return room && GameDataManager::instance().GetBuildingData(room->Uid).workers.empty();
    });
  std::erase(candidates, nullptr);
  // A kind whose rooms the switch would refuse (not this student's dormitory, not built) is no
  // success: the walk goes on to the next activity.
  if (std::none_of(candidates.begin(), candidates.end(), [this](Room* room) { return KeepsRoom(room); })) return false;
  // Already following the kind: nothing to do, and still a success.
  if (m_CurrentRE && (type != current || m_CurrentRE->isCompleted()))
    ContinueToRoom(std::vector<Room*>(candidates), std::move(cb));
  return true;
}

void Student::ContinueToRoom(std::vector<Room*> candidates, std::function<void()> cb) {
  std::vector<engine::Weak<Room>> rooms(candidates.begin(), candidates.end());
  m_CurrentRE->EndingEvent([this, rooms = std::move(rooms), cb = std::move(cb)] {
    RE::RoleEvent* routine = GetRoleEvent(REName::Routine);
    if (!_isRegistered || m_CurrentRE != routine) return;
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
