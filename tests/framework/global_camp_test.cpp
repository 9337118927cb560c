// Choosing the barracks with the fewest members.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/GameDataManager.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "framework/Global.h"
#include "types/WorldHooks.h"

namespace {

// One building of each barracks: army 14, navy 21, air force 26.
constexpr int kLu = 14;
constexpr int kHai = 21;
constexpr int kKong = 26;

// Each case loads its game from a config file in a directory of its own. Resources, Storage,
// Global and the hooks are shared static state, so the destructor puts them back for later tests.
class GlobalCampTest : public ::testing::Test {
 protected:
  GlobalCampTest() : savedRoot_(engine::Resources::Root()) {
    // The process id keeps two test processes running at once from sharing, and deleting, one
    // directory.
    root_ = std::filesystem::temp_directory_path() / ("academy-global-camp-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "Config");
    engine::Resources::SetRoot(root_);
  }
  ~GlobalCampTest() override {
    // The hook is static and could otherwise outlive the test data its lambda refers to.
    WorldHooks::Current().GetGraduatingJunYingIDs = nullptr;
    engine::Resources::SetRoot(savedRoot_);
    engine::Resources::ClearCache();
    engine::Storage::InitInMemory();
    Global::Reset();
    std::filesystem::remove_all(root_);
  }

  // A new game whose map 1 has the given barracks buildings built and soldiers of the given camps.
  void NewGame(const std::vector<int>& built, const std::vector<int>& soldierCamps) {
    std::string buildings;
    for (int id : {kLu, kHai, kKong}) {
      // A building missing from the built list is still written, with isBuilt 0.
      const bool isBuilt = std::find(built.begin(), built.end(), id) != built.end();
      buildings += (buildings.empty() ? "" : ",") + std::string(R"({"id": )") + std::to_string(id) +
                   R"(, "isBuilt": )" + (isBuilt ? "1" : "0") + R"(, "rooms": []})";
    }
    std::string soldiers;
    for (size_t i = 0; i < soldierCamps.size(); ++i)
      soldiers += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(i + 1) + R"(, "junYingId": )" +
                  std::to_string(soldierCamps[i]) + "}";
    // The stream is a temporary destroyed at the end of this statement, so the file is flushed and
    // closed before it is loaded.
    std::ofstream(root_ / "Config" / "initSaveConfig.json", std::ios::trunc)
        << R"({"diamond": 0, "money": 0, "guideStepId": 1, "maps": [{"id": 1, "isUnLocked": 1, "buildings": [)"
        << buildings << R"(], "soldiers": [)" << soldiers << "]}]}";
    // Every case writes to the same path, so the cached copy, the storage and Global's state are
    // dropped before loading; otherwise a case could see the previous game.
    engine::Resources::ClearCache();
    engine::Storage::InitInMemory();
    Global::Reset();
    GameDataManager::LoadInstance();
    ASSERT_TRUE(GameDataManager::IsInit);
  }

 private:
  engine::World world_;
  std::filesystem::path savedRoot_;
  std::filesystem::path root_;
};

}  // namespace

TEST_F(GlobalCampTest, TheOpenBarracksWithTheFewestMembersArmyFirst) {
  using enum JunYingID;
  struct Case {
    const char* name;
    std::vector<int> built;
    std::vector<int> soldiers;  // camp numbers of the saved soldiers
    std::vector<JunYingID> graduating;
    JunYingID expected;
  };
  // With soldiers {1, 1, 2, 3} the counts are army 2, navy 1, air force 1: the navy's 1 beats 2,
  // and the air force's equal 1 does not replace it. With soldiers {2, 3} and two graduates for Lu
  // they are 2, 1, 1, so the navy wins again.
  const Case cases[] = {
      {"no barracks open", {}, {}, {}, Lu},
      {"all open and empty: the army wins the tie", {kLu, kHai, kKong}, {}, {}, Lu},
      {"the first strictly smaller count wins; an equal one does not replace it",
       {kLu, kHai, kKong},
       {1, 1, 2, 3},
       {},
       Hai},
      {"the air force with none", {kLu, kHai, kKong}, {1, 2}, {}, Kong},
      {"a barracks not open takes no part, even empty", {kLu}, {1, 1, 1}, {}, Lu},
      {"army not open: the fewest of the open ones", {kHai, kKong}, {2, 2, 3}, {}, Kong},
      {"graduating students count toward the barracks they chose", {kLu, kHai, kKong}, {2, 3}, {Lu, Lu}, Hai},
      {"soldiers of no barracks count nowhere", {kLu, kHai}, {0, 7, 1}, {}, Hai},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewGame(c.built, c.soldiers);
    // Capturing by reference works because the cases array outlives the loop and the hook is
    // cleared after it.
    WorldHooks::Current().GetGraduatingJunYingIDs = [&c] { return c.graduating; };
    EXPECT_EQ(Global::GetMinRoleJunYingID(), c.expected);
  }
  // Without a world, nobody is graduating.
  WorldHooks::Current().GetGraduatingJunYingIDs = nullptr;
  // One navy soldier leaves the army at 0 against 1.
  NewGame({kLu, kHai}, {2});
  EXPECT_EQ(Global::GetMinRoleJunYingID(), Lu);
}
