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

  // ---- Read-outs of the clock for the effects (placeholder until the clock runs: the clock's own
  // hour and minute replace these two members and methods) ----
  int32_t GetCurrentHour() const { return _hour; }
  int32_t GetCurrentMinute() const { return minute; }

 private:
  int32_t _hour = 0;
  int32_t minute = 0;
  // ---- end of the placeholder ----
};
