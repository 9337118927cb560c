// The dormitory's rubbish: pieces dropped on the spots of its bought rooms, kept in the map's save per
// building, and cleared one by one by the dormitory supervisor.
#include <fmt/format.h>

#include <algorithm>

#include "data/Config.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "engine/SceneBuilder.h"
#include "engine/World.h"
#include "world/Building.h"
#include "world/Room.h"
#include "world/RubbishPoint.h"

namespace {

// The drops are scheduled, looked up and cancelled by this one name, so InvokeRepeating,
// IsInvoking and CancelInvoke must keep sharing it. With differing names StopCreateRubbish would
// leave the drops running.
constexpr const char* kDropName = "CreateSuSheRubbish";
// The first drop comes this long after the drops start.
constexpr float kFirstDropDelay = 5;

// The member name of a building kind as the save's rubbish keys spell it.
const char* MemberName(BuildingID id) {
  // These spellings become part of the keys in the save, so changing one would leave the pieces
  // already saved under the old key unread. An id not listed yields nullptr, and RubbishKey then
  // uses the id's number instead.
  switch (id) {
    case BuildingID::GuangChang:
      return "GuangChang";
    case BuildingID::BaoDaoChu:
      return "BaoDaoChu";
    case BuildingID::Dormitory:
      return "Dormitory";
    case BuildingID::Canteen:
      return "Canteen";
    case BuildingID::Teaching:
      return "Teaching";
    case BuildingID::Clinic:
      return "Clinic";
    case BuildingID::Shop:
      return "Shop";
    case BuildingID::TiYuChang:
      return "TiYuChang";
    case BuildingID::TuShuGuan:
      return "TuShuGuan";
    case BuildingID::Lu_JunYing:
      return "Lu_JunYing";
    case BuildingID::Lu_PaoBing:
      return "Lu_PaoBing";
    case BuildingID::Lu_Tank:
      return "Lu_Tank";
    case BuildingID::YouYongGuan:
      return "YouYongGuan";
    case BuildingID::KuaiDiZhan:
      return "KuaiDiZhan";
    case BuildingID::Hai_JunYing:
      return "Hai_JunYing";
    case BuildingID::Kong_JunYing:
      return "Kong_JunYing";
  }
  return nullptr;
}

// The pieces lying in every building of the map.
int TotalRubbish(const MapData& map) {
  // The sum runs over the lists of all buildings, because the rubbish factor is computed from the
  // map's total and not from one building's share.
  size_t total = 0;
  for (const auto& [key, pieces] : map.rubbishPointsDic) total += pieces.size();
  return static_cast<int>(total);
}

// Puts a piece of the kind on the spot: a copy of its resource as the spot's child, at the spot.
void ShowPiece(RubbishPoint& spot, int32_t kind) {
  // typeIndex is set even when the resource gives no object, since RefreshRubbishData reads the
  // kind from the spot when it records a new drop.
  if (engine::GameObject* piece = engine::Instantiate(fmt::format(Building::RubbishObjPath, kind), spot.transform())) {
    piece->transform()->SetLocalScale(engine::Vector3::One());
    piece->transform()->SetLocalPosition(engine::Vector3::Zero());
  }
  spot.typeIndex = kind;
}

}  // namespace

std::string Building::RubbishKey() {
  const char* member = MemberName(id);
  return (member ? std::string(member) : std::to_string(static_cast<int32_t>(id))) + std::to_string(Index());
}

std::vector<RubbishPoint*> Building::RubbishPoints() const {
  return gameObject()->GetComponentsInChildren<RubbishPoint>(false);
}

namespace {

// Whether the spot lies in a bought room of a bought building.
bool InBoughtRoom(const Building& building, const RubbishPoint& spot) {
  // The negative test has to come before the cast to size_t, which would turn -1 into a huge
  // number. A room whose object is gone counts as not bought.
  if (!building.IsBuilt || spot.roomIndex < 0 || static_cast<size_t>(spot.roomIndex) >= building.rooms.size())
    return false;
  const Room* room = building.rooms[static_cast<size_t>(spot.roomIndex)].Get();
  return room && room->IsBuilt;
}

}  // namespace

// This has to run before StartCreateRubbish, which does nothing until _canCreateRubbish is set.
// The rooms must already show their saved state too, because InBoughtRoom reads their IsBuilt, and
// a piece in a room not yet marked as bought would be dropped from the save.
void Building::InitRubbishUI() {
  _canCreateRubbish = true;
  MapData& map = GameDataManager::instance().GetMapData();
  const std::string key = RubbishKey();
  // Indexing adds an empty list for a building the save has no pieces for, so a new building needs
  // no separate case.
  std::vector<RubbishData>& saved = map.rubbishPointsDic[key];
  const std::vector<RubbishPoint*> spots = RubbishPoints();
  std::vector<RubbishData> kept;
  for (const RubbishData& piece : saved) {
    const auto spot = std::find_if(spots.begin(), spots.end(),
                                   [&piece](const RubbishPoint* p) { return p->PointId() == piece.pointId; });
    const char* why = nullptr;
    // The end test comes first, because the room check dereferences the iterator. A piece saved as
    // "2_5" while room 2 is not bought ends here.
    if (spot == spots.end() || !InBoughtRoom(*this, **spot))
      why = "no such spot in a bought room";
    else if (piece.rubbishType < 0 || piece.rubbishType >= Config::RubbishTypeCounts)
      why = "no such kind of rubbish";
    else if (std::any_of(kept.begin(), kept.end(),
                         [&piece](const RubbishData& k) { return k.pointId == piece.pointId; }))
      why = "the spot holds a piece already";
    if (why) {
      engine::LogWarning("{}: saved rubbish {} of kind {} dropped: {}", key, piece.pointId, piece.rubbishType, why);
      continue;
    }
    // A spot that already has a child keeps it, so a second run does not stack another copy on it.
    // The record is kept in both cases.
    if ((*spot)->transform()->childCount() == 0) ShowPiece(**spot, piece.rubbishType);
    kept.push_back(piece);
  }
  saved = std::move(kept);
  // The factor is refreshed after the list has been replaced, so dropped pieces no longer count.
  Config::RefreshRubbishFactor(TotalRubbish(map));
}

