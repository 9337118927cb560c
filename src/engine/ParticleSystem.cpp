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
  SetLateUpdateIdle(false);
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

ParticleSystem::OutNow ParticleSystem::Out() const {
  OutNow out;
  if (!running_) return out;
  const double start = startDelay;
  // Out now: emitted from the start, after the lifetime before now, after the last clear, and before
  // the end of the emission.
  const double lo = std::max({start, elapsed_ - startLifetime + kEpsilon, clearedAt_});
  const double hi = std::min(elapsed_, EmissionEnd());
  if (hi < lo) return out;
  if (rateOverTime > 0) {
    // A steady stream at start + i / rate, in [lo, hi).
    const double rate = rateOverTime;
    out.streamFirst = static_cast<int64_t>(std::ceil((lo - start) * rate - kEpsilon));
    out.streamLast = static_cast<int64_t>(std::ceil((hi - start) * rate - kEpsilon)) - 1;
  }
  if (burstCount > 0) {
    // A burst at the start of each cycle, in [lo, hi].
    if (loop && duration > 0) {
      out.cycleFirst = static_cast<int64_t>(std::ceil((lo - start) / duration - kEpsilon));
      out.cycleLast = static_cast<int64_t>(std::floor((hi - start) / duration + kEpsilon));
    } else if (lo <= start + kEpsilon) {
      out.cycleFirst = out.cycleLast = 0;
    }
  }
  return out;
}

int32_t ParticleSystem::particleCount() const {
  const OutNow out = Out();
  const int64_t count = std::max<int64_t>(0, out.streamLast - out.streamFirst + 1) +
                        std::max<int64_t>(0, out.cycleLast - out.cycleFirst + 1) * burstCount;
  return static_cast<int32_t>(std::min<int64_t>(count, std::numeric_limits<int32_t>::max()));
}

void ParticleSystem::Particles(std::vector<Particle>& list, size_t max) const {
  list.clear();
  const OutNow out = Out();
  // Bursts first (numbered below zero, so they never share a number with the stream), then the stream.
  for (int64_t c = out.cycleFirst; c <= out.cycleLast && list.size() < max; ++c) {
    const double at = startDelay + static_cast<double>(c) * duration;
    for (int32_t k = 0; k < burstCount && list.size() < max; ++k)
      list.push_back({-1 - (c * burstCount + k), static_cast<float>(elapsed_ - at)});
  }
  for (int64_t i = out.streamFirst; i <= out.streamLast && list.size() < max; ++i)
    list.push_back({i, static_cast<float>(elapsed_ - (startDelay + static_cast<double>(i) / rateOverTime))});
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
  // A system that neither plays nor has particles left has nothing to do each frame until it plays.
  if (!running_) {
    SetLateUpdateIdle(true);
    return;
  }
  const TimeState& t = World::Current().time();
  if (t.frameCount == playFrame_) return;
  elapsed_ += t.deltaTime;
  // A looping play goes on until stopped: only a one-shot play or a stopped one may end here.
  if (playing_ && loop) return;
  Settle();
}

void ParticleSystem::Settle() {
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
