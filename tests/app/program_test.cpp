// The academy program as `academy` runs it, in-process: its exit code, its output and what it leaves in
// the data folder.
#include "app/Program.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "data/GameConfigManager.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "platform/DesktopAds.h"
#include "simulation/TimeManager.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Replaces the first occurrence of from in a file; the test fails when the file does not hold it.
void Edit(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = ReadFile(file);
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << file << " holds no " << from;
  text.replace(at, from.size(), to);
  WriteFile(file, text);
}

// A fresh folder per test under the system's temporary folder, removed afterwards.
class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() {
    folder = fs::temp_directory_path() / ("academy-program-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(data());
  }
  ~ProgramTest() override {
    engine::Storage::InitInMemory();  // lets go of the data folder's database
    engine::Resources::SetRoot(ACADEMY_ASSETS_DIR);
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  fs::path data() const { return folder / "data"; }

  // A copy of the shipped assets to break.
  fs::path CopyAssets() {
    const fs::path assets = folder / "assets";
    fs::copy(ACADEMY_ASSETS_DIR, assets, fs::copy_options::recursive);
    return assets;
  }

  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), "academy");
    std::ostringstream o, e;
    const int code = RunAcademy(args, o, e);
    out = o.str();
    err = e.str();
    return code;
  }

  fs::path folder;
  std::string out, err;
};

}  // namespace

TEST_F(ProgramTest, HoursOutsideZeroToAHundredThousandAreRefusedWithAShortMessage) {
  for (const char* hours : {"nan", "-nan", "inf", "1e9", "1e308", "100000.5", "-1", "abc", "", "24h"}) {
    EXPECT_NE(Run({"--headless", "--hours", hours, "--data-dir", data().string()}), 0) << hours;
    EXPECT_NE(err.find("game hours must be a number from 0 to 100000"), std::string::npos) << hours << ": " << err;
    EXPECT_LT(err.size(), 200u) << err;
  }
  // Refused before anything is opened.
  EXPECT_FALSE(fs::exists(data() / "academy.db"));

  const std::pair<const char*, double> accepted[] = {{"0", 0}, {"0.5", 0.5}, {"24", 24}, {"1e5", 100000}, {" 7 ", 7}};
  for (const auto& [text, hours] : accepted) EXPECT_EQ(ParseGameHours(text), hours) << text;
}

