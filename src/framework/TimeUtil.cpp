/*
 * Turns durations into display text and does the calendar arithmetic behind the daily resets.
 * Durations are plain seconds split by integer division, with unit words taken from TextManager.
 * Days are stored as text: ShortDate writes the calendar day of a tick count, ParseShortDate turns
 * it back into that day's midnight, and IsNewDay compares this with a current date-time such as
 * the one DayClock supplies. The shared state is ServerTime, which this code reads but does not
 * set; a value before 2020 counts as not yet arrived.
 */
#include "framework/TimeUtil.h"

#include <charconv>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/TextManager.h"

namespace {

constexpr const char* kNoBreakSpace = "\xC2\xA0";
// Ticks of 10000-01-01 00:00:00, one past the last representable date.
constexpr int64_t kMaxTicks = 3'155'378'976'000'000'000;

// The width is measured on the bare digits and the sign is added last, so -5 gives "-05".
std::string PadTwo(int64_t value) {
  std::string text = std::to_string(value < 0 ? -value : value);
  if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
  return value < 0 ? "-" + text : text;
}

// The whole number of 1 to maxDigits decimal digits; none for anything else.
std::optional<int> DatePart(std::string_view text, size_t maxDigits) {
  // The callers ask for at most four digits, so the value cannot overflow an int. from_chars stops
  // at the first character it cannot use, and the end check then refuses a text such as "5/".
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  // The month is not checked here and serves as an index, so it must already be 1 to 12. February
  // gives 29 for 2024 and 28 for 1900.
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::string TimeUtil::TimeFormat(int64_t second) {
  const int64_t days = second / 86400;
  const int64_t hours = second / 3600 % 24;
  const int64_t minutes = second / 60 % 60;
  const int64_t seconds = second % 60;
  TextManager& text = TextManager::instance();
  std::string result;
  // Days are folded into the hours: 90061 seconds split into 1 day, 1 hour, 1 minute and 1 second,
  // and show as 25 hours, 1 minute and 1 second.
  if (days * 24 + hours > 0) result = std::to_string(days * 24 + hours) + text.GetString("text_10");
  if (minutes > 0) result += kNoBreakSpace + std::to_string(minutes) + text.GetString("text_11");
  if (seconds > 0) result += kNoBreakSpace + std::to_string(seconds) + text.GetString("text_12");
  return result;
}

std::string TimeUtil::TimeFormatToMin(int64_t second) {
  // Integer rounding of second / 60, halves away from zero; exact for every input.
  const int64_t minutes = second >= 0 ? (second + 30) / 60 : -((-second + 30) / 60);
  return std::to_string(minutes);
}

std::string TimeUtil::TimeFormatToMinSeconds(int64_t second, bool isWord) {
  const int64_t minutes = second / 60;
  const int64_t seconds = second % 60;
  if (isWord) return std::to_string(minutes) + "分" + std::to_string(seconds) + "秒";
  return PadTwo(minutes) + ":" + PadTwo(seconds);
}

int64_t TimeUtil::LongTimeStampToDateTime(int64_t longTimeStamp) {
  // Without a current world there is no clock to ask for the offset, so the result stays in UTC.
  const int64_t offset = engine::World::HasCurrent() ? engine::World::Current().clock().LocalOffsetTicks() : 0;
  const int64_t epochLocal = engine::kUnixEpochTicks + offset;
  // Refuse stamps whose ticks would leave the calendar (this also keeps the multiplication in range).
  const int64_t minMs = -epochLocal / engine::kTicksPerMillisecond;
  // Both limits come from truncating divisions and so round inwards: the smallest accepted stamp
  // still gives at least tick 0, the largest stays below kMaxTicks.
  const int64_t maxMs = (kMaxTicks - 1 - epochLocal) / engine::kTicksPerMillisecond;
  if (longTimeStamp < minMs || longTimeStamp > maxMs) {
    engine::LogError("时间戳超出范围: {}", longTimeStamp);
    return 0;
  }
  return epochLocal + longTimeStamp * engine::kTicksPerMillisecond;
}

std::string TimeUtil::ShortDate(int64_t ticks) {
  const engine::CivilTime t = engine::CivilFromTicks(ticks);
  return std::to_string(t.year) + "/" + std::to_string(t.month) + "/" + std::to_string(t.day);
}

std::optional<int64_t> TimeUtil::ParseShortDate(std::string_view text) {
  const size_t first = text.find('/');
  const size_t second = first == std::string_view::npos ? first : text.find('/', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  // Digits and the separators only: no signs, no spaces.
  for (char c : text)
    if (c != '/' && (c < '0' || c > '9')) return std::nullopt;
  // A third slash ends up in the day part, where DatePart refuses it, so "2026/1/5/6" is no date.
  const std::optional<int> year = DatePart(text.substr(0, first), 4);
  const std::optional<int> month = DatePart(text.substr(first + 1, second - first - 1), 2);
  const std::optional<int> day = DatePart(text.substr(second + 1), 2);
  // The month's range must be tested before DaysInMonth uses it as an index.
  if (!year || !month || !day || *year < 1 || *month < 1 || *month > 12 || *day < 1 ||
      *day > DaysInMonth(*year, *month))
    return std::nullopt;
  return engine::TicksFromDate(*year, *month, *day);
}

bool TimeUtil::IsSameShortDate(std::string_view stored, int64_t ticks) {
  const std::optional<int64_t> day = ParseShortDate(stored);
  return day && IsOneDay(*day, ticks);
}

bool TimeUtil::IsOneDay(int64_t t1, int64_t t2) {
  const engine::CivilTime a = engine::CivilFromTicks(t1);
  const engine::CivilTime b = engine::CivilFromTicks(t2);
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

bool TimeUtil::HasServerTime() { return IsKnownDay(ServerTime); }

bool TimeUtil::IsKnownDay(int64_t ticks) {
  static const int64_t kFirstKnownDay = engine::TicksFromDate(2020, 1, 1);
  return ticks >= kFirstKnownDay;
}

int64_t TimeUtil::DayClock() {
  // With no world and ServerTime still 0, IsNewDay reports a new day only for a stored text that
  // does not parse.
  if (HasServerTime() || !engine::World::HasCurrent()) return ServerTime;
  return engine::World::Current().clock().LocalNowTicks();
}

bool TimeUtil::IsNewDay(std::string_view stored, int64_t now) {
  const std::optional<int64_t> day = ParseShortDate(stored);
  if (!day) return true;
  if (IsOneDay(*day, now)) return false;
  // The stored day is a midnight and the same day is already ruled out, so a plain comparison
  // decides. For a stored "2026/1/5", 00:10 on January 6 is a new day and 23:00 on January 4 is
  // not.
  return *day < now;
}
