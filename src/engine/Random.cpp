/*
 * Turns one seed into a repeatable stream of numbers. Seed fills the four state words, Next steps
 * them, and the other draws all come from Next, so results depend on the order and number of
 * calls.
 */
#include "engine/Random.h"

namespace engine {

namespace {
// Advances x itself, so the four calls in Seed give four different words and the state is never
// all zero, which Next could not leave.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
// k must lie in 1 to 63, since a shift by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
  for (auto& s : s_) s = SplitMix(seed);
}

uint64_t Random::Next() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, as the span of two ints can exceed an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps the result unbiased.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t v;
  // With span 10 only the top six 64-bit values are redrawn.
  do {
    v = Next();
  } while (v >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(v % span));
}

float Random::Value() {
  // 24 random bits over [0, 2^24], so both ends can occur.
  return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

// Draws from the enclosing cube until a point falls within the sphere, so the number of draws
// varies.
Vector3 Random::InsideUnitSphere() {
  while (true) {
    Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (v.SqrMagnitude() <= 1.0f) return v;
  }
}

Vector2 Random::InsideUnitCircle() {
  while (true) {
    Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (v.x * v.x + v.y * v.y <= 1.0f) return v;
  }
}

}  // namespace engine
