#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"

using engine::Settings;

TEST(SettingsTest, FileThenEnvironmentThenCommandLine) {
  auto file = std::filesystem::temp_directory_path() / "academy-settings-test.conf";
  std::ofstream(file)
      << "# comment\nchannel = store\nserver_base = https://a.example\nsigning_key = s3cret\nbroken line\n";
  Settings s;
  engine::LogCapture capture;
  ASSERT_TRUE(s.LoadFile(file));
  EXPECT_EQ(s.GetString(Settings::kChannel), "store");
  ::setenv("ACADEMY_SERVER_BASE", "https://b.example", 1);
  s.LoadEnvironment();
  ::unsetenv("ACADEMY_SERVER_BASE");
  EXPECT_EQ(s.GetString(Settings::kServerBase), "https://b.example");
  s.Set(Settings::kServerBase, "https://c.example");  // a command-line option
  EXPECT_EQ(s.GetString(Settings::kServerBase), "https://c.example");
  EXPECT_FALSE(s.GetBool(Settings::kDebug));
  s.Set(Settings::kDebug, "TRUE");
  EXPECT_TRUE(s.GetBool(Settings::kDebug));
  EXPECT_TRUE(capture.Contains("no '='"));
  for (auto& line : capture.Lines()) EXPECT_EQ(line.find("s3cret"), std::string::npos);
  EXPECT_FALSE(s.LoadFile(file.string() + ".missing"));
  std::filesystem::remove(file);
}
