// The world registry of the game manager: the indexes built once at start-up and the queries on them.
#include <fmt/format.h>

#include <algorithm>
#include <regex>

#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "framework/Global.h"
#include "simulation/Character.h"
#include "simulation/GameManager.h"
#include "simulation/RoleRoster.h"

namespace {

// Identifiers appear in log lines as their numbers, as elsewhere in the world's logs.
template <class E>
int32_t Name(E id) {
  return static_cast<int32_t>(id);
}

// Lecterns are the items whose name begins with "JiangTai".
bool IsJiangTai(ItemID id) {
  // A new lectern kind has to be added to this test: AddItem fills the lectern list from it, and
  // the teacher searches look for lecterns only in that list.
  return id == ItemID::JiangTai_Hai || id == ItemID::JiangTai_Lu || id == ItemID::JiangTai_Kong;
}

// Turns stored handles into plain pointers, in the same order, leaving out objects that are gone.
// The result can therefore be shorter than the list, or empty, and its positions need not match
// those of the handles.
template <class T>
std::vector<T*> Live(const std::vector<engine::Weak<T>>& list) {
  std::vector<T*> out;
  out.reserve(list.size());
  for (const auto& w : list)
    if (T* t = w.Get()) out.push_back(t);
  return out;
}

// The same for the values of a dictionary. The keys are dropped, so a caller that needs the uid
// reads it from the object itself.
template <class K, class T>
std::vector<T*> LiveValues(const engine::OrderedDict<K, engine::Weak<T>>& map) {
  std::vector<T*> out;
  out.reserve(map.size());
  for (const auto& [key, w] : map)
    if (T* t = w.Get()) out.push_back(t);
  return out;
}

// The room with fewer people inside, or as many and fewer on their way in, ranks first.
bool LessCrowded(const Room& a, const Room& b) {
  // The comparison is strict. With 2 inside and 1 on the way against 2 inside and 3 on the way,
  // the first room ranks ahead; with equal figures neither does, so a search that replaces its
  // best only on true keeps the room it met first.
  return a.RoleNum < b.RoleNum || (a.RoleNum == b.RoleNum && a.WillEnterRoleNum < b.WillEnterRoleNum);
}

}  // namespace

// ---- Building the registry ----

void GameManager::InitList() {
  // Moving the version also retires what GetItem has remembered: its entries are not cleared here,
  // but their stamp no longer matches once the count has grown.
  ++_registryVersion;
  _buildings = {};
  _rooms = {};
  _items = {};
  _points = {};
  _idBuildings = {};
  _idRooms = {};
  _typeRooms = {};
  _idItems = {};
  _jiangTais.clear();
  _tankWeis.clear();
  engine::Transform* top = root.Get();
  // Without a root the registry stays empty: the indexes were already cleared above, so lookups
  // find nothing and old entries do not linger.
  if (!top) return;
  // The order in which buildings are found matters when two share a uid: the first one found is
  // registered and the later one is refused.
  for (Building* building : top->gameObject()->GetComponentsInChildren<Building>()) AddBuilding(building);
  for (auto& [id, list] : _idBuildings)
    std::stable_sort(list.begin(), list.end(), [](const engine::Weak<Building>& a, const engine::Weak<Building>& b) {
      // Only the lists by kind are sorted by building index; _buildings itself is left as filled.
      // The handles can be followed without a check because they were made from living buildings
      // just above.
      return a->Index() < b->Index();
    });
}

