#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/WorldHooksInstall.h"
#include "data/GameConfigManager.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/Global.h"
#include "framework/TextManager.h"
#include "framework/TimeUtil.h"

using engine::LogCapture;

namespace {

const std::string kNbsp = "\xC2\xA0";

// Lets a test set the text table up again with another table, language or debug flag.
struct TextManagerAccess : TextManager {
  static void Forget() { _instance.reset(); }
};

// Puts a small text table in place of whatever the configuration holds, and puts it back after.
class TextTableTest : public ::testing::Test {
 protected:
  TextTableTest() {
    GameConfigManager& config = GameConfigManager::instance();
    savedRows_ = config.TextConfigs;
    savedLanguage_ = TextManager::SystemLanguage;
    savedDebug_ = engine::Settings::Instance().GetString("debug", "false");
    config.TextConfigs = {{10, "小时", "h"}, {11, "分钟", "min"}, {12, "秒", "s"}, {3008, "功勋", "merit"}};
    // The text table reads the tables and the debug switch through the program's hooks.
    InstallLayerHooks();
    Rebuild();
  }
  ~TextTableTest() override {
    GameConfigManager::instance().TextConfigs = savedRows_;
    TextManager::SystemLanguage = savedLanguage_;
    engine::Settings::Instance().Set("debug", savedDebug_);
    Global::Reset();
    TextManagerAccess::Forget();
  }

  static TextManager& Rebuild() {
    Global::Reset();
    TextManagerAccess::Forget();
    return TextManager::instance();
  }