TEST_F(ProgramTest, AnEmptyValueOrASettingsPathThatIsNoFileStopsBeforeTheGameStarts) {
  // The default data folder, were any of these to fall back to it, lies in the test's folder.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const std::optional<std::string> xdgBefore = xdg ? std::optional<std::string>(xdg) : std::nullopt;
  ::setenv("XDG_DATA_HOME", (folder / "xdg").c_str(), 1);
  // An empty value on the command line is the command line's error, not the default.
  for (const char* option : {"--data-dir", "--settings", "--assets", "--server-base", "--ca-file", "--channel"}) {
    const int code = Run({"--headless", "--hours", "0", option, ""});
    EXPECT_NE(code, 0) << option;
    EXPECT_NE(code, kExitFailure) << option;
    EXPECT_NE(code, kExitSetup) << option;
    EXPECT_NE(err.find("may not be empty"), std::string::npos) << option << ": " << err;
  }
  const fs::path settingsFolder = folder / "settings.d";
  fs::create_directories(settingsFolder);
  const fs::path emptyDataDir = folder / "empty-data-dir.conf";
  WriteFile(emptyDataDir, "data_dir =\n");
  struct Case {
    fs::path settings;
    const char* line;
  };
  const Case cases[] = {
      {folder / "missing.conf", "Settings file cannot be read"},
      {settingsFolder, "is a folder"},
      {emptyDataDir, "The data folder setting (data_dir) is empty"},
  };
  for (const Case& c : cases) {
    engine::LogCapture capture;
    EXPECT_EQ(Run({"--headless", "--hours", "0", "--settings", c.settings.string()}), kExitSetup) << c.settings;
    EXPECT_TRUE(capture.Contains(c.line)) << c.settings << ": " << ::testing::PrintToString(capture.Lines());
  }
  EXPECT_FALSE(fs::exists(folder / "xdg"));
  if (xdgBefore)
    ::setenv("XDG_DATA_HOME", xdgBefore->c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
}

TEST_F(ProgramTest, ABrokenTableEndsTheStartBeforeTheSaveIsTouched) {
  const fs::path assets = CopyAssets();
  {
    auto db = engine::Database::Open(data() / "academy.db");
    ASSERT_TRUE(db);
    ASSERT_TRUE(engine::SaveFile(*db).Save("SaveData", "{\"money\":1234}"));
  }
  const std::string stored = ReadFile(data() / "academy.db");
  struct Case {
    const char* table;
    const char* text;      // what the table holds instead
    const char* lastLine;  // what the run's last log line says
  };
  for (const Case c :
       {Case{"roomConfig", "[{\"id\": 301}, ", "config init failed: config table Config/roomConfig"},
        Case{"initSaveConfig", "[{\"id\": 301}, ", "initial save Config/initSaveConfig cannot be parsed"},
        Case{"initSaveConfig", R"({"diamond": 0, "money": 3000, "maps": []})",
             "initial save Config/initSaveConfig has no maps"}}) {
    SCOPED_TRACE(c.lastLine);
    const fs::path table = assets / "Config" / (std::string(c.table) + ".json");
    const std::string good = ReadFile(table);
    WriteFile(table, c.text);
    engine::LogCapture capture;
    EXPECT_EQ(Run({"--headless", "--hours", "1", "--data-dir", data().string(), "--assets", assets.string()}),
              kExitFailure);
    // The table's error is the last word; the loading screen never started.
    const std::vector<std::string> lines = capture.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(c.lastLine), std::string::npos) << lines.back();
    EXPECT_FALSE(capture.Contains("loading"));
    EXPECT_EQ(ReadFile(data() / "academy.db"), stored);
    WriteFile(table, good);
  }
  EXPECT_NE(ReadFile(data() / "academy.log").find("config init failed"), std::string::npos);

  WriteFile(assets / "Config/roomConfig.json", "[{\"id\": 301}, ");
  engine::Resources::SetRoot(assets);
  EXPECT_FALSE(LoadConfiguration());
  engine::LogCapture capture;

  // Booting on the failed configuration does not start the loading screen to wait for it.
  engine::World world;
  const BootResult boot = BootAcademy(world, nullptr);
  EXPECT_FALSE(boot.handedOver);
  EXPECT_EQ(boot.frames, 0);
  EXPECT_TRUE(capture.Contains("configuration tables are not loaded"));
}

TEST_F(ProgramTest, TheContentCheckLogsEachProblemAndCountsThem) {
  const fs::path assets = CopyAssets();
  Edit(assets / "Config/tipsConfig.json", "\"text_3401\"", "\"text_999999\"");
  Edit(assets / "Config/tipsConfig.json", "{\"id\":0,", "{\"id\":9,\"tips\":[\"text_3400\"]},\n{\"id\":0,");
  engine::Resources::SetRoot(assets);
  ASSERT_TRUE(LoadConfiguration());

  engine::LogCapture capture;
  EXPECT_EQ(CheckContent(), 2u);
  const std::vector<std::string> lines = capture.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("content check: Config/tipsConfig, id 9: "), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("text_999999"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2], "content check: 2 problems in the tables");

  // --check-content runs the check alone: the result on its output and in the exit code, nothing written.
  EXPECT_EQ(Run({"--check-content", "--assets", assets.string(), "--data-dir", data().string()}), kExitFailure);
  EXPECT_EQ(out, "content check: 2 problems in the tables\n");
  EXPECT_TRUE(fs::is_empty(data()));
  WriteFile(assets / "Config/roomConfig.json", "{}");
  EXPECT_EQ(Run({"--check-content", "--assets", assets.string()}), kExitFailure);
  EXPECT_TRUE(capture.Contains("content check: Config/roomConfig"));
  EXPECT_EQ(Run({"--check-content"}), 0);
  EXPECT_EQ(out, "content check: no problems in the tables\n");
}

