// The tank of a tank range: made for the firing stand and linked to it and its garage at once, with
// the model of the garage's level; parked until 8:00, at the stand until 23:00 (the same window rule
// for a window that runs past midnight), firing while the stand works; and its own steering when it
// backs up.
#include "world/Tank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/PointGraph.h"
#include "simulation/Spawner.h"
#include "simulation/tank_fixture.h"

namespace {

using engine::Vector3;
using Objects::Tank;
using Objects::TankState;
using tank_test::TankTest;

float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST_F(TankTest, TheTankIsMadeLinkedInTheGarageWithTheModelOfTheGarageLevel) {
  struct Case {
    int garageLv;
    const char* model;
  };
  for (const Case c : {Case{1, "Tank_1"}, Case{3, "Tank_3"}, Case{6, "Tank_4"}}) {
    SCOPED_TRACE(c.garageLv);
    Load(c.garageLv, 1, 6);
    Tank* tank = garage->tank();
    ASSERT_NE(tank, nullptr);
    EXPECT_TRUE(tank->IsLinked());
    EXPECT_EQ(tank->mCurItem.Get(), stand);
    EXPECT_EQ(tank->State, TankState::Stop);
    EXPECT_LT(Flat(tank->transform()->position(), tank_test::kGarage), 0.01f);
    EXPECT_EQ(Shown(*tank), c.model);
    // The same tank for the scene's lifetime.
    EXPECT_EQ(garage->tank(), tank);
  }
}

TEST_F(TankTest, AStandWithoutAGarageOrATankWithoutAStandDoesNotDrive) {
  engine::LogCapture log;
  Load(1, 1, 9, /*withGarage=*/false);
  EXPECT_EQ(garage->tank(), nullptr);
  EXPECT_TRUE(log.Contains("no bought firing stand names it"));
  // A tank that was never linked stays where it was made, and says why once.
  Tank* loose = Spawner::GetInstance()->GetTank(1);
  ASSERT_NE(loose, nullptr);
  EXPECT_FALSE(loose->Init(stand));
  EXPECT_TRUE(log.Contains("has no garage; the tank does not drive"));
  const Vector3 at = loose->transform()->position();
  RunUntil([] { return false; }, 1);
  EXPECT_EQ(loose->State, TankState::Stop);
  EXPECT_LT(Flat(loose->transform()->position(), at), 0.01f);
  EXPECT_EQ(log.Count("not linked to a firing stand"), 1u);
  // A stand not bought gives its garage no tank either.
  Load(1, 0, 9);
  EXPECT_EQ(garage->tank(), nullptr);
}

// The tank hours, and a window that runs past midnight, by one rule: a parked tank leaves when the hour
// is inside, and a tank idle at its stand drives back when it is not.
TEST_F(TankTest, TheTankDrivesOutInItsHoursAndBackWhenTheyEnd) {
  struct Case {
    TimeManager::Timeline hours;
    int before, open, last, closed;
  };
  for (const Case c : {Case{{8, 23}, 7, 8, 22, 23}, Case{{22, 6}, 21, 22, 5, 6}}) {
    SCOPED_TRACE(c.hours.startTime);
    Load(1, 1, c.before);
    Tank* tank = garage->tank();
    ASSERT_NE(tank, nullptr);
    tank->mTimeline = c.hours;
    RunUntil([] { return false; }, 1);
    EXPECT_EQ(tank->State, TankState::Stop) << "parked before its hours";
    SetClock(c.open, 0);
    Frame();
    EXPECT_EQ(tank->State, TankState::InRun);
    ASSERT_TRUE(RunUntil([&] { return tank->State == TankState::Worke; }, 20));
    EXPECT_LT(Flat(tank->transform()->position(), tank_test::kStand), 1.0f);
    SetClock(c.last, 59);
    RunUntil([] { return false; }, 1);
    EXPECT_EQ(tank->State, TankState::Worke) << "at its stand in the last hour";
    SetClock(c.closed, 0);
    Frame();
    EXPECT_EQ(tank->State, TankState::OutRun);
    ASSERT_TRUE(RunUntil([&] { return tank->State == TankState::Stop; }, 20));
    EXPECT_LT(Flat(tank->transform()->position(), tank_test::kGarage), 1.0f);
    RunUntil([] { return false; }, 1);
    EXPECT_EQ(tank->State, TankState::Stop) << "parked after its hours";
  }
}

TEST_F(TankTest, TheTankFiresWhileTheStandWorksAndStaysUntilTheWorkEnds) {
  Load(1, 1, 9);
  Tank* tank = garage->tank();
  ASSERT_NE(tank, nullptr);
  // Work that starts while the tank is on its way has it fire on arrival.
  Frame();
  ASSERT_EQ(tank->State, TankState::InRun);
  stand->StartItemWork(0);
  ASSERT_TRUE(RunUntil([&] { return tank->State != TankState::InRun; }, 20));
  EXPECT_EQ(tank->State, TankState::Use);
  Frame();
  EXPECT_EQ(Playing(*tank), Tank::kFire);
  // A higher garage level shows the next model, still firing.
  garage->ChangeModel(2);
  Frame();
  EXPECT_EQ(Shown(*tank), "Tank_2");
  EXPECT_EQ(Playing(*tank), Tank::kFire);
  // Firing at 23:00 it stays; once the work ends it is idle and drives back at the next update.
  SetClock(23, 0);
  RunUntil([] { return false; }, 1);
  EXPECT_EQ(tank->State, TankState::Use);
  stand->EndItemWork(0);
  EXPECT_EQ(tank->State, TankState::Worke);
  EXPECT_EQ(Playing(*tank), "frozen");
  Frame();
  EXPECT_EQ(tank->State, TankState::OutRun);
  Frame();
  EXPECT_EQ(Playing(*tank), Tank::kRun);
}

// The tank on a straight way-point route behind it: it backs up at speed 15; without a bend it turns
// round after 2 s of backing up, unless it has not driven forwards for 2 s since its last turn.
TEST(TankSteering, BackingUpTurnsRoundAfterTwoSecondsOnlyOnceItHasDrivenForwards) {
  for (const float positive : {0.0f, Tank::kForwardSecondsAfterTurn}) {
    SCOPED_TRACE(positive);
    engine::World world;
    auto graph = std::make_shared<engine::nav::PointGraph>();
    const uint32_t a = graph->AddNode({0, 0, 0}), b = graph->AddNode({0, 0, 40}), c = graph->AddNode({0, 0, 80});
    graph->AddLink(a, b, true);
    graph->AddLink(b, c, true);
    world.navigation().AddGraph(Tank::kInPointGraph, graph);
    engine::GameObject* go = world.CreateGameObject("Tank");
    // It faces away from the route.
    go->transform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));
    Tank* tank = go->AddComponent<Tank>();
    tank->radius = 2;
    tank->maxSpeed = 10;
    tank->maxAcceleration = 0;
    tank->stoppingDistance = 0;
    tank->constrainInsideGraph = false;
    tank->graphName = Tank::kInPointGraph;
    tank->_positiveTimer = positive;
    tank->SetDestination({0, 0, 80});
    tank->SearchPath();
    float reversing = 0, reversingAtTurn = -1;
    bool reversed = false;
    for (int i = 0; i < 600 && reversingAtTurn < 0; ++i) {
      world.Tick(1.0f / 60);
      if (tank->IsReversing) {
        reversed = true;
        reversing += 1.0f / 60;
        EXPECT_EQ(tank->maxSpeed, Tank::kReverseSpeed);
      }
      if (tank->IsTurning()) reversingAtTurn = reversing;
    }
    EXPECT_TRUE(reversed);
    if (positive > 0) {
      EXPECT_LT(reversingAtTurn, 0) << "no turn before it has driven forwards";
      EXPECT_EQ(tank->_reverseTimer, 0);
      continue;
    }
    ASSERT_GE(reversingAtTurn, 0);
    EXPECT_GT(reversingAtTurn, Tank::kMaxReverseSeconds - 0.05f);
    EXPECT_LT(reversingAtTurn, Tank::kMaxReverseSeconds + 0.5f);
    for (int i = 0; i < 90; ++i) world.Tick(1.0f / 60);
    EXPECT_FALSE(tank->IsReversing);
    EXPECT_EQ(tank->maxSpeed, Tank::kReverseSpeed) << "the top speed stays as it was";
    EXPECT_EQ(tank->maxAcceleration, Tank::kAfterTurnAcceleration);
    EXPECT_EQ(tank->rotationSpeed, Tank::kAfterTurnRotationSpeed);
    EXPECT_EQ(tank->_reverseTimer, 0);
    EXPECT_GT(tank->transform()->forward().z, 0.99f);
  }
}

}  // namespace
