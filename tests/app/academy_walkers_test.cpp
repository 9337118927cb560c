// Characters on the shipped academy: once the path manager's floods are back, one walker per building
// sets out from the school gate along its building's path and arrives at the building's entry, each
// with the model of a different kind of character.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/Boot.h"
#include "common/GameState.h"
#include "common/TestClock.h"
#include "common/Walkers.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "framework/Global.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "world/Building.h"

TEST(AcademyWalkers, EveryBuildingIsReachedFromTheGate) {
  const std::filesystem::path assets = ACADEMY_ASSETS_DIR;
  ASSERT_TRUE(NewGame(assets));
  engine::World world(20261228);
  engine::ManualClock* manual = UseManualClock(world, engine::TicksFromDate(2026, 1, 1, 9));
  ASSERT_TRUE(BootAcademy(world, manual, 60).handedOver);
  ASSERT_TRUE(PathManager::HasInstance());
  PathManager& paths = *PathManager::GetInstance();
  for (int i = 0; i < 10 && !paths.IsCalculated(); ++i) world.Tick(1 / 60.0f);
  ASSERT_TRUE(paths.IsCalculated());
  engine::Transform* gate = paths.Gate.Get();
  ASSERT_NE(gate, nullptr);

  struct Leg {
    Walker* walker;
    engine::Vector3 end;
  };
  std::vector<Leg> legs;
  size_t k = 0;
  for (Building* building : GameManager::GetInstance()->GetBuildings()) {
    Walker* walker = MakeWalker(world, gate->position(), WalkerModel(k++), building);
    world.Tick(1 / 60.0f);  // the walker's first frame: its state machine starts
    auto path = SetOff(walker);
    ASSERT_TRUE(path) << building->name();
    EXPECT_EQ(path->status, engine::nav::Path::Status::Complete) << building->name();
    legs.push_back({walker, path->end()});
  }
  ASSERT_FALSE(legs.empty());

  // 100 s at 4 units a second is well over the longest walk across the campus (about 250 units).
  for (int frame = 0; frame < 60 * 100; ++frame) world.Tick(1 / 60.0f);
  for (const Leg& leg : legs) {
    SCOPED_TRACE(leg.walker->name());
    EXPECT_EQ(leg.walker->arrivals, 1);
    EXPECT_LT(Global::GetDistanceOnYPlane(leg.walker->transform()->position(), leg.end), 0.3f);
    EXPECT_EQ(leg.walker->FSM().walk._correctCount, 0) << "never held up";
    EXPECT_EQ(leg.walker->GetWishingAniName(), "XS_zou");
  }
}