 private:
  std::vector<TextConfig> savedRows_;
  std::string savedLanguage_;
  std::string savedDebug_;
};

TEST_F(TextTableTest, KeysGiveTheirTextAndAnythingElseShowsAsItself) {
  TextManager& text = TextManager::instance();
  EXPECT_EQ(text.GetString("text_10"), "小时");
  EXPECT_EQ(text.GetString("text_3008"), "功勋");
  EXPECT_EQ(text.GetString("text_999"), "text_999");  // a key without a row
  EXPECT_EQ(text.GetString("升级"), "升级");          // a literal text
  EXPECT_EQ(text.GetString("text_010"), "text_010");  // ids are not padded
}

TEST_F(TextTableTest, LanguageFollowsTheSystemExceptInDebugMode) {
  TextManager::SystemLanguage = "ChineseSimplified";
  LogCapture log;
  EXPECT_EQ(Rebuild().language, "cn");
  EXPECT_TRUE(log.Contains("当前系统语言为:chinesesimplified"));
  EXPECT_TRUE(log.Contains("语言读取完毕"));
  TextManager::SystemLanguage = "ChineseTraditional";
  EXPECT_EQ(Rebuild().language, "cn");
  TextManager::SystemLanguage = "English";
  EXPECT_EQ(Rebuild().language, "en");

  TextManager::SystemLanguage = "ChineseSimplified";
  engine::Settings::Instance().Set("debug", "true");
  TextManager& debug = Rebuild();
  EXPECT_EQ(debug.language, "en");
  EXPECT_EQ(debug.GetString("text_11"), "分钟");  // always the cn column
}

TEST_F(TextTableTest, ARepeatedIdKeepsItsFirstText) {
  GameConfigManager::instance().TextConfigs.push_back({10, "钟点", "hour"});
  LogCapture log;
  EXPECT_EQ(Rebuild().GetString("text_10"), "小时");
  EXPECT_TRUE(log.Contains("文本表有重复id:10"));
}

TEST_F(TextTableTest, FormatTextFromTextIdFillsTheTableText) {
  GameConfigManager::instance().TextConfigs.push_back({20, "等级{0}/{1}", ""});
  Rebuild();
  EXPECT_EQ(Global::FormatTextFromTextID("text_20", 2, 5), "等级2/5");
}

TEST_F(TextTableTest, TimeFormatShowsHoursMinutesAndSecondsWithUnitWords) {
  const std::pair<int64_t, std::string> cases[] = {
      {3600, "1小时"},
      {90061, "25小时" + kNbsp + "1分钟" + kNbsp + "1秒"},  // a day counts as 24 hours
      {59, kNbsp + "59秒"},                                 // the space stands also at the start
      {60, kNbsp + "1分钟"},
      {7260, "2小时" + kNbsp + "1分钟"},
      {0, ""},
      {3'000'000'000LL, "833333小时" + kNbsp + "20分钟"},  // beyond 32 bits, no wrap-around
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeUtil::TimeFormat(seconds), text) << seconds;
}

TEST(TimeUtilTest, MinutesRoundHalvesAwayFromZero) {
  const std::pair<int64_t, const char*> cases[] = {
      {90, "2"}, {29, "0"}, {30, "1"}, {89, "1"}, {7200, "120"}, {0, "0"}, {-90, "-2"}, {-29, "0"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeUtil::TimeFormatToMin(seconds), text) << seconds;
}

TEST(TimeUtilTest, MinutesAndSecondsInWordsOrPadded) {
  EXPECT_EQ(TimeUtil::TimeFormatToMinSeconds(125, true), "2分5秒");
  EXPECT_EQ(TimeUtil::TimeFormatToMinSeconds(125, false), "02:05");
  EXPECT_EQ(TimeUtil::TimeFormatToMinSeconds(6000, false), "100:00");  // minutes are not limited to 59
  EXPECT_EQ(TimeUtil::TimeFormatToMinSeconds(0, false), "00:00");
  EXPECT_EQ(TimeUtil::TimeFormatToMinSeconds(59, true), "0分59秒");
}

TEST(TimeUtilTest, TimeStampsBecomeLocalDateTimes) {
  engine::World world;
  auto clock = std::make_unique<engine::ManualClock>();
  clock->SetOffset(8 * 3600 * engine::kTicksPerSecond);
  world.SetClock(std::move(clock));

  EXPECT_EQ(TimeUtil::LongTimeStampToDateTime(0), engine::TicksFromDate(1970, 1, 1, 8));
  const engine::CivilTime t = engine::CivilFromTicks(TimeUtil::LongTimeStampToDateTime(1'700'000'000'123LL));
  EXPECT_EQ(t.year, 2023);
  EXPECT_EQ(t.month, 11);
  EXPECT_EQ(t.day, 15);
  EXPECT_EQ(t.hour, 6);  // 22:13:20 UTC the day before
  EXPECT_EQ(t.minute, 13);
  EXPECT_EQ(t.second, 20);
  EXPECT_EQ(t.millisecond, 123);

  // A stamp outside the calendar gives the smallest date, which readers treat as "no server time".
  LogCapture log;
  EXPECT_EQ(TimeUtil::LongTimeStampToDateTime(INT64_MAX), 0);
  EXPECT_EQ(TimeUtil::LongTimeStampToDateTime(-70'000'000'000'000LL), 0);
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(TimeUtilTest, ShortDatesAreYearMonthDayWithoutLeadingZerosAndReadBack) {
  struct Case {
    int64_t moment;
    const char* text;
    int64_t midnight;
  };
  const Case written[] = {
      {engine::TicksFromDate(2026, 1, 5, 23, 59, 59), "2026/1/5", engine::TicksFromDate(2026, 1, 5)},
      {engine::TicksFromDate(2026, 12, 31, 0, 0, 1), "2026/12/31", engine::TicksFromDate(2026, 12, 31)},
      {0, "1/1/1", 0},
  };
  for (const Case& c : written) {
    EXPECT_EQ(TimeUtil::ShortDate(c.moment), c.text);
    EXPECT_EQ(TimeUtil::ParseShortDate(c.text), c.midnight) << c.text;
  }
  EXPECT_EQ(TimeUtil::ParseShortDate("2026/01/05"), engine::TicksFromDate(2026, 1, 5));
  EXPECT_EQ(TimeUtil::ParseShortDate("2024/2/29"), engine::TicksFromDate(2024, 2, 29));
  // What other cultures or damage leave behind reads as no date.
  for (const char* text : {"", "2026-01-05", "05/01/2026 0:00:00", "2026/1/5 ", "2026/13/1", "2026/2/29", "2026/4/31",
                           "0/1/1", "2026//5", "2026/1/5/1", "+2026/1/5", "2026/-1/5", "2026/1", "abc"})
    EXPECT_FALSE(TimeUtil::ParseShortDate(text).has_value()) << text;
}

TEST(TimeUtilTest, AStoredShortDateNamesTheSameDayOrAnotherOne) {
  const int64_t evening = engine::TicksFromDate(2026, 3, 4, 23, 59);
  struct Case {
    const char* stored;
    bool same;
  };
  const Case cases[] = {
      {"2026/3/4", true}, {"2026/03/04", true}, {"2026/3/5", false}, {"2025/3/4", false},
      {"", false},        {"3/4/2026", false},  {"garbled", false},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeUtil::IsSameShortDate(c.stored, evening), c.same) << c.stored;
  EXPECT_FALSE(TimeUtil::IsSameShortDate("2026/3/4", engine::TicksFromDate(2026, 3, 5, 0, 1)));
}

TEST(TimeUtilTest, ADailyResetIsDueOnALaterDayOnlyAndCountsByTheDevicesClockUntilTheServerAnswers) {
  const int64_t evening = engine::TicksFromDate(2026, 3, 4, 23, 59);
  struct Case {
    const char* stored;
    bool due;
  };
  const Case cases[] = {
      {"2026/3/4", false},  // the same day
      {"2026/3/3", true},   // the day before
      {"2025/3/4", true},   // the same day of the year before
      {"2026/3/5", false},  // a later day: the clock was set back
      {"2027/1/1", false},  //
      {"", true},           // never stored
      {"garbled", true},    // damaged
  };
  for (const Case& c : cases) EXPECT_EQ(TimeUtil::IsNewDay(c.stored, evening), c.due) << c.stored;
  EXPECT_TRUE(TimeUtil::IsNewDay("2026/3/4", engine::TicksFromDate(2026, 3, 5, 0, 1)));
  EXPECT_TRUE(TimeUtil::IsOneDay(engine::TicksFromDate(2026, 3, 4), evening));
  EXPECT_FALSE(TimeUtil::IsOneDay(engine::TicksFromDate(2025, 3, 4, 12), engine::TicksFromDate(2026, 3, 4, 12)));

  // Until the server's first answer the device's local clock counts the days; then the server's.
  engine::World world;
  world.SetClock(
      std::make_unique<engine::ManualClock>(engine::TicksFromDate(2026, 3, 4, 22), 2 * 3600 * engine::kTicksPerSecond));
  const int64_t saved = TimeUtil::ServerTime;
  TimeUtil::ServerTime = 0;
  EXPECT_EQ(TimeUtil::ShortDate(TimeUtil::DayClock()), "2026/3/5");  // local time: 00:00 of the 5th
  TimeUtil::ServerTime = engine::TicksFromDate(2019, 12, 31);        // no real server time
  EXPECT_EQ(TimeUtil::ShortDate(TimeUtil::DayClock()), "2026/3/5");
  TimeUtil::ServerTime = engine::TicksFromDate(2026, 6, 1, 8);
  EXPECT_EQ(TimeUtil::DayClock(), TimeUtil::ServerTime);
  TimeUtil::ServerTime = saved;
}

}  // namespace
