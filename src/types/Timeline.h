#pragma once
// A window of whole game hours, as the clock's schedules and the tanks' working hours are given.
#include <cstdint>

// Hour h is inside (0, 24) always; inside a window whose end is before its start (one that runs past
// midnight) when h >= startTime or h < endTime; otherwise when startTime <= h < endTime, so equal
// bounds hold no hour.
struct Timeline {
  int32_t startTime = 0;
  int32_t endTime = 0;
  bool IsFullDay() const { return startTime == 0 && endTime == 24; }
  bool Contains(int32_t h) const {
    if (IsFullDay()) return true;
    if (endTime < startTime) return h >= startTime || h < endTime;
    return startTime <= h && h < endTime;
  }
};
