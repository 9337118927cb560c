// The bus on a way-point graph of two legs: driving forwards it backs up where the next leg turns by
// more than 160°, and backing up it turns round on the spot where two legs bend by more than 1° and at
// most 160°.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/PointGraph.h"
#include "simulation/Car.h"

namespace {

using engine::Vector3;
using Objects::Car;

struct Watch {
  bool reversed = false;
  bool turned = false;
  Vector3 turnedAt;
  // Once the turn is over: where the bus stands and faces.
  Vector3 endAt, endForward;
};

class CarTurnTest : public ::testing::Test {
 protected:
  // A: the start, B 20 ahead (+z), C 20 further along the direction turned by `turn` degrees from +z.
  Car* MakeBus(float turn, bool reversing) {
    auto graph = std::make_shared<engine::nav::PointGraph>();
    b = {0, 0, 20};
    const float r = turn * engine::kDeg2Rad;
    next = Vector3{std::sin(r), 0, std::cos(r)};
    const uint32_t na = graph->AddNode({0, 0, 0}), nb = graph->AddNode(b), nc = graph->AddNode(b + next * 20);
    graph->AddLink(na, nb, true);
    graph->AddLink(nb, nc, true);
    world.navigation().AddGraph(Car::kInPointGraph, graph);
    c = world.CreateGameObject("C")->transform();
    c->SetPosition(b + next * 20);
    engine::Transform* start = world.CreateGameObject("A")->transform();
    // A bus that backs up stands facing away from where it goes.
    start->SetRotation(engine::Quaternion::Euler(0, reversing ? 180.0f : 0.0f, 0));
    Car* bus = world.CreateGameObject("Bus")->AddComponent<Car>();
    bus->radius = 2;
    bus->maxSpeed = bus->CustomSpeed = 10;
    bus->maxAcceleration = 0;
    bus->stoppingDistance = 0;
    bus->constrainInsideGraph = false;
    const std::vector<Car::PointEvent> route = {{c, Car::EventType::WaitTime}};
    bus->Init(RoleID::EveryOne, 0, start, &route);
    if (reversing) {
      bus->IsReversing = true;
      bus->rotationSpeed = Car::kReverseRotationSpeed;
    }
    return bus;
  }

  // Frames until the bus has passed B and is nearer C than B (what happens at B is decided by then),
  // until a turn on the spot is over, or 10 s.
  Watch Drive(Car* bus) {
    Watch w;
    bool passedB = false;
    for (int i = 0; i < 600; ++i) {
      world.Tick(1.0f / 60);
      const Vector3 p = bus->transform()->position();
      // Nearer C than B after passing it: the bus now decides at C (the end of its path).
      passedB = passedB || Vector3::Distance(p, b) < 1;
      if (passedB && Vector3::Distance(p, c->position()) < Vector3::Distance(p, b)) break;
      w.reversed = w.reversed || bus->IsReversing;
      if (bus->IsTurning() && !w.turned) {
        w.turned = true;
        w.turnedAt = p;
      }
      if (w.turned && !bus->IsTurning()) {
        w.endAt = p;
        w.endForward = bus->transform()->forward();
        break;
      }
    }
    return w;
  }

  engine::World world{7};
  Vector3 b, next;
  engine::Transform* c = nullptr;
};

TEST_F(CarTurnTest, DrivingForwardsItBacksUpOnlyForATurnOfMoreThan160Degrees) {
  for (const auto& [turn, backs] : {std::pair{160.0f, false}, std::pair{160.5f, true}, std::pair{90.0f, false}}) {
    SCOPED_TRACE(turn);
    engine::World::Current().navigation().RemoveGraph(Car::kInPointGraph);
    Car* bus = MakeBus(turn, false);
    const Watch w = Drive(bus);
    EXPECT_EQ(w.reversed, backs);
    EXPECT_FALSE(w.turned);
    if (backs) {
      EXPECT_EQ(bus->maxSpeed, Car::kReverseSpeed);
      EXPECT_EQ(bus->rotationSpeed, Car::kReverseRotationSpeed);
    }
    world.Destroy(bus->gameObject());
    world.Tick(0);
  }
}

TEST_F(CarTurnTest, BackingUpItTurnsRoundForABendAbove1AndUpTo160Degrees) {
  for (const auto& [bend, turns] :
       {std::pair{1.0f, false}, std::pair{160.0f, true}, std::pair{170.0f, false}, std::pair{45.0f, true}}) {
    SCOPED_TRACE(bend);
    engine::World::Current().navigation().RemoveGraph(Car::kInPointGraph);
    Car* bus = MakeBus(bend, true);
    const Watch w = Drive(bus);
    EXPECT_EQ(w.turned, turns);
    if (turns) {
      // The turn starts once B is the nearest node, takes a second and leaves the bus 5 back along the
      // next leg, facing it, driving forwards at its own speeds again.
      EXPECT_LT(Vector3::Distance(w.turnedAt, b), 10.5f);
      EXPECT_FALSE(bus->IsReversing);
      EXPECT_EQ(bus->maxSpeed, bus->CustomSpeed);
      EXPECT_EQ(bus->rotationSpeed, bus->CustomRotationSpeed);
      EXPECT_LT(Vector3::Distance(w.endAt, b - next * 5), 0.3f);
      EXPECT_GT(Vector3::Dot(w.endForward, next), 0.999f);
    }
    world.Destroy(bus->gameObject());
    world.Tick(0);
  }
}

}  // namespace
