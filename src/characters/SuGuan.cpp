/*
 * Leads a dormitory supervisor through his day by the game clock: wake-up call, washing, toilet,
 * sweeping the bedrooms, bedtime call and sleep. Start binds him to the room he stands in and
 * hands over his routine; from then on Update picks a phase method by the hour while that routine
 * is in its DoNothing step. A phase method moves _curAction on, starts walks through WalkTo and
 * releases the routine with StopDoNothing, and OnArrived carries _curAction further when a walk
 * ends. The timed actions share _timer, so each of them sets it back to 0 when its time is up.
 */
#include "characters/SuGuan.h"

#include <memory>

#include "characters/CustomAI.h"
#include "characters/FSM.h"
#include "characters/RE_SuGuan.h"
#include "data/ActionName.h"
#include "data/Config.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/nav/Navigation.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "simulation/TimeManager.h"
#include "types/ObjUIParameter.h"
#include "world/Building.h"
#include "world/Item.h"
#include "world/Room.h"
#include "world/RubbishPoint.h"

namespace {

// What SetObjectShow is given: the bell on reaching the call point, the broom when a sweep begins,
// and the empty hands when either ends.
constexpr const char* kBell = "Dj_046_LHAND_ZHONG";
constexpr const char* kBroom = "Dj_012_LHAND_SAOBA";
constexpr const char* kEmptyHands = "Dj_000";

using Action = SuGuan::SuGuanAction;
using Step = RE::RE_SuGuan::MetaEventName;

// The first item of the kind among the room's items.
Item* ItemOfKind(Room* room, ItemID id) {
  if (!room) return nullptr;
  for (const engine::Weak<Item>& item : room->items)
    if (item && item->id == id) return item.Get();
  return nullptr;
}

// The actions of his morning: sleeping until 5, washing, the wake-up call and the toilet visit.
bool IsMorningTask(Action action) {
  // Default and HangOut are left out on purpose of the test in Update: once he is in one of them
  // at 7:00 or later, the sweeping phase takes over.
  switch (action) {
    case Action::ShuiJiao:
    case Action::XiShuXunLu:
    case Action::XiShu:
    case Action::QiChuangQiaoMen:
    case Action::HanHuaEnd:
    case Action::ToLaShi:
    case Action::LaShiXunLu:
    case Action::LaShi:
      return true;
    default:
      return false;
  }
}

}  // namespace

SuGuan::SuGuan() = default;
SuGuan::~SuGuan() = default;

void SuGuan::Awake() {
  // He owns the routine; Start passes on a plain pointer and Update compares against it, so it
  // must live as long as he does.
  _reSuGuan = std::make_unique<RE::RE_SuGuan>(this);
  tr = transform();
  Role::Awake();
}

void SuGuan::Start() {
  Role::Start();
  _curAction = Action::Default;
  // Expects him to be a child of a holder that also carries the two points, with the holder a
  // child of the room's object. Without a room no routine is set, and Update then returns early.
  engine::Transform* holder = transform()->parent();
  engine::Transform* roomObject = holder ? holder->parent() : nullptr;
  Room* room = roomObject ? roomObject->gameObject()->GetComponent<Room>() : nullptr;
  if (!room) {
    engine::LogError("{}: the supervisor stands in no room; he does nothing", gameObject()->name());
    return;
  }
  WorkRoom = room;
  SetTargetUid(room->Uid);
  SetRegisterPointUid(room->Uid);
  Building* building = room->Parent();
  mBuilding = building;
  SuShes.clear();
  if (building)
    for (const engine::Weak<Room>& r : building->rooms)
      if (r && r->id == RoomID::BedRoom) SuShes.push_back(r);
  _bedPoint = holder->Find("bedPoint");
  _huhanPoint = holder->Find("huhanPoint");
  // An item that is already set is kept; the search by kind fills in a missing one.
  if (!_xiShouChi) _xiShouChi = ItemOfKind(room, ItemID::XiShouChi_SG);
  if (!_maTong) _maTong = ItemOfKind(room, ItemID::MaTong_SG);
  // The lack is logged but he starts all the same; the steps below test a point, item or building
  // before using it.
  if (!building || !_bedPoint || !_huhanPoint || !_xiShouChi || !_maTong)
    engine::LogError("{}: the supervisor lacks his building, \"bedPoint\", \"huhanPoint\", basin or toilet",
                     gameObject()->name());
  SuSheIdex = 0;
  IsInRoom = true;
  IsInSchool = true;
  IsEndDaSao = false;
  FSM().ChangeToState(FSM::StateName::Idle);
  // Handed over last, when the room, the bedrooms and the points that the script reads are in
  // place.
  SetRoleEvent(_reSuGuan.get());
}

