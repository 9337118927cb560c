/*
 * Turns a request for a leg to a building or room into a path in two steps: LegPath picks a
 * way-point, then the direction decides between a flood trace, a mesh search and a straight line.
 * The methods fall back in that order, so a failed trace is searched and a failed search becomes a
 * straight walk. Start begins the floods, whose callbacks fill m_FloodPaths by index and count
 * towards IsCalculated. Entries must therefore keep their places while requests are pending.
 */
#include "simulation/PathManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/nav/PathAgent.h"
#include "framework/Global.h"
#include "simulation/GameManager.h"
#include "world/Building.h"
#include "world/Item.h"
#include "world/Room.h"

using engine::Transform;
using engine::Vector3;
using engine::Weak;
using engine::nav::Path;

namespace {

engine::nav::Navigation& Navigation() { return engine::World::Current().navigation(); }

const char* DirName(PathManager::SeekDir dir) {
  switch (dir) {
    case PathManager::SeekDir::ToIn:
      return "ToIn";
    case PathManager::SeekDir::InToOut:
      return "InToOut";
    case PathManager::SeekDir::OutToIn:
      return "OutToIn";
    case PathManager::SeekDir::ToOut:
      return "ToOut";
  }
  // Reached only by a value cast from outside the enum; the text is used for log lines alone.
  return "?";
}

}  // namespace

// ---- First frame ----

void PathManager::Start() {
  _isCalculated = false;
  m_FloodPaths.clear();
  floodPathSum = 0;
  if (GameManager* gm = GameManager::GetInstance()) {
    // Only entry points are flooded, since ToIn is the one leg that traces floods. Points whose
    // transform is gone start no flood and so are not counted.
    for (Building* building : gm->GetBuildings())
      for (const Weak<Transform>& point : building->InPoints)
        if (Transform* t = point.Get()) StartFlood(t->position());
    for (Room* room : gm->GetRooms())
      for (const Weak<Transform>& point : room->inPoints)
        if (Transform* t = point.Get()) StartFlood(t->position());
  } else {
    engine::LogError("PathManager: no game manager, so no entry points to flood from");
  }
  // Nothing to wait for: the spawner must not be held back for ever.
  if (m_FloodPaths.empty()) {
    engine::LogInfo("{}个路径计算完毕", floodPathSum);
    _isCalculated = true;
  }
  // A point is stored even when its transform is gone, so readers must check both the lookup and
  // the weak handle.
  StudentJunYingPointDict = {};
  for (size_t i = 0; i < StudentPoints.size(); ++i)
    StudentJunYingPointDict.Set(static_cast<JunYingID>(i + 1), StudentPoints[i]);
  ZhiHuiSuoPointDict = {};
  for (size_t j = 0; j < ZhiHuiSuoPoints.size(); ++j)
    ZhiHuiSuoPointDict.Set(static_cast<JunYingID>(j + 1), ZhiHuiSuoPoints[j]);
}

void PathManager::StartFlood(Vector3 start) {
  // The callback keeps an index, not a reference, because later push_backs can move the entries in
  // memory.
  const size_t index = m_FloodPaths.size();
  m_FloodPaths.push_back(FloodEntry{start});
  Weak<PathManager> self(this);
  m_FloodPaths[index].request = Navigation().RequestFlood(kRecastGraph, start, [self, index](const auto& flood) {
    PathManager* manager = self.Get();
    // The answer arrives on a later frame, when the manager may be gone or its list shorter.
    if (!manager || index >= manager->m_FloodPaths.size()) return;
    FloodEntry& entry = manager->m_FloodPaths[index];
    entry.flood = flood;
    entry.returned = true;
    // Zero means nothing is pending, so OnDestroy cancels only the floods still under way.
    entry.request = 0;
    manager->OnPathDelegate(flood);
  });
}

void PathManager::OnDestroy() {
  // Navigation() needs a current world, so without one there is nothing to cancel on.
  if (engine::World::HasCurrent())
    for (FloodEntry& entry : m_FloodPaths)
      if (entry.request) Navigation().Cancel(entry.request);
  MonoSingletonAuto<PathManager>::OnDestroy();
}

