/*
 * Checks how settings from a file, the environment and direct Set calls stack up in one Settings
 * object, where a later source overwrites an earlier one. Each test loads or sets values, then
 * reads them back with typed getters. A LogCapture, opened before loading, shows which lines were
 * warned about and that a signing key's value stays out of the log.
 */
#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"

using engine::Settings;

TEST(SettingsTest, FileThenEnvironmentThenCommandLine) {
  auto file = std::filesystem::temp_directory_path() / "academy-settings-test.conf";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before LoadFile reads it.
  std::ofstream(file)
      << "# comment\nchannel = store\nserver_base = https://a.example\nsigning_key = s3cret\nbroken line\n";
  Settings s;
  engine::LogCapture capture;
  ASSERT_TRUE(s.LoadFile(file));
  EXPECT_EQ(s.GetString(Settings::kChannel), "store");
  ::setenv("ACADEMY_SERVER_BASE", "https://b.example", 1);
  s.LoadEnvironment();
  ::unsetenv("ACADEMY_SERVER_BASE");
  // The variable is already unset here, so the value comes from what LoadEnvironment stored, not
  // from a fresh lookup.
  EXPECT_EQ(s.GetString(Settings::kServerBase), "https://b.example");
  s.Set(Settings::kServerBase, "https://c.example");  // a command-line option
  EXPECT_EQ(s.GetString(Settings::kServerBase), "https://c.example");
  EXPECT_FALSE(s.GetBool(Settings::kDebug));
  s.Set(Settings::kDebug, "TRUE");
  EXPECT_TRUE(s.GetBool(Settings::kDebug));
  EXPECT_TRUE(capture.Contains("no '='"));
  for (auto& line : capture.Lines()) EXPECT_EQ(line.find("s3cret"), std::string::npos);
  EXPECT_FALSE(s.LoadFile(file.string() + ".missing"));
  EXPECT_FALSE(s.LoadFile(std::filesystem::temp_directory_path()));  // a folder is no settings file
  EXPECT_TRUE(capture.Contains("is a folder"));
  std::filesystem::remove(file);
}

TEST(SettingsTest, UnknownKeysAByteOrderMarkAndUnreadableBooleansAreNamedInAWarning) {
  auto file = std::filesystem::temp_directory_path() / "academy-settings-warnings-test.conf";
  // The mark is a literal of its own because a 'c' straight after \xBF would be taken as another
  // hex digit.
  std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF"
                                        << "channel = store\n"
                                           "colour = blue\n"
                                           "signing_kee = s3cret\n"
                                           "debug = maybe\n";
  Settings s;
  engine::LogCapture capture;
  ASSERT_TRUE(s.LoadFile(file));
  std::filesystem::remove(file);
  // The mark does not stick to the first key, which is read.
  EXPECT_EQ(s.GetString(Settings::kChannel), "store");
  EXPECT_TRUE(capture.Contains("line 1: skipped a byte-order mark before \"channel\""));
  EXPECT_TRUE(capture.Contains("line 2: unknown key \"colour\" ignored"));
  EXPECT_TRUE(capture.Contains("line 3: unknown key \"signing_kee\" ignored"));
  EXPECT_FALSE(s.Get("colour").has_value());
  EXPECT_TRUE(capture.Contains("line 4: debug = \"maybe\" is not a boolean"));
  // Asking with both defaults shows that "maybe" yields the caller's default; one call alone could
  // pass by chance.
  EXPECT_FALSE(s.GetBool(Settings::kDebug, false));
  EXPECT_TRUE(s.GetBool(Settings::kDebug, true));
  for (auto& line : capture.Lines()) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;

  capture.Clear();
  ::setenv("ACADEMY_DEBUG", "perhaps", 1);
  s.LoadEnvironment();
  ::unsetenv("ACADEMY_DEBUG");
  EXPECT_TRUE(capture.Contains("ACADEMY_DEBUG = \"perhaps\" is not a boolean"));
}

TEST(SettingsTest, BooleansReadTheUsualWordsInAnyCase) {
  const std::pair<const char*, bool> cases[] = {{"1", true},  {"true", true},   {"Yes", true}, {"ON", true},
                                                {"0", false}, {"false", false}, {"No", false}, {"off", false}};
  Settings s;
  for (const auto& [text, value] : cases) {
    s.Set(Settings::kDebug, text);
    // The default is the opposite of the expected answer, so a word that is not recognised fails:
    // "1" is asked with false and must give true.
    EXPECT_EQ(s.GetBool(Settings::kDebug, !value), value) << text;
  }
}