// Registers one building and then its rooms, which in turn register their items and points. Each
// level needs the uid of the one above it, so a refused building never reaches its rooms and none
// of them gets a uid here.
bool GameManager::AddBuilding(Building* building) {
  // A uid that packing cannot hold (0) or that another building has would make two places one.
  const uint32_t uid = Global::GetBuildingUid(building->id, building->Index());
  if (uid == 0 || _buildings.Contains(uid)) {
    engine::LogError("registry: building {} ({} index {}) {}; it and its rooms are left out", building->name(),
                     static_cast<int32_t>(building->id), building->Index(),
                     uid == 0 ? "cannot be packed into a uid" : fmt::format("repeats uid {:#010x}", uid));
    return false;
  }
  // Counted only after the checks, so a refused building does not move the version. The uid
  // written next is part of what the version vouches for.
  ++_registryVersion;
  building->Uid = uid;
  _buildings.Insert(uid, building);
  _idBuildings[building->id].emplace_back(building);
  for (const engine::Weak<Room>& room : building->rooms)
    if (Room* r = room.Get()) AddRoom(building, uid, r);
  return true;
}

// Files the room under its uid, its id and its type. The type is not stored on the room but asked
// of the configuration, so the configuration has to be able to answer before the registry is
// built.
bool GameManager::AddRoom(Building* building, uint32_t buildingUid, Room* room) {
  const uint32_t uid = Global::GetRoomUid(buildingUid, room->index);
  if (uid == 0 || _rooms.Contains(uid)) {
    engine::LogError("registry: room {} (index {}) of building {} {}; it and its items are left out", room->name(),
                     room->index, building->name(),
                     uid == 0 ? "cannot be packed into a uid" : fmt::format("repeats uid {:#010x}", uid));
    return false;
  }
  ++_registryVersion;
  room->Uid = uid;
  _rooms.Insert(uid, room);
  _idRooms[room->id].emplace_back(room);
  _typeRooms[GameConfigManager::instance().GetRoomType(room->id)].emplace_back(room);
  for (const engine::Weak<Item>& item : room->items)
    if (Item* i = item.Get()) AddItem(uid, i);
  return true;
}

// Files the item under its uid and kind, and in the lectern or firing stand list where it belongs.
// It does not look at the level, so items not bought yet are indexed too, and queries that want
// bought ones test Lv themselves.
void GameManager::AddItem(uint32_t roomUid, Item* item) {
  const uint32_t uid = Global::GetItemUid(roomUid, item->index());
  if (uid == 0 || _items.Contains(uid)) {
    engine::LogError("registry: item {} ({} index {}) {}; it and its points are left out", item->name(),
                     static_cast<int32_t>(item->id), item->index(),
                     uid == 0 ? "cannot be packed into a uid" : fmt::format("repeats uid {:#010x}", uid));
    return;
  }
  ++_registryVersion;
  if (IsJiangTai(item->id)) _jiangTais.emplace_back(item);
  if (item->id == ItemID::TanKeWei) _tankWeis.emplace_back(item);
  item->Uid = uid;
  _items.Insert(uid, item);
  _idItems[item->id].emplace_back(item);
  for (size_t p = 0; p < item->points.size(); ++p) {
    // The position in the item's list is part of the point's uid. Reordering the points after
    // start-up would leave uids that lead to a different point.
    const uint32_t pointUid = Global::GetPointUid(uid, static_cast<int>(p));
    if (pointUid == 0) {
      engine::LogError("registry: point {} of item {} cannot be packed into a uid; it is left out", p, item->name());
      // Only this point is skipped; the item and its other points stay registered. The skipped
      // point's uid is not written here, and GetPoint has no entry for it.
      continue;
    }
    item->points[p].uid = pointUid;
    // No test for repeats is needed as for places above: the item uid was just found to be new,
    // and p differs for each point of the item. The reference keeps item and position instead of
    // an address, so it does not dangle if the points vector is reallocated.
    _points.Insert(pointUid, PointRef{item, p});
  }
}

// ---- Lookups ----

Building* GameManager::GetBuilding(BuildingID bId, int32_t bIdx) {
  const uint32_t uid = Global::GetBuildingUid(bId, bIdx);
  // A uid of 0 means the numbers do not fit the packing, so it is answered here without a lookup.
  return uid == 0 ? nullptr : GetBuilding(uid);
}

