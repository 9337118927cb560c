/*
 * Runs one building: it ties the named children of the scene object to the saved record and
 * carries out purchases, item level-ups, staff tips, taps and special events. The index parsed
 * from the object's name picks the record, and the listeners compare it with the event's to find
 * out whether a purchase or level-up is theirs. A change is written to the record first, then
 * drawn, then announced to tasks, earnings and hooks, which may read the new state. A special
 * event places a reusable actor at a point, and the buff that can follow runs on a countdown
 * routine that ends by hiding actor and effect.
 */
#include "world/Building.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "data/ActionName.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Animator.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/SceneBuilder.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/TextManager.h"
#include "framework/TextParse.h"
#include "progression/SpecialEventManager.h"
#include "progression/TaskManager.h"
#include "services/UserBehavior.h"
#include "types/WorldHooks.h"
#include "world/Item.h"
#include "world/Room.h"
#include "world/WorldTaps.h"

namespace {

using LeftUIName = UIMainUICtrlTypes::LeftUIName;

// The building's dressing: its walls and roofs outside its rooms.
constexpr const char* kDressing = "环境";
// Both lengths are in seconds, as BuffCountdown takes one off per second waited: ten minutes here,
// twenty for the double buff.
constexpr int32_t kBuffSeconds = 600;
constexpr int32_t kDoubleBuffSeconds = 1200;

int32_t Num(BuildingID v) { return static_cast<int32_t>(v); }

// Looks at direct children only and returns the first match in child order, or null.
engine::Transform* FirstChildTagged(engine::Transform* t, const std::string& tag) {
  for (int i = 0; i < t->childCount(); ++i)
    if (t->GetChild(i)->gameObject()->CompareTag(tag)) return t->GetChild(i);
  return nullptr;
}

// Accepts a null start, so a lookup below an optional child such as _interactiveArea needs no
// check of its own.
engine::GameObject* ChildObject(engine::Transform* t, std::string_view path) {
  engine::Transform* child = t ? t->Find(path) : nullptr;
  return child ? child->gameObject() : nullptr;
}

// The children of a group whose names start with prefix, in order.
std::vector<engine::Weak<engine::Transform>> ChildrenStartingWith(engine::Transform* group, std::string_view prefix) {
  std::vector<engine::Weak<engine::Transform>> out;
  if (!group) return out;
  // substr stops at the end of the name, so one shorter than the prefix simply fails to match:
  // "Po" against "Point".
  for (int i = 0; i < group->childCount(); ++i)
    if (std::string_view(group->GetChild(i)->name()).substr(0, prefix.size()) == prefix)
      out.emplace_back(group->GetChild(i));
  return out;
}

// Drops the entries that no longer resolve, so an index drawn from the result names a usable
// point. The raw pointers are for use at once, not for keeping.
std::vector<engine::Transform*> Live(const std::vector<engine::Weak<engine::Transform>>& list) {
  std::vector<engine::Transform*> out;
  for (const auto& t : list)
    if (t) out.push_back(t.Get());
  return out;
}

// The result is used directly as an index, so count must be above zero; the event point lists are
// tested for empty before the call.
int RandomIndex(size_t count) { return engine::World::Current().random().Range(0, static_cast<int>(count)); }

// Puts the actor under a point, at the point, facing the point's forward direction.
void PlaceActor(engine::GameObject* actor, engine::Transform* point) {
  actor->SetActive(true);
  actor->transform()->SetParent(point);
  // Comes after SetParent because zero is meant in the point's own space; set earlier, it would
  // refer to the former parent.
  actor->transform()->SetLocalPosition(engine::Vector3::Zero());
  actor->transform()->SetRotation(engine::Quaternion::LookRotation(point->forward()));
}

}  // namespace

// Only the paths and the flag are written. The objects they lead to are looked up again by
// FindNamedChildren.
void to_json(engine::Json& j, const BuildingTransport& transport) {
  j = engine::Json{{"MyTransport", transport.MyTransportPath},
                   {"IsOut", transport.IsOut},
                   {"GetOnPoint", transport.GetOnPointPath},
                   {"GetDownPoint", transport.GetDownPointPath}};
}