int32_t SuGuan::Hour() const {
  const TimeManager* time = TimeManager::HasInstance() ? TimeManager::GetInstance() : nullptr;
  // Without a clock the hour is 0, which Update treats as night.
  return time ? time->GetCurrentHour() : 0;
}

// Continues the round where the last call stopped and returns the next built bedroom with rubbish.
// With three rooms and rubbish in the second, the first call returns that one and leaves the index
// at 2; the next call finds nothing in the third, sets the index to 0 and returns null, so a later
// call starts a new round.
Room* SuGuan::GetDaSaoSuShe() {
  Building* building = mBuilding.Get();
  while (SuSheIdex >= 0 && static_cast<size_t>(SuSheIdex) < SuShes.size()) {
    Room* room = SuShes[static_cast<size_t>(SuSheIdex)].Get();
    _curRoom = room;
    ++SuSheIdex;
    if (!room || !room->IsBuilt || !building) continue;
    // Takes a fresh list of spots from the building; Sweep then works it off from the front.
    room->RubbishPoints = building->GetRoomRubbishIdList(RoomID::BedRoom, room->index);
    if (!room->RubbishPoints.empty()) return room;
  }
  SuSheIdex = 0;
  return nullptr;
}

// ---- Moving himself ----

engine::Vector3 SuGuan::Nearest(engine::Vector3 p) const {
  engine::nav::Graph* graph = engine::World::Current().navigation().FindGraph(PathManager::kRecastGraph);
  // Falls back to the point itself when there is no graph or the graph has no nearest point.
  return graph ? graph->NearestPoint(p).value_or(p) : p;
}

// Snaps the goal to the walking graph unless exact is set. Without a path manager the path is a
// straight line of two corners.
void SuGuan::WalkTo(engine::Vector3 p, bool exact) {
  const engine::Vector3 to = exact ? p : Nearest(p);
  engine::nav::Path path;
  if (PathManager* paths = PathManager::GetInstance())
    path = paths->GetABPath(transform()->position(), to);
  else
    path.corners = {transform()->position(), to};
  // Set before the early return too, so that Update still checks for an arrival and OnArrived
  // moves the action on.
  _walking = true;
  if (path.corners.empty() || !AI) {
    // Without a way there he would wait for an arrival that cannot come.
    engine::LogWarning("{}: no path to ({}, {}); put there", gameObject()->name(), to.x, to.z);
    transform()->SetPosition(to);
    if (AI) AI->SetDestination(to);
    return;
  }
  // The last corner is taken rather than the goal, so the destination agrees with the end of the
  // path he follows.
  AI->SetDestination(path.corners.back());
  AI->SetPath(path);
  FSM().TransitionToState(FSM::StateName::Walk, nullptr, false);
}

// Puts him somewhere without a walk: the path and _walking are cleared, so no arrival follows from
// an earlier walk.
void SuGuan::PlaceAt(engine::Vector3 p, bool nearestNode, const engine::Vector3* forward) {
  if (AI) AI->ClearPath();
  _walking = false;
  transform()->SetPosition(nearestNode ? Nearest(p) : p);
  FSM().ChangeToState(FSM::StateName::Idle);
  if (forward) {
    engine::Vector3 f = *forward;
    f.y = 0;
    // The direction is flattened to keep him upright; one that pointed straight up or down leaves
    // nothing to look along, and he keeps his rotation.
    if (f.x != 0 || f.z != 0) transform()->SetRotation(engine::Quaternion::LookRotation(f));
  }
}

// The walk point is where a path leads him; the act point is where he is then placed and turned to
// use the item. Null when the item or its point for him is lacking.
engine::Transform* SuGuan::WalkPointOf(Item* item) const {
  Item::ItemPoint* point = item ? item->GetPoint(RoleID::SuGuan) : nullptr;
  return point ? point->walkPoint.Get() : nullptr;
}

engine::Transform* SuGuan::ActPointOf(Item* item) const {
  Item::ItemPoint* point = item ? item->GetPoint(RoleID::SuGuan) : nullptr;
  return point ? point->actPoint.Get() : nullptr;
}

// -1 means no spot is left, which Sweep tests as a negative id.
int32_t SuGuan::FirstSpot() const {
  const Room* room = _curRoom.Get();
  return room && !room->RubbishPoints.empty() ? room->RubbishPoints.front() : -1;
}

// ---- The script ----

