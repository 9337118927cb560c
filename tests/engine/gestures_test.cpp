// The world's gestures: what is fed arrives together at the next frame's input phase, and the
// interface hands over the presses that are the world's (drags past the threshold, taps) but never
// one that began on an element.
#include "engine/Gestures.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/UISystem.h"
#include "ui_fixture.h"

using namespace engine;
using Kind = GestureEvent::Kind;

namespace {

// Records the gestures each Update sees.
class GestureReader : public Component {
 public:
  std::vector<std::vector<GestureEvent>> frames;
  void Update() override { frames.push_back(World::Current().gestures().events()); }
};

std::vector<Kind> Kinds(const std::vector<GestureEvent>& events) {
  std::vector<Kind> out;
  for (const GestureEvent& e : events) out.push_back(e.kind);
  return out;
}

TEST(Gestures, FedGesturesArriveTogetherAtTheNextInputPhaseInOrder) {
  World world;
  auto* reader = world.CreateGameObject("reader")->AddComponent<GestureReader>();
  Gestures& g = world.gestures();
  g.DragBegin({100, 100});
  g.DragMove({110, 100});
  g.DragMove({130, 90});
  g.Pinch({500, 500}, 2.0f);
  g.Pinch({500, 500}, 1.5f);
  EXPECT_TRUE(g.events().empty());  // nothing before the frame
  world.Tick(1.0f / 60);
  ASSERT_EQ(reader->frames.size(), 1u);
  EXPECT_EQ(Kinds(reader->frames[0]),
            (std::vector<Kind>{Kind::DragBegin, Kind::DragMove, Kind::DragMove, Kind::Pinch, Kind::Pinch}));
  EXPECT_EQ(reader->frames[0][2].delta, (Vector2{20, -10}));
  EXPECT_EQ(g.dragDelta(), (Vector2{30, -10}));
  EXPECT_FLOAT_EQ(g.pinchScale(), 3.0f);
  EXPECT_TRUE(g.dragging());

  // The next frame has only what was fed since; the drag goes on until it ends.
  g.DragEnd({140, 90});  // moved since the last move: the move comes first
  g.Tap({5, 5});
  {
    LogCapture log;
    g.Pinch({0, 0}, 0);  // not a factor: dropped
    g.Pinch({0, 0}, -1);
    EXPECT_TRUE(log.Contains("Pinch factor"));
  }
  world.Tick(1.0f / 60);
  EXPECT_EQ(Kinds(reader->frames[1]), (std::vector<Kind>{Kind::DragMove, Kind::DragEnd, Kind::Tap}));
  EXPECT_EQ(reader->frames[1][0].delta, (Vector2{10, 0}));
  EXPECT_FLOAT_EQ(g.pinchScale(), 1.0f);
  EXPECT_FALSE(g.dragging());
  world.Tick(1.0f / 60);
  EXPECT_TRUE(reader->frames[2].empty());

  // A move without a begin begins there; a second begin closes the open drag first.
  g.DragMove({10, 10});
  g.DragBegin({50, 50});
  g.DragEnd({50, 50});
  g.DragEnd({60, 60});  // no drag under way: nothing
  world.Tick(1.0f / 60);
  EXPECT_EQ(Kinds(reader->frames[3]),
            (std::vector<Kind>{Kind::DragBegin, Kind::DragEnd, Kind::DragBegin, Kind::DragEnd}));
}

class UiHandOver : public ::testing::Test {
 protected:
  uitest::ScreenSize screen{1080, 1920};
  World world;
  GestureReader* reader = nullptr;
  int worldTaps = 0;

  void SetUp() override {
    GameObject* canvas = uitest::MakeCanvas(world, "Canvas");
    // A panel in the lower left quarter of the screen.
    uitest::MakeBox(canvas, "Panel", {400, 400}, {-300, -600});
    reader = world.CreateGameObject("reader")->AddComponent<GestureReader>();
    world.ui().worldTap = [this](Vector2) { ++worldTaps; };
    world.Tick(1.0f / 60);  // the layout the pointer is tested against
    reader->frames.clear();
  }

  // The gestures of one frame in which the pointer went through the points (down, moves, up).
  std::vector<GestureEvent> Press(std::vector<Vector2> points) {
    UISystem& ui = world.ui();
    ui.PointerDown(points.front());
    for (size_t i = 1; i + 1 < points.size(); ++i) ui.PointerMove(points[i]);
    ui.PointerUp(points.back());
    world.Tick(1.0f / 60);
    return reader->frames.back();
  }
};

TEST_F(UiHandOver, AWorldDragBecomesDragGesturesFromThePressPoint) {
  // Off the panel, past the threshold of 10 pixels.
  const std::vector<GestureEvent> drag = Press({{800, 1500}, {805, 1500}, {830, 1480}, {850, 1480}});
  EXPECT_EQ(Kinds(drag), (std::vector<Kind>{Kind::DragBegin, Kind::DragMove, Kind::DragMove, Kind::DragEnd}));
  EXPECT_EQ(drag[0].position, (Vector2{800, 1500}));
  EXPECT_EQ(drag[1].delta, (Vector2{30, -20}));  // the whole way since the press
  EXPECT_EQ(drag[2].delta, (Vector2{20, 0}));
  EXPECT_EQ(worldTaps, 0);

  // A wobble within the threshold is a tap, on the world and as a gesture.
  const std::vector<GestureEvent> tap = Press({{800, 1500}, {806, 1504}, {806, 1504}});
  EXPECT_EQ(Kinds(tap), (std::vector<Kind>{Kind::Tap}));
  EXPECT_EQ(tap[0].position, (Vector2{806, 1504}));
  EXPECT_EQ(worldTaps, 1);
}

TEST_F(UiHandOver, APressOnTheInterfaceNeverBecomesAWorldGesture) {
  // On the panel and dragged far off it; then a press and release on it.
  EXPECT_TRUE(Press({{240, 360}, {600, 1200}, {900, 1600}}).empty());
  EXPECT_TRUE(Press({{240, 360}, {240, 360}}).empty());
  EXPECT_EQ(worldTaps, 0);
  EXPECT_FALSE(world.gestures().dragging());
}

TEST_F(UiHandOver, EveryTapIsAFingerTapOnTheInterfaceOrOffItButNoDrag) {
  struct Listener : Component {};
  std::vector<Vector2> taps;
  auto* listener = world.CreateGameObject("listener")->AddComponent<Listener>();
  world.gestures().SubscribeFingerTap(listener, [&](Vector2 p) { taps.push_back(p); });

  EXPECT_TRUE(Press({{240, 360}, {240, 360}}).empty());  // on the panel: no world gesture, but a finger tap
  Press({{800, 1500}, {800, 1500}});                     // on the world
  Press({{240, 360}, {600, 1200}});                      // a drag from the panel
  Press({{800, 1500}, {900, 1500}});                     // a world drag
  EXPECT_EQ(taps, (std::vector<Vector2>{{240, 360}, {800, 1500}}));
  EXPECT_EQ(worldTaps, 1);  // the world tap is still the world's alone

  // A listener whose owner is gone is never called again.
  world.Destroy(listener->gameObject());
  world.Tick(1.0f / 60);
  Press({{800, 1500}, {800, 1500}});
  EXPECT_EQ(taps.size(), 2u);
}

}  // namespace
