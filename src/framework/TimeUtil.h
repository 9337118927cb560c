#pragma once
// The analytics server's time, the display texts of durations and the short date texts of the daily
// resets.
//
// Date-times are local times in the engine's tick scale (100 ns since 0001-01-01 00:00:00); tick 0
// is the smallest date (year 1). engine::CivilFromTicks turns one into its calendar fields.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TimeUtil {
 public:
  // The server's current time in local time. Holds the smallest date until the first answer, so
  // readers check HasServerTime before they rely on it.
  inline static int64_t ServerTime = 0;

  // Hours (days counted as 24 hours), minutes and seconds with the unit words "text_10",
  // "text_11" and "text_12"; minutes and seconds are each preceded by a no-break space. Parts
  // that are 0 are left out, so 0 gives the empty text.
  static std::string TimeFormat(int64_t second);
  // Whole minutes, halves rounded away from zero ("2" for 90).
  static std::string TimeFormatToMin(int64_t second);
  // Minutes (not limited to 59) and seconds: "2分5秒" with isWord, else "02:05".
  static std::string TimeFormatToMinSeconds(int64_t second, bool isWord);
  // The Unix epoch in local time plus the given milliseconds. A stamp outside the calendar range
  // (before year 1 or after 9999) gives the smallest date with an error log.
  static int64_t LongTimeStampToDateTime(int64_t longTimeStamp);

  // ---- Short dates ----
  // The saved days of the daily resets (the seven-day login, the card boxes, the ad counters, the
  // double-income ad count) are written and compared here only, in one fixed form that does not
  // depend on the machine's language or region: year/month/day in decimal, without leading zeros
  // ("2026/1/5").

  // The calendar day of a date-time as short date text.
  static std::string ShortDate(int64_t ticks);
  // The midnight of the day a short date text names; none for a text that is not a real date of
  // that form (leading zeros are accepted).
  static std::optional<int64_t> ParseShortDate(std::string_view text);
  // True when the stored short date names the calendar day of the date-time. A stored text that does
  // not parse (empty, damaged, another form) names another day.
  static bool IsSameShortDate(std::string_view stored, int64_t ticks);
  // True when both date-times fall on the same calendar day (year, month and day equal; the time of
  // day is ignored). The calendar-day test of every daily reset.
  static bool IsOneDay(int64_t t1, int64_t t2);
  // True once a server time has arrived: its year is 2020 or later.
  static bool HasServerTime();
  // True when a date-time can name today: its year is 2020 or later (a clock at its zero, or a device
  // clock far in the past, names no day).
  static bool IsKnownDay(int64_t ticks);

  // ---- Daily resets ----
  // The card boxes, the seven-day login and the ad counters count their days with these two, so they
  // turn over at the same moment.

  // The date-time the daily resets count days by: the server's time once it has arrived, else the
  // device's local clock, so an unreachable server neither stops the resets nor makes every start a
  // new day.
  static int64_t DayClock();
  // True when a daily reset is due: the stored short date does not read as a date (empty, damaged),
  // or names a day before the day of now. A stored day after now (the clock was set back) is no new
  // day: the reset waits until the clock passes the stored day again.
  static bool IsNewDay(std::string_view stored, int64_t now);
};
