#pragma once
// The game clock, kept across scene loads. So far its readiness flag and the income sum over all
// maps that the offline and ad rewards are computed from.
#include <cstdint>

#include "framework/MonoSingleton.h"

class TimeManager : public MonoSingleton<TimeManager> {
 public:
  // Set at the end of the clock's set-up.
  inline static bool IsInit = false;

  // Set-up when the component comes to life; it ends by declaring the clock ready.
  void Init() override { IsInit = true; }

  // Hourly dormitory and student-fund income over every saved map that is not locked: per map its
  // built dormitories' earnings (without card factors) plus card fund factor × 5 × (1 + 0.08 × the
  // current map's stars) × its saved students. Doubled when the maps' double-income times add up
  // to more than 0. Facility income and garrison pay are not part of it.
  static double GetSumEarnAllMap();

  // ---- Stand-in until the game clock lands: the clock's current hour (0 to 23), which the music of the
  // time of day reads. The clock replaces this accessor and its member with its own. ----
  int32_t GetCurrentHour() const { return _hour; }
  int32_t _hour = 0;
  // ---- end of the stand-in ----
};