void PathManager::OnPathDelegate(const std::shared_ptr<const engine::nav::FloodPath>& /*path*/) {
  floodPathSum += 1;
  // Requests complete on the next frame, so the list already has its full size when the first
  // answer is counted. With three entries the third answer gives 3 >= 3. An empty flood counts as
  // well, so a point off the mesh does not hold up the rest.
  if (!_isCalculated && floodPathSum >= static_cast<int32_t>(m_FloodPaths.size())) {
    engine::LogInfo("{}个路径计算完毕", floodPathSum);
    _isCalculated = true;
  }
}

// ---- Paths ----

Path PathManager::GetFloodPath(Transform* from, Transform* to) {
  if (!from || !to) {
    engine::LogError("PathManager: a flood path needs both ends");
    return Path{};
  }
  const Vector3 end = to->position();
  for (const FloodEntry& entry : m_FloodPaths) {
    // Height is ignored and the limit is exclusive: a flood starting 1.5 from the end serves it,
    // one at exactly 2 does not.
    if (!entry.flood || !(Global::GetDistanceOnYPlane(entry.start, end) < kFloodStartDistance)) continue;
    Path trace = Navigation().Trace(kRecastGraph, *entry.flood, from->position());
    if (trace.ok()) return trace;
    break;  // no mesh to trace on: searched (or straight) below
  }
  // Also logged when a matching flood exists but could not be traced, since the loop stops at the
  // first match.
  engine::LogWarning("没有找到FLood路径");
  return GetABPath(from, to);
}

Path PathManager::GetABPath(Transform* from, Transform* to) {
  if (!from || !to) {
    engine::LogError("PathManager: a searched path needs both ends");
    return Path{};
  }
  return GetABPath(from->position(), to->position());
}

Path PathManager::GetABPath(Vector3 from, Vector3 to) {
  if (engine::nav::Graph* graph = Navigation().FindGraph(kRecastGraph)) {
    Path path = graph->Search(from, to);
    if (path.ok()) return path;
  } else {
    engine::LogError("PathManager: no graph \"{}\" to search", kRecastGraph);
  }
  // Nothing to search on: the walker goes straight rather than wait for a path that never comes.
  engine::LogWarning("PathManager: no walkable way from ({}, {}, {}) to ({}, {}, {}); walking straight", from.x, from.y,
                     from.z, to.x, to.y, to.z);
  Path straight = Path::Straight(from, to);
  // Marks the fallback so that it does not pass for a complete walkable way.
  straight.status = Path::Status::Partial;
  return straight;
}

Path PathManager::GetFakePath(Transform* from, Transform* to) {
  if (!from || !to) {
    engine::LogError("PathManager: a straight path needs both ends");
    return Path{};
  }
  return Path::Straight(from->position(), to->position());
}

Transform* PathManager::GetNearPoint(Transform* from, const std::vector<Weak<Transform>>& points) {
  if (!from) return nullptr;
  const Vector3 here = from->position();
  Transform* nearest = nullptr;
  float nearestDistance = 0;
  for (const Weak<Transform>& point : points) {
    Transform* t = point.Get();
    if (!t) continue;
    const float d = Global::GetDistanceOnYPlane(here, t->position());
    // The null test lets the first live point in whatever its distance; the strict comparison then
    // settles ties. Distances 5, 3, 3 give the second point. If all the handles are dead, the
    // result is null.
    if (!nearest || d < nearestDistance) {
      nearest = t;
      nearestDistance = d;
    }
  }
  return nearest;
}

// ---- Legs to and from buildings and rooms ----