void SuGuan::Update() {
  Role::Update();
  // The script acts at his updates (off screen every 0.2 s with the time saved up), in DoNothing only.
  if (!_isUsedDelta || !_reSuGuan || CurrentRoleEvent() != _reSuGuan.get()) return;
  if (_reSuGuan->CurME() != Step::DoNothing || _reSuGuan->isCompleted()) return;
  const float dt = deltaTime;
  // The order of the branches matters. At 20:00 a sweep in progress still reaches Sweep; when it
  // clears _isPlayingDaSao, the next update goes to Evening. Hours 0 to 4 end up in Night.
  const int32_t h = Hour();
  // A morning task still under way at 7:00 is finished first, as a sweep under way at 20:00 is.
  if (h == 5 || h == 6 || (h >= 7 && h < 20 && IsMorningTask(_curAction)))
    Morning(dt);
  else if ((h >= 7 && h <= 19) || _isPlayingDaSao)
    Sweep(dt);
  else if (h >= 20 && h <= 22)
    Evening();
  else if (h == 23)
    Bedtime(dt);
  else
    Night();
  // The step is tested again because the phase method may just have released the routine; the
  // arrival then belongs to a script that is no longer acting.
  if (_reSuGuan->CurME() == Step::DoNothing && _walking && IsReachDestination()) OnArrived();
}

void SuGuan::Morning(float dt) {
  switch (_curAction) {
    case Action::Default:
      _curAction = Action::QiChuangQiaoMen;
      if (engine::Transform* call = CallPoint()) WalkTo(call->position(), true);
      return;
    case Action::ShuiJiao: {
      // OnArrived placed him on the bed itself, so he is first put back on the walking graph, from
      // where a path to the basin can start.
      if (engine::Transform* bed = BedPoint()) PlaceAt(bed->position(), true);
      engine::Transform* basin = WalkPointOf(_xiShouChi.Get());
      if (basin) WalkTo(basin->position());
      _curAction = Action::XiShuXunLu;
      return;
    }
    case Action::XiShu:
      _timer += dt;
      if (_timer > kWashSeconds) {
        _timer = 0;
        // Washing took place at the act point; he returns to the walk point before the routine
        // goes on.
        if (engine::Transform* basin = WalkPointOf(_xiShouChi.Get())) PlaceAt(basin->position(), true);
        _curAction = Action::Default;
        _reSuGuan->StopDoNothing();
      }
      return;
    case Action::ToLaShi:
      if (engine::Transform* toilet = WalkPointOf(_maTong.Get())) WalkTo(toilet->position());
      _curAction = Action::LaShiXunLu;
      isEndLaShi = false;
      return;
    case Action::LaShi:
      _timer += dt;
      if (_timer > kToiletSeconds) {
        isEndLaShi = true;
        _timer = 0;
        if (engine::Transform* toilet = WalkPointOf(_maTong.Get())) PlaceAt(toilet->position(), true);
        // HangOut is no morning task, so it does not hold him in Morning after 7:00 as LaShi does.
        _curAction = Action::HangOut;
        _reSuGuan->StopDoNothing();
      }
      return;
    default:
      _timer += dt;
      if (_timer > kCallSeconds) {
        _timer = 0;
        IsEndQihuang = true;
        _curAction = Action::Default;
        SetObjectShow(kEmptyHands);
        _reSuGuan->StopDoNothing();
      }
      return;
  }
}

// Runs a circle for the current room: ReachRoom picks the first spot, ToFind walks there, FoundIt
// starts the sweep, DaSao times it and returns to ReachRoom. When no spot is left the routine is
// released.
void SuGuan::Sweep(float dt) {
  Building* building = mBuilding.Get();
  Room* room = _curRoom.Get();
  switch (_curAction) {
    case Action::ReachRoom: {
      const int32_t spot = FirstSpot();
      if (spot < 0 || !building || !room) {
        _reSuGuan->StopDoNothing();
        return;
      }
      _curAction = Action::ToFind;
      RubbishPoint* point = building->GetRubbishPositionById(room->index, spot);
      if (point) {
        WalkTo(point->transform()->position());
      } else {
        // The spot has gone since the room was looked at: nothing to sweep there.
        room->RubbishPoints.erase(room->RubbishPoints.begin());
        // Back to ReachRoom, so the next update tries the following spot of the list.
        _curAction = Action::ReachRoom;
      }
      return;
    }
    case Action::FoundIt: {
      _timer = 0;
      // Keeps Update in Sweep past the end of the sweeping hours until this spot is done.
      _isPlayingDaSao = true;
      SetObjectShow(kBroom);
      PlayAni(ActionName::DaSao);
      FSM().TransitionToState(FSM::StateName::None, nullptr, false);
      _curAction = Action::DaSao;
      const Room* work = WorkRoom.Get();
      // The base time plus the room's addition, or the base time alone without a building or work
      // room. The ring gets the same value as the timer, so both run equally long.
      _daSaoCd = (building && work ? GameManager::GetSuSheItemCdAdd(building->id, building->Index(), work->index) : 0) +
                 static_cast<float>(Config::CLEAR_BASE_CD);
      EventManager::OnShowObjUI.BroadCastEvent(transform(), std::make_shared<CircleProgressParameter>(_daSaoCd));
      return;
    }
    case Action::DaSao:
      _timer += dt;
      if (_timer > _daSaoCd) {
        _timer = 0;
        SetObjectShow(kEmptyHands);
        _curAction = Action::ReachRoom;
        const int32_t spot = FirstSpot();
        if (building && room && spot >= 0) {
          // The spot leaves both the building and the room's own list; if it stayed in the list,
          // ReachRoom would choose it again.
          building->ClearRubbishById(room->index, spot);
          room->RubbishPoints.erase(room->RubbishPoints.begin());
        }
        _isPlayingDaSao = false;
      }
      return;
    default:
      return;
  }
}