Building* GameManager::GetBuilding(uint32_t uid) {
  // The uid is first reduced to its building part, which is why the uid of a room, item or point
  // inside the building works as well. A building destroyed since start-up still has its entry,
  // but its handle yields null.
  const engine::Weak<Building>* b = _buildings.Find(Global::GetBuildingUid(uid));
  return b ? b->Get() : nullptr;
}

std::vector<Building*> GameManager::GetBuildings(BuildingID bId) {
  const auto* list = _idBuildings.Find(bId);
  return list ? Live(*list) : std::vector<Building*>{};
}

std::vector<Building*> GameManager::GetBuildings() { return LiveValues(_buildings); }
std::vector<Room*> GameManager::GetRooms() { return LiveValues(_rooms); }
std::vector<Item*> GameManager::GetItems() { return LiveValues(_items); }

Room* GameManager::GetRoom(BuildingID bId, int32_t bIdx, int32_t rIdx) {
  const uint32_t uid = Global::GetRoomUid(bId, bIdx, rIdx);
  return uid == 0 ? nullptr : GetRoom(uid);
}

Room* GameManager::GetRoom(uint32_t uid) {
  // As with buildings, the uid is cut down to its room part first, so callers can pass the uid of
  // a point a character heads for and get the room around it.
  const engine::Weak<Room>* r = _rooms.Find(Global::GetRoomUid(uid));
  return r ? r->Get() : nullptr;
}

std::vector<Room*> GameManager::GetRoomsByRoomId(RoomID rId) {
  const auto* list = _idRooms.Find(rId);
  return list ? Live(*list) : std::vector<Room*>{};
}

std::vector<Room*> GameManager::GetRoomsByType(RoomType type) {
  const auto* list = _typeRooms.Find(type);
  return list ? Live(*list) : std::vector<Room*>{};
}

void GameManager::GetRoomsByType(RoomType type, std::vector<Room*>& out) {
  // Clearing keeps the vector's capacity, so a buffer reused every frame soon stops allocating.
  out.clear();
  if (const auto* list = _typeRooms.Find(type))
    for (const auto& w : *list)
      if (Room* room = w.Get()) out.push_back(room);
}

std::vector<Item*> GameManager::GetItemsByItemId(ItemID iId) {
  const auto* list = _idItems.Find(iId);
  // The message is only for a kind that was never indexed. A kind whose items have all been
  // destroyed still has its list and gives an empty result without a message.
  if (!list) {
    engine::LogError("registry: the scene has no item {}", Name(iId));
    return {};
  }
  return Live(*list);
}

// Finds an item by its place numbers. Unlike the lookup by uid it logs nothing on a miss and does
// not use the memo, which suits callers that merely ask whether such an item exists.
Item* GameManager::GetItem(BuildingID bId, int32_t bIdx, int32_t rIdx, int32_t iIdx) {
  const uint32_t roomUid = Global::GetRoomUid(bId, bIdx, rIdx);
  const uint32_t uid = Global::GetItemUid(roomUid, iIdx);
  if (uid == 0) return nullptr;
  const engine::Weak<Item>* i = _items.Find(uid);
  return i ? i->Get() : nullptr;
}

Item* GameManager::GetItem(uint32_t uid) {
  const uint32_t key = Global::GetItemUid(uid);
  // See _itemMemo.
  const uint64_t stamp = _registryVersion + engine::ObjectsDestroyed();
  // The product wraps at 32 bits and the shift by 25 leaves the top 7, a slot from 0 to 127 that
  // always fits the array. Different uids can share a slot, hence the uid comparison below; the
  // later one simply replaces the earlier.
  ItemMemo& memo = _itemMemo[(key * 0x9E3779B1u) >> 25];
  // The item pointer is tested first because an unused slot has uid 0 and would otherwise match a
  // key of 0. An equal stamp means nothing was destroyed and no registry changed since the entry
  // was made, so the raw pointer can be returned without asking the handle.
  if (memo.item && memo.uid == key && memo.stamp == stamp) return memo.item;
  const engine::Weak<Item>* i = _items.Find(key);
  Item* item = i ? i->Get() : nullptr;
  if (!item) {
    engine::LogError("registry: no item at uid {:#010x}", uid);
    return nullptr;
  }
  memo = {key, stamp, item};
  return item;
}

