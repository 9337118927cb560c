// The world-following panel, played as the game plays it: senders broadcast payloads over world objects,
// the camera moves, and what the player sees is read through the interface driver by element paths.
// Covered: the pools (prewarm over frames, growth, reuse), the bubble caps, replacements and the
// generation of every showing, the faces and their hiding, money amounts, value bars with their labels,
// bubbles typing in, placement under camera moves, objects that go away, the graduation event and the
// reset, and durations under a faster clock.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/ExpressionParameter.h"
#include "characters/Student.h"
#include "common/GameState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "framework/EventManager.h"
#include "types/ObjUIParameter.h"
#include "ui/ObjectUIPanel.h"
#include "ui/UIPaths.h"

namespace {

using Kind = UIConstTypes::ObjectUIType;
using P = StudentPropertyName;
using Domain = PropertyProgressParameter::PropertyProgressDomain;

constexpr const char* kPanel = "UICanvas/ObjectUIPanel/";

class ObjectUIPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState(ACADEMY_ASSETS_DIR);
    savedScreen = {engine::Screen::width, engine::Screen::height};
    engine::Screen::width = 540;
    engine::Screen::height = 960;
    // A camera straight above the ground: world (x, z) lands on the screen at x / 11.25 and z / 20 of
    // the half view from the centre, whatever the height.
    engine::GameObject* eye = world.CreateGameObject("Main Camera");
    eye->SetTag("MainCamera");
    camera = eye->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 20;
    eye->transform()->SetPosition({0, 50, 0});
    eye->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));

    engine::GameObject* canvas = world.CreateGameObject("UICanvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    panelObject = world.CreateGameObject("ObjectUIPanel");
    panelObject->SetActive(false);
    panelObject->transform()->SetParent(canvas->transform(), false);
    auto* rect = panelObject->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    panel = panelObject->AddComponent<ObjectUIPanel>();
    panel->circleProgressorTemplate = ui_paths::kCircleProgress;
    panel->propertyProgressorTemplate = ui_paths::kPropertyProgress;
    panel->expressionTemplate = ui_paths::kExpression;
    panel->moneyNumTemplate = ui_paths::kMoneyNum;
    panel->dialogBubbleTemplate = ui_paths::kDialogBubble;
  }
  void TearDown() override {
    engine::Screen::width = savedScreen.first;
    engine::Screen::height = savedScreen.second;
  }

  // Wakes the panel with that many prewarm passes and lets them run.
  void Start(int passes = 2) {
    panel->InitCirleNum = passes;
    panelObject->SetActive(true);
    driver.WaitFrames(5 * passes + 1);
  }
  engine::Transform* Thing(const std::string& name, engine::Vector3 at = {}) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->transform()->SetPosition(at);
    return go->transform();
  }
  // A student standing at the place, with the values given; never woken, so only its values count.
  Student* NewStudent(const std::string& name, Student::Property values, engine::Vector3 at = {}) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->SetActive(false);
    go->transform()->SetPosition(at);
    Student* s = go->AddComponent<Student>();
    s->property = values;
    return s;
  }
  static void Show(engine::Transform* over, std::shared_ptr<ObjUIParameter> para) {
    EventManager::OnShowObjUI.BroadCastEvent(over, std::move(para));
  }
  // The path of the element shown over the object (the last one shown of the kind), or "" when none.
  std::string PathOver(const engine::Transform* over, Kind kind) const {
    std::string path;
    for (const ObjectUIPanel::FollowStruct& pair : panel->ActiveOf(kind))
      if (pair.followTrans.Get() == over) path = kPanel + pair.UIRectTrans->transform()->name();
    return path;
  }
  size_t Shown(Kind kind) const { return panel->ActiveOf(kind).size(); }
  void MoveCamera(engine::Vector3 by) {
    engine::Transform* t = camera->transform();
    t->SetPosition(t->position() + by);
    EventManager::OnMoveCamera.BroadCastEvent();
    driver.WaitFrames(1);
  }

  engine::World world;
  // The player looking: while it is there the interface counts as drawn.
  std::optional<engine::UiDriver> looking{std::in_place, world};
  engine::UiDriver& driver = *looking;
  engine::Camera* camera = nullptr;
  engine::GameObject* panelObject = nullptr;
  ObjectUIPanel* panel = nullptr;
  std::pair<int, int> savedScreen;
};

}  // namespace