void from_json(const engine::Json& j, BuildingTransport& transport) {
  // Starting from a default value means that a missing key, or one of the wrong type, leaves an
  // empty path or the default IsOut rather than what the object held before.
  transport = BuildingTransport{};
  auto text = [&j](const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  transport.MyTransportPath = text("MyTransport");
  transport.GetOnPointPath = text("GetOnPoint");
  transport.GetDownPointPath = text("GetDownPoint");
  if (auto it = j.find("IsOut"); it != j.end() && it->is_boolean()) transport.IsOut = it->get<bool>();
}

// ---- Set-up ----

int32_t Building::Index() {
  if (_indexRead) return _index;
  // Set before the parsing, so that a bad name is logged once and its -1 is remembered like any
  // other result.
  _indexRead = true;
  const std::string& n = name();
  const size_t first = n.find('_');
  // A name without an underscore stands for slot 0.
  if (first == std::string::npos) return _index = 0;
  const size_t second = n.find('_', first + 1);
  // The number lies between the first and second underscore, or runs to the end of the name. In
  // "Dormitory_2_b" they are at 9 and 11, so the piece starts at 10 and is 11 - 9 - 1 = 1
  // character long: "2".
  const std::string_view piece =
      std::string_view(n).substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  const std::optional<int32_t> value = text::ParseInt(piece);
  if (!value || *value < 0) {
    // A name like "Dormitory_a" names no slot; binding it to slot 0 would let two buildings share a record.
    engine::LogError("建筑名字{}的序号不是数字", n);
    // BindSavedRecord takes a negative index as "no record", which keeps the building off the
    // saved slots.
    return _index = -1;
  }
  _index = *value;
  return _index;
}

void Building::Awake() {
  // The order of these three calls matters: UpdateAllBuild needs _interactiveArea from the first,
  // and the record and IsPreBuilt from the second. Subscribing last means that a listener finds
  // all of it ready.
  FindNamedChildren();
  BindSavedRecord();
  UpdateAllBuild(true);
  _subscriptions.push_back(EventManager::OnBuildingCreate.Subscribe(this, &Building::BuildingCreate_Listener));
  _subscriptions.push_back(EventManager::OnRoomCreate.Subscribe(this, &Building::RoomCreate_Listener));
  _subscriptions.push_back(EventManager::OnItemLevelUp.Subscribe(this, &Building::ItemLevelUp_Listener));
  _subscriptions.push_back(EventManager::OnCheckLackWorker.Subscribe(this, &Building::OnCheckLackWorker));
  _subscriptions.push_back(EventManager::OnCheckBusiness.Subscribe(this, &Building::OnCheckBusiness));
}

// Releases the handles collected in Awake; a new subscription belongs in the same list so that it
// is released here too.
void Building::OnDestroy() { _subscriptions.clear(); }

void Building::FindNamedChildren() {
  engine::Transform* self = transform();
  _interactiveArea = FirstChildTagged(self, "InteractiveArea");
  engine::Transform* area = _interactiveArea.Get();
  engine::Text* label = area ? area->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
  if (label) {
    if (const ::BuildingConfig* config = GameConfigManager::instance().BuildingConfig.Find(id))
      label->SetText(TextManager::instance().GetString(config->name));
    else
      engine::LogError("buildingConfig里没找到:{}", Num(id));
  } else {
    engine::LogInfo("{} 没找到交互名", Num(id));
  }
  // A focus point that is already set wins; the ground of the interactive area is only the
  // fallback.
  if (!FocusTransform && area) FocusTransform = area->Find("outRoomGround");
  _tipsLackWorker = ChildObject(self, "Tips_01");
  _FXBUFF1 = ChildObject(self, "FXBUFF1");
  _FXBUFF2 = ChildObject(self, "FXBUFF2");
  _FXBUFF3 = ChildObject(self, "FXBUFF3");
  engine::Transform* good = self->Find("SEPoints/Good");
  _goodSEPoint.eventPoints = ChildrenStartingWith(good, "Point");
  const auto shows = ChildrenStartingWith(good, "Show");
  // Only the first "Show" child is kept. Without one, StartGoodSEBuff still grants the buff but
  // moves no actor.
  _goodSEPoint.showPoint = shows.empty() ? engine::Weak<engine::Transform>() : shows.front();
  _badSEPoint.eventPoints = ChildrenStartingWith(self->Find("SEPoints/Bad"), "Point");
  for (BuildingTransport& t : Transports) {
    // An empty path means that the transport has no such object and passes silently; a path that
    // leads nowhere is logged. Both give null.
    auto resolve = [this, self](const std::string& path) -> engine::Transform* {
      if (path.empty()) return nullptr;
      engine::Transform* found = self->Find(path);
      if (!found) engine::LogWarning("{}: transport object \"{}\" not found", name(), path);
      return found;
    };
    if (engine::Transform* lift = resolve(t.MyTransportPath)) t.MyTransport = lift->gameObject();
    t.GetOnPoint = resolve(t.GetOnPointPath);
    t.GetDownPoint = resolve(t.GetDownPointPath);
  }
}

void Building::BindSavedRecord() {
  GameDataManager& data = GameDataManager::instance();
  const int32_t idx = Index();
  // A record counts as this building's only if it carries the same id. The index is tested first,
  // so a negative one is never looked up.
  _hasRecord = idx >= 0 && data.GetBuildingData(id, idx).id == Num(id);
  if (!_hasRecord) _unsavedRecord = BuildingData{};
  IsBuilt = Data().isBuilt == 1;
  // Slot 0 can be bought from the start, any other slot once the one before it is bought: slot 2
  // waits for slot 1. Nothing here clears the flag.
  if (idx == 0 || (idx > 0 && data.GetBuildingData(id, idx - 1).isBuilt == 1)) IsPreBuilt = true;
}

// Returns a reference, so writing through it changes the save, or just _unsavedRecord when the
// building has no record. Code that must persist a purchase therefore checks _hasRecord first.
BuildingData& Building::Data() {
  if (!_hasRecord) return _unsavedRecord;
  return GameDataManager::instance().GetBuildingData(id, Index());
}

RoomData* Building::SavedRoom(int32_t rIdx) {
  std::vector<RoomData>& saved = Data().rooms;
  // The sign is tested before the cast, which would turn -1 into a huge index. The pointer leads
  // into the rooms vector, so it must not be held across a change of that vector's size.
  if (rIdx >= 0 && static_cast<size_t>(rIdx) < saved.size()) return &saved[static_cast<size_t>(rIdx)];
  engine::LogError("没有找到房间存档:{}->{}->{}", Num(id), Index(), rIdx);
  return nullptr;
}

// ---- Display ----

void Building::ShowBuyMarker(bool show) {
  if (engine::GameObject* marker = ChildObject(_interactiveArea.Get(), "outRoomGround/+HAO")) marker->SetActive(show);
}

void Building::UpdateAllBuild(bool isFirst) {
  BuildingData& data = Data();
  IsBuilt = data.isBuilt == 1;
  if (engine::Transform* area = _interactiveArea.Get()) {
    // The interactive area with its label and buy marker is there only until the purchase;
    // afterwards the dressing and the rooms take its place.
    area->gameObject()->SetActive(!IsBuilt);
    if (!IsBuilt) ShowBuyMarker(IsPreBuilt);
  }
  // The building's own look (its walls and roofs outside the rooms) stands once it is bought.
  if (engine::GameObject* dressing = ChildObject(transform(), kDressing)) dressing->SetActive(IsBuilt);
  for (size_t i = 0; i < rooms.size(); ++i) {
    Room* room = rooms[i].Get();
    // Rooms of a building not bought yet are hidden whatever their own records say, and a missing
    // room is no error at this stage.
    if (!IsBuilt) {
      if (room) room->HideChildren();
      continue;
    }
    if (!room) {
      engine::LogError("room:{}->{}->{}错误", Num(id), Index(), i);
      continue;
    }
    if (i >= data.rooms.size()) {
      // The save has no record for this room: it counts as not built and cannot be bought.
      engine::LogError("没有找到房间存档:{}->{}->{}", Num(id), Index(), i);
      RoomData notBuilt;
      notBuilt.isBuilt = 0;
      room->IsPreBuilt = false;
      room->ShowChildren();
      room->UpdateAllRoom(notBuilt, isFirst);
      continue;
    }
    // The first room is buyable at once, each later one after its predecessor: with rooms 0 and 1
    // built, room 2 gets true and room 3 false. It is set before UpdateAllRoom so that the redraw
    // can use it.
    room->IsPreBuilt = i == 0 || data.rooms[i - 1].isBuilt == 1;
    room->ShowChildren();
    room->UpdateAllRoom(data.rooms[i], isFirst);
  }
}

// ---- Purchases ----

void Building::BuildingCreate_Listener(BuildingID bId, int32_t bIdx) {
  if (bId != id) return;
  // This part runs in the next building of the same kind, so it has to come before the own-index
  // test: buying slot 1 makes slot 2 buyable and shows its marker.
  if (Index() == bIdx + 1) {
    IsPreBuilt = true;
    if (!IsBuilt) ShowBuyMarker(true);
  }
  if (bIdx != Index()) return;
  // Without a record the purchase would go into _unsavedRecord and be lost, so it is refused.
  if (!_hasRecord) {
    engine::LogError("没有找到建筑存档:{}->{}", Num(id), Index());
    return;
  }
  if (Data().isBuilt == 1) {
    engine::LogWarning("建筑{}->{}已经建造", Num(id), Index());
    return;
  }
  // Must precede UpdateAllBuild, which reads IsBuilt back from the record and would otherwise draw
  // the building as unbought.
  Data().isBuilt = 1;
  IsBuilt = true;
  UpdateAllBuild(true);
  WorldHooks::Current().DoCheckDoor();
  UserBehavior::instance().AppendBuyBuildingBehavior(id, Index());
  EventManager::OnBuildingUnlock.BroadCastEvent(Num(id));
  EventManager::OnEarnChanged.BroadCastEvent();
  GameDataManager::instance().ChangeTotalLv(bId, bIdx);
  TaskManager& tasks = TaskManager::instance();
  tasks.UpdateBuildBuildingTask();
  tasks.UpdateBuildRoomTask();
  tasks.UpdateLvUpItemTask();
  WorldHooks::Current().DoCheckWorker();
  OnCheckLackWorker();
  OnCheckBusiness();
  if (id == BuildingID::Dormitory) StartCreateRubbish();
}

void Building::RoomCreate_Listener(BuildingID bId, int32_t bIdx, int32_t rIdx) {
  if (bId != id || bIdx != Index()) return;
  // Rooms are bought inside a bought building; the map's total counts only those.
  if (Data().isBuilt != 1) {
    engine::LogWarning("建筑{}->{}还没有建造，忽略房间{}的购买", Num(id), Index(), rIdx);
    return;
  }
  RoomData* saved = SavedRoom(rIdx);
  if (!saved) return;
  // A repeated event stops here, so a room is reported and added to the total level once.
  if (saved->isBuilt == 1) {
    engine::LogWarning("房间{}->{}->{}已经建造", Num(id), Index(), rIdx);
    return;
  }
  saved->isBuilt = 1;
  // SavedRoom has already refused a negative rIdx, so the cast is sound. The scene may still have
  // fewer rooms than the save; the purchase then stands and only the drawing is skipped, with an
  // error.
  Room* room = static_cast<size_t>(rIdx) < rooms.size() ? rooms[static_cast<size_t>(rIdx)].Get() : nullptr;
  if (room) {
    room->ShowChildren();
    room->UpdateAllRoom(*saved, false);
  } else {
    engine::LogError("room:{}->{}->{}错误", Num(id), Index(), rIdx);
  }
  // The next room not bought yet becomes buyable.
  for (size_t j = static_cast<size_t>(rIdx) + 1; j < rooms.size(); ++j) {
    // The search passes over missing rooms and over those already built. If rooms 0 and 2 are
    // built and 1 is bought now, room 2 is only flagged, while room 3 is flagged, redrawn as
    // buyable and ends the loop.
    Room* next = rooms[j].Get();
    if (!next) continue;
    if (j >= Data().rooms.size()) break;  // no saved record: it cannot be bought
    next->IsPreBuilt = true;
    if (!next->IsBuilt) {
      next->UpdateAllRoom(Data().rooms[j], false);
      WorldHooks::Current().DoCheckDoor();
      EventManager::OnEarnChanged.BroadCastEvent();
      break;
    }
  }
  // The scene room's id is preferred; the saved one stands in when the scene has no such room, so
  // that the reports below still carry an id.
  const RoomID roomId = room ? room->id : static_cast<RoomID>(saved->id);
  UserBehavior::instance().AppendBuyRoomBehavior(bId, bIdx, roomId, rIdx);
  GameDataManager::instance().ChangeTotalLv(bId, bIdx, rIdx);
  TaskManager& tasks = TaskManager::instance();
  tasks.UpdateBuildRoomTask();
  tasks.UpdateLvUpItemTask();
  WorldHooks::Current().DoCheckWorker();
  OnCheckLackWorker();
  OnCheckBusiness();
  if (id == BuildingID::Dormitory) StartCreateRubbish();
  if (roomId == RoomID::BedRoom) EventManager::OnStudentInfoChange.BroadCastEvent();
}

void Building::ItemLevelUp_Listener(BuildingID bId, int32_t bIdx, int32_t rIdx, int32_t iIdx) {
  if (bId != id || bIdx != Index()) return;
  RoomData* savedRoom = SavedRoom(rIdx);
  if (!savedRoom) return;
  // As in SavedRoom, the negative case is caught before the cast to an unsigned index.
  if (iIdx < 0 || static_cast<size_t>(iIdx) >= savedRoom->items.size()) {
    engine::LogError("没有找到物品存档:{}->{}->{}->{}", Num(id), Index(), rIdx, iIdx);
    return;
  }
  // Items are levelled inside a bought room of a bought building; the map's total counts only those.
  if (Data().isBuilt != 1 || savedRoom->isBuilt != 1) {
    engine::LogWarning("房间{}->{}->{}还没有建造，忽略物品{}的升级", Num(id), Index(), rIdx, iIdx);
    return;
  }
  ItemData& saved = savedRoom->items[static_cast<size_t>(iIdx)];
  Room* room = static_cast<size_t>(rIdx) < rooms.size() ? rooms[static_cast<size_t>(rIdx)].Get() : nullptr;
  Item* item =
      room && static_cast<size_t>(iIdx) < room->items.size() ? room->items[static_cast<size_t>(iIdx)].Get() : nullptr;
  const ItemID itemId = item ? item->id : static_cast<ItemID>(saved.id);
  const auto* rows = GameConfigManager::instance().ItemDataConfigDic.Find(itemId);
  // The number of config rows is the top level: with five rows an item at level 5 is refused. An
  // item without rows has a maximum of 0, so it is refused at level 0 already.
  const int32_t maxLv = rows ? static_cast<int32_t>(rows->size()) : 0;
  if (saved.Lv >= maxLv) {
    engine::LogWarning("物品{}已经是最高等级{}", static_cast<int32_t>(itemId), maxLv);
    return;
  }
  // A negative saved level counts as 0, so -1 becomes 1, just as 3 becomes 4.
  saved.Lv = std::max(saved.Lv, 0) + 1;
  if (item)
    item->ChangeModel(saved.Lv);
  else
    engine::LogError("room:{}->{}->{}错误", Num(id), Index(), rIdx);
  EventManager::OnEarnChanged.BroadCastEvent();
  const RoomID roomId = room ? room->id : static_cast<RoomID>(savedRoom->id);
  UserBehavior::instance().AppendLvUpItemBehavior(bId, bIdx, roomId, rIdx, itemId, iIdx, saved.Lv);
  GameDataManager::instance().ChangeTotalLv(1);
  TaskManager::instance().UpdateLvUpItemTask();
  WorldHooks::Current().DoCheckWorker();
  OnCheckLackWorker();
  // The smoke is optional at each step: the item, its YanWuTransform and the hook itself may all
  // be absent, and the level-up stands without it.
  if (engine::Transform* smoke = item ? item->YanWuTransform.Get() : nullptr)
    if (const WorldHooks& hooks = WorldHooks::Current(); hooks.PlayLevelUpSmoke)
      hooks.PlayLevelUpSmoke(smoke->position(), smoke->localScale());
  if (itemId == ItemID::Chuang) EventManager::OnStudentInfoChange.BroadCastEvent();
}

// ---- Staff tips ----

void Building::OnCheckLackWorker() {
  if (!IsBuilt || !_tipsLackWorker) return;
  // A building for which the config lists no roles needs no staff, so its tip is left alone.
  if (GameConfigManager::instance().GetRoleConfigByBuildingID(id).empty()) return;
  // The tip shows only while the building is in business with an empty worker list; a single
  // worker or closing switches it off.
  if (WorldHooks::Current().InBusiness(id, 0))
    _tipsLackWorker->SetActive(Data().workers.empty());
  else
    _tipsLackWorker->SetActive(false);
}

void Building::OnCheckBusiness() {
  if (!IsBuilt) {
    // The rooms receive the negated answer of InBusiness, true meaning closed. An unbought
    // building passes false without asking, so its rooms are not treated as closed.
    for (auto& room : rooms)
      if (room) room->CheckBusiness(false);
    return;
  }
  const bool open = WorldHooks::Current().InBusiness(id, 0);
  for (auto& room : rooms)
    if (room) room->CheckBusiness(!open);
  // The staff tip depends on InBusiness as well, so it is brought up to date with the rooms.
  OnCheckLackWorker();
}

// ---- Taps ----

void Building::OnTap(const engine::PointerEvent& finger) {
  (void)finger;
  if (world_taps::IsGuideRunning()) return;
  // The purchase leaves IsPreBuilt set, so the building keeps answering taps afterwards; one that
  // is not buyable yet opens nothing.
  if (IsPreBuilt) {
    WorldHooks::Current().PlayClick();
    EventManager::OnShowBuildingUI.BroadCastEvent(id, Index());
  }
  world_taps::ReviveMasterCanvasInDebug();
}

// ---- Special events ----

engine::Transform* Building::GetBadSEPoint() {
  // The points are filtered on each call, and null tells the caller that there is none to use.
  const std::vector<engine::Transform*> points = Live(_badSEPoint.eventPoints);
  return points.empty() ? nullptr : points[static_cast<size_t>(RandomIndex(points.size()))];
}

engine::GameObject* Building::EnsureSERole(engine::Transform* parent) {
  // One actor serves all good events, since EndGoodSE only deactivates it. The parent matters just
  // for a new actor, so callers follow up with PlaceActor, which moves and activates a reused one.
  if (engine::GameObject* actor = _SERole.Get()) return actor;
  engine::GameObject* actor = engine::Instantiate(SERolePath, parent);
  if (!actor) engine::LogWarning("路径没有找到对应预制体:{}", SERolePath);
  _SERole = actor;
  return actor;
}

void Building::StartGoodSE() {
  const std::vector<engine::Transform*> points = Live(_goodSEPoint.eventPoints);
  if (points.empty()) return;
  engine::Transform* point = points[static_cast<size_t>(RandomIndex(points.size()))];
  engine::GameObject* actor = EnsureSERole(point);
  if (!actor) return;
  PlaceActor(actor, point);
  // Switched on explicitly because a reused actor may come from StartGoodSEBuff, which turns this
  // child off.
  if (engine::GameObject* marker = ChildObject(actor->transform(), "Gantanhao")) marker->SetActive(true);
}

void Building::StartGoodSEBuff(bool isDouble, SpecialAwardType type, float buffValue) {
  // The actor's dance is decoration: if the point, the actor or the animator is missing, the buff
  // below still starts.
  if (engine::Transform* show = _goodSEPoint.showPoint.Get()) {
    if (engine::GameObject* actor = EnsureSERole(show)) {
      PlaceActor(actor, show);
      if (engine::GameObject* fish = ChildObject(actor->transform(), "npc_yu"))
        if (auto* animator = fish->GetComponent<engine::Animator>())
          animator->Play(ActionName::Yu_TiaoWu[static_cast<size_t>(RandomIndex(ActionName::Yu_TiaoWu.size()))]);
      if (engine::GameObject* marker = ChildObject(actor->transform(), "Gantanhao")) marker->SetActive(false);
    }
  }
  IsBuffed = true;
  BuffType = type;
  BuffValue = buffValue;
  // The time is replaced, not added up: a double buff that starts with 900 seconds left gives
  // 1200, not 2100.
  _buffTime = isDouble ? std::max(_buffTime, kDoubleBuffSeconds) : kBuffSeconds;
  const int32_t seconds = isDouble ? kDoubleBuffSeconds : kBuffSeconds;
  const int32_t kind = static_cast<int32_t>(type);
  // Relies on the enum order: each value from CleanBuff to StudyBuff shares one effect. BuffEffect
  // repeats this mapping, and the two must change together or EndGoodSE would hide the wrong
  // effect.
  if (kind >= static_cast<int32_t>(SpecialAwardType::CleanBuff) &&
      kind <= static_cast<int32_t>(SpecialAwardType::StudyBuff)) {
    if (_FXBUFF3) _FXBUFF3->SetActive(true);
    EventManager::OnLeftUIShow.BroadCastEvent(LeftUIName::PropertyBuff, seconds);
  } else if (type == SpecialAwardType::TimeBuff) {
    if (_FXBUFF2) _FXBUFF2->SetActive(true);
    EventManager::OnLeftUIShow.BroadCastEvent(LeftUIName::SpeedBuff, seconds);
  } else if (type == SpecialAwardType::MoneyBuff) {
    if (_FXBUFF1) _FXBUFF1->SetActive(true);
    EventManager::OnLeftUIShow.BroadCastEvent(LeftUIName::MoneyBuff, seconds);
  }
  // One routine is enough, as a running one reads the new _buffTime on its next turn. A second one
  // would count the same field down twice as fast.
  if (!_buffCountdown.IsRunning()) _buffCountdown = StartRoutine(BuffCountdown());
}

engine::Routine Building::BuffCountdown() {
  // The field is read again on every turn, which is how a new buff prolongs a running countdown.
  // Started at 600, the loop makes 600 waits of one second.
  while (_buffTime > 0) {
    --_buffTime;
    co_await engine::WaitSeconds(1);
  }
  IsBuffed = false;
  // BuffType still holds the ending buff here, and EndGoodSE needs it too to pick the effect, so
  // it must not be reset before both calls.
  SpecialEventManager::instance().RemoveBuffType(BuffType);
  EndGoodSE();
}

// Gives null for a type without an effect and also when the effect's child was not found, so the
// caller checks the result.
engine::GameObject* Building::BuffEffect(SpecialAwardType type) const {
  const int32_t kind = static_cast<int32_t>(type);
  if (kind >= static_cast<int32_t>(SpecialAwardType::CleanBuff) &&
      kind <= static_cast<int32_t>(SpecialAwardType::StudyBuff))
    return _FXBUFF3.Get();
  if (type == SpecialAwardType::TimeBuff) return _FXBUFF2.Get();
  if (type == SpecialAwardType::MoneyBuff) return _FXBUFF1.Get();
  return nullptr;
}

void Building::EndGoodSE() {
  // Hidden rather than destroyed, so that EnsureSERole can hand out the same actor for the next
  // event.
  if (engine::GameObject* actor = _SERole.Get()) actor->SetActive(false);
  if (engine::GameObject* effect = BuffEffect(BuffType)) effect->SetActive(false);
}
