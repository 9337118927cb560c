/*
 * Turns a line of scene transforms into fixed standing spots and matches people to them by
 * position, so the n-th person in line stands on the n-th spot. The spots do not change as people
 * come and go; only the list of people does. Start and Remove drop destroyed people first, while
 * IsFirst leaves the list as it is and skips them.
 */
#include "world/QueuePoint.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace queue_line {

namespace {

void Prune(std::vector<engine::Weak<engine::Component>>& roles) {
  roles.erase(std::remove_if(roles.begin(), roles.end(), [](const auto& r) { return !r; }), roles.end());
}

}  // namespace

std::vector<QueuePoint> BuildSpots(const std::vector<engine::Weak<engine::Transform>>& transforms,
                                   const std::string& ownerName) {
  std::vector<engine::Vector3> p;
  for (const auto& t : transforms)
    if (t) p.push_back(t->position());
  std::vector<QueuePoint> spots;
  if (p.size() == 1) {
    engine::LogError("排队点不能只有一个点！！！ {}", ownerName);
    return spots;
  }
  if (p.empty()) return spots;
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    // Transforms at 0 and 5 give k = floor(2.5) = 2, so spots at 0 and 2.5, and the closing one at
    // 5. j stops before k, so a corner shared by two segments is not added twice.
    const int k = static_cast<int>(std::floor(engine::Vector3::Distance(p[i + 1], p[i]) * 0.5f));
    const engine::Vector3 dir = (p[i] - p[i + 1]).Normalized();
    for (int j = 0; j < k; ++j)
      spots.push_back({engine::Vector3::Lerp(p[i], p[i + 1], static_cast<float>(j) / static_cast<float>(k)), dir});
  }
  spots.push_back({p.back(), (p[p.size() - 2] - p.back()).Normalized()});
  return spots;
}

bool Start(std::vector<engine::Weak<engine::Component>>& roles, const std::vector<QueuePoint>& spots,
           engine::Component* role, QueuePoint& point) {
  Prune(roles);
  if (!role) {
    point = QueuePoint{};
    return false;
  }
  auto it = std::find(roles.begin(), roles.end(), role);
  if (it == roles.end()) {
    roles.emplace_back(role);
    it = roles.end() - 1;
  }
  // Someone already in line gets the spot of their current place, which moves up as people ahead
  // leave. With three spots, a fourth person has place 3 and is refused.
  const size_t place = static_cast<size_t>(it - roles.begin());
  if (place >= spots.size()) {
    roles.erase(it);
    point = QueuePoint{};
    return false;
  }
  point = spots[place];
  return true;
}

bool IsFirst(const std::vector<engine::Weak<engine::Component>>& roles, const engine::Component* role) {
  for (const auto& r : roles)
    if (r) return r.Get() == role;
  return false;
}

void Remove(std::vector<engine::Weak<engine::Component>>& roles, const engine::Component* role) {
  Prune(roles);
  roles.erase(std::remove_if(roles.begin(), roles.end(), [role](const auto& r) { return r.Get() == role; }),
              roles.end());
}

}  // namespace queue_line