TEST_F(ObjectUIPanelTest, ThePoolsFillOneElementAFrameGrowOnDemandAndKeepWhatTheyMade) {
  panel->InitCirleNum = 3;
  panelObject->SetActive(true);
  EXPECT_EQ(panel->MadeCount(Kind::CircleProgress), 1u) << "the first element comes with the panel";
  EXPECT_EQ(panel->MadeCount(Kind::PropertyProgress), 0u);
  driver.WaitFrames(1);
  EXPECT_EQ(panel->MadeCount(Kind::PropertyProgress), 1u);

  // Before the pools are full a request is shown at once from a fresh copy.
  engine::Transform* a = Thing("A");
  Show(a, std::make_shared<DialogBubbleParameter>(5, "hello", -1));
  ASSERT_EQ(Shown(Kind::DialogBubble), 1u);
  driver.WaitFrames(1);
  EXPECT_TRUE(driver.IsVisible(PathOver(a, Kind::DialogBubble)));
  driver.WaitFrames(20);
  for (Kind kind : {Kind::CircleProgress, Kind::PropertyProgress, Kind::Expression, Kind::MoneyNum})
    EXPECT_EQ(panel->PooledCount(kind), 3u) << static_cast<int>(kind);
  EXPECT_EQ(panel->MadeCount(Kind::DialogBubble), 4u) << "three prewarmed and the one made for the request";

  // Five money amounts at once: the pool grows to five and keeps them all once they are over.
  std::vector<engine::Transform*> payers;
  for (int i = 0; i < 5; ++i) {
    payers.push_back(Thing("Payer" + std::to_string(i)));
    Show(payers.back(), std::make_shared<MoneyNumParameter>(10.0f + static_cast<float>(i)));
  }
  EXPECT_EQ(Shown(Kind::MoneyNum), 5u);
  EXPECT_EQ(panel->MadeCount(Kind::MoneyNum), 5u);
  driver.WaitSeconds(1.7f);
  EXPECT_EQ(Shown(Kind::MoneyNum), 0u);
  EXPECT_EQ(panel->PooledCount(Kind::MoneyNum), 5u);
  // Bubbles lie over the other elements.
  EXPECT_EQ(
      panelObject->transform()->GetChild(panelObject->transform()->childCount() - 1)->name().rfind("DialogBubble", 0),
      0u);
}

TEST_F(ObjectUIPanelTest, BubblesAreCappedPerRoomTypeAndOneObjectShowsOneBubble) {
  Start();
  struct Case {
    int roomType;
    int shown;  // bubbles of that room type that get through out of five requests
  };
  for (const Case& c : {Case{5, 2}, Case{3, 2}, Case{-1, 4}}) {
    SCOPED_TRACE(c.roomType);
    std::vector<engine::Transform*> students;
    for (int i = 0; i < 5; ++i) {
      students.push_back(Thing("S" + std::to_string(c.roomType) + "_" + std::to_string(i)));
      Show(students.back(), std::make_shared<DialogBubbleParameter>(5, "line", c.roomType));
    }
    EXPECT_EQ(panel->GetDialogCountsByType(c.roomType), c.shown);
    const std::string first = PathOver(students[0], Kind::DialogBubble);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(driver.Find(first + "/" + std::to_string(c.roomType)), nullptr) << "the second child carries the type";
  }
  EXPECT_EQ(Shown(Kind::DialogBubble), 8u) << "the room types count apart";

  // A second bubble over the same object is dropped while the first shows.
  driver.WaitSeconds(5.2f);
  engine::Transform* talker = Thing("Talker");
  Show(talker, std::make_shared<DialogBubbleParameter>(5, "first", -1));
  Show(talker, std::make_shared<DialogBubbleParameter>(5, "second", -1));
  ASSERT_EQ(Shown(Kind::DialogBubble), 1u);
  driver.WaitSeconds(1.6f);
  EXPECT_EQ(driver.TextOf(PathOver(talker, Kind::DialogBubble) + "/Text"), "first");
}

