#pragma once
// The scene singleton that knows the map's fixed way-points and makes the paths on which roles walk to
// and from buildings, rooms and item points. On its first frame it floods the walkable mesh ("Recast
// Graph") from every entry point of every building and then every room of the world registry; a later
// walk to an entry point is traced back along its ready flood instead of being searched. Until every
// flood has come back, IsCalculated() is false and the spawner makes nobody.
//
// Paths are made on the calling frame: flood traces and searched paths are answered by the mesh at
// once (the same answers for the same mesh and points, headless or in the window), so a role can follow
// the path it is handed at once. Only the floods go through the navigation's requests, which complete at
// the path phase of the next frame in the order they were made.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/OrderedDict.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/Path.h"
#include "framework/MonoSingletonAuto.h"
#include "types/Enums.h"

namespace engine::nav {
class PathAgent;
}

class PathManager : public MonoSingletonAuto<PathManager> {
 public:
  // The leg of a walk relative to a building or room.
  enum class SeekDir : int32_t { ToIn = 0, InToOut = 1, OutToIn = 2, ToOut = 3 };

  // The characters' walkable mesh.
  static constexpr const char* kRecastGraph = "Recast Graph";
  // Floods starting less than this far from a walk's end (horizontal distance) serve it.
  static constexpr float kFloodStartDistance = 2;

  // One flood per entry point, in the order they were started; `flood` is empty until it comes back
  // (and stays empty when no walkable ground lies near the point).
  struct FloodEntry {
    engine::Vector3 start;
    engine::nav::Navigation::RequestId request = 0;
    std::shared_ptr<const engine::nav::FloodPath> flood;
    bool returned = false;
  };
  std::vector<FloodEntry> m_FloodPaths;
  // Floods come back so far.
  int32_t floodPathSum = 0;

  // Scene-set way-points.
  engine::Weak<engine::Transform> Gate;        // the school gate
  engine::Weak<engine::Transform> LeavePoint;  // where leaving roles walk out of the map
  engine::Weak<engine::Transform> BusSpawnerPoint, BusGetOffPoint, BusEndPoint;
  // One per barracks in JunYingID order: where its soldiers are placed when restored and walk to at the
  // end of their training day.
  std::vector<engine::Weak<engine::Transform>> StudentPoints;
  engine::Weak<engine::Transform> Graduation;  // the graduation gathering point on the square
  engine::Weak<engine::GameObject> LiHua;      // the celebration effect
  engine::Weak<engine::Transform> JiaoGuanPoint;
  // Where every role but students is created, and where staff routines start and end.
  engine::Weak<engine::Transform> WorkerPoint;
  // One command-post point per barracks, in JunYingID order.
  std::vector<engine::Weak<engine::Transform>> ZhiHuiSuoPoints;

  // Made on the first frame: JunYingID i + 1 -> StudentPoints[i], and the same for ZhiHuiSuoPoints.
  engine::OrderedDict<JunYingID, engine::Weak<engine::Transform>> StudentJunYingPointDict;
  engine::OrderedDict<JunYingID, engine::Weak<engine::Transform>> ZhiHuiSuoPointDict;

  // Every flood has come back. A map without entry points is calculated from its first frame.
  bool IsCalculated() const { return _isCalculated; }

  // First frame: the floods and the two barracks maps.
  void Start() override;
  // Drops the floods that have not come back.
  void OnDestroy() override;

  // Counts a flood that came back; the last one makes the manager calculated.
  void OnPathDelegate(const std::shared_ptr<const engine::nav::FloodPath>& path);

  // The role's leg to or from the building (room) at its target identifier; fixedIdx -1 takes the point
  // of the list nearest to the role, otherwise that entry. Sets the keep-inside-graph switch of the
  // role's agent as the leg wants. None for a role without a target building (room). A character
  // (its transform, agent AI and TargetUid) is read where it is passed: the paths know no character.
  template <class R>
  std::optional<engine::nav::Path> GetRoleBuildPath(R* role, SeekDir dir, int32_t fixedIdx) {
    if (!role) {
      engine::LogError("PathManager: a building leg without a role");
      return std::nullopt;
    }
    return GetBuildPath(role->transform(), role->AI, role->TargetUid(), dir, fixedIdx);
  }
  template <class R>
  std::optional<engine::nav::Path> GetRoleRoomPath(R* role, SeekDir dir, int32_t fixedIdx) {
    if (!role) {
      engine::LogError("PathManager: a room leg without a role");
      return std::nullopt;
    }
    return GetRoomPath(role->transform(), role->AI, role->TargetUid(), dir, fixedIdx);
  }
  // The same for a walker at `from` with agent `agent` (may be none) heading for targetUid.
  std::optional<engine::nav::Path> GetBuildPath(engine::Transform* from, engine::nav::PathAgent* agent,
                                                uint32_t targetUid, SeekDir dir, int32_t fixedIdx);
  std::optional<engine::nav::Path> GetRoomPath(engine::Transform* from, engine::nav::PathAgent* agent,
                                               uint32_t targetUid, SeekDir dir, int32_t fixedIdx);

  // Where to walk at the item point: ToIn its walk spot, ToOut its act spot; the item's own transform
  // for the other legs and when the spot is missing. None when neither point nor item exists.
  template <class R>
  engine::Transform* GetRoleItemPoint(R* role, SeekDir dir) {
    if (!role) {
      engine::LogError("PathManager: an item spot without a role");
      return nullptr;
    }
    return GetRoleItemPoint(role->TargetUid(), dir);
  }
  engine::Transform* GetRoleItemPoint(uint32_t pointUid, SeekDir dir);

  // The trace back along the first flood that starts less than 2 from `to`; a searched path, with the
  // log line "没有找到FLood路径", when no flood starts there.
  engine::nav::Path GetFloodPath(engine::Transform* from, engine::Transform* to);
  // A searched path on the walkable mesh. An end that cannot be reached gives the path to the nearest
  // reachable point (with a log line); without a mesh to search, the straight path (with a log line).
  engine::nav::Path GetABPath(engine::Transform* from, engine::Transform* to);
  engine::nav::Path GetABPath(engine::Vector3 from, engine::Vector3 to);
  // The two positions as the path, without a search.
  engine::nav::Path GetFakePath(engine::Transform* from, engine::Transform* to);
  // The point of the list nearest to `from` on the horizontal plane (rounded to hundredths); ties keep
  // the earlier point. None for an empty list.
  engine::Transform* GetNearPoint(engine::Transform* from, const std::vector<engine::Weak<engine::Transform>>& points);

 private:
  // The leg's path to the chosen point of ins / outs, or none for a direction that has no leg.
  std::optional<engine::nav::Path> LegPath(engine::Transform* from, engine::nav::PathAgent* agent,
                                           engine::Component* place,
                                           const std::vector<engine::Weak<engine::Transform>>& ins,
                                           const std::vector<engine::Weak<engine::Transform>>& outs, SeekDir dir,
                                           int32_t fixedIdx);
  void StartFlood(engine::Vector3 start);

  bool _isCalculated = false;
};
