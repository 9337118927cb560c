#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Routine.h"
#include "engine/World.h"

namespace engine {

namespace {
constexpr double kEpsilon = 1e-9;
}  // namespace

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  running_ = true;
  playFrame_ = World::Current().time().frameCount;
  elapsed_ = 0;
  stoppedAt_ = -1;
  clearedAt_ = -std::numeric_limits<double>::infinity();
}

void ParticleSystem::Stop() {
  if (!playing_) return;
  playing_ = false;
  stoppedAt_ = elapsed_;
  running_ = particleCount() > 0;
}

void ParticleSystem::Clear() {
  clearedAt_ = elapsed_ + kEpsilon;
  if (!playing_) running_ = false;
}

double ParticleSystem::EmissionEnd() const {
  double end = loop ? std::numeric_limits<double>::infinity() : static_cast<double>(startDelay) + duration;
  if (stoppedAt_ >= 0) end = std::min(end, stoppedAt_);
  return end;
}

bool ParticleSystem::isEmitting() const { return playing_ && elapsed_ >= startDelay && elapsed_ < EmissionEnd(); }

float ParticleSystem::time() const {
  const double into = elapsed_ - startDelay;
  if (!running_ || into <= 0) return 0;
  if (loop && duration > 0) return static_cast<float>(std::fmod(into, static_cast<double>(duration)));
  return static_cast<float>(std::min(into, static_cast<double>(duration)));
}

int32_t ParticleSystem::particleCount() const {
  if (!running_) return 0;
  const double start = startDelay;
  // Out now: emitted from the start, after the lifetime before now, after the last clear, and before
  // the end of the emission.
  const double lo = std::max({start, elapsed_ - startLifetime + kEpsilon, clearedAt_});
  const double hi = std::min(elapsed_, EmissionEnd());
  if (hi < lo) return 0;
  int64_t count = 0;
  if (rateOverTime > 0) {
    // A steady stream at start + i / rate, in [lo, hi).
    const double rate = rateOverTime;
    const auto first = static_cast<int64_t>(std::ceil((lo - start) * rate - kEpsilon));
    const auto last = static_cast<int64_t>(std::ceil((hi - start) * rate - kEpsilon)) - 1;
    count += std::max<int64_t>(0, last - first + 1);
  }
  if (burstCount > 0) {
    // A burst at the start of each cycle, in [lo, hi].
    if (loop && duration > 0) {
      const auto first = static_cast<int64_t>(std::ceil((lo - start) / duration - kEpsilon));
      const auto last = static_cast<int64_t>(std::floor((hi - start) / duration + kEpsilon));
      count += std::max<int64_t>(0, last - first + 1) * burstCount;
    } else if (lo <= start + kEpsilon) {
      count += burstCount;
    }
  }
  return static_cast<int32_t>(std::min<int64_t>(count, std::numeric_limits<int32_t>::max()));
}

void ParticleSystem::Particles(std::vector<Particle>& out, size_t max) const {
  out.clear();
  if (!running_) return;
  const double start = startDelay;
  const double lo = std::max({start, elapsed_ - startLifetime + kEpsilon, clearedAt_});
  const double hi = std::min(elapsed_, EmissionEnd());
  if (hi < lo) return;
  // Bursts first (numbered below zero, so they never share a number with the stream), then the stream.
  if (burstCount > 0) {
    auto burst = [&](int64_t cycle, double at) {
      for (int32_t k = 0; k < burstCount && out.size() < max; ++k)
        out.push_back({-1 - (cycle * burstCount + k), static_cast<float>(elapsed_ - at)});
    };
    if (loop && duration > 0) {
      const auto first = static_cast<int64_t>(std::ceil((lo - start) / duration - kEpsilon));
      const auto last = static_cast<int64_t>(std::floor((hi - start) / duration + kEpsilon));
      for (int64_t c = first; c <= last && out.size() < max; ++c) burst(c, start + static_cast<double>(c) * duration);
    } else if (lo <= start + kEpsilon) {
      burst(0, start);
    }
  }
  if (rateOverTime > 0) {
    const double rate = rateOverTime;
    const auto first = static_cast<int64_t>(std::ceil((lo - start) * rate - kEpsilon));
    const auto last = static_cast<int64_t>(std::ceil((hi - start) * rate - kEpsilon)) - 1;
    for (int64_t i = first; i <= last && out.size() < max; ++i)
      out.push_back({i, static_cast<float>(elapsed_ - (start + static_cast<double>(i) / rate))});
  }
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  playing_ = false;
  running_ = false;
  elapsed_ = 0;
  stoppedAt_ = -1;
}

void ParticleSystem::LateUpdate() {
  if (!running_) return;
  const TimeState& t = World::Current().time();
  if (t.frameCount == playFrame_) return;
  elapsed_ += t.deltaTime;
  if (playing_ && !loop && WaitOver(elapsed_, 0, static_cast<double>(startDelay) + duration + startLifetime)) {
    playing_ = false;
    running_ = false;
    if (onComplete) {
      std::function<void()> done = onComplete;  // the callback may replace itself
      done();
    }
    return;
  }
  if (!playing_ && particleCount() == 0) running_ = false;
}

}  // namespace engine