TEST_F(ObjectUIPanelTest, ABubbleTypesItsLineInOverOneAndAHalfSecondsAndEndsAfterItsDuration) {
  Start();
  engine::Transform* s = Thing("S");
  Show(s, std::make_shared<DialogBubbleParameter>(5, "<color=#ff0000>Hi</color> there", 7));
  const std::string bubble = PathOver(s, Kind::DialogBubble);
  ASSERT_FALSE(bubble.empty());
  EXPECT_EQ(driver.TextOf(bubble + "/Text"), "") << "starts empty";
  driver.WaitSeconds(0.75f);
  const std::string half = driver.TextOf(bubble + "/Text").value_or("");
  EXPECT_GT(half.size(), 0u);
  EXPECT_LT(half.size(), std::string("<color=#ff0000>Hi</color> there").size());
  driver.WaitSeconds(0.8f);
  EXPECT_EQ(driver.TextOf(bubble + "/Text"), "<color=#ff0000>Hi</color> there");
  EXPECT_NE(driver.Find(bubble + "/7"), nullptr);
  driver.WaitSeconds(3.4f);  // 4.95 s in
  EXPECT_TRUE(driver.IsVisible(bubble));
  driver.WaitSeconds(0.3f);
  EXPECT_FALSE(driver.IsVisible(bubble));
  EXPECT_EQ(Shown(Kind::DialogBubble), 0u);
}

TEST_F(ObjectUIPanelTest, MoneyAmountsRoundToOneDecimalRiseAndFadeWithinOnePointSixSeconds) {
  struct Case {
    float value;
    const char* text;
  };
  for (const Case& c : {Case{0.25f, "+0.2"}, Case{0.75f, "+0.8"}, Case{12, "+12"}, Case{100, "+100"},
                        Case{2.25f, "+2.2"}, Case{1234.56f, "+1234.6"}})
    EXPECT_EQ(MoneyNumText(c.value), c.text) << c.value;

  Start(1);  // one element in the pool, so the next amount reuses it
  engine::Transform* prop = Thing("Prop");
  Show(prop, std::make_shared<MoneyNumParameter>(2.25f));
  const std::string money = PathOver(prop, Kind::MoneyNum);
  ASSERT_FALSE(money.empty());
  EXPECT_EQ(driver.TextOf(money + "/Text"), "+2.2");
  auto* text = driver.Find(money + "/Text")->GetComponent<engine::Text>();
  auto* rect = driver.Find(money + "/Text")->GetComponent<engine::RectTransform>();
  driver.WaitSeconds(0.55f);
  EXPECT_NEAR(rect->anchoredPosition().y, 40, 0.01f) << "risen";
  EXPECT_NEAR(text->color.a, 1, 0.01f);
  driver.WaitSeconds(0.95f);
  EXPECT_LT(text->color.a, 0.2f) << "faded";
  EXPECT_TRUE(driver.IsVisible(money));
  driver.WaitSeconds(0.15f);  // 1.65 s in
  EXPECT_FALSE(driver.IsVisible(money));

  // The same element shows the next amount from the start again: low and opaque.
  engine::Transform* other = Thing("Other");
  Show(other, std::make_shared<MoneyNumParameter>(5));
  const std::string again = PathOver(other, Kind::MoneyNum);
  driver.WaitFrames(1);
  auto* t2 = driver.Find(again + "/Text")->GetComponent<engine::Text>();
  EXPECT_NEAR(t2->color.a, 1, 0.01f);
  EXPECT_LT(driver.Find(again + "/Text")->GetComponent<engine::RectTransform>()->anchoredPosition().y, 5);
}

