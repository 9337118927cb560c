#pragma once
// An effect that emits particles: its settings, whether and for how long it plays, and how many particles
// are alive. The renderer reads the state (and draws the particles from the settings and the time);
// game code plays and stops it.
//
// A play waits startDelay seconds, then emits for duration seconds (bursts of burstCount at the start
// of each cycle, plus rateOverTime particles a second), again and again when it loops; each particle
// lives startLifetime seconds. A non-looping play ends by itself once its last particles are gone, at
// startDelay + duration + startLifetime seconds: it stops playing and calls onComplete. Time advances
// once per frame after the game's Update and routines (in LateUpdate) by the frame's game time; a play
// started in a frame counts from the next frame. The system plays whenever its object becomes active
// when playOnAwake is set, and stops and clears when the object goes inactive.
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  // Serialised settings.
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  float startDelay = 0;
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor;
  float rateOverTime = 10;
  int32_t burstCount = 0;
  float shapeRadius = 1;  // particles start inside a sphere of this radius around the object

  // Called once when a non-looping play ends by itself (not after Stop or Clear). Capture weak handles:
  // the callback may outlive what it names.
  std::function<void()> onComplete;

  // Starts a play from the beginning; a system already playing plays on.
  void Play();
  // Ends the emission; particles already out live their lifetime. No completion call.
  void Stop();
  // Removes the particles that are out.
  void Clear();

  bool isPlaying() const { return playing_; }
  // Playing, past its start delay and within its emission.
  bool isEmitting() const;
  // Playing, or particles still out.
  bool IsAlive() const { return playing_ || particleCount() > 0; }
  // Seconds into the current cycle of emission (0 during the start delay).
  float time() const;
  int32_t particleCount() const;

  // One particle that is out: serial numbers it among the particles of this play (the same particle
  // keeps its number from frame to frame, so a renderer can give it a steady direction), age is the
  // seconds since it was emitted.
  struct Particle {
    int64_t serial = 0;
    float age = 0;
  };
  // The particles out now, as particleCount() counts them, at most max of them (the youngest first
  // go; the oldest are listed).
  void Particles(std::vector<Particle>& out, size_t max) const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  double EmissionEnd() const;
  // After a frame's time of a one-shot or stopped play: ends it when its time is up, or stops the
  // running once the last particles are gone. Out of line, so a looping play's frame stays short.
  [[gnu::noinline]] void Settle();
  // Which particles are out now: the stream's numbers and the burst cycles, each range empty when its
  // first lies past its last.
  struct OutNow {
    int64_t streamFirst = 0, streamLast = -1;
    int64_t cycleFirst = 0, cycleLast = -1;
  };
  OutNow Out() const;

  bool playing_ = false;
  bool running_ = false;    // time advances: playing, or particles still out after a stop
  int64_t playFrame_ = -1;  // the frame of the last Play: its time counts from the next frame
  double elapsed_ = 0;      // seconds since Play
  double stoppedAt_ = -1;   // elapsed time of the Stop; below 0: not stopped
  double clearedAt_ = -std::numeric_limits<double>::infinity();  // particles out before this are gone
};

}  // namespace engine