Item::ItemPoint* GameManager::GetPoint(uint32_t uid) {
  // The uid is used whole here, not reduced as in the other lookups, so only the exact uid of a
  // point finds anything.
  const PointRef* ref = _points.Find(uid);
  Item* item = ref ? ref->item.Get() : nullptr;
  // The position is checked again because the item's points may have become fewer since they were
  // registered.
  if (!item || ref->position >= item->points.size()) {
    engine::LogError("registry: no item point at uid {:#010x}", uid);
    return nullptr;
  }
  // This address lies inside the item's own vector: it is good only while the item lives and its
  // points are not reallocated. Keep the uid rather than the pointer across frames.
  return &item->points[ref->position];
}

std::vector<Item*> GameManager::GetTankWeiItem() { return Live(_tankWeis); }
std::vector<Item*> GameManager::GetJiangTais() { return Live(_jiangTais); }

// ---- Rooms ----

Room* GameManager::GetMinRoleRoom(RoomID rid) {
  Room* best = nullptr;
  for (const auto& [uid, w] : _rooms) {
    Room* room = w.Get();
    // Rooms that are gone, not built or of another kind never become the best, so null means that
    // no room qualified, not that all are full. There is no upper limit on crowding here.
    if (!room || !room->IsBuilt || room->id != rid) continue;
    if (!best || LessCrowded(*room, *best)) best = room;
  }
  return best;
}

Room* GameManager::GetMinRoleRoomInBuilding(RoomID rid, uint32_t buildingUid) {
  Building* building = GetBuilding(buildingUid);
  if (!building) {
    engine::LogError("没有在此建筑物找到目标room:{}", Name(rid));
    return nullptr;
  }
  Room* best = nullptr;
  // Walks the building's own list, which can also hold rooms the registry refused, and ties go to
  // the first in that list.
  for (const engine::Weak<Room>& w : building->rooms) {
    Room* room = w.Get();
    if (!room || !room->IsBuilt || room->id != rid) continue;
    if (!best || LessCrowded(*room, *best)) best = room;
  }
  return best;
}

// ---- Points for students and teachers ----

std::vector<Item*> GameManager::RoomItems(Room* room, ItemID iid) {
  std::vector<Item*> out;
  // Accepting null lets callers pass the result of GetRoom straight in; an unknown room then
  // behaves like one without such items.
  if (!room) return out;
  for (const engine::Weak<Item>& w : room->items)
    if (Item* item = w.Get(); item && item->id == iid) out.push_back(item);
  return out;
}

namespace {
// False for an empty list, so a point nobody heads for counts as not targeted.
bool AnyOfKind(const std::vector<Character*>& roles, std::initializer_list<RoleID> kinds) {
  return std::any_of(roles.begin(), roles.end(), [&](const Character* r) {
    return std::find(kinds.begin(), kinds.end(), r->RoleId) != kinds.end();
  });
}
}  // namespace

// A point counts as taken as soon as a student or soldier has it as target or merely as wish. Both
// indexes are asked, since a character that only wishes for the point is listed under the other
// one.
bool GameManager::IsTargetedByStudent(uint32_t pointUid) const {
  const RoleRoster& roster = RoleDic();
  return AnyOfKind(roster.At(RoleRoster::Index::Target, pointUid), {RoleID::XueSheng, RoleID::Soldier}) ||
         AnyOfKind(roster.At(RoleRoster::Index::Wish, pointUid), {RoleID::XueSheng, RoleID::Soldier});
}

