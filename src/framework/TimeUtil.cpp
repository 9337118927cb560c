#include "framework/TimeUtil.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/TextManager.h"

namespace {

constexpr const char* kNoBreakSpace = "\xC2\xA0";
// Ticks of 10000-01-01 00:00:00, one past the last representable date.
constexpr int64_t kMaxTicks = 3'155'378'976'000'000'000;

std::string PadTwo(int64_t value) {
  std::string text = std::to_string(value < 0 ? -value : value);
  if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
  return value < 0 ? "-" + text : text;
}

}  // namespace

std::string TimeUtil::TimeFormat(int64_t second) {
  const int64_t days = second / 86400;
  const int64_t hours = second / 3600 % 24;
  const int64_t minutes = second / 60 % 60;
  const int64_t seconds = second % 60;
  TextManager& text = TextManager::instance();
  std::string result;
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
  const int64_t offset = engine::World::HasCurrent() ? engine::World::Current().clock().LocalOffsetTicks() : 0;
  const int64_t epochLocal = engine::kUnixEpochTicks + offset;
  // Refuse stamps whose ticks would leave the calendar (this also keeps the multiplication in range).
  const int64_t minMs = -epochLocal / engine::kTicksPerMillisecond;
  const int64_t maxMs = (kMaxTicks - 1 - epochLocal) / engine::kTicksPerMillisecond;
  if (longTimeStamp < minMs || longTimeStamp > maxMs) {
    engine::LogError("时间戳超出范围: {}", longTimeStamp);
    return 0;
  }
  return epochLocal + longTimeStamp * engine::kTicksPerMillisecond;
}
