// The fully built fixture save: what the tool writes is the fully built academy the scenario tests make
// (every building, room and item at its top level, every hired post filled through the hiring event), it
// never writes over a saved game, and the program runs on it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/Program.h"
#include "app/tools/FixtureSave.h"
#include "common/GameState.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "data/save/SaveData.h"
#include "engine/Json.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "framework/Global.h"

namespace fs = std::filesystem;

namespace {

class FixtureSaveTest : public ::testing::Test {
 protected:
  FixtureSaveTest() {
    folder = fs::temp_directory_path() / ("academy-fixture-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    ResetGameState(ACADEMY_ASSETS_DIR);
  }
  ~FixtureSaveTest() override {
    engine::Storage::InitInMemory();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  std::optional<std::string> StoredSave() {
    auto db = engine::Database::Open(folder / "academy.db");
    if (!db) return std::nullopt;
    return engine::SaveFile(*db).Load(GameDataManager::kSaveKey);
  }

  fs::path folder;
};

}  // namespace

TEST_F(FixtureSaveTest, TheToolWritesTheFullyBuiltAcademyOnceAndNeverOverASavedGame) {
  ASSERT_TRUE(LoadConfiguration());
  const FixtureSaveOutcome written = WriteFixtureSave(folder);
  ASSERT_TRUE(written.result) << written.error;
  const std::optional<std::string> fixture = StoredSave();
  ASSERT_TRUE(fixture);

  // The same academy as a new game built and staffed the scenario tests' way, past the guide.
  ASSERT_TRUE(NewGame(ACADEMY_ASSETS_DIR));
  engine::World world;
  BuildWholeMap();
  const std::map<RoleID, int32_t> hired = HireEveryPost();
  EXPECT_EQ(written.result->hired, hired);
  GameDataManager& data = GameDataManager::instance();
  // Every guide finished (as the test games have them) and the saved guide past the last one.
  int32_t lastGuide = 0;
  data.GetData().completeGuideIds.clear();
  for (const auto& [id, guide] : GameConfigManager::instance().GuideConfig) {
    lastGuide = std::max(lastGuide, id);
    data.GetData().completeGuideIds.push_back(id);
  }
  data.SetGuideStepId(lastGuide + 1);
  // The tool's new game has not logged in yet (the test games take the first login as seen).
  data.GetData().lastLoginDate.clear();
  // And the trainees the fixture brings: soldiers of the army's and the navy's barracks, untrained.
  const engine::Json stored = engine::Json::parse(*fixture);
  std::vector<SoldierData> trainees;
  for (const engine::Json& map : stored.at("maps"))
    if (map.at("id") == static_cast<int32_t>(Global::curMapID()))
      trainees = map.at("soldiers").get<std::vector<SoldierData>>();
  ASSERT_FALSE(trainees.empty());
  for (const SoldierData& s : trainees) {
    EXPECT_TRUE(s.junYingId == static_cast<int32_t>(JunYingID::Lu) ||
                s.junYingId == static_cast<int32_t>(JunYingID::Hai));
    EXPECT_EQ(s.trainingValue, 0);
  }
  data.GetMapData().soldiers = trainees;
  ASSERT_TRUE(data.SaveGame());
  EXPECT_EQ(stored, engine::Json::parse(*engine::Storage::Save().Load(GameDataManager::kSaveKey)));
  int32_t staff = 0;
  for (const auto& [kind, count] : hired) staff += count;
  ASSERT_GT(staff, 0);
  const MapData& map = data.GetMapData();
  for (const BuildingData& building : map.buildings) {
    EXPECT_EQ(building.isBuilt, 1);
    for (const RoomData& room : building.rooms) EXPECT_EQ(room.isBuilt, 1);
  }
  EXPECT_NE(FixtureSaveSummary(*written.result).find(std::to_string(staff) + " staff hired"), std::string::npos);

  // A second run finds the saved game and leaves it as it is.
  ASSERT_TRUE(LoadConfiguration());
  const FixtureSaveOutcome again = WriteFixtureSave(folder);
  EXPECT_FALSE(again.result);
  EXPECT_NE(again.error.find("holds a saved game already"), std::string::npos) << again.error;
  engine::Storage::InitInMemory();
  EXPECT_EQ(StoredSave(), fixture);
}

TEST_F(FixtureSaveTest, TheProgramRunsTheFullyBuiltAcademyHeadlessAndKeepsItsStaff) {
  ASSERT_TRUE(LoadConfiguration());
  const FixtureSaveOutcome written = WriteFixtureSave(folder);
  ASSERT_TRUE(written.result) << written.error;
  engine::Storage::InitInMemory();
  const std::optional<std::string> fixture = StoredSave();
  ASSERT_TRUE(fixture);

  std::ostringstream out, err;
  ASSERT_EQ(
      RunAcademy({"academy", "--headless", "--hours", "2", "--seed", "5", "--data-dir", folder.string()}, out, err), 0)
      << err.str();
  // Everything is bought, and the run went through its hours.
  std::smatch counts;
  const std::string text = out.str();
  ASSERT_TRUE(std::regex_search(
      text, counts, std::regex(R"(buildings built (\d+)/(\d+), rooms built (\d+)/(\d+), items bought (\d+)/(\d+))")))
      << text;
  for (int i = 1; i < 7; i += 2) EXPECT_EQ(counts[i].str(), counts[i + 1].str()) << text;
  EXPECT_EQ(counts[2].str(), std::to_string(written.result->buildings));
  EXPECT_NE(text.find("academy: ran 2 game hours headless"), std::string::npos) << text;

  // The staff stay hired in the save the run left (wages were paid, nobody was dismissed); the posts that
  // fill themselves are filled besides.
  auto staff = [](const std::string& text) {
    const std::optional<SaveData> state = engine::FromJsonText<SaveData>(text);
    std::vector<std::map<int32_t, size_t>> workers;
    if (state)
      for (const MapData& map : state->maps)
        for (const BuildingData& building : map.buildings) {
          workers.emplace_back();
          for (int32_t id : building.workers) ++workers.back()[id];
        }
    return workers;
  };
  const std::optional<std::string> saved = StoredSave();
  ASSERT_TRUE(saved);
  size_t hired = 0;
  for (const auto& [kind, count] : written.result->hired) hired += static_cast<size_t>(count);
  const auto before = staff(*fixture), after = staff(*saved);
  ASSERT_EQ(after.size(), before.size());
  size_t listed = 0;
  for (size_t b = 0; b < before.size(); ++b)
    for (const auto& [id, count] : before[b]) {
      listed += count;
      const auto kept = after[b].find(id);
      EXPECT_GE(kept == after[b].end() ? 0 : kept->second, count) << "building slot " << b << ", staff " << id;
    }
  EXPECT_GE(listed, hired);
}
