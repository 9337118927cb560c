// Dormitory rubbish on the small academy of the world tests, each room with four rubbish spots and the
// ten kinds of pieces as resources.
#include <gtest/gtest.h>

#include <set>

#include "data/Config.h"
#include "engine/Log.h"
#include "world/RubbishPoint.h"
#include "world_fixture.h"

using namespace world_test;

namespace {

constexpr int kSpots = 4;

class RubbishTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    for (int kind = 0; kind < Config::RubbishTypeCounts; ++kind)
      WriteFile(root_ / ("Prefabs/RubbishObjs/Obj_" + std::to_string(kind) + ".json"),
                Json{{"name", "Obj_" + std::to_string(kind)}}.dump());
    Config::RefreshRubbishFactor(0);
  }

  // The three-dormitory academy of the fixture with a group of spots in every room.
  void LoadWithSpots() {
    Json env = Node("Environment", Json::array({DormitoryNode("Dormitory", 0, {2, 1, 1}, false),
                                                DormitoryNode("Dormitory_1", 100, {1}, false),
                                                DormitoryNode("Dormitory_2", 200, {1}, false)}));
    for (Json& building : env["children"])
      for (Json& child : building["children"]) {
        if (!child.contains("components") || child["components"][0]["type"] != "Room") continue;
        const int room = child["components"][0]["fields"]["index"];
        Json group = Node("RubbishPoints");
        for (int s = 0; s < kSpots; ++s)
          group["children"].push_back(
              Json{{"name", "Spot" + std::to_string(s)},
                   {"components", Json::array({{{"type", "RubbishPoint"}, {"fields", {{"roomIndex", room}}}}})}});
        child["children"].push_back(group);
      }
    WriteFile(root_ / "Scenes/Academy.json", Json{{"name", "Academy"}, {"objects", Json::array({env})}}.dump());
    world_.scenes().SetBuildTable({"Scenes/Academy"});
    ASSERT_TRUE(world_.scenes().LoadScene(0));
  }

  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 10 + 0.5f); ++i) world_.Tick(0.1f);
  }
  static std::vector<RubbishData>& SavedPieces(const std::string& key) {
    return GameDataManager::instance().GetMapData().rubbishPointsDic[key];
  }
  // The saved pieces as (spot, kind).
  static std::vector<std::pair<std::string, int>> Listed(const std::string& key) {
    std::vector<std::pair<std::string, int>> out;
    for (const RubbishData& piece : SavedPieces(key)) out.emplace_back(piece.pointId, piece.rubbishType);
    return out;
  }
  static float FactorFor(int pieces) {
    const float now = Config::RubbishFactor;
    Config::RefreshRubbishFactor(pieces);
    const float wanted = Config::RubbishFactor;
    Config::RubbishFactor = now;
    return wanted;
  }
  static int Held(Building* b) {
    int n = 0;
    for (RubbishPoint* spot : b->RubbishPoints()) n += spot->IsHad() ? 1 : 0;
    return n;
  }
};

