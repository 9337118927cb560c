/*
 * Converts between 100 ns tick counts and calendar fields, and reads the machine's clock and zone
 * offset into the same unit. TicksFromDate and CivilFromTicks are inverses down to the second and
 * apply no zone, so a caller wanting local fields adds the offset first.
 */
#include "engine/Time.h"

#include <chrono>
#include <ctime>

namespace engine {

int64_t SystemClock::UtcNowTicks() const {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::microseconds>(now).count() * 10;
}

// The offset is the one in force now, daylight saving included, so it may not suit ticks of
// another season.
int64_t SystemClock::LocalOffsetTicks() const {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

namespace {
// Days from 0001-01-01 to year-month-day in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int y, int m, int d) {
  // Howard Hinnant's algorithm, shifted from the 1970 epoch to year 1.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Years start in March here, which puts the leap day last: 1 March gives 0, 1 January gives 306.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t daysSince1970 = era * 146097 + doe - 719468;
  return daysSince1970 + 719162;  // 719162 days from 0001-01-01 to 1970-01-01
}
}  // namespace

// Fields are not range-checked; hour 24 simply lands on the next day's midnight.
int64_t TicksFromDate(int year, int month, int day, int hour, int minute, int second) {
  int64_t days = DaysFromCivil(year, month, day);
  return ((days * 24 + hour) * 60 + minute) * 60 * kTicksPerSecond + int64_t{second} * kTicksPerSecond;
}

CivilTime CivilFromTicks(int64_t ticks) {
  int64_t days = ticks / (86400 * kTicksPerSecond);
  int64_t rest = ticks % (86400 * kTicksPerSecond);
  // Rebased to count from 0000-03-01, where the 400-year eras begin. For 1970-01-01, z is 719468,
  // giving era 4, yoe 369, doy 306 and mp 10, hence January and year 369 + 1600 + 1.
  int64_t z = days - 719162 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  CivilTime c{};
  c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  c.year = static_cast<int>(yoe + era * 400 + (c.month <= 2));
  c.hour = static_cast<int>(rest / (3600 * kTicksPerSecond));
  c.minute = static_cast<int>(rest / (60 * kTicksPerSecond) % 60);
  c.second = static_cast<int>(rest / kTicksPerSecond % 60);
  c.millisecond = static_cast<int>(rest / kTicksPerMillisecond % 1000);
  c.dayOfWeek = static_cast<int>((days + 1) % 7);  // 0001-01-01 was a Monday
  return c;
}

}  // namespace engine