// With withWish false only a teacher's actual target counts; with true a wish is enough to reserve
// the point. The search for a free point passes true so that two teachers do not settle on the
// same one.
bool GameManager::IsTargetedByTeacher(uint32_t pointUid, bool withWish) const {
  const RoleRoster& roster = RoleDic();
  return AnyOfKind(roster.At(RoleRoster::Index::Target, pointUid), {RoleID::LaoShi}) ||
         (withWish && AnyOfKind(roster.At(RoleRoster::Index::Wish, pointUid), {RoleID::LaoShi}));
}

uint32_t GameManager::GetNoStudentTargetItemPointInRoom(uint32_t roomUid, ItemID iid) {
  std::vector<Item*> items = RoomItems(GetRoom(roomUid), iid);
  // Shuffling the local copy spreads students over equal items; the room's own list keeps its
  // order.
  Global::Shuffle(items);
  // The points are for students and soldiers alike, so a soldier finds one while no student is there.
  const bool anyStudent = !RoleDic().Of(RoleID::XueSheng).empty() || !RoleDic().Of(RoleID::Soldier).empty();
  for (Item* item : items) {
    if (item->Lv < 1) continue;
    // Each item offers just one candidate, the point it names as free. If somebody already heads
    // for that one, the search moves on to the next item without trying the item's other points.
    Item::ItemPoint* point = item->GetNoUsingPoint(RoleID::XueSheng);
    if (!point || !anyStudent) continue;
    if (IsTargetedByStudent(point->uid)) continue;
    return point->uid;
  }
  return 0;
}

bool GameManager::isHaveStudentUsing(uint32_t roomUid, ItemID iid) {
  const bool anyStudent = !RoleDic().Of(RoleID::XueSheng).empty() || !RoleDic().Of(RoleID::Soldier).empty();
  for (Item* item : RoomItems(GetRoom(roomUid), iid)) {
    if (item->Lv < 1) continue;
    Item::ItemPoint* point = item->GetNoUsingPoint(RoleID::XueSheng);
    if (!point || !anyStudent) return true;
    if (IsTargetedByStudent(point->uid)) return true;
  }
  return false;
}

bool GameManager::isHaveTeachInJiangTai(uint32_t roomUid, uint32_t& jtUid) {
  // Reset first, so the caller reads 0 whenever the answer is false.
  jtUid = 0;
  Room* room = GetRoom(roomUid);
  if (!room) return false;
  for (Item* lectern : Live(_jiangTais)) {
    if (lectern->Parent() != room) continue;
    Item::ItemPoint* point = lectern->GetPoint(RoleID::LaoShi);
    // Wishes are left out here: a teacher who only wants the lectern does not count as teaching
    // there. Whether the lectern is bought is not asked either.
    if (point && IsTargetedByTeacher(point->uid, false)) {
      jtUid = lectern->Uid;
      return true;
    }
  }
  return false;
}

uint32_t GameManager::GetNoTeacherTargetJiangTaiPoint() {
  // Lecterns are tried in registry order and the first free one wins, so firing stands are
  // considered only when no bought lectern has a point to give.
  for (Item* lectern : Live(_jiangTais)) {
    if (lectern->Lv < 1) continue;
    Item::ItemPoint* point = lectern->GetNoUsingPoint(RoleID::LaoShi);
    if (point && !IsTargetedByTeacher(point->uid, true)) return point->uid;
  }
  // After the lecterns, the teacher point of a bought firing stand whose garage is bought: the teacher
  // who takes it drives the tank.
  for (Item* stand : Live(_tankWeis)) {
    const Item* garage = stand->garage.Get();
    // Both levels matter: a bought stand whose garage is missing or still at level 0 is passed
    // over.
    if (stand->Lv < 1 || !garage || garage->Lv < 1) continue;
    Item::ItemPoint* point = stand->GetNoUsingPoint(RoleID::LaoShi);
    if (point && point->roleId == RoleID::LaoShi && !IsTargetedByTeacher(point->uid, true)) return point->uid;
  }
  return 0;
}

