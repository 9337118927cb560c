#pragma once
// The one seeded random source of a world (xoshiro256**), with the ranges the game uses.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 12345) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t Next();

  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  float Value();
  Vector3 InsideUnitSphere();
  Vector2 InsideUnitCircle();

  // One entry of a list, each equally likely (the list must not be empty).
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<size_t>(Range(0, static_cast<int>(items.size())))];
  }

  // Fisher-Yates shuffle in place.
  template <typename T>
  void Shuffle(std::vector<T>& items) {
    for (size_t i = items.size(); i > 1; --i) {
      size_t j = static_cast<size_t>(Range(0, static_cast<int>(i)));
      std::swap(items[i - 1], items[j]);
    }
  }

 private:
  uint64_t s_[4];
};

}  // namespace engine
