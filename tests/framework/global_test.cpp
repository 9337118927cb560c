/*
 * Exercises the static helpers of Global: packed place ids, number and text formatting, version
 * checks, loading state, current map, random draws, distances and list edits. Most groups are
 * tables of inputs with expected results, and a LogCapture checks that bad input is reported as
 * well as answered with a fallback. Several helpers read process-wide state such as init flags,
 * stored preferences, load steps and the resource root, so the fixtures set that state up before a
 * test and reset or restore it afterwards. Tests that draw random numbers or destroy objects
 * create an engine::World first, and its seed makes the draws repeatable.
 */
#include "framework/Global.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "app/WorldHooksInstall.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "simulation/AudioManager.h"
#include "simulation/EffectManager.h"
#include "simulation/GameManager.h"
#include "simulation/Spawner.h"
#include "simulation/TimeManager.h"
#include "types/WorldHooks.h"
#include "ui/UILvUpPanelCtrl.h"

using engine::LogCapture;

namespace {

// ---- Packed place identifier ----

struct PackCase {
  // Indexes count from 0 here; the packed form stores each of them plus one, so that a zero field
  // can mean that the level is absent.
  int bId, bIdx, rIdx, iIdx, pIdx;
  // From the top bit down: 8 bits building id, 4 building index, 8 room index, 8 item index, 4
  // point index.
  uint32_t pointUid;
};

TEST(GlobalPackTest, PacksEveryLevelAndUnpacksItBack) {
  // First row traced: id 3 gives 03, building index 0 gives 1, room 1 gives 02, item 2 gives 03
  // and point 0 gives 1, which reads 0x03102031. In the last row id 16 is hex 10 and item 9
  // becomes 0A.
  const PackCase cases[] = {
      {3, 0, 1, 2, 0, 0x03102031u},
      {0, 0, 0, 0, 0, 0x00101011u},
      {255, 14, 254, 254, 14, 0xFFFFFFFFu},  // every field at the top of its range
      {16, 2, 0, 9, 3, 0x103010A4u},
  };
  for (const PackCase& c : cases) {
    SCOPED_TRACE(c.pointUid);
    const uint32_t b = Global::GetBuildingUid(static_cast<BuildingID>(c.bId), c.bIdx);
    const uint32_t r = Global::GetRoomUid(static_cast<BuildingID>(c.bId), c.bIdx, c.rIdx);
    const uint32_t i = Global::GetItemUid(r, c.iIdx);
    const uint32_t p = Global::GetPointUid(i, c.pIdx);
    EXPECT_EQ(p, c.pointUid);
    // Packing a room from a building uid must agree with packing it from the separate building id
    // and index.
    EXPECT_EQ(Global::GetRoomUid(b, c.rIdx), r);

    BuildingID bId{};
    int bIdx = 0, rIdx = 0, iIdx = 0, pIdx = 0;
    EXPECT_TRUE(Global::GetIDs(p, bId, bIdx, rIdx, iIdx, pIdx));
    EXPECT_EQ(static_cast<int>(bId), c.bId);
    EXPECT_EQ(bIdx, c.bIdx);
    EXPECT_EQ(rIdx, c.rIdx);
    EXPECT_EQ(iIdx, c.iIdx);
    EXPECT_EQ(pIdx, c.pIdx);

    // Each level keeps the fields of the levels above it.
    EXPECT_EQ(Global::GetBuildingUid(p), b);
    // The one-argument forms cut a deeper uid back to the named level, so a point uid yields the
    // uid of the room that holds it.
    EXPECT_EQ(Global::GetRoomUid(p), r);
    EXPECT_EQ(Global::GetItemUid(p), i);
  }
}

// A field of zero means "no such level" and reads back as 0 - 1 = -1. Index 0 is stored as 1,
// which keeps the first room distinct from no room.
TEST(GlobalPackTest, AbsentLevelsUnpackAsMinusOne) {
  const uint32_t building = Global::GetBuildingUid(BuildingID::Dormitory, 0);
  EXPECT_EQ(building, 0x03100000u);
  EXPECT_EQ(Global::GetBuildingIdx(building), 0);
  EXPECT_EQ(Global::GetRoomIdx(building), -1);
  EXPECT_EQ(Global::GetItemIdx(building), -1);
  EXPECT_EQ(Global::GetPointIdx(building), -1);
  EXPECT_FALSE(Global::IsRoom(building));

  const uint32_t room = Global::GetRoomUid(building, 4);
  EXPECT_TRUE(Global::IsRoom(room));
  EXPECT_FALSE(Global::IsItem(room));
  // Item index 0 is used on purpose: it must still count as an item, although its index is zero.
  const uint32_t item = Global::GetItemUid(room, 0);
  EXPECT_TRUE(Global::IsItem(item));
  EXPECT_FALSE(Global::IsPoint(item));
  EXPECT_EQ(Global::GetPointIdx(item), -1);
  EXPECT_TRUE(Global::IsPoint(Global::GetPointUid(item, 0)));
}

// Index 15 would be stored as 16, which needs a fifth bit in a four-bit field, and 255 as 256,
// which needs a ninth bit in an eight-bit field. The highest usable indexes are therefore 14 and
// 254. An index of -1 would be stored as 0 and look like an absent level.
TEST(GlobalPackTest, OutOfRangeIndexesAreRefusedInsteadOfNamingAnotherPlace) {
  const uint32_t room = Global::GetRoomUid(BuildingID::Dormitory, 0, 0);
  const uint32_t item = Global::GetItemUid(room, 0);
  struct Refused {
    const char* what;
    uint32_t uid;
  };
  // The capture has to exist before the table, because the refused calls run while the array is
  // being initialised.
  LogCapture log;
  const Refused cases[] = {
      {"building index 15", Global::GetBuildingUid(BuildingID::Dormitory, 15)},
      {"building index -1", Global::GetBuildingUid(BuildingID::Dormitory, -1)},
      {"building id 256", Global::GetBuildingUid(static_cast<BuildingID>(256), 0)},
      {"building id -1", Global::GetBuildingUid(static_cast<BuildingID>(-1), 0)},
      {"room index 255", Global::GetRoomUid(BuildingID::Dormitory, 0, 255)},
      {"room index -1", Global::GetRoomUid(BuildingID::Dormitory, 0, -1)},
      {"item index 255", Global::GetItemUid(room, 255)},
      {"item index -1", Global::GetItemUid(room, -1)},
      {"point index 15", Global::GetPointUid(item, 15)},
      {"point index -1", Global::GetPointUid(item, -1)},
  };
  for (const Refused& c : cases) EXPECT_EQ(c.uid, 0u) << c.what;
  // Each refusal writes exactly one line, so the line count equals the number of rows.
  EXPECT_EQ(log.Lines().size(), std::size(cases));

  // A refused parent stays refused further down, without a second log line.
  log.Clear();
  // The 0u picks the overload that takes a packed parent. Zero then passes through the room, item
  // and point calls unchanged.
  EXPECT_EQ(Global::GetPointUid(Global::GetItemUid(Global::GetRoomUid(0u, 0), 0), 0), 0u);
  EXPECT_TRUE(log.Lines().empty());
}

// ---- Number display ----

TEST(GlobalSerializeNumberTest, PlainValuesAndThousandsUnits) {
  struct Case {
    float value;
    bool isDecimal;
    const char* text;
  };
  // The choice of path looks at the value before rounding: 99999.6 is under 100000, so it rounds
  // to 100000 without a unit. Large negative values stay on the plain path too. With units,
  // 122.125 goes to the even 122.12 and 122.135 to the even 122.14.
  const Case cases[] = {
      {99999.6f, false, "100000"},  // still the plain path: rounded whole
      {5.25f, false, "5.2"},        // up to 10: one decimal, halves to even
      {2.25f, true, "2.2"},
      {7.5f, false, "7.5"},
      {12.0f, false, "12"},
      {10.5f, false, "10"},  // above 10: whole, halves to even
      {11.5f, false, "12"},
      {12.25f, true, "12.2"},
      {-3.0f, false, "-3"},
      {-0.04f, true, "0"},  // never "-0"
      {-250000.0f, false, "-250000"},
      {100000.0f, false, "100K"},
      {123456.0f, false, "123.46K"},
      {650000.0f, false, "650K"},
      {12345678.0f, false, "12.35M"},
      {122125.0f, false, "122.12K"},  // halves to even on the shown digits
      {122135.0f, false, "122.14K"},
      {122134.96875f, false, "122.14K"},  // seven significant digits make this a half
      {1.5e9f, true, "1.5B"},
      {std::numeric_limits<float>::max(), false, "340.28Und"},
      {std::numeric_limits<float>::infinity(), false, "Infinity"},
  };
  for (const Case& c : cases) EXPECT_EQ(Global::serializeNumber(c.value, c.isDecimal), c.text) << c.value;
}

// ---- Text helpers ----

TEST(GlobalTextTest, StringBuilderJoinsValueTexts) {
  // A bool is written with a capital letter, and a char as the character rather than its numeric
  // code.
  EXPECT_EQ(Global::StringBuilder(1, "a", 2.5f, true, std::string("b"), -7LL, 'c'), "1a2.5Trueb-7c");
}

TEST(GlobalTextTest, FormatFillsPlaceholdersOfAKeyShownAsItself) {
  // No text table row has this key, so the key itself is the format.
  EXPECT_EQ(Global::FormatTextFromTextID("Lv{0}/{1}", 3, 5), "Lv3/5");
  // Placeholders are filled by number, not by position, and one argument may be used more than
  // once.
  EXPECT_EQ(Global::FormatTextFromTextID("{1}{0}{1}", "a", "b"), "bab");
  // Doubled braces stand for one literal brace, and a format suffix such as N0 after the index is
  // accepted.
  EXPECT_EQ(Global::FormatTextFromTextID("{{0}} {0:N0}", 7), "{0} 7");
  LogCapture log;
  // Index 2 has no argument here, so the format comes back unfilled and one line is logged.
  EXPECT_EQ(Global::FormatTextFromTextID("x{2}y", 1), "x{2}y");
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(GlobalTextTest, RichTextTagsAreStripped) {
  // Only a "<" with a later ">" and some text between them counts as a tag, so a lone "<" and an
  // empty "<>" survive.
  const std::pair<const char*, const char*> cases[] = {
      {"<color=#FF0000>红</color>色", "红色"},
      {"a<b>b</b><size=20>c</size>", "abc"},
      {"no tags", "no tags"},
      {"1 < 2", "1 < 2"},
      {"<>", "<>"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Global::GetExcludeRichString(in), out) << in;
}

TEST(GlobalTextTest, ParsingGivesZeroForNonNumbers) {
  EXPECT_EQ(Global::IntParse(" 42 "), 42);
  EXPECT_EQ(Global::IntParse("+8"), 8);
  EXPECT_EQ(Global::IntParse("-7"), -7);
  // Text must be a whole number from end to end, apart from surrounding spaces. 99999999999 is
  // well formed but does not fit in an int, so it gives 0 instead of wrapping.
  for (const char* bad : {"4.5", "abc", "", "12a", "99999999999", "--1"}) EXPECT_EQ(Global::IntParse(bad), 0) << bad;
  EXPECT_FLOAT_EQ(Global::FloatParse("1.5"), 1.5f);
  EXPECT_FLOAT_EQ(Global::FloatParse(" -2.25 "), -2.25f);
  EXPECT_FLOAT_EQ(Global::FloatParse("1e3"), 1000.0f);
  // 1e999 is beyond the float range and gives 0, not infinity.
  for (const char* bad : {"x", "", "1.2.3", "1e999"}) EXPECT_EQ(Global::FloatParse(bad), 0.0f) << bad;
}

TEST(GlobalVersionTest, ComparesNumberByNumberOverTheShorterLength) {
  struct Case {
    const char* current;
    const char* target;
    bool notOlder;
  };
  // Equal over the shared length counts as not older, so 1.2 passes against 1.2.9, whose third
  // number is never compared. Pieces compare as numbers: 1.10 beats 1.9 because 10 > 9, where a
  // text comparison would say the opposite.
  const Case cases[] = {
      {"1.2.0", "1.2", true},
      {"1.1.9", "1.2", false},
      {"1.3", "1.2.5", true},
      {"2", "1.9.9", true},
      {"1.2", "1.2.9", true},
      {"1.10", "1.9", true},
      {"1.a.3", "1.3", true},  // pieces that are not numbers are left
                               // out
      {"0.9.9", "1", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Global::CompairVersion(c.current, c.target), c.notOlder) << c.current << " vs " << c.target;

  // The one-argument form takes the current version from this static, which other tests share, so
  // the old value is put back at the end.
  const std::string saved = Global::ApplicationVersion;
  Global::ApplicationVersion = "1.2.0";
  EXPECT_TRUE(Global::CompairVersion("1.2"));
  Global::ApplicationVersion = "1.1.9";
  EXPECT_FALSE(Global::CompairVersion("1.2"));
  Global::ApplicationVersion = saved;
}

TEST(GlobalVersionTest, UnreadableVersionsAreFalseWithALog) {
  LogCapture log;
  // With no numeric piece at all there is nothing to compare. The log tells whether the current or
  // the target version was the unreadable one.
  EXPECT_FALSE(Global::CompairVersion("abc", "1.0"));
  EXPECT_TRUE(log.Contains("当前版本号获取错误:abc"));
  EXPECT_FALSE(Global::CompairVersion("1.0", "x.y"));
  EXPECT_TRUE(log.Contains("目标版本号获取错误x.y"));
}

// ---- Loading state ----

class GlobalLoadingTest : public ::testing::Test {
 protected:
  // The managers the loading waits for are the program's list (InstallLayerHooks).
  GlobalLoadingTest() {
    // The hooks go in before the tests run, since both loading functions take their steps from
    // them.
    InstallLayerHooks();
    Save();
  }
  ~GlobalLoadingTest() override { Restore(); }

  // Sets all eight flags together, so that a test can then change single ones from a known state.
  static void SetAll(bool v) {
    GameDataManager::IsInit = GameManager::IsInit = GameConfigManager::IsInit = v;
    AudioManager::IsInit = EffectManager::IsInit = TimeManager::IsInit = v;
    Spawner::IsInit = UILvUpPanelCtrl::IsInit = v;
  }

 private:
  void Save() {
    // The order here must match the indexes in Restore; a new flag has to be added to both and to
    // SetAll.
    saved_ = {GameDataManager::IsInit, GameManager::IsInit, GameConfigManager::IsInit, AudioManager::IsInit,
              EffectManager::IsInit,   TimeManager::IsInit, Spawner::IsInit,           UILvUpPanelCtrl::IsInit};
  }
  void Restore() {
    GameDataManager::IsInit = saved_[0];
    GameManager::IsInit = saved_[1];
    GameConfigManager::IsInit = saved_[2];
    AudioManager::IsInit = saved_[3];
    EffectManager::IsInit = saved_[4];
    TimeManager::IsInit = saved_[5];
    Spawner::IsInit = saved_[6];
    UILvUpPanelCtrl::IsInit = saved_[7];
  }
  std::vector<bool> saved_;
};

TEST_F(GlobalLoadingTest, ProgressCountsTenPointsAndNamesWhatIsMissing) {
  SetAll(false);
  LogCapture log;
  EXPECT_FLOAT_EQ(Global::LoadProgress(0.5f), 0.0f);
  // The capture has seen a single LoadProgress call so far, so a count of one means that each
  // missing manager is named once per call.
  for (const char* name : {"GameDataManager", "GameManager", "GameConfigManager", "AudioManager", "EffectManager",
                           "TimeManager", "Spawner", "UILvUpPanelCtrl"})
    EXPECT_EQ(log.Count(std::string(name) + " 没有加载完"), 1u) << name;

  Spawner::IsInit = true;
  EXPECT_FLOAT_EQ(Global::LoadProgress(0.5f), 0.1f);
  TimeManager::IsInit = true;
  // Two things change since the last check, the TimeManager flag and the argument, and together
  // they lift the result from 0.1 to 0.3.
  EXPECT_FLOAT_EQ(Global::LoadProgress(1.0f), 0.3f);

  SetAll(true);
  log.Clear();
  // With every flag set the result is the 0.5 passed in, and nothing is reported as missing.
  EXPECT_FLOAT_EQ(Global::LoadProgress(0.5f), 0.5f);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GlobalLoadingTest, LoadDoneNeedsTheSixManagersButNotTheSpawnerOrDrawer) {
  SetAll(true);
  Spawner::IsInit = UILvUpPanelCtrl::IsInit = false;
  EXPECT_TRUE(Global::IsLoadDone());
  // Turns off one flag at a time, so each of the six is shown to block loading by itself. Turning
  // it back on must be noticed as well, so neither answer may be remembered.
  for (LoadFlag* gate : {&GameDataManager::IsInit, &GameManager::IsInit, &GameConfigManager::IsInit,
                         &AudioManager::IsInit, &EffectManager::IsInit, &TimeManager::IsInit}) {
    *gate = false;
    EXPECT_FALSE(Global::IsLoadDone());
    *gate = true;
    EXPECT_TRUE(Global::IsLoadDone());
  }
}

// A step given as a question instead of a flag is asked each time, beside the flags.
TEST_F(GlobalLoadingTest, AStepWithoutAFlagIsAskedEachTime) {
  SetAll(true);
  bool ready = false;
  // The third step always answers no, but its gate field is false, so it must not hold IsLoadDone
  // back.
  WorldHooks::Current().SetLoadSteps(
      {{[] { return static_cast<bool>(GameManager::IsInit); }, 1, "flag", true, &GameManager::IsInit},
       {[&ready] { return ready; }, 1, "asked", true},
       {[] { return false; }, 1, "not a gate", false}});
  EXPECT_FALSE(Global::IsLoadDone());
  ready = true;
  EXPECT_TRUE(Global::IsLoadDone());
  GameManager::IsInit = false;
  EXPECT_FALSE(Global::IsLoadDone());
  // The fixture restores only the flags, not the steps. Without this call the replaced list would
  // stay installed, with a lambda that refers to the local variable ready after it is gone.
  InstallLayerHooks();
}

// ---- Current map ----

class GlobalMapTest : public ::testing::Test {
 protected:
  // Reset makes Global forget the map id it has settled on, and the fresh storage drops the
  // preference it came from. Both are needed, and both are repeated on the way out for later
  // tests.
  GlobalMapTest() {
    engine::Storage::InitInMemory();
    Global::Reset();
  }
  ~GlobalMapTest() override {
    engine::Storage::InitInMemory();
    Global::Reset();
  }
};

TEST_F(GlobalMapTest, MapIdComesFromThePreferenceOnce) {
  engine::Storage::Prefs().SetInt("CurMapID", 1);
  EXPECT_EQ(Global::curMapID(), MapID::Tavrin);
  engine::Storage::Prefs().SetInt("CurMapID", 5);
  EXPECT_EQ(Global::curMapID(), MapID::Tavrin);  // settled at first use
}

TEST_F(GlobalMapTest, MissingOrUnknownMapFallsBackToOne) {
  EXPECT_EQ(Global::curMapID(), MapID::Tavrin);
  for (int bad : {0, 7, -1}) {
    // Without this the id settled by the previous read would be returned and the bad preference
    // never looked at.
    Global::Reset();
    engine::Storage::Prefs().SetInt("CurMapID", bad);
    LogCapture log;
    EXPECT_EQ(Global::curMapID(), MapID::Tavrin) << bad;
    EXPECT_TRUE(log.Contains("CurMapID:" + std::to_string(bad))) << bad;
  }
}

// ---- Game rules ----

TEST(GlobalRulesTest, StaffedRoomTypesAndPeopleKinds) {
  // The range runs past the staffed types on both sides, so values such as -1 and 20 are checked
  // to give false.
  for (int t = -1; t <= 20; ++t) {
    const bool staffed = t == 1 || t == 5 || t == 9 || t == 10 || t == 11 || t == 12 || t == 13;
    EXPECT_EQ(Global::IsNeedWorker(static_cast<RoomType>(t)), staffed) << t;
  }
  for (int r = 0; r <= 14; ++r)
    EXPECT_EQ(Global::isStudentOrSoldier(static_cast<RoleID>(r)), r == 0 || r == 1 || r == 13) << r;
}

TEST(GlobalRulesTest, SpecialEventDrawsStayInRangeAndFollowTheSeed) {
  engine::World world(7);
  int good = 0;
  std::vector<float> first;
  for (int i = 0; i < 400; ++i) {
    const float s = Global::SpecialEventInterval();
    EXPECT_GE(s, 120.0f);
    EXPECT_LE(s, 200.0f);
    if (i < 5) first.push_back(s);
    good += Global::GetSpecialEventType() == SpecialEventType::Good;
  }
  // The expected count is 160, and the limits leave 40 on either side. The fixed seed gives the
  // same count on each run.
  EXPECT_GT(good, 120);  // about 40 % of 400
  EXPECT_LT(good, 200);
  engine::World again(7);
  for (float s : first) {
    EXPECT_EQ(Global::SpecialEventInterval(), s);
    // The result is thrown away, but the draw is needed: the first loop alternated interval and
    // type, and skipping one here would shift the later intervals.
    Global::GetSpecialEventType();
  }
}

// The barracks of map 1: army building 14 built (the last one asked), navy building 21 not built,
// air force building 26 built.
class GlobalJunYingTest : public ::testing::Test {
 protected:
  GlobalJunYingTest() : savedRoot_(engine::Resources::Root()) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    root_ = std::filesystem::temp_directory_path() / ("academy-global-junying-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "Config");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // LoadInstance runs.
    std::ofstream(root_ / "Config" / "initSaveConfig.json") << R"({"diamond": 0, "money": 0, "guideStepId": 1,
      "maps": [{"id": 1, "isUnLocked": 1, "buildings": [
        {"id": 16, "isBuilt": 0, "rooms": []}, {"id": 14, "isBuilt": 1, "rooms": []},
        {"id": 21, "isBuilt": 0, "rooms": []}, {"id": 26, "isBuilt": 1, "rooms": []}]}]})";
    // The root, the empty storage and the reset all come before LoadInstance, so the data is
    // loaded from this fixture's configuration and not from leftovers.
    engine::Resources::SetRoot(root_);
    engine::Storage::InitInMemory();
    Global::Reset();
    GameDataManager::LoadInstance();
  }
  ~GlobalJunYingTest() override {
    engine::Resources::SetRoot(savedRoot_);
    engine::Storage::InitInMemory();
    Global::Reset();
    std::filesystem::remove_all(root_);
  }

 private:
  engine::World world_;
  std::filesystem::path savedRoot_;
  std::filesystem::path root_;
};

TEST_F(GlobalJunYingTest, ABarracksIsOpenWhenOneOfItsBuildingsIsBuilt) {
  // Stops here if the data did not load, as the answers below would say nothing about the
  // buildings.
  ASSERT_TRUE(GameDataManager::IsInit);
  // Building 16 is not built but 14 is, so one built building out of several is enough.
  EXPECT_TRUE(Global::IsJunYingUnLock(JunYingID::Lu));
  EXPECT_FALSE(Global::IsJunYingUnLock(JunYingID::Hai));
  EXPECT_TRUE(Global::IsJunYingUnLock(JunYingID::Kong));
  LogCapture log;
  // A value outside the known barracks is answered with false and a log line.
  EXPECT_FALSE(Global::IsJunYingUnLock(static_cast<JunYingID>(4)));
  EXPECT_TRUE(log.Contains("IsJunYingUnLock"));
}

// ---- Geometry ----

TEST(GlobalGeometryTest, DistanceOnYPlaneIgnoresHeightAndRoundsToTwoDecimals) {
  EXPECT_FLOAT_EQ(Global::GetDistanceOnYPlane({0, 5, 0}, {3, -2, 4}), 5.0f);
  // The square root of 2 is 1.41421..., cut to 1.41.
  EXPECT_FLOAT_EQ(Global::GetDistanceOnYPlane({0, 0, 0}, {1, 0, 1}), 1.41f);
  // 0.125 is exact in binary, so this is a true tie and shows the rounding rule.
  EXPECT_FLOAT_EQ(Global::GetDistanceOnYPlane({0, 0, 0}, {0.125f, 0, 0}), 0.12f);  // half to even
}

// m runs from the circle's centre to the line's start and d has length 1. For z = 1, m is (-5, 1):
// 25 - (26 - 4) = 3. A direction left at its full length of 10 would give 300.
TEST(GlobalGeometryTest, LineCircleIntersectionSignTellsWhetherTheLineMeetsTheCircle) {
  // Line along x at z = 1 against a circle of radius 2 at the origin: (m·d)² − (|m|² − r²).
  EXPECT_FLOAT_EQ(Global::LineCircleIntersection({0, 0, 0}, {-5, 0, 1}, {5, 0, 1}, 2), 3.0f);
  // Here 25 - (29 - 4) = 0; at z = 3 below it is 25 - (34 - 4) = -5.
  EXPECT_FLOAT_EQ(Global::LineCircleIntersection({0, 0, 0}, {-5, 0, 2}, {5, 0, 2}, 2), 0.0f);  // tangent
  EXPECT_LT(Global::LineCircleIntersection({0, 0, 0}, {-5, 0, 3}, {5, 0, 3}, 2), 0.0f);
}

// ---- Lists ----

TEST(GlobalListTest, RemoveDestroysTheRangeAndClampsARangePastTheEnd) {
  engine::World world;
  std::vector<engine::Weak<engine::GameObject>> objs;
  for (int i = 0; i < 5; ++i) objs.emplace_back(engine::GameObject::Create("o" + std::to_string(i)));
  // A second set of weak handles, so the objects can still be watched after Remove has taken their
  // entries out of objs.
  const std::vector<engine::Weak<engine::GameObject>> all = objs;

  // The arguments are start and count: o1 and o2 go, and o3 moves up to index 1.
  Global::Remove(objs, 1, 2);
  ASSERT_EQ(objs.size(), 3u);
  EXPECT_EQ(objs[1]->name(), "o3");
  world.Tick(0.1f);
  EXPECT_FALSE(all[1]);
  EXPECT_FALSE(all[2]);
  EXPECT_TRUE(all[3]);

  LogCapture log;
  Global::Remove(objs, 4, 1);  // start past the end: nothing changes
  EXPECT_EQ(objs.size(), 3u);
  EXPECT_TRUE(log.Contains("要删除的list出现错误"));

  // Both faulty ranges log the same text, so the earlier line has to go or the next check would
  // pass on it.
  log.Clear();
  // The list holds o0, o3 and o4, so only o4 lies in the range.
  Global::Remove(objs, 2, 5);  // runs past the end: cut at the end
  EXPECT_EQ(objs.size(), 2u);
  EXPECT_TRUE(log.Contains("要删除的list出现错误"));
  world.Tick(0.1f);
  EXPECT_FALSE(all[4]);
  EXPECT_TRUE(all[0]);

  // Entries whose objects are already gone are simply dropped.
  engine::Destroy(objs[0].Get());
  world.Tick(0.1f);
  // The range now mixes an empty handle for o0 with the live o3; both entries leave the list.
  Global::Remove(objs, 0, 2);
  EXPECT_TRUE(objs.empty());
}

TEST(GlobalListTest, SaveGetValueClampsToTheList) {
  const std::vector<int> rows = {10, 20, 30};
  EXPECT_EQ(Global::SaveGetValue(rows, 1), 20);
  LogCapture log;
  EXPECT_EQ(Global::SaveGetValue(rows, 3), 30);
  EXPECT_TRUE(log.Contains("index的索引大于了array的长度，强制获取最后一位"));
  EXPECT_EQ(Global::SaveGetValue(rows, -1), 10);  // level 0 read as level - 1
  log.Clear();
  // An empty list has no last element to clamp to, so the result is a default value, 0 for int,
  // with one log line.
  EXPECT_EQ(Global::SaveGetValue(std::vector<int>{}, 0), 0);
  EXPECT_EQ(log.Lines().size(), 1u);
  // The reference form reads the same element in place, with the same logs.
  EXPECT_EQ(&Global::SaveGetRef(rows, 1), &rows[1]);
  // Comparing addresses shows that the clamped result is the list's own element and not a copy.
  EXPECT_EQ(&Global::SaveGetRef(rows, 3), &rows.back());
  EXPECT_EQ(&Global::SaveGetRef(rows, -1), &rows.front());
  log.Clear();
  // The reference cannot point into an empty list, yet it must still be readable and hold the
  // default value.
  EXPECT_EQ(Global::SaveGetRef(std::vector<int>{}, 0), 0);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(GlobalListTest, ShuffleIsAPermutationDrivenByTheWorldSeed) {
  std::vector<int> a, b;
  for (int i = 0; i < 20; ++i) a.push_back(i);
  b = a;
  {
    // Each shuffle gets its own world with the same seed, and the block ends the first world
    // before the second starts, so both begin from the same random state.
    engine::World world(99);
    Global::Shuffle(a);
  }
  {
    engine::World world(99);
    Global::Shuffle(b);
  }
  EXPECT_EQ(a, b);
  // Sorting a copy and finding 0 to 19 proves that no element was lost or doubled.
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
  // Rules out a Shuffle that leaves the list as it was, which would pass the checks above.
  EXPECT_NE(a, sorted);
}

}  // namespace