uint32_t GameManager::GetMinQueueItemPoint(const Character& role, ItemID iid) {
  // The uid the role heads for may name any place inside the room, since GetRoom reduces it. A
  // role heading nowhere known gets no items and so 0.
  for (Item* item : RoomItems(GetRoom(role.TargetUid()), iid)) {
    if (item->Lv < 1) continue;
    if (Item::ItemPoint* point = item->GetPoint(role.RoleId)) return point->uid;
  }
  return 0;
}

// Finds the partner in three steps: check that the item has as many user points as staff points,
// work out the rank of the given point on its own side, then look for whoever stands at the point
// of that rank on the other side.
Character* GameManager::GetOtherRole(RoleID me, uint32_t uid) {
  Item* item = GetItem(uid);
  if (!item) return nullptr;
  // The item's points fall into users' points and staff points, each side in point order; the n-th
  // point of one side pairs with the n-th of the other. Asked every frame by everyone at a work point,
  // so the sides are counted instead of gathered.
  const std::vector<Item::ItemPoint>& points = item->points;
  const auto users = static_cast<size_t>(std::count_if(
      points.begin(), points.end(), [](const Item::ItemPoint& p) { return Global::isStudentOrSoldier(p.roleId); }));
  // Equal sides are what lets the search below find a partner every time: a rank valid on one side
  // is then valid on the other, and partner cannot stay null.
  if (users != points.size() - users) {
    engine::LogError("{}-{}的工作点和学生点没有相对应", Name(item->id), Name(item->id));
    return nullptr;
  }
  const int pIdx = Global::GetPointIdx(uid);
  // The item lookup ignored the point part of the uid, so it has to be checked on its own before
  // it is used as an index. This also catches an item without points, whose sides are equal at 0.
  if (pIdx < 0 || static_cast<size_t>(pIdx) >= points.size()) {
    engine::LogError("registry: uid {:#010x} names no point of item {}", uid, Name(item->id));
    return nullptr;
  }
  const bool asStudent = me == RoleID::XueSheng || me == RoleID::Soldier;
  const Item::ItemPoint& mine = points[static_cast<size_t>(pIdx)];
  if (Global::isStudentOrSoldier(mine.roleId) != asStudent) {
    engine::LogError("registry: point {:#010x} of item {} is not a point of {}", uid, Name(item->id), Name(me));
    return nullptr;
  }
  // Its place among the points of its own side, and the point at that place on the other side.
  size_t rank = 0;
  // Example with points user, staff, user, staff and a uid naming position 2: one user comes
  // before it, so the rank is 1. The loop after this passes the staff point at position 1,
  // lowering the rank to 0, and stops at position 3.
  for (size_t i = 0; i < static_cast<size_t>(pIdx); ++i)
    if (Global::isStudentOrSoldier(points[i].roleId) == asStudent) ++rank;
  const Item::ItemPoint* partner = nullptr;
  for (const Item::ItemPoint& p : points)
    if (Global::isStudentOrSoldier(p.roleId) != asStudent && rank-- == 0) {
      partner = &p;
      break;
    }
  // Heading for the partner point is not enough: the character must be of the point's own kind and
  // have arrived. Until then the result is null, without a message, as this is the normal state
  // while one side waits.
  for (Character* r : RoleDic().At(RoleRoster::Index::Target, partner->uid))
    if (r->RoleId == partner->roleId && r->IsInPosition) return r;
  return nullptr;
}

// ---- Registration points ----

