#pragma once
// Waiting lines of rooms and items: the spots built from a line of transforms, and the people standing
// in it, front first. People are the characters' components (Role); the line keeps weak handles, so a
// person destroyed without leaving the line gives up its place.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

// A waiting spot: where to stand and which way to face (towards the front). All zero means no spot.
struct QueuePoint {
  engine::Vector3 pos;
  engine::Vector3 dir;
  bool IsZero() const { return pos == engine::Vector3{} && dir == engine::Vector3{}; }
};

namespace queue_line {

// Spots about 2 units apart along the line p0 .. p(n-1), front first: each segment of length L gives
// floor(L / 2) evenly spaced spots from its start (none when shorter than 2), each facing back along the
// segment towards its start; the last transform closes the line. A line of one transform is refused with
// the error "排队点不能只有一个点！！！ " + ownerName and gives no spots. Empty references are skipped.
std::vector<QueuePoint> BuildSpots(const std::vector<engine::Weak<engine::Transform>>& transforms,
                                   const std::string& ownerName);

// The person's place in line (appended when new) and its spot. When the place is past the last spot the
// person is taken out of the line again, point is the zero spot and the result is false.
bool Start(std::vector<engine::Weak<engine::Component>>& roles, const std::vector<QueuePoint>& spots,
           engine::Component* role, QueuePoint& point);
// True when the person is first in line.
bool IsFirst(const std::vector<engine::Weak<engine::Component>>& roles, const engine::Component* role);
void Remove(std::vector<engine::Weak<engine::Component>>& roles, const engine::Component* role);

}  // namespace queue_line