TEST_F(ObjectUIPanelTest, ARingReplacedOverTheSameObjectCountsAfreshAndTheEarlierHideLeavesItAlone) {
  Start(1);  // one ring in the pool, so the replacement reuses the released element
  engine::Transform* s = Thing("S");
  Show(s, std::make_shared<CircleProgressParameter>(1));
  const std::string ring = PathOver(s, Kind::CircleProgress);
  driver.WaitSeconds(0.5f);
  EXPECT_NEAR(*driver.FillOf(ring + "/Fill"), 0.5f, 0.05f);
  Show(s, std::make_shared<CircleProgressParameter>(3));
  ASSERT_EQ(Shown(Kind::CircleProgress), 1u);
  EXPECT_EQ(PathOver(s, Kind::CircleProgress), ring) << "the released element is taken again";
  EXPECT_EQ(panel->MadeCount(Kind::CircleProgress), 1u);
  driver.WaitFrames(1);
  EXPECT_LT(*driver.FillOf(ring + "/Fill"), 0.05f) << "the ring starts empty again";
  driver.WaitSeconds(1.0f);  // the first request's hide is due now
  EXPECT_TRUE(driver.IsVisible(ring)) << "the earlier showing's hide does not end the new one";
  EXPECT_NEAR(*driver.FillOf(ring + "/Fill"), 1.0f / 3, 0.05f);
  driver.WaitSeconds(1.95f);  // 2.95 s into the second ring
  EXPECT_TRUE(driver.IsVisible(ring));
  EXPECT_NEAR(*driver.FillOf(ring + "/Fill"), 1, 0.05f);
  driver.WaitSeconds(0.2f);
  EXPECT_FALSE(driver.IsVisible(ring));
  EXPECT_EQ(panel->PooledCount(Kind::CircleProgress), 1u);
}

TEST_F(ObjectUIPanelTest, ElementsStandAboveTheirObjectsAndFollowTheCameraOnlyWhenItMoves) {
  Start();
  // At 540 x 960 the view is 22.5 by 40 units; the offset above the object points at the camera.
  engine::Transform* a = Thing("A", {0, 0, 0});
  engine::Transform* b = Thing("B", {5.625f, 0, 10});
  Show(a, std::make_shared<CircleProgressParameter>(10));
  Show(b, std::make_shared<CircleProgressParameter>(10));
  driver.WaitFrames(2);
  const std::string ringA = PathOver(a, Kind::CircleProgress), ringB = PathOver(b, Kind::CircleProgress);
  EXPECT_NEAR(driver.CenterOf(ringA)->x, 270, 0.5f);
  EXPECT_NEAR(driver.CenterOf(ringA)->y, 480, 0.5f);
  EXPECT_NEAR(driver.CenterOf(ringB)->x, 405, 0.5f);
  EXPECT_NEAR(driver.CenterOf(ringB)->y, 720, 0.5f);

  // An object that moves while the camera rests keeps its element where it was, until the camera moves.
  a->SetPosition({-5.625f, 0, 0});
  driver.WaitFrames(2);
  EXPECT_NEAR(driver.CenterOf(ringA)->x, 270, 0.5f);
  MoveCamera({5.625f, 0, 0});
  driver.WaitFrames(1);
  EXPECT_NEAR(driver.CenterOf(ringA)->x, 0, 0.5f);
  EXPECT_NEAR(driver.CenterOf(ringB)->x, 270, 0.5f);

  // An object that goes away: its element is released at the next camera move, and given to another
  // object it shows there; the old showing's hide does not touch it.
  world.Destroy(b->gameObject());
  driver.WaitFrames(1);
  EXPECT_EQ(Shown(Kind::CircleProgress), 2u) << "no camera move yet";
  MoveCamera({0, 0, 0});
  EXPECT_EQ(Shown(Kind::CircleProgress), 1u);
  engine::Transform* c = Thing("C", {5.625f, 0, -10});
  Show(c, std::make_shared<CircleProgressParameter>(30));
  EXPECT_EQ(PathOver(c, Kind::CircleProgress), ringB) << "the pool gives the released element first";
  driver.WaitFrames(1);
  EXPECT_NEAR(driver.CenterOf(ringB)->x, 270, 0.5f);
  EXPECT_NEAR(driver.CenterOf(ringB)->y, 240, 0.5f);
  driver.WaitSeconds(10.5f);  // past the hide of B's ring
  EXPECT_EQ(Shown(Kind::CircleProgress), 1u);
  EXPECT_TRUE(driver.IsVisible(ringB));
}