uint32_t GameManager::ChooseRegisterPoint(const std::vector<Item*>& items, RoleID roleId, const char* who) {
  const bool nobody = RoleDic().Of(roleId).empty();
  for (Item* item : items)
    for (const Item::ItemPoint& point : item->points) {
      if (point.roleId != roleId) continue;
      // With no character of the kind on the roster every point is free, so the first match is
      // returned without asking for registrations.
      if (nobody) return point.uid;
      if (IsRegisteredAt(roleId, point.uid)) continue;
      engine::LogInfo("{} 注册点位->{}->{}->{:x}", who, Name(item->id), Name(roleId), point.uid);
      return point.uid;
    }
  return 0;
}

uint32_t GameManager::RoleRegisterPoint(ItemID itemId, RoleID roleId) {
  std::vector<Item*> bought;
  // Goes through the whole registry, so the items come in registry order and the earliest bought
  // one is filled first.
  for (Item* item : LiveValues(_items))
    if (item->id == itemId && item->Lv >= 1) bought.push_back(item);
  const uint32_t uid = ChooseRegisterPoint(bought, roleId, "学生");
  if (uid == 0) engine::LogError("没有找到符合的点:{}->{})", Name(itemId), Name(roleId));
  return uid;
}

uint32_t GameManager::RoleRegisterPoint(Item* item, RoleID roleId) {
  // The item's level is not tested here, unlike in the lookup by kind; a caller that needs a
  // bought item checks that before. A null item is reported as -1 in the message.
  const uint32_t uid = item ? ChooseRegisterPoint({item}, roleId, "工作人员") : 0;
  if (uid == 0) engine::LogError("没有找到符合的点:{}->{})", item ? Name(item->id) : -1, Name(roleId));
  return uid;
}

// ---- Counts ----

int32_t GameManager::GetRoleAmount(RoleID roleId) const {
  const std::vector<Character*>& roles = RoleDic().Of(roleId);
  // Students who are graduating are still on the roster but no longer counted; for other kinds the
  // whole list counts. With 10 students of whom 3 graduate the answer is 7.
  if (roleId != RoleID::XueSheng) return static_cast<int32_t>(roles.size());
  return static_cast<int32_t>(
      std::count_if(roles.begin(), roles.end(), [](const Character* r) { return !r->IsGraduation(); }));
}

int32_t GameManager::GetWorkerAmountInBuilding(RoleID roleId, BuildingID bId, int32_t bIdx) const {
  const std::vector<Character*>& roles = RoleDic().Of(roleId);
  return static_cast<int32_t>(std::count_if(roles.begin(), roles.end(), [&](const Character* r) {
    return r->WorkBuildingId() == bId && r->WorkBuildingIdx() == bIdx;
  }));
}

// Together with GetUnRegRoleAmount this splits the roster of the kind in two. Graduating students
// are included in both, so for students the sum can exceed GetRoleAmount.
int32_t GameManager::GetRegRoleAmount(RoleID roleId) const {
  const std::vector<Character*>& roles = RoleDic().Of(roleId);
  return static_cast<int32_t>(
      std::count_if(roles.begin(), roles.end(), [](const Character* r) { return r->RegisterPointUid() != 0; }));
}

int32_t GameManager::GetUnRegRoleAmount(RoleID roleId) const {
  const std::vector<Character*>& roles = RoleDic().Of(roleId);
  return static_cast<int32_t>(
      std::count_if(roles.begin(), roles.end(), [](const Character* r) { return r->RegisterPointUid() == 0; }));
}

// Counts points, not items: with three items of 4 matching points each, one of them at level 0,
// the answer is 8. A kind the scene lacks gives 0 without a message.
int32_t GameManager::GetItemPointAmount(ItemID itemId, RoleID roleId) {
  int32_t n = 0;
  if (const auto* list = _idItems.Find(itemId))
    for (Item* item : Live(*list))
      if (item->Lv >= 1)
        n += static_cast<int32_t>(std::count_if(item->points.begin(), item->points.end(),
                                                [&](const Item::ItemPoint& p) { return p.roleId == roleId; }));
  return n;
}

