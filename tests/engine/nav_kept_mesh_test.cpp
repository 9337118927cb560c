// The walkable mesh kept in the data folder: the first build writes it, a build from the same floors and
// cuts reads it back (the same mesh, to the byte, with the same answers), and a file that was made from
// other inputs or is damaged in any way is never used: the mesh is built again, one line says why, and
// the file is written anew.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/Log.h"
#include "engine/MeshShape.h"
#include "engine/World.h"
#include "engine/nav/KeptMesh.h"
#include "engine/nav/Navigation.h"

namespace fs = std::filesystem;

namespace engine::nav {
namespace {

// Every Build makes a new World, so the file in the folder is all that passes from one build to
// the next. The tests tell a read from a rebuild by the log lines, and compare meshes by their
// tile bytes. The process id and test name in the path keep tests that run at the same time out of
// each other's files.
class KeptMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("academy-kept-mesh-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removed but not created: a leftover file would turn a first build into a read, and a folder
    // that exists later was made by a build.
    fs::remove_all(folder_);
    file_ = KeptMeshFile(folder_, "Recast Graph");
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A 20 x 20 floor, with a cut in its middle when asked, in a fresh world that keeps its meshes in the
  // folder; the mesh it builds (or reads).
  struct Built {
    // Held beside the raw mesh pointer so that the world whose navigation handed it out outlives
    // its use.
    std::unique_ptr<World> world;
    NavMesh* mesh = nullptr;
  };
  // The floor's top lies at y = 0 (centre -0.05, height 0.1). The cut spans -3 to 3 in x and z and
  // 0 to 2 in y, so it stands on the floor and a straight walk from x = -8 to 8 has to go round
  // it.
  Built Build(bool cut) {
    Built b;
    b.world = std::make_unique<World>();
    // Must come before BuildSceneMesh, which is where the kept file is read or written.
    b.world->navigation().SetKeptMeshFolder(folder_);
    GameObject* floor = b.world->CreateGameObject("Floor");
    floor->SetTag("Walkable");
    floor->transform()->SetPosition({0, -0.05f, 0});
    floor->AddComponent<MeshShape>()->size = {20, 0.1f, 20};
    if (cut) {
      GameObject* block = b.world->CreateGameObject("Block");
      block->transform()->SetPosition({0, 1, 0});
      block->AddComponent<NavMeshCut>()->size = {6, 2, 6};
    }
    b.mesh = b.world->navigation().BuildSceneMesh("Recast Graph", "Walkable");
    return b;
  }

  // A file that cannot be opened gives an empty vector, not an error.
  std::vector<char> FileBytes() const {
    std::ifstream in(file_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The stream closes on return, so the next Build finds all the bytes on disk.
  void WriteFile(const std::vector<char>& bytes) const {
    std::ofstream out(file_, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  fs::path folder_, file_;
};

// Copies the bytes, so the result can be compared after the mesh's world is gone.
std::vector<unsigned char> Tile(const NavMesh& mesh) {
  const auto data = mesh.TileData();
  return {data.begin(), data.end()};
}

TEST_F(KeptMeshTest, TheFirstBuildKeepsTheMeshAndTheNextReadsItBack) {
  LogCapture logs;
  Built first = Build(true);
  ASSERT_TRUE(first.mesh);
  EXPECT_TRUE(fs::exists(file_));
  EXPECT_EQ(logs.Count("is built (no kept mesh"), 1u);
  const std::vector<unsigned char> built = Tile(*first.mesh);
  const Path builtPath = first.mesh->Search({-8, 0, 0}, {8, 0, 0});
  const int builtPolygons = first.mesh->polygonCount();
  const std::optional<Vector3> builtNearest = first.mesh->NearestPoint({30, 0, 30});
  // Everything to compare was copied out above, since the mesh pointer must not be used after
  // this.
  first.world.reset();

  logs.Clear();
  Built second = Build(true);
  ASSERT_TRUE(second.mesh);
  // Equal bytes alone would not prove a read, because a rebuild from the same inputs could give
  // them too; the silent log does.
  EXPECT_EQ(logs.Count("navigation"), 0u) << "read without a word";
  EXPECT_EQ(Tile(*second.mesh), built);
  EXPECT_EQ(second.mesh->polygonCount(), builtPolygons);
  const Path readPath = second.mesh->Search({-8, 0, 0}, {8, 0, 0});
  EXPECT_EQ(readPath.corners, builtPath.corners);
  EXPECT_EQ(readPath.nodes, builtPath.nodes);
  EXPECT_EQ(second.mesh->NearestPoint({30, 0, 30}), builtNearest) << "a point off the mesh, found within its bounds";
}

TEST_F(KeptMeshTest, AMeshMadeFromOtherCutsIsBuiltAgain) {
  // The temporary world lives until the end of this statement, long enough for Tile to copy. The
  // capture starts afterwards, so this build's own line is not counted.
  const std::vector<unsigned char> withoutCut = Tile(*Build(false).mesh);
  LogCapture logs;
  Built cut = Build(true);
  ASSERT_TRUE(cut.mesh);
  EXPECT_EQ(logs.Count("was made from other floors, cuts or settings"), 1u);
  EXPECT_NE(Tile(*cut.mesh), withoutCut);
  // The file now holds the mesh with the cut.
  logs.Clear();
  Built again = Build(true);
  EXPECT_EQ(logs.Count("navigation"), 0u);
  EXPECT_EQ(Tile(*again.mesh), Tile(*cut.mesh));
}

TEST_F(KeptMeshTest, ADamagedFileIsNeverUsed) {
  const std::vector<unsigned char> good = Tile(*Build(true).mesh);
  const std::vector<char> kept = FileBytes();
  // The cases below cut and flip at fractions of the size: with 201 bytes, a third leaves 67 and
  // the flip lands on byte 100. A tiny file could fail for a different reason than the one
  // expected.
  ASSERT_GT(kept.size(), 200u);
  struct Damage {
    const char* what;
    std::vector<char> bytes;
    const char* line;
  };
  std::vector<char> flipped = kept;
  // XOR with 0x40 changes exactly one bit, so the byte surely differs while the file's length
  // stays the same.
  flipped[kept.size() / 2] = static_cast<char>(flipped[kept.size() / 2] ^ 0x40);
  std::vector<char> header = kept;
  header[0] = 'X';
  const std::vector<Damage> cases = {
      {"a flipped byte in the mesh", flipped, "does not match its own hash"},
      {"a cut-off file", std::vector<char>(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(kept.size() / 3)),
       "bytes of mesh where it should have"},
      {"a file shorter than its header", std::vector<char>(kept.begin(), kept.begin() + 10), "is too short"},
      {"another kind of file", header, "is not a kept mesh"},
      {"an empty file", {}, "is too short"},
  };
  // The cases do not depend on each other, as each overwrites the whole file before building.
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    WriteFile(d.bytes);
    LogCapture logs;
    Built rebuilt = Build(true);
    ASSERT_TRUE(rebuilt.mesh);
    EXPECT_EQ(logs.Count(d.line), 1u);
    EXPECT_EQ(logs.Count("is built again"), 1u) << "one line";
    EXPECT_EQ(Tile(*rebuilt.mesh), good);
    EXPECT_EQ(FileBytes(), kept) << "written anew";
  }
}

// Hands the bytes straight to FromTileData, without the kept file and its hash, so the refusals
// here come from the tile data's own checks.
TEST_F(KeptMeshTest, TileDataThatDoesNotAddUpIsRefused) {
  const std::vector<unsigned char> good = Tile(*Build(true).mesh);
  EXPECT_TRUE(NavMesh::FromTileData(good.data(), good.size(), {}));
  EXPECT_FALSE(NavMesh::FromTileData(good.data(), good.size() - 4, {}));
  std::vector<unsigned char> bad = good;
  bad[0] ^= 1;  // the magic
  EXPECT_FALSE(NavMesh::FromTileData(bad.data(), bad.size(), {}));
  EXPECT_FALSE(NavMesh::FromTileData(good.data(), 8, {}));
}

// Sets up its own world because Build always names a folder.
TEST_F(KeptMeshTest, WithoutAFolderNothingIsKept) {
  World world;
  GameObject* floor = world.CreateGameObject("Floor");
  floor->SetTag("Walkable");
  floor->AddComponent<MeshShape>()->size = {20, 0.1f, 20};
  EXPECT_TRUE(world.navigation().BuildSceneMesh("Recast Graph", "Walkable"));
  EXPECT_FALSE(fs::exists(folder_));
}

}  // namespace
}  // namespace engine::nav