std::optional<Path> PathManager::LegPath(Transform* from, engine::nav::PathAgent* agent, engine::Component* place,
                                         const std::vector<Weak<Transform>>& ins,
                                         const std::vector<Weak<Transform>>& outs, SeekDir dir, int32_t fixedIdx) {
  // Rejects values outside the enum before anything is logged or chosen, so the switch below
  // always sets the path.
  if (dir != SeekDir::ToIn && dir != SeekDir::InToOut && dir != SeekDir::OutToIn && dir != SeekDir::ToOut)
    return std::nullopt;
  if (!from) {
    engine::LogError("PathManager: a {} leg to {} without a walker", DirName(dir), place->name());
    return std::nullopt;
  }
  const bool toIn = dir == SeekDir::ToIn || dir == SeekDir::OutToIn;
  const std::vector<Weak<Transform>>& points = toIn ? ins : outs;
  Transform* point = nullptr;
  // For a list of three points, 0 to 2 pick that entry, -1 quietly takes the nearest, and 3 or -2
  // take the nearest after an error line.
  if (fixedIdx >= 0 && static_cast<size_t>(fixedIdx) < points.size()) {
    point = points[static_cast<size_t>(fixedIdx)].Get();
  } else {
    if (fixedIdx != -1)
      engine::LogError("PathManager: {} has no {} point {}; the nearest one is taken", place->name(),
                       toIn ? "in" : "out", fixedIdx);
    point = GetNearPoint(from, points);
  }
  // Reached when the list has no live point, and also when a valid fixedIdx names a point that is
  // gone; in that case the nearest one is not tried.
  if (!point) {
    engine::LogWarning("PathManager: {} has no {} point; the {} leg ends at its own position", place->name(),
                       toIn ? "in" : "out", DirName(dir));
    point = place->transform();
  }
  Path path;
  bool insideGraph = true;
  switch (dir) {
    case SeekDir::ToIn:
      path = GetFloodPath(from, point);
      break;
    case SeekDir::InToOut:
    case SeekDir::OutToIn:
      path = GetFakePath(from, point);
      // A straight leg ignores the mesh, so an agent held inside the graph could not follow it
      // where no mesh lies. The flag is written for every leg, so the next ToIn or ToOut switches
      // the constraint on again.
      insideGraph = false;
      break;
    case SeekDir::ToOut:
      path = GetABPath(from, point);
      break;
  }
  if (agent) agent->constrainInsideGraph = insideGraph;
  return path;
}

std::optional<Path> PathManager::GetBuildPath(Transform* from, engine::nav::PathAgent* agent, uint32_t targetUid,
                                              SeekDir dir, int32_t fixedIdx) {
  GameManager* gm = GameManager::GetInstance();
  Building* building = gm ? gm->GetBuilding(targetUid) : nullptr;
  if (!building) {
    // The identifier is padded to eight hex digits: 26 is logged as 0x0000001a. Returning here
    // leaves the agent's constraint as it was.
    engine::LogError("PathManager: no building at uid {:#010x}", targetUid);
    return std::nullopt;
  }
  return LegPath(from, agent, building, building->InPoints, building->OutPoints, dir, fixedIdx);
}

std::optional<Path> PathManager::GetRoomPath(Transform* from, engine::nav::PathAgent* agent, uint32_t targetUid,
                                             SeekDir dir, int32_t fixedIdx) {
  GameManager* gm = GameManager::GetInstance();
  Room* room = gm ? gm->GetRoom(targetUid) : nullptr;
  if (!room) {
    engine::LogError("PathManager: no room at uid {:#010x}", targetUid);
    return std::nullopt;
  }
  // Shares LegPath with buildings, so a change to point choice or fallbacks there affects both.
  return LegPath(from, agent, room, room->inPoints, room->outPoints, dir, fixedIdx);
}

// ---- Item points ----

Transform* PathManager::GetRoleItemPoint(uint32_t pointUid, SeekDir dir) {
  GameManager* gm = GameManager::GetInstance();
  if (!gm) return nullptr;
  Transform* spot = nullptr;
  if (Item::ItemPoint* point = gm->GetPoint(pointUid)) {
    // InToOut and OutToIn match neither test, which leaves the spot null and sends them to the
    // item lookup.
    if (dir == SeekDir::ToOut) spot = point->actPoint.Get();
    if (dir == SeekDir::ToIn) spot = point->walkPoint.Get();
  }
  if (spot) return spot;
  // The same identifier is used for the item lookup, so a missing point or an unset spot can still
  // lead to the item itself.
  Item* item = gm->GetItem(pointUid);
  return item ? item->transform() : nullptr;
}