bool Building::IsCreatingRubbish() const { return IsInvoking(kDropName); }

void Building::StartCreateRubbish() {
  // The last test keeps a repeated call from adding a second schedule, which would double the rate
  // of drops.
  if (!_canCreateRubbish || suGuanIsDaSao || IsCreatingRubbish()) return;
  InvokeRepeating(
      kDropName, [this] { CreateSuSheRubbish(); }, kFirstDropDelay, static_cast<float>(Config::CREATE_RUBBISH_CD));
}

void Building::StopCreateRubbish() { CancelInvoke(kDropName); }

void Building::CreateSuSheRubbish() {
  // The conditions are tested again at each drop because suGuanIsDaSao may be set after the
  // schedule began. Such a drop is skipped while the schedule keeps running, so drops resume once
  // the flag is cleared.
  if (!_canCreateRubbish || suGuanIsDaSao) return;
  std::vector<RubbishPoint*> free;
  for (RubbishPoint* spot : RubbishPoints())
    if (InBoughtRoom(*this, *spot) && !spot->IsHad()) free.push_back(spot);
  if (free.empty()) {
    // Clearing a spot does not restart the schedule by itself; StartCreateRubbish has to be called
    // again.
    StopCreateRubbish();
    return;
  }
  engine::Random& random = engine::World::Current().random();
  // The draw is used directly as an index, so it relies on Range leaving out its upper bound: with
  // three free spots it gives 0, 1 or 2.
  RubbishPoint* spot = free[static_cast<size_t>(random.Range(0, static_cast<int>(free.size())))];
  // ShowPiece must come before RefreshRubbishData, which copies the kind from typeIndex into the
  // save.
  ShowPiece(*spot, random.Range(0, Config::RubbishTypeCounts));
  spot->SetIsHad(true);
  RefreshRubbishData(*spot, true);
}

void Building::RefreshRubbishData(RubbishPoint& point, bool isAdd) {
  MapData& map = GameDataManager::instance().GetMapData();
  std::vector<RubbishData>& pieces = map.rubbishPointsDic[RubbishKey()];
  const std::string pointId = point.PointId();
  const auto found =
      std::find_if(pieces.begin(), pieces.end(), [&pointId](const RubbishData& d) { return d.pointId == pointId; });
  // A spot has at most one record: adding one that is recorded, or removing one that is not,
  // leaves the list as it is.
  if (isAdd && found == pieces.end()) pieces.push_back(RubbishData{pointId, point.typeIndex});
  if (!isAdd && found != pieces.end()) pieces.erase(found);
  Config::RefreshRubbishFactor(TotalRubbish(map));
}

std::vector<int32_t> Building::GetRoomRubbishIdList(RoomID roomID, int32_t roomIndex) {
  std::vector<int32_t> out;
  if (!_canCreateRubbish) return out;
  for (RubbishPoint* spot : RubbishPoints())
    if (spot->buildingID == id && spot->id == roomID && spot->roomIndex == roomIndex && spot->IsHad())
      out.push_back(spot->transform()->GetSiblingIndex());
  return out;
}

RubbishPoint* Building::GetRubbishPositionById(int32_t roomIndex, int32_t pointId) {
  // Point ids join both numbers with an underscore, so room 2 and point 5 give "2_5". Inactive
  // spots are not searched and come back as nullptr.
  const std::string wanted = std::to_string(roomIndex) + "_" + std::to_string(pointId);
  for (RubbishPoint* spot : RubbishPoints())
    if (spot->PointId() == wanted) return spot;
  return nullptr;
}

void Building::ClearRubbishById(int32_t roomIndex, int32_t pointId) {
  RubbishPoint* spot = GetRubbishPositionById(roomIndex, pointId);
  if (!spot) {
    engine::LogWarning("{}: no rubbish spot {}_{} to clear", RubbishKey(), roomIndex, pointId);
    return;
  }
  engine::Transform* t = spot->transform();
  // This is read before the children are detached, because afterwards it would be false every
  // time. Clearing an empty spot still removes a leftover record but does not raise the count, and
  // a spot with several children counts once.
  const bool had = t->childCount() > 0;
  spot->SetIsHad(false);
  // Off the spot at once, so the spot reads as free before the pieces are gone at the frame's end.
  while (t->childCount() > 0) {
    engine::GameObject* piece = t->GetChild(0)->gameObject();
    piece->transform()->SetParent(nullptr);
    engine::World::Current().Destroy(piece);
  }
  RefreshRubbishData(*spot, false);
  if (had) ++ClearedRubbishCount;
}
