/*
 * Checks sprite lookup by name against a JSON index under the resource root, and the log lines for
 * names or entries that cannot be used. The fixture points the process-wide Resources root at a
 * temporary folder, tests write an index there, and Sprites::Find reads it on demand and keeps it
 * until Resources::ClearCache. Log captures count messages, since a missing name is reported once
 * per reading of the index.
 */
#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace fs = std::filesystem;
using engine::Resources;
using engine::SpriteBorder;
using engine::SpriteInfo;
using engine::Sprites;

namespace {

class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot = Resources::Root();
    // Process id and test name together keep test processes that run side by side out of each
    // other's folders.
    root = fs::temp_directory_path() / ("academy-sprites-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "Sprites");
    Resources::SetRoot(root);
  }
  void TearDown() override {
    // The root is shared by the whole process, so it goes back to its former value before the
    // folder vanishes.
    Resources::SetRoot(previousRoot);
    fs::remove_all(root);
  }
  // Replaces the file on disk only; an index already read stays in use until the cache is cleared.
  void WriteIndex(const std::string& text) { std::ofstream(root / "Sprites/index.json", std::ios::trunc) << text; }

  fs::path previousRoot;
  fs::path root;
};

}  // namespace

TEST_F(SpriteTest, FindsSpritesWithSizeAndBorder) {
  WriteIndex(R"({"sprites": [
    {"name": "UI/panel_frame", "file": "Sprites/UI/panel_frame.png", "width": 64, "height": 48,
     "border": [20, 16, 18, 14]},
    {"name": "Image/property/2", "file": "Sprites/Image/property/2.png", "width": 96, "height": 96}]})");
  const auto frame = Sprites::Find("UI/panel_frame");
  ASSERT_TRUE(frame);
  // The four border numbers keep the order they have in the JSON array.
  EXPECT_EQ(*frame, (SpriteInfo{"UI/panel_frame", "Sprites/UI/panel_frame.png", 64, 48, SpriteBorder{20, 16, 18, 14}}));
  EXPECT_TRUE(frame->border.IsSliced());
  const auto icon = Sprites::Find("Image/property/2");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width, 96);
  // An entry without a border is accepted and counts as not sliced.
  EXPECT_FALSE(icon->border.IsSliced());
  ASSERT_EQ(Sprites::All().size(), 2u);
  EXPECT_EQ(Sprites::All()[1].name, "Image/property/2");
}

TEST_F(SpriteTest, MissingAndUnsafeNamesAnswerNoneAndLogOncePerName) {
  WriteIndex(R"({"sprites": [{"name": "UI/white", "file": "Sprites/UI/white.png", "width": 4, "height": 4}]})");
  engine::LogCapture log;
  EXPECT_FALSE(Sprites::Find("Image/Hero/head101"));
  EXPECT_FALSE(Sprites::Find("Image/Hero/head101"));
  EXPECT_FALSE(Sprites::Find("Image/Hero/head102"));
  EXPECT_EQ(log.Count("Sprite not found: \"Image/Hero/head101\""), 1u);
  // Three lookups of two distinct names give two lines in total.
  EXPECT_EQ(log.Count("Sprite not found"), 2u);

  // Names are refused by their form: "UI/../UI/white" would lead back to a listed sprite and is
  // still turned down.
  for (const char* bad : {"../Config/textConfig", "/etc/passwd", "UI\\white", "UI/../UI/white", "C:/x"}) {
    EXPECT_FALSE(Sprites::Find(bad)) << bad;
    EXPECT_FALSE(Sprites::Find(bad)) << bad;
    EXPECT_EQ(log.Count(std::string("Sprite name refused: \"") + bad + "\""), 1u) << bad;
  }

  log.Clear();
  EXPECT_FALSE(Sprites::Find("")) << "an image without a sprite";
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(Sprites::Find("UI/white"));
}