// Where the elements stand is read only by what draws the interface: while nothing does, camera moves
// leave them where they are but still let go of the pairs whose object is gone, and the first viewer to
// come finds every element over its object as the camera sees it then.
TEST_F(ObjectUIPanelTest, WhileNothingDrawsElementsWaitForTheFirstViewerToBePlaced) {
  Start();
  engine::Transform* a = Thing("A", {0, 0, 0});
  engine::Transform* b = Thing("B", {5.625f, 0, 10});
  Show(a, std::make_shared<CircleProgressParameter>(10));
  Show(b, std::make_shared<CircleProgressParameter>(10));
  driver.WaitFrames(2);
  const std::string ringA = PathOver(a, Kind::CircleProgress);
  engine::Transform* element = driver.Find(ringA)->transform();
  const engine::Vector3 placed = element->localPosition();

  looking.reset();
  auto notice = [&] {
    EventManager::OnMoveCamera.BroadCastEvent();
    world.Tick(1 / 60.0f);
  };
  a->SetPosition({-5.625f, 0, 0});
  camera->transform()->SetPosition(camera->transform()->position() + engine::Vector3{5.625f, 0, 0});
  notice();
  EXPECT_EQ(element->localPosition(), placed) << "not moved while nothing draws";
  world.Destroy(b->gameObject());
  world.Tick(1 / 60.0f);
  notice();
  EXPECT_EQ(Shown(Kind::CircleProgress), 1u) << "a gone object's element is released all the same";

  looking.emplace(world);
  EXPECT_NEAR(looking->CenterOf(ringA)->x, 0, 0.5f) << "placed as soon as something looks";
  EXPECT_NEAR(looking->CenterOf(ringA)->y, 480, 0.5f);
  looking->WaitFrames(1);
  EXPECT_NEAR(looking->CenterOf(ringA)->x, 0, 0.5f);
}

// A camera notice places each element from what it reads now: the object's place, the camera's view
// and the panel's rectangle; an element put elsewhere meanwhile goes back.
TEST_F(ObjectUIPanelTest, ACameraNoticePlacesElementsFromTheObjectTheCameraAndThePanelAsTheyStandNow) {
  Start();
  engine::Transform* a = Thing("A", {0, 0, 0});
  Show(a, std::make_shared<CircleProgressParameter>(10));
  driver.WaitFrames(2);
  const std::string ring = PathOver(a, Kind::CircleProgress);
  auto notice = [&] {
    EventManager::OnMoveCamera.BroadCastEvent();
    driver.WaitFrames(1);
  };
  notice();
  EXPECT_NEAR(driver.CenterOf(ring)->x, 270, 0.5f);

  // The object moved, the camera did not.
  a->SetPosition({5.625f, 0, 0});
  notice();
  EXPECT_NEAR(driver.CenterOf(ring)->x, 405, 0.5f);

  // The element was put elsewhere while nothing it follows changed.
  auto* rect = driver.Find(ring)->GetComponent<engine::RectTransform>();
  rect->SetAnchoredPosition({-100, 0});
  driver.WaitFrames(1);
  notice();
  EXPECT_NEAR(driver.CenterOf(ring)->x, 405, 0.5f);

  // The panel moved on the screen: the element still stands over the object.
  auto* panelRect = panelObject->GetComponent<engine::RectTransform>();
  panelRect->SetAnchoredPosition({60, 0});
  driver.WaitFrames(1);
  notice();
  EXPECT_NEAR(driver.CenterOf(ring)->x, 405, 0.5f);

  // The camera moved.
  MoveCamera({5.625f, 0, 0});
  EXPECT_NEAR(driver.CenterOf(ring)->x, 270, 0.5f);

  // The element given to another object whose world placement has the same version (two children of
  // a group placed after them): it stands over the new one.
  engine::Transform* group = Thing("Group");
  engine::Transform* left = Thing("Left", {-5.625f, 0, 0});
  engine::Transform* right = Thing("Right", {5.625f, 0, 0});
  left->SetParent(group);
  right->SetParent(group);
  group->SetPosition({5.625f, 0, 0});
  ASSERT_EQ(left->WorldPlacementVersion(), right->WorldPlacementVersion());
  Show(Thing("Busy"), std::make_shared<CircleProgressParameter>(10));  // the pool's other ring
  panel->RemoveObjUI(rect);
  Show(left, std::make_shared<CircleProgressParameter>(10));
  ASSERT_EQ(PathOver(left, Kind::CircleProgress), ring);
  notice();
  EXPECT_NEAR(driver.CenterOf(ring)->x, 270 - 135, 0.5f);
  panel->RemoveObjUI(rect);
  Show(right, std::make_shared<CircleProgressParameter>(10));
  ASSERT_EQ(PathOver(right, Kind::CircleProgress), ring);
  notice();
  EXPECT_NEAR(driver.CenterOf(ring)->x, 270 + 135, 0.5f);
}

