#pragma once
// A component that walks its object along a path: it speeds up to its maximum speed, slows down over the
// stopping distance before the end, turns towards where it goes at its turning speed, and signals once
// each time it comes within the end-reached distance of its path's end. Searched paths are asked of the
// world's navigation and arrive at the next frame's path phase; ready-made paths are followed at once.
#include <limits>
#include <string>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/nav/Path.h"

namespace engine::nav {

class PathAgent : public Component {
 public:
  float maxSpeed = 1;
  // Units per second squared; 0 or less reaches any speed at once.
  float maxAcceleration = 10;
  float rotationSpeed = 360;  // degrees per second about the vertical axis
  // Distance before the end over which the agent slows down.
  float stoppingDistance = 0.6f;
  float endReachedDistance = 0.2f;
  float radius = 0.5f;
  // While off, the agent stands still (its path and requests are kept).
  bool canMove = true;
  // While on, a destination that changes is searched for by itself, at the next update.
  bool canSearch = true;
  // While on, an agent that starts a path off its graph is put onto the graph's nearest point first.
  bool constrainInsideGraph = true;
  // The graph the agent's searches use.
  std::string graphName;

  bool hasDestination() const { return hasDestination_; }
  Vector3 destination() const { return destination_; }
  void SetDestination(Vector3 point);
  void ClearDestination() { hasDestination_ = false; }

  // Asks for a searched path from the agent's position to its destination; it arrives at the next path
  // phase and replaces the current path then. A search asked for before an earlier one arrived replaces
  // it. Without a destination nothing is asked.
  void SearchPath();
  // Follows the given path from now on (flood traces, straight paths, paths of other graphs). A search
  // under way is dropped.
  void SetPath(const Path& path);
  void ClearPath();

  bool pathPending() const { return pending_ != 0; }
  bool hasPath() const { return !path_.corners.empty(); }
  const Path& path() const { return path_; }
  // The index of the path's corner walked towards (the corners' count once past the last).
  size_t nextCorner() const { return next_; }
  // Distance left along the path; infinite without one. Kept between calls while the agent stands
  // where it was measured: while its placement version is unchanged, its position is not read again.
  float remainingDistance() const;
  // Within the end-reached distance of the path's end.
  bool reachedEndOfPath() const { return hasPath() && remainingDistance() <= endReachedDistance; }
  // The end of the path is reached and lies within the end-reached distance of the destination.
  bool reachedDestination() const;
  // World units per second, as moved in the last update.
  Vector3 velocity() const { return velocity_; }

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // The arrival signal: once each time the agent passes from not being at its path's end to being there.
  virtual void OnTargetReached() {}

 private:
  void Follow(const Path& path);
  void Move(float dt);
  void CancelSearch();
  // remainingDistance() from the given world position of the agent (a path is there), read at the
  // given placement version of its transform.
  float RemainingFrom(Vector3 here, uint64_t placement) const;

  // What every update reads, also of an agent standing still, comes first and side by side; the
  // path, its legs and the turn follow, then the search under way.
  bool hasDestination_ = false;
  bool searchedOnce_ = false;
  bool atEnd_ = false;
  // The last remaining distance, for the position and the corner it was measured from, and the
  // placement version the position was read at (the same version gives the same position).
  mutable bool remainingKnown_ = false;
  float speed_ = 0;
  Vector3 destination_;
  Vector3 searchedDestination_;
  Vector3 velocity_;
  mutable Vector3 remainingFrom_;
  mutable float remaining_ = 0;
  mutable size_t remainingNext_ = 0;
  mutable uint64_t remainingPlacement_ = 0;
  size_t next_ = 1;  // the corner walked towards
  Path path_;
  // The length of each leg of the path, legs_[i] from corner i - 1 to corner i (legs_[0] unused).
  std::vector<float> legs_;
  // Move's turn, each value with the exact bits of what it was computed from (see Move).
  struct Turn {
    bool headingKnown = false, facingKnown = false, turnedKnown = false;
    float flatX = 0, flatZ = 0, heading = 0;  // the step's direction and its angle
    Quaternion faced;                         // the world rotation and its angle about the vertical
    float facing = 0;
    float angle = 0;  // the angle turned to and its rotation
    Quaternion turned;
  } turn_;
  uint64_t pending_ = 0;
};

// The agent's serialised settings, registered for PathAgent and for the agents derived from it.
template <typename T>
requires std::is_base_of_v<PathAgent, T> ComponentTypeBuilder<T>
&PathAgentFields(ComponentTypeBuilder<T>&& builder) {
  return builder.Field("maxSpeed", &PathAgent::maxSpeed)
      .Field("maxAcceleration", &PathAgent::maxAcceleration)
      .Field("rotationSpeed", &PathAgent::rotationSpeed)
      .Field("stoppingDistance", &PathAgent::stoppingDistance)
      .Field("endReachedDistance", &PathAgent::endReachedDistance)
      .Field("radius", &PathAgent::radius)
      .Field("canMove", &PathAgent::canMove)
      .Field("canSearch", &PathAgent::canSearch)
      .Field("constrainInsideGraph", &PathAgent::constrainInsideGraph)
      .Field("graphName", &PathAgent::graphName);
}

}  // namespace engine::nav
