// The shipped academy's way-points and graphs: from where people come into the academy every place can
// be walked to, through the gate only; the floods come back; the bus and the tank have their routes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/Boot.h"
#include "common/GameState.h"
#include "common/TestClock.h"
#include "engine/Log.h"
#include "engine/nav/Navigation.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "world/Building.h"

namespace {

using engine::Vector3;
using engine::nav::Path;
using engine::nav::PlanarDistance;

class AcademyPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path assets = ACADEMY_ASSETS_DIR;
    for (const char* file : {"Scenes/Loading.json", "Scenes/Academy.json", "Config/initSaveConfig.json"})
      if (!std::filesystem::exists(assets / file)) GTEST_SKIP() << "no shipped " << file << " yet";
    ASSERT_TRUE(NewGame(assets));
    engine::ManualClock* manual = UseManualClock(world, engine::TicksFromDate(2026, 1, 1));
    log = std::make_unique<engine::LogCapture>();
    ASSERT_TRUE(BootAcademy(world, manual, 60).handedOver);
    pm = PathManager::GetInstance();
    gm = GameManager::GetInstance();
    ASSERT_TRUE(pm && gm);
  }

  engine::World world;
  std::unique_ptr<engine::LogCapture> log;
  PathManager* pm = nullptr;
  GameManager* gm = nullptr;
};

// Where a walk ends up: the places of every building, room and item point.
std::vector<std::pair<std::string, Vector3>> Places(GameManager& gm) {
  std::vector<std::pair<std::string, Vector3>> out;
  auto add = [&](const std::string& what, const std::vector<engine::Weak<engine::Transform>>& list) {
    for (const auto& t : list)
      if (t) out.emplace_back(what, t->position());
  };
  for (Building* b : gm.GetBuildings()) {
    add(b->name() + " in", b->InPoints);
    add(b->name() + " out", b->OutPoints);
  }
  for (Room* r : gm.GetRooms()) {
    add(r->Parent()->name() + "/" + r->name() + " in", r->inPoints);
    add(r->Parent()->name() + "/" + r->name() + " out", r->outPoints);
  }
  // By their paths: the spots of items in rooms not bought yet are looked up when the room is shown.
  for (Item* i : gm.GetItems())
    for (const Item::ItemPoint& p : i->points)
      for (const std::string& spot : {p.walkPointPath, p.actPointPath})
        if (engine::Transform* t = i->transform()->Find(spot))
          out.emplace_back(i->transform()->parent()->name() + "/" + i->name() + "/" + spot, t->position());
  return out;
}

