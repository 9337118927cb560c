#pragma once
// Frame time and the wall clock.
#include <cstdint>
#include <memory>

namespace engine {

// Ticks are 100 ns units counted from 0001-01-01 00:00:00 UTC.
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerMillisecond = 10'000;
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual int64_t UtcNowTicks() const = 0;
  // Offset of local time from UTC, in ticks.
  virtual int64_t LocalOffsetTicks() const = 0;
  int64_t LocalNowTicks() const { return UtcNowTicks() + LocalOffsetTicks(); }
  int64_t UnixMilliseconds() const { return (UtcNowTicks() - kUnixEpochTicks) / kTicksPerMillisecond; }
};

// The machine's clock and time zone.
class SystemClock : public WallClock {
 public:
  int64_t UtcNowTicks() const override;
  int64_t LocalOffsetTicks() const override;
};

// A clock that tests and the headless runner set and move by hand.
class ManualClock : public WallClock {
 public:
  explicit ManualClock(int64_t utcTicks = kUnixEpochTicks, int64_t offsetTicks = 0)
      : utc_(utcTicks), offset_(offsetTicks) {}
  int64_t UtcNowTicks() const override { return utc_; }
  int64_t LocalOffsetTicks() const override { return offset_; }
  void Set(int64_t utcTicks) { utc_ = utcTicks; }
  void SetOffset(int64_t offsetTicks) { offset_ = offsetTicks; }
  void Advance(double seconds) { utc_ += static_cast<int64_t>(seconds * kTicksPerSecond); }

 private:
  int64_t utc_;
  int64_t offset_;
};

// Ticks of a civil date and time (UTC or local, as the caller means it).
int64_t TicksFromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

struct CivilTime {
  int year, month, day, hour, minute, second, millisecond;
  int dayOfWeek;  // 0 Sunday
};
CivilTime CivilFromTicks(int64_t ticks);

// The frame clock of a world.
struct TimeState {
  double time = 0;  // game time in seconds, scaled
  double realtimeSinceStartup = 0;
  float deltaTime = 0;  // scaled
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  int64_t frameCount = 0;
  int targetFrameRate = -1;
};

}  // namespace engine