TEST_F(SpriteTest, IndexIsReadOnceAndAgainAfterTheCacheIsCleared) {
  WriteIndex(R"({"sprites": [{"name": "A", "file": "Sprites/A.png", "width": 8, "height": 8}]})");
  ASSERT_TRUE(Sprites::Find("A"));
  WriteIndex(R"({"sprites": [{"name": "B", "file": "Sprites/B.png", "width": 8, "height": 8}]})");
  EXPECT_TRUE(Sprites::Find("A")) << "kept from the first reading";
  EXPECT_FALSE(Sprites::Find("B"));
  Resources::ClearCache();
  // This miss reads the new index and uses up the one report for "A". It comes before the capture
  // starts, so the later lookup of "A" must add no line.
  EXPECT_FALSE(Sprites::Find("A"));
  engine::LogCapture log;
  EXPECT_TRUE(Sprites::Find("B"));
  EXPECT_FALSE(Sprites::Find("A"));
  EXPECT_EQ(log.Count("Sprite not found: \"A\""), 0u) << "already reported since the index was read again";
}

TEST_F(SpriteTest, UnusableEntriesAreLeftOutWithALogLine) {
  engine::LogCapture log;
  // Of the twelve entries only the first survives. Its border just fits: opposite sides add up to
  // 4 + 4 = 8 and 0 + 8 = 8, while "wide" needs 5 + 4 = 9 of 8. The width of "huge" is 2^32 + 1,
  // which would pass as 1 if it were cut to 32 bits.
  const auto sprites = Sprites::ParseIndex(R"({"sprites": [
    {"name": "ok", "file": "Sprites/ok.png", "width": 8, "height": 8, "border": [4, 0, 4, 8]},
    {"name": "../up", "file": "Sprites/up.png", "width": 8, "height": 8},
    {"name": "file", "file": "/etc/passwd", "width": 8, "height": 8},
    {"name": "nofile", "width": 8, "height": 8},
    {"name": "zero", "file": "Sprites/zero.png", "width": 0, "height": 8},
    {"name": "fraction", "file": "Sprites/f.png", "width": 8.5, "height": 8},
    {"name": "huge", "file": "Sprites/h.png", "width": 4294967297, "height": 8},
    {"name": "wide", "file": "Sprites/w.png", "width": 8, "height": 8, "border": [5, 0, 4, 0]},
    {"name": "negative", "file": "Sprites/n.png", "width": 8, "height": 8, "border": [-1, 0, 0, 0]},
    {"name": "three", "file": "Sprites/t.png", "width": 8, "height": 8, "border": [1, 1, 1]},
    {"name": "ok", "file": "Sprites/again.png", "width": 16, "height": 16},
    7]})",
                                           "test");
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0].file, "Sprites/ok.png");
  EXPECT_EQ(log.Count("Sprite index \"test\": entry"), 11u);
  // Entries are numbered from zero, and the first of two equal names wins.
  EXPECT_TRUE(log.Contains("entry 10 (\"ok\") left out: name listed twice"));
  EXPECT_TRUE(log.Contains("entry 7 (\"wide\") left out: border does not fit the size"));
}

TEST_F(SpriteTest, ADamagedOrMissingIndexLogsAndFindsNothing) {
  {
    engine::LogCapture log;
    EXPECT_FALSE(Sprites::Find("UI/white"));
    EXPECT_TRUE(log.Contains("Sprite index not found: \"Sprites/index\""));
  }
  // Three kinds of damage: JSON that breaks off, an array at the top level, and "sprites" holding
  // an object instead of an array.
  for (const char* text : {R"({"sprites": [)", R"([{"name": "UI/white"}])", R"({"sprites": {}})"}) {
    WriteIndex(text);
    // Clearing makes the new text be read and also lets "UI/white" be reported again, which the
    // last check of each round needs.
    Resources::ClearCache();
    engine::LogCapture log;
    EXPECT_FALSE(Sprites::Find("UI/white")) << text;
    EXPECT_TRUE(log.Contains("Sprite index \"Sprites/index\"")) << text;
    EXPECT_TRUE(log.Contains("Sprite not found: \"UI/white\"")) << text;
  }
}