TEST_F(RubbishTest, DropsFillTheFreeSpotsOfBoughtRoomsEveryThirtySecondsThenStop) {
  LoadWithSpots();
  Building* dorm = FindBuilding("Dormitory");
  // Only room 0 is bought: its four spots are the candidates, the other rooms' spots are hidden.
  EXPECT_TRUE(dorm->GetRoomRubbishIdList(RoomID::BedRoom, 0).empty()) << "nothing before the start-up";
  dorm->StartCreateRubbish();
  EXPECT_FALSE(dorm->IsCreatingRubbish()) << "no drops before the saved rubbish is shown";
  dorm->InitRubbishUI();
  dorm->StartCreateRubbish();
  dorm->StartCreateRubbish();  // a second start schedules nothing more
  const std::pair<float, int> marks[] = {{4.9f, 0}, {0.2f, 1}, {30, 2}, {30, 3}, {30, 4}};
  for (const auto& [wait, pieces] : marks) {
    Seconds(wait);
    EXPECT_EQ(Held(dorm), pieces);
    EXPECT_EQ(SavedPieces("Dormitory0").size(), static_cast<size_t>(pieces));
  }
  EXPECT_TRUE(dorm->IsCreatingRubbish());
  Seconds(30);  // the drop at 125 s finds no free spot
  EXPECT_FALSE(dorm->IsCreatingRubbish());
  EXPECT_EQ(Held(dorm), 4);
  EXPECT_FLOAT_EQ(Config::RubbishFactor, FactorFor(4));
  // The save names each spot once with the kind it shows, the piece being that kind's resource.
  std::set<std::string> ids;
  for (const RubbishData& piece : SavedPieces("Dormitory0")) {
    ids.insert(piece.pointId);
    RubbishPoint* spot = dorm->GetRubbishPositionById(0, piece.pointId.back() - '0');
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->typeIndex, piece.rubbishType);
    EXPECT_EQ(spot->transform()->GetChild(0)->name(), "Obj_" + std::to_string(piece.rubbishType));
  }
  EXPECT_EQ(ids, (std::set<std::string>{"0_0", "0_1", "0_2", "0_3"}));
  EXPECT_EQ(dorm->GetRoomRubbishIdList(RoomID::BedRoom, 0), (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_TRUE(dorm->GetRoomRubbishIdList(RoomID::SuGuanShi, 0).empty());
}

TEST_F(RubbishTest, CleaningPausesTheDropsAndAStoppedScheduleStartsAnew) {
  LoadWithSpots();
  Building* dorm = FindBuilding("Dormitory");
  dorm->InitRubbishUI();
  dorm->StartCreateRubbish();
  Seconds(5.1f);
  ASSERT_EQ(Held(dorm), 1);
  // While the supervisor cleans the ticks drop nothing, and a start does not schedule.
  dorm->suGuanIsDaSao = true;
  Seconds(60);
  EXPECT_EQ(Held(dorm), 1);
  EXPECT_TRUE(dorm->IsCreatingRubbish());
  const std::vector<int32_t> dirty = dorm->GetRoomRubbishIdList(RoomID::BedRoom, 0);
  ASSERT_EQ(dirty.size(), 1u);
  const int64_t cleared = Building::ClearedRubbishCount;
  dorm->ClearRubbishById(0, dirty[0]);
  EXPECT_EQ(Held(dorm), 0);
  EXPECT_TRUE(SavedPieces("Dormitory0").empty());
  EXPECT_FLOAT_EQ(Config::RubbishFactor, 1);
  EXPECT_EQ(Building::ClearedRubbishCount, cleared + 1);
  // The schedule kept running: the drops come again at its next tick (5 + 90 s).
  dorm->suGuanIsDaSao = false;
  dorm->StartCreateRubbish();
  Seconds(29.8f);
  EXPECT_EQ(Held(dorm), 0);
  Seconds(0.2f);
  EXPECT_EQ(Held(dorm), 1);
  Seconds(120);  // three more drops, and the fourth finds no free spot
  EXPECT_FALSE(dorm->IsCreatingRubbish());
  ASSERT_EQ(Held(dorm), 4);
  // Once stopped for want of a free spot, a start drops 5 s later on the spot made free.
  dorm->ClearRubbishById(0, 2);
  dorm->StartCreateRubbish();
  Seconds(4.9f);
  EXPECT_EQ(Held(dorm), 3);
  Seconds(0.2f);
  EXPECT_EQ(Held(dorm), 4);
  EXPECT_TRUE(dorm->GetRubbishPositionById(0, 2)->IsHad());
}

TEST_F(RubbishTest, EachDormitoryKeepsItsOwnListAndTheFactorCountsThemAll) {
  Saved(1).isBuilt = 1;
  LoadWithSpots();
  Building* first = FindBuilding("Dormitory");
  Building* second = FindBuilding("Dormitory_1");
  EXPECT_EQ(second->RubbishKey(), "Dormitory1");
  for (Building* b : {first, second}) {
    b->InitRubbishUI();
    b->StartCreateRubbish();
  }
  Seconds(40);
  EXPECT_EQ(SavedPieces("Dormitory0").size(), 2u);
  EXPECT_EQ(SavedPieces("Dormitory1").size(), 2u);
  EXPECT_FLOAT_EQ(Config::RubbishFactor, FactorFor(4));
  second->ClearRubbishById(0, second->GetRoomRubbishIdList(RoomID::BedRoom, 0).front());
  EXPECT_EQ(SavedPieces("Dormitory0").size(), 2u);
  EXPECT_EQ(SavedPieces("Dormitory1").size(), 1u);
  EXPECT_FLOAT_EQ(Config::RubbishFactor, FactorFor(3));
}

TEST_F(RubbishTest, SavedPiecesAreShownAgainAndThoseWithoutABoughtSpotAreDropped) {
  Saved(0).rooms[1].isBuilt = 1;
  LoadWithSpots();
  Building* dorm = FindBuilding("Dormitory");
  SavedPieces("Dormitory0") = {
      {"1_2", 7},   // shown: the third spot of room 1
      {"2_0", 3},   // room 2 is not bought
      {"0_9", 1},   // room 0 has no tenth spot
      {"oops", 1},  // names no spot at all
      {"0_1", 10},  // no such kind
      {"1_2", 4},   // a second piece on a spot
      {"0_0", 0},   // shown
  };
  SavedPieces("Dormitory1") = {{"0_0", 2}};  // a building not bought
  engine::LogCapture logs;
  dorm->InitRubbishUI();
  FindBuilding("Dormitory_1")->InitRubbishUI();
  const std::vector<std::pair<std::string, int>> kept = {{"1_2", 7}, {"0_0", 0}};
  EXPECT_EQ(Listed("Dormitory0"), kept);
  EXPECT_TRUE(SavedPieces("Dormitory1").empty());
  EXPECT_EQ(logs.Count("saved rubbish"), 6u);
  for (const char* dropped : {"Dormitory0: saved rubbish 2_0", "0_9", "oops", "0_1 of kind 10", "Dormitory1"})
    EXPECT_TRUE(logs.Contains(dropped)) << dropped;
  // Only the pieces shown count in the factor.
  EXPECT_FLOAT_EQ(Config::RubbishFactor, FactorFor(2));
  engine::Transform* spot = RoomOf(dorm, 1)->transform()->Find("RubbishPoints")->GetChild(2);
  ASSERT_EQ(spot->childCount(), 1);
  EXPECT_EQ(spot->GetChild(0)->name(), "Obj_7");
  EXPECT_EQ(spot->gameObject()->GetComponent<RubbishPoint>()->typeIndex, 7);
  EXPECT_EQ(dorm->GetRoomRubbishIdList(RoomID::BedRoom, 1), std::vector<int32_t>{2});
  // Shown again (a second start-up): no second piece, no second entry.
  dorm->InitRubbishUI();
  EXPECT_EQ(spot->childCount(), 1);
  EXPECT_EQ(Listed("Dormitory0"), kept);
}

}  // namespace