TEST_F(AcademyPaths, EveryPlaceIsReachedFromTheBusStopTheWorkersPointAndTheGate) {
  ASSERT_TRUE(pm->IsCalculated()) << "the floods come back within the boot";
  EXPECT_EQ(log->Count("个路径计算完毕"), 1u);
  EXPECT_TRUE(log->Contains(std::to_string(pm->m_FloodPaths.size()) + "个路径计算完毕"));
  for (const auto& entry : pm->m_FloodPaths) EXPECT_TRUE(entry.flood) << entry.start.x << ", " << entry.start.z;

  engine::nav::NavMesh* mesh = world.navigation().FindMesh(PathManager::kRecastGraph);
  ASSERT_TRUE(mesh);
  const auto places = Places(*gm);
  ASSERT_GT(places.size(), 800u);
  const Vector3 gate = pm->Gate->position();
  for (engine::Transform* start : {pm->BusGetOffPoint.Get(), pm->WorkerPoint.Get(), pm->Gate.Get()}) {
    ASSERT_TRUE(start);
    const bool outside = start == pm->BusGetOffPoint.Get();
    for (const auto& [what, at] : places) {
      if (at.y > 3) continue;  // upstairs: by lift, below
      const Path path = mesh->Search(start->position(), at);
      ASSERT_EQ(path.status, Path::Status::Complete) << start->name() << " -> " << what;
      EXPECT_LT(PlanarDistance(path.end(), at), 0.5f) << start->name() << " -> " << what;
      // From the road, the way into the campus crosses the fence line at the gate.
      for (size_t i = 1; outside && i < path.corners.size(); ++i) {
        const Vector3 a = path.corners[i - 1], b = path.corners[i];
        if ((a.z - gate.z + 1) * (b.z - gate.z + 1) >= 0) continue;
        const float x = a.x + (b.x - a.x) * (gate.z - 1 - a.z) / (b.z - a.z);
        EXPECT_LT(std::abs(x - gate.x), 3) << "the way to " << what << " crosses the fence at x " << x;
      }
    }
  }
  // The teaching building's upper floor is reached only by its lifts: on foot from the ground no walk
  // gets there, while from where the up lift lets people off every place upstairs is reached, and the
  // down lift's get-on point too.
  Building* teaching = gm->GetBuilding(BuildingID::Teaching, 0);
  ASSERT_TRUE(teaching);
  ASSERT_EQ(teaching->Transports.size(), 2u);
  const BuildingTransport& up = teaching->Transports[0];
  ASSERT_FALSE(up.IsOut);
  const Vector3 off = up.GetDownPoint->position();
  size_t upstairs = 0;
  for (const auto& [what, at] : places) {
    if (at.y <= 3) continue;
    ++upstairs;
    const Path byLift = mesh->Search(off, at);
    EXPECT_EQ(byLift.status, Path::Status::Complete) << what;
    EXPECT_LT(PlanarDistance(byLift.end(), at), 0.5f) << what;
    const Path onFoot = mesh->Search(gate, at);
    EXPECT_TRUE(onFoot.status != Path::Status::Complete || std::abs(onFoot.end().y - at.y) > 3) << what;
  }
  EXPECT_GT(upstairs, 10u);
  EXPECT_EQ(mesh->Search(off, teaching->Transports[1].GetOnPoint->position()).status, Path::Status::Complete);

  // Leaving roles walk out through the gate.
  EXPECT_EQ(mesh->Search(gate, pm->LeavePoint->position()).status, Path::Status::Complete);

  // From the gate, the trace along an entrance's flood is about as long as a searched path to it.
  for (Building* b : gm->GetBuildings())
    for (const auto& in : b->InPoints) {
      const Path trace = pm->GetFloodPath(pm->Gate.Get(), in.Get());
      const Path searched = mesh->Search(gate, in->position());
      EXPECT_EQ(trace.status, Path::Status::Complete) << b->name();
      EXPECT_LT(PlanarDistance(trace.end(), in->position()), 0.05f) << b->name();
      EXPECT_NEAR(trace.Length(), searched.Length(), 0.1f * searched.Length() + 1) << b->name();
    }
  EXPECT_FALSE(log->Contains("没有找到FLood路径"));
}

TEST_F(AcademyPaths, TheBusAndTheTankHaveTheirRoutes) {
  const engine::nav::PointGraph* in = world.navigation().FindPointGraph("InPoint Graph");
  const engine::nav::PointGraph* out = world.navigation().FindPointGraph("OutPoint Graph");
  ASSERT_TRUE(in && out);
  // The bus: from its start to the stop, and on to the end of the road.
  const Vector3 start = pm->BusSpawnerPoint->position(), stop = pm->BusGetOffPoint->position(),
                end = pm->BusEndPoint->position();
  for (const auto& [from, to] : {std::pair{start, stop}, std::pair{stop, end}}) {
    const Path leg = in->Search(from, to);
    EXPECT_EQ(leg.status, Path::Status::Complete);
    EXPECT_EQ(leg.corners.front(), from);
    EXPECT_EQ(leg.corners.back(), to);
  }
  // Passengers get off onto the walkable ground by the stop.
  const auto getOff = world.navigation().FindMesh(PathManager::kRecastGraph)->NearestPoint(stop);
  ASSERT_TRUE(getOff);
  EXPECT_LT(PlanarDistance(*getOff, stop), 0.5f);

  // The tank: out of its garage to the firing stand on one graph, back on the other.
  const std::vector<Item*> stands = gm->GetTankWeiItem(), garages = gm->GetItemsByItemId(ItemID::TanKeCheKu);
  ASSERT_FALSE(stands.empty());
  ASSERT_FALSE(garages.empty());
  auto act = [](Item* item) { return item->transform()->Find(item->points.at(0).actPointPath)->position(); };
  const Vector3 garage = act(garages[0]), stand = act(stands[0]);
  const Path there = in->Search(garage, stand), back = out->Search(stand, garage);
  EXPECT_EQ(there.status, Path::Status::Complete);
  EXPECT_EQ(there.corners.back(), stand);
  EXPECT_GT(there.corners.size(), 2u) << "through the yard, not through the rooms";
  EXPECT_EQ(back.status, Path::Status::Complete);
  EXPECT_EQ(back.corners.back(), garage);
}

}  // namespace