TEST_F(ObjectUIPanelTest, TheGraduationEventAndTheResetReleaseTheirElements) {
  Start();
  engine::Transform* graduate = Thing("Graduate");
  engine::Transform* other = Thing("Other");
  Show(graduate, std::make_shared<CircleProgressParameter>(10));
  Show(graduate, std::make_shared<MoneyNumParameter>(3));
  Show(graduate, std::make_shared<DialogBubbleParameter>(5, "bye", -1));
  Show(other, std::make_shared<MoneyNumParameter>(4));
  EXPECT_TRUE(panel->IsHaveUIShowingAboutFollow(graduate, Kind::Default));
  EventManager::RemoveObjUI.BroadCastEvent(graduate);
  EXPECT_FALSE(panel->IsHaveUIShowingAboutFollow(graduate, Kind::Default));
  EXPECT_TRUE(panel->IsHaveUIShowingAboutFollow(other, Kind::MoneyNum));
  driver.WaitFrames(1);
  EXPECT_TRUE(driver.IsVisible(PathOver(other, Kind::MoneyNum)));

  Show(graduate, std::make_shared<CircleProgressParameter>(10));
  EventManager::OnResetUI.BroadCastEvent();
  for (Kind kind :
       {Kind::CircleProgress, Kind::PropertyProgress, Kind::Expression, Kind::MoneyNum, Kind::DialogBubble}) {
    EXPECT_EQ(Shown(kind), 0u);
    EXPECT_EQ(panel->PooledCount(kind), panel->MadeCount(kind)) << static_cast<int>(kind);
  }
  // The routines of the released showings end without touching the pools.
  driver.WaitSeconds(10.5f);
  EXPECT_EQ(panel->PooledCount(Kind::CircleProgress), panel->MadeCount(Kind::CircleProgress));
}