int32_t GameManager::GetIdleItemPointAmount(ItemID itemId, RoleID roleId) {
  int32_t n = 0;
  if (const auto* list = _idItems.Find(itemId))
    for (Item* item : Live(*list)) {
      if (item->Lv < 1) continue;
      for (const Item::ItemPoint& p : item->points)
        if (p.roleId == roleId && !IsRegisteredAt(roleId, p.uid)) ++n;
    }
  return n;
}

// ---- Static helpers ----

float GameManager::GetSuSheItemCdAdd(BuildingID bId, int32_t buildingIndex, int32_t roomIndex) {
  const RoomData* room = GameDataManager::instance().GetRoomData(bId, buildingIndex, roomIndex);
  if (!room) return 0;
  const GameConfigManager& config = GameConfigManager::instance();
  float sum = 0;
  for (const auto& [id, item] : config.ItemConfig) {
    // The whole list must equal a single -1; an item with -1 among other entries is not counted.
    if (item.interactID != std::vector<int32_t>{-1}) continue;
    const auto saved =
        std::find_if(room->items.begin(), room->items.end(), [&](const ItemData& d) { return d.id == item.id; });
    if (saved == room->items.end()) {
      engine::LogError("registry: room {} {} {} has no saved item {}", static_cast<int32_t>(bId), buildingIndex,
                       roomIndex, item.id);
      continue;
    }
    // An item not bought yet has no level to add.
    if (saved->Lv < 1) continue;
    const auto* rows = config.ItemDataConfigDic.Find(static_cast<ItemID>(item.id));
    if (!rows || rows->empty()) {
      engine::LogError("registry: item {} has no level rows", item.id);
      continue;
    }
    // Levels count from 1 and rows from 0, so an item at level 3 adds the time of row 2. The check
    // on Lv above keeps this index from going below 0.
    sum += Global::SaveGetRef(*rows, saved->Lv - 1).time;
  }
  return sum;
}

Item* GameManager::GetRoomMinLevelItem(Room* room, int32_t propId) {
  if (!room) return nullptr;
  const GameConfigManager& config = GameConfigManager::instance();
  Item* best = nullptr;
  for (const engine::Weak<Item>& w : room->items) {
    Item* item = w.Get();
    if (!item) continue;
    const auto* rows = config.ItemDataConfigDic.Find(item->id);
    if (!rows || rows->empty()) continue;
    // Only the first level row decides whether the item raises the property; one that gains it at
    // a later level is not considered.
    const std::vector<int32_t>& ids = rows->front().valueIds;
    if (std::find(ids.begin(), ids.end(), propId) == ids.end()) continue;
    // Items at level 0 compete too, and being lowest they win over bought ones. Among equal levels
    // the first in the room stays.
    if (!best || item->Lv < best->Lv) best = item;
  }
  return best;
}

bool GameManager::ItemIsMaxLv(Item* item) {
  if (!item) return false;
  const auto* rows = GameConfigManager::instance().ItemDataConfigDic.Find(item->id);
  // The highest level equals the number of level rows: with 5 rows, level 5 is the top and level 4
  // is not. An item without rows counts as complete at level 0.
  return static_cast<size_t>(std::max(0, item->Lv)) == (rows ? rows->size() : 0);
}

std::string GameManager::NumbersInStringsAddSpace(const std::string& text) {
  static const std::regex digits("[0-9]+");
  std::vector<std::string> runs;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), digits); it != std::sregex_iterator(); ++it)
    runs.push_back(it->str());
  std::string result = text;
  for (const std::string& run : runs) {
    std::string replaced;
    size_t from = 0;
    for (size_t at = result.find(run); at != std::string::npos; at = result.find(run, from)) {
      replaced.append(result, from, at - from).append(" ").append(run).append(" ");
      from = at + run.size();
    }
    replaced.append(result, from, std::string::npos);
    result = std::move(replaced);
    engine::LogInfo("--------------- s--------{}", run);
  }
  return result;
}