TEST_F(ProgramTest, WithoutItsSaveDatabaseTheGameSaysItDoesNotRunAndExits) {
  fs::create_directories(data() / "academy.db");  // a folder where the database file should be
  engine::LogCapture capture;
  EXPECT_EQ(Run({"--headless", "--hours", "1", "--data-dir", data().string()}), kExitSetup);
  EXPECT_TRUE(capture.Contains("The game does not run without its save database"));
  EXPECT_FALSE(capture.Contains("falls back"));
  EXPECT_FALSE(capture.Contains("loading"));
}

TEST_F(ProgramTest, AGameThatCannotSaveSaysSoOnceAndTheRunDoesNotEndAsASuccess) {
  const char* const breakages[] = {
      "DROP TABLE saves; CREATE TABLE saves(key TEXT PRIMARY KEY NOT NULL, other);",
      "CREATE TRIGGER refuse BEFORE INSERT ON saves BEGIN SELECT RAISE(ABORT, 'refused'); END;",
      "DROP TABLE saves; CREATE VIEW saves AS SELECT 'none' AS key, 'none' AS value;",
  };
  for (const char* breakage : breakages) {
    SCOPED_TRACE(breakage);
    fs::remove_all(data());
    {
      auto db = engine::Database::Open(data() / "academy.db");
      ASSERT_TRUE(db);
      ASSERT_EQ(sqlite3_exec(db->Handle(), breakage, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    engine::LogCapture capture;
    // The new game's first save and the one at quit both fail.
    EXPECT_EQ(Run({"--headless", "--hours", "0", "--seed", "7", "--data-dir", data().string()}), kExitSetup);
    EXPECT_EQ(capture.Count("Save value \"SaveData\" could not be written"), 1u)
        << ::testing::PrintToString(capture.Lines());
    EXPECT_EQ(capture.Count("The game ends without its progress saved"), 1u);
    EXPECT_NE(out.find("academy: ran 0 game hours headless"), std::string::npos) << out;
  }
}

TEST_F(ProgramTest, ANormalStartIsQuietOnTheConsoleAndCompleteInTheLogFile) {
  ::testing::internal::CaptureStderr();
  const int code = Run({"--headless", "--hours", "1", "--seed", "7", "--data-dir", data().string()});
  const std::string console = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(code, 0) << console;
  EXPECT_NE(out.find("academy: ran 1 game hour headless: 1800 frames in "), std::string::npos) << out;
  // The clock ran one hour on from the saved 8:00 and paid the dormitories' hour, and the first
  // students paid their admission.
  EXPECT_NE(out.find("; clock at 10:"), std::string::npos) << out;
  std::smatch money;
  ASSERT_TRUE(std::regex_search(out, money, std::regex(R"(, money 3000 -> [0-9.]+, ([0-9.]+) earned; students: )")))
      << out;
  EXPECT_GT(std::stod(money[1].str()), 10) << out;
  EXPECT_EQ(console.find("[info]"), std::string::npos) << console;

  const std::string log = ReadFile(data() / "academy.log");
  for (const char* line : {"config init finish", "content check: no problems in the tables", "loading Destroy"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  auto db = engine::Database::Open(data() / "academy.db");
  ASSERT_TRUE(db);
  EXPECT_TRUE(engine::SaveFile(*db).Exists("SaveData"));
}

TEST_F(ProgramTest, ALogFileThatCannotBeOpenedLeavesTheConsoleAndTheGameGoesOn) {
  fs::create_directories(data() / "academy.log");  // a folder in the log file's place
  engine::LogCapture capture;
  EXPECT_EQ(Run({"--headless", "--hours", "0", "--seed", "7", "--data-dir", data().string()}), 0);
  EXPECT_EQ(capture.Count("logging to the console only"), 1u);
  EXPECT_NE(out.find("academy: ran 0 game hours headless"), std::string::npos) << out;
  EXPECT_TRUE(fs::is_directory(data() / "academy.log"));
}

TEST_F(ProgramTest, ALaterStartOffersTheOfflineProfitAndClaimsItAsAPlayerWould) {
  const std::vector<std::string> run = {"--headless", "--hours", "0.5", "--data-dir", data().string(), "--seed", "3"};
  ASSERT_EQ(Run(run), 0) << err;
  EXPECT_EQ(out.find("offline profit"), std::string::npos) << "a new game has no time away";
  // The player, past the tutorial (no guide holds the offer back), comes back three hours after the run
  // left: its saved moment moves back by as much.
  std::optional<std::string> saved;
  {
    auto db = engine::Database::Open(data() / "academy.db");
    ASSERT_TRUE(db);
    saved = engine::SaveFile(*db).Load("SaveData");
    ASSERT_TRUE(saved);
    engine::Json state = engine::Json::parse(*saved);
    const std::optional<int64_t> left = TimeManager::ParseMoment(state["offLineTime"].get<std::string>());
    ASSERT_TRUE(left) << "the run saved the moment it left";
    // The moment is the machine's, though the run's simulated half hour went faster than the machine's clock.
    EXPECT_LE(*left, engine::SystemClock().UtcNowTicks());
    state["guideStepId"] = 99;
    state["completeGuideIds"] = {1, 2, 3, 303};
    state["offLineTime"] = TimeManager::MomentText(*left - int64_t{3} * 3600 * engine::kTicksPerSecond -
                                                   int64_t{60} * engine::kTicksPerSecond);
    ASSERT_TRUE(engine::SaveFile(*db).Save("SaveData", state.dump()));
  }
  ASSERT_EQ(Run(run), 0) << err;
  const size_t at = out.find("academy: offline profit for 3 hours away: ");
  ASSERT_NE(at, std::string::npos) << out;
  const std::string line = out.substr(at, out.find('\n', at) - at);
  const size_t offered = line.find(" offered, ");
  EXPECT_EQ(line.substr(line.find("away: ") + 6, offered - line.find("away: ") - 6),
            line.substr(offered + 10, line.find(" paid") - offered - 10))
      << "what was offered is paid: " << line;
}

// The advertising provider takes its mode and times from the settings file, then the environment, then
// the command line; headless its mode is instant unless a setting says otherwise.
TEST_F(ProgramTest, TheAdSettingsComeFromTheFileTheEnvironmentAndTheCommandLine) {
  const fs::path settings = folder / "academy.conf";
  WriteFile(settings, "ad_mode = fail\nad_seconds = 9\nad_load_seconds = 4\n");
  ::setenv("ACADEMY_AD_SECONDS", "7", 1);
  ::setenv("ACADEMY_AD_LOAD_SECONDS", "2", 1);
  const int code = Run({"--headless", "--hours", "0", "--seed", "7", "--data-dir", data().string(), "--settings",
                        settings.string(), "--ad-load-seconds", "0.5"});
  ::unsetenv("ACADEMY_AD_SECONDS");
  ::unsetenv("ACADEMY_AD_LOAD_SECONDS");
  ASSERT_EQ(code, 0) << err;
  platform::DesktopAdOptions options = platform::DesktopAds::Instance().options();
  EXPECT_EQ(options.mode, platform::AdMode::Fail);
  EXPECT_FLOAT_EQ(options.adSeconds, 7);
  EXPECT_FLOAT_EQ(options.loadSeconds, 0.5f);

  ASSERT_EQ(Run({"--headless", "--hours", "0", "--seed", "7", "--data-dir", data().string()}), 0) << err;
  options = platform::DesktopAds::Instance().options();
  EXPECT_EQ(options.mode, platform::AdMode::Instant);
  EXPECT_FLOAT_EQ(options.adSeconds, 5);
  EXPECT_FLOAT_EQ(options.loadSeconds, 1);
}

TEST_F(ProgramTest, ABattleRoundTripRunsHalfWayAndTheSummaryNamesTheScenes) {
  ASSERT_EQ(Run({"--headless", "--hours", "1", "--seed", "7", "--data-dir", data().string(), "--battle-round-trip"}), 0)
      << err;
  EXPECT_NE(out.find("; scenes: 2 switches (academy -> battle -> academy)"), std::string::npos) << out;
  // The clock stood still during the trip, which does not count in the hours: one hour on from 8:00 as
  // without it.
  EXPECT_NE(out.find("academy: ran 1 game hour headless: "), std::string::npos) << out;
  EXPECT_NE(out.find("; clock at 10:"), std::string::npos) << out;
  const std::string log = ReadFile(data() / "academy.log");
  EXPECT_NE(log.find("loading Global.IsLoadDone"), std::string::npos);
}