TEST_F(ObjectUIPanelTest, AFaceShowsTheLowNeedEndsWhenItRecoversAndGivesWayToOtherElements) {
  Start();
  Student* student = NewStudent("Student", {140, 140, 39, 140, 0});
  engine::Transform* s = student->transform();
  Show(s, std::make_shared<ExpressionParameter>(student, P::Mood));
  const std::string face = PathOver(s, Kind::Expression);
  ASSERT_FALSE(face.empty());
  driver.WaitFrames(1);
  EXPECT_TRUE(driver.IsVisible(face + "/sad"));
  EXPECT_FALSE(driver.IsVisible(face + "/angry"));
  EXPECT_FALSE(driver.IsVisible(face + "/propertyGroup/mood"));
  driver.WaitSeconds(2.5f);  // past the first turn: the card shows the need's icon
  EXPECT_FALSE(driver.IsVisible(face + "/sad"));
  EXPECT_TRUE(driver.IsVisible(face + "/propertyGroup/mood"));

  // A second face over the student is dropped, whatever the value.
  student->property.Mood = 10;
  Show(s, std::make_shared<ExpressionParameter>(student, P::Mood));
  EXPECT_EQ(Shown(Kind::Expression), 1u);

  // A ring over the student hides the face; it comes back within 0.1 s after the ring.
  Show(s, std::make_shared<CircleProgressParameter>(1));
  driver.WaitSeconds(0.12f);
  EXPECT_FALSE(driver.IsVisible(face));
  EXPECT_EQ(Shown(Kind::Expression), 1u) << "hidden, not released";
  driver.WaitSeconds(1.1f);  // the ring ends at 1.1 s
  EXPECT_TRUE(driver.IsVisible(face));

  // The sad face ends once the need reaches 40; a new request at 50 shows an angry face, which ends at 100.
  student->property.Mood = 40;
  driver.WaitSeconds(0.12f);
  EXPECT_EQ(Shown(Kind::Expression), 0u);
  EXPECT_FALSE(driver.IsVisible(face));
  student->property.Mood = 50;
  Show(s, std::make_shared<ExpressionParameter>(student, P::Mood));
  const std::string angry = PathOver(s, Kind::Expression);
  driver.WaitFrames(1);
  EXPECT_TRUE(driver.IsVisible(angry + "/angry"));
  student->property.Mood = 99;
  driver.WaitSeconds(0.5f);
  EXPECT_EQ(Shown(Kind::Expression), 1u);
  student->property.Mood = 100;
  driver.WaitSeconds(0.12f);
  EXPECT_EQ(Shown(Kind::Expression), 0u);

  // A student who goes away takes the face with it, also after checks that found both objects alive.
  student->property.Mood = 20;
  Show(s, std::make_shared<ExpressionParameter>(student, P::Mood));
  driver.WaitSeconds(0.25f);
  EXPECT_EQ(Shown(Kind::Expression), 1u);
  world.Destroy(student->gameObject());
  driver.WaitSeconds(0.12f);
  EXPECT_EQ(Shown(Kind::Expression), 0u);
}

TEST_F(ObjectUIPanelTest, ValueBarsFillTowardsTheirTargetsThenShowEachChangeInTurn) {
  Start();
  engine::Transform* s = Thing("S");
  std::vector<Domain> bars = {{P::Mood, 0, 200, 100, 120}, {P::Health, 0, 200, 80, 60}, {P::Study, 0, 200, 10, 10}};
  Show(s, std::make_shared<PropertyProgressParameter>(bars, 2));
  const std::string el = PathOver(s, Kind::PropertyProgress);
  ASSERT_FALSE(el.empty());
  driver.WaitFrames(1);
  EXPECT_TRUE(driver.IsVisible(el + "/moodProgressor"));
  EXPECT_TRUE(driver.IsVisible(el + "/healthProgressor"));
  EXPECT_FALSE(driver.IsVisible(el + "/cleanProgressor"));
  EXPECT_FALSE(driver.IsVisible(el + "/EarnGroup"));
  EXPECT_NEAR(*driver.FillOf(el + "/moodProgressor/bar"), 0.5f, 0.02f);
  EXPECT_NEAR(*driver.FillOf(el + "/moodProgressor/willProgressor"), 0.6f, 0.001f) << "the target shows at once";
  EXPECT_NEAR(*driver.FillOf(el + "/healthProgressor/willProgressor"), 0.3f, 0.001f);
  driver.WaitSeconds(1.0f);
  EXPECT_NEAR(*driver.FillOf(el + "/moodProgressor/bar"), 0.55f, 0.02f);
  EXPECT_NEAR(*driver.FillOf(el + "/healthProgressor/bar"), 0.35f, 0.02f);
  driver.WaitSeconds(1.05f);
  EXPECT_NEAR(*driver.FillOf(el + "/moodProgressor/bar"), 0.6f, 0.001f);

  // At 2.1 s the bars give way to the labels, one value after the other, 1.5 s each.
  const engine::Color moodColour = driver.Find(el + "/moodProgressor/bar")->GetComponent<engine::Image>()->color;
  driver.WaitSeconds(0.1f);
  EXPECT_TRUE(driver.IsVisible(el + "/EarnGroup"));
  EXPECT_FALSE(driver.IsVisible(el + "/moodProgressor"));
  EXPECT_EQ(driver.TextOf(el + "/EarnGroup/Text"), "+20");
  auto* label = driver.Find(el + "/EarnGroup/Text")->GetComponent<engine::Text>();
  EXPECT_EQ(label->color, moodColour);
  EXPECT_EQ(driver.Find(el + "/EarnGroup/Image")->GetComponent<engine::Image>()->sprite,
            driver.Find(el + "/moodProgressor/icon")->GetComponent<engine::Image>()->sprite);
  driver.WaitSeconds(1.5f);
  EXPECT_EQ(driver.TextOf(el + "/EarnGroup/Text"), "-20");
  driver.WaitSeconds(1.5f);
  EXPECT_EQ(driver.TextOf(el + "/EarnGroup/Text"), "0");
  EXPECT_TRUE(driver.IsVisible(el));
  driver.WaitSeconds(1.5f);  // 2.1 + 3 x 1.5 = 6.6 s in
  EXPECT_FALSE(driver.IsVisible(el));
  EXPECT_EQ(Shown(Kind::PropertyProgress), 0u);

  EXPECT_EQ(PropertyChangeText(10, 10.4f), "+0") << "a rise keeps its sign when it rounds to nothing";
  EXPECT_EQ(PropertyChangeText(10, 9.6f), "0");
  EXPECT_EQ(PropertyChangeText(10, 12.5f), "+2") << "halves to even";
  EXPECT_EQ(PropertyChangeText(10, 6.5f), "-4");
}