void SuGuan::Evening() {
  // The closing work runs once an evening; Night clears the flag for the next day. The lines below
  // it run at each call, so the routine is released again whenever it comes back here.
  if (!IsEndDaSao) {
    IsEndDaSao = true;
    SuSheIdex = 0;
    if (Building* building = mBuilding.Get()) {
      building->suGuanIsDaSao = false;
      building->StartCreateRubbish();
    }
  }
  _curAction = Action::Default;
  _reSuGuan->StopDoNothing();
}

void SuGuan::Bedtime(float dt) {
  // Stops a second call within the same hour; Night clears the flag.
  if (IsEndShuiJiao) return;
  if (_curAction == Action::Default) {
    _curAction = Action::ShuiJiaoQiaoMen;
    if (engine::Transform* call = CallPoint()) WalkTo(call->position(), true);
    return;
  }
  _timer += dt;
  if (_timer > kCallSeconds) {
    _timer = 0;
    IsEndShuiJiao = true;
    _curAction = Action::Default;
    SetObjectShow(kEmptyHands);
    _reSuGuan->StopDoNothing();
  }
}

void SuGuan::Night() {
  // Passes once a night: the action becomes ShuiJiao here and stays so until Morning gets him up,
  // so later calls return at once. The flags of the finished day are cleared on that one pass.
  if (_curAction != Action::Default) return;
  _curAction = Action::ShuiJiao;
  if (engine::Transform* bed = BedPoint()) WalkTo(bed->position());
  IsEndShuiJiao = false;
  IsEndDaSao = false;
  IsEndQihuang = false;
  isEndLaShi = false;
}

void SuGuan::OnArrived() {
  // Cleared first, so one walk gives one arrival.
  _walking = false;
  switch (_curAction) {
    case Action::QiChuangQiaoMen:
    case Action::ShuiJiaoQiaoMen: {
      // The morning and the bedtime call share this action; which phase ends it depends on the
      // hour in Update.
      _curAction = Action::HanHuaEnd;
      if (AI) AI->ClearPath();
      FSM().ChangeToState(FSM::StateName::Idle);
      if (engine::Transform* call = CallPoint()) {
        engine::Vector3 f = call->forward();
        f.y = 0;
        if (f.x != 0 || f.z != 0) transform()->SetRotation(engine::Quaternion::LookRotation(f));
      }
      PlayAni(ActionName::HuHan);
      SetObjectShow(kBell);
      return;
    }
    // The action stays ShuiJiao, which is what Morning looks for at 5:00. He is placed on the
    // exact bed point, not on the nearest node of the graph.
    case Action::ShuiJiao:
      if (engine::Transform* bed = BedPoint()) {
        const engine::Vector3 f = bed->forward();
        PlaceAt(bed->position(), false, &f);
      }
      PlayAni(ActionName::ShuiJiao);
      return;
    case Action::XiShuXunLu:
      if (engine::Transform* act = ActPointOf(_xiShouChi.Get())) {
        const engine::Vector3 f = act->forward();
        PlaceAt(act->position(), false, &f);
      }
      PlayAni(ActionName::XiShu);
      _curAction = Action::XiShu;
      // The washing time counts from the arrival, whatever the timer gathered on the way.
      _timer = 0;
      return;
    case Action::ToFind:
      // Only the action changes here; the next call of Sweep takes out the broom and starts the
      // timer.
      _curAction = Action::FoundIt;
      return;
    case Action::LaShiXunLu:
      if (engine::Transform* act = ActPointOf(_maTong.Get())) {
        const engine::Vector3 f = act->forward();
        PlaceAt(act->position(), false, &f);
      }
      PlayAni(ActionName::LaShi);
      _curAction = Action::LaShi;
      _timer = 0;
      return;
    default:
      return;
  }
}
