#include "engine/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh folder per test; the console level and the file sinks are put back afterwards.
class LogFileTest : public ::testing::Test {
 protected:
  LogFileTest() {
    folder = fs::temp_directory_path() / ("academy-log-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  ~LogFileTest() override {
    engine::RemoveLogFiles();
    engine::ApplyLogLevel(nullptr);
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  fs::path folder;
};

}  // namespace

TEST(LogCapture, KeepsLinesWhileAlive) {
  engine::LogCapture capture;
  engine::LogWarning("没有找到建筑根节点 {}", 3);
  EXPECT_TRUE(capture.Contains("没有找到建筑根节点 3"));
  EXPECT_EQ(capture.Count("建筑"), 1u);
}

TEST_F(LogFileTest, TheConsoleShowsWarningsAndTheFileAlsoKeepsInfoLines) {
  ASSERT_TRUE(engine::AddLogFile((folder / "academy.log").string()));
  ::testing::internal::CaptureStderr();
  engine::LogDebug("a debug line");
  engine::LogInfo("an info line");
  engine::LogWarning("a warning line");
  engine::LogError("an error line");
  const std::string console = ::testing::internal::GetCapturedStderr();
  engine::RemoveLogFiles();
  const std::string file = ReadFile(folder / "academy.log");

  EXPECT_EQ(console.find("an info line"), std::string::npos) << console;
  EXPECT_NE(console.find("a warning line"), std::string::npos) << console;
  EXPECT_NE(console.find("an error line"), std::string::npos) << console;
  EXPECT_NE(file.find("[info] an info line"), std::string::npos) << file;
  EXPECT_NE(file.find("[error] an error line"), std::string::npos) << file;
  EXPECT_EQ(file.find("a debug line"), std::string::npos) << file;

  // Asking for debug lines shows them on the console and keeps them in the file.
  engine::ApplyLogLevel("debug");
  ASSERT_TRUE(engine::AddLogFile((folder / "debug.log").string()));
  engine::LogDebug("a second debug line");
  engine::RemoveLogFiles();
  EXPECT_NE(ReadFile(folder / "debug.log").find("a second debug line"), std::string::npos);
}

TEST_F(LogFileTest, ALogFileThatCannotBeOpenedLeavesTheConsoleWithOneLineSayingWhy) {
  fs::create_directories(folder / "academy.log");
  engine::LogCapture capture;
  EXPECT_FALSE(engine::AddLogFile((folder / "academy.log").string()));
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_NE(capture.Lines()[0].find("logging to the console only"), std::string::npos) << capture.Lines()[0];
  EXPECT_NE(capture.Lines()[0].find("academy.log"), std::string::npos) << capture.Lines()[0];
  engine::LogError("still logging");
  EXPECT_TRUE(capture.Contains("still logging"));
  // No file sink was kept: there is nothing to flush.
  EXPECT_FALSE(engine::FlushLogFilesIfDue(engine::LogClockSeconds() + 1000));
}

TEST_F(LogFileTest, AnUnknownLevelWarnsAndKeepsTheDefault) {
  using engine::LogLevel;
  const std::pair<const char*, LogLevel> cases[] = {
      {nullptr, LogLevel::Warn}, {"", LogLevel::Warn},        {"debug", LogLevel::Debug},
      {"INFO", LogLevel::Info},  {"warning", LogLevel::Warn}, {"error", LogLevel::Error},
      {"off", LogLevel::Off},    {"loud", LogLevel::Warn},    {"3", LogLevel::Warn},
  };
  for (const auto& [value, level] : cases) {
    engine::ApplyLogLevel("error");
    engine::LogCapture capture;
    engine::ApplyLogLevel(value);
    EXPECT_EQ(engine::ConsoleLevel(), level) << (value ? value : "(unset)");
    const bool unknown = level == LogLevel::Warn && value && *value && std::string(value) != "warning";
    EXPECT_EQ(capture.Contains("ACADEMY_LOG_LEVEL"), unknown) << value;
    if (unknown) {
      EXPECT_TRUE(capture.Contains("\"" + std::string(value) + "\""));
    }
  }
  // An unknown value leaves errors on.
  engine::RemoveLogFiles();
  engine::ApplyLogLevel("loud");
  EXPECT_TRUE(engine::ShouldLog(LogLevel::Error));
  EXPECT_FALSE(engine::ShouldLog(LogLevel::Info));
}

// Info lines are buffered; the timed flush writes them once kLogFlushSeconds have passed since the last
// one, whatever comes next. The times are far ahead of the steady clock, so the flush thread (which
// uses the real clock) finds nothing due while the test runs.
TEST_F(LogFileTest, TheTimedFlushWritesBufferedLinesOnceItIsDue) {
  ASSERT_TRUE(engine::AddLogFile((folder / "academy.log").string()));
  const double later = engine::LogClockSeconds() + 1000;
  engine::LogInfo("a first line");
  EXPECT_TRUE(engine::FlushLogFilesIfDue(later));
  EXPECT_NE(ReadFile(folder / "academy.log").find("a first line"), std::string::npos);

  engine::LogInfo("a second line");
  EXPECT_FALSE(engine::FlushLogFilesIfDue(later + engine::kLogFlushSeconds / 2));
  EXPECT_EQ(ReadFile(folder / "academy.log").find("a second line"), std::string::npos);
  EXPECT_TRUE(engine::FlushLogFilesIfDue(later + engine::kLogFlushSeconds));
  EXPECT_NE(ReadFile(folder / "academy.log").find("a second line"), std::string::npos);
}

TEST(LogFormat, FormatsEachKindOfArgumentAsFmtDoes) {
  engine::LogCapture capture;
  const std::string text = "text";
  enum Plain { kThree = 3 };
  engine::LogWarning("{} {} {} {} {} {} {} {:.2f} {:>4}|{{}}", true, 'c', -7, 7u, 0.1f, 0.25, text, 1.005, "ab");
  engine::LogWarning("{} {}", std::string_view("view"), kThree);
  EXPECT_TRUE(capture.Contains("true c -7 7 0.1 0.25 text 1.00   ab|{}")) << capture.Lines()[0];
  EXPECT_TRUE(capture.Contains("view 3"));
  // A format string that does not fit its argument logs the raw text rather than losing the line.
  engine::LogWarning("{:d}", "not a number");
  EXPECT_TRUE(capture.Contains("{:d} (the line could not be formatted"));
}