TEST_F(ObjectUIPanelTest, AValueWithoutABarIsLoggedAndSkipped) {
  Start();
  engine::Transform* s = Thing("S");
  engine::LogCapture capture;
  Show(s, std::make_shared<PropertyProgressParameter>(
              std::vector<Domain>{{P::Default, 0, 200, 0, 10}, {P::Clean, 0, 200, 50, 70}}, 1));
  bool logged = false;
  for (const std::string& line : capture.Lines())
    logged = logged || line.find("没找到realProgressor  name:") != std::string::npos;
  EXPECT_TRUE(logged);
  const std::string el = PathOver(s, Kind::PropertyProgress);
  driver.WaitSeconds(1.15f);
  EXPECT_EQ(driver.TextOf(el + "/EarnGroup/Text"), "+20");
  driver.WaitSeconds(1.5f);  // one label only
  EXPECT_EQ(Shown(Kind::PropertyProgress), 0u);
}

TEST_F(ObjectUIPanelTest, DurationsAreGameTimeAndCountOnceUnderAFasterClock) {
  Start();
  world.SetTimeScale(2);
  auto bars = std::make_shared<PropertyProgressParameter>(std::vector<Domain>{{P::Mood, 0, 200, 0, 200}}, 2);
  EXPECT_FLOAT_EQ(bars->Duration, 2) << "not divided by the time scale";
  engine::Transform* ringed = Thing("Ringed");
  engine::Transform* barred = Thing("Barred");
  Show(ringed, std::make_shared<CircleProgressParameter>(2));
  Show(barred, bars);
  const std::string ring = PathOver(ringed, Kind::CircleProgress), el = PathOver(barred, Kind::PropertyProgress);
  const double start = world.time().time;
  driver.WaitSeconds(0.5f);  // one second of game time
  EXPECT_NEAR(world.time().time - start, 1.0, 0.02);
  EXPECT_NEAR(*driver.FillOf(ring + "/Fill"), 0.5f, 0.03f) << "the ring runs over its game seconds";
  EXPECT_NEAR(*driver.FillOf(el + "/moodProgressor/bar"), 0.5f, 0.03f);
  driver.WaitSeconds(0.5f);
  EXPECT_TRUE(driver.IsVisible(ring)) << "ends with its own action, 2.1 game seconds in";
  EXPECT_NEAR(*driver.FillOf(ring + "/Fill"), 1, 0.02f);
  driver.WaitSeconds(0.1f);
  EXPECT_FALSE(driver.IsVisible(ring));
  world.SetTimeScale(1);
}
