// The guide's touch steps on a small interface of their own, under the guide canvas from its prefab:
// the finger's turn and bob by where the target stands, the distance within which a tap on a control
// counts once the finger is there, the search for a control that shows late or never, the time-outs
// of the targets that never come, and the prop step. Taps are made on the screen through the
// interface driver; the guide canvas covers the screen, so they reach the steps through its overlay.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/EventCounter.h"
#include "common/GameState.h"
#include "common/GuideStage.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDriver.h"
#include "framework/EventManager.h"
#include "progression/GuideFactroy.h"
#include "progression/TouchGuide.h"
#include "simulation/TapObject.h"
#include "types/UIConst.h"

namespace {

using engine::Vector2;

// A touch step that points at a fixed screen point.
struct PointStep : Guide::TouchGuide {
  explicit PointStep(Vector2 at) {
    targetScreenPos = at;
    targetType = Guide::TouchTargetType::Room;
  }
};

class GuideTouch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(NewGame(ACADEMY_ASSETS_DIR));
    GameDataManager::instance().SetGuideStepId(0);  // no guide of the table runs by itself
    world_ = std::make_unique<engine::World>(3);
    driver_ = std::make_unique<engine::UiDriver>(*world_);
    MakeInterface();
    stage_ = std::make_unique<GuideStage>();
    driver_->WaitFrames(2);
  }
  void TearDown() override {
    stage_.reset();
    driver_.reset();
    world_.reset();
    ResetGameState(ACADEMY_ASSETS_DIR);
  }

  // "TestCanvas/Panel" with a 100 x 40 button "Btn" 300 units right of and 200 above the screen's
  // centre, and an empty list "List"; the screen is the canvas's reference size, one unit a pixel.
  void MakeInterface() {
    engine::GameObject* root = engine::GameObject::Create("TestCanvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>();
    panel_ = Child(root, "Panel", {0, 0}, {0, 0});
    panel_->GetComponent<engine::RectTransform>()->SetAnchorMin({0, 0});
    panel_->GetComponent<engine::RectTransform>()->SetAnchorMax({1, 1});
    button_ = Child(panel_, "Btn", {100, 40}, {300, 200});
    button_->AddComponent<engine::Image>();
    button_->AddComponent<engine::Button>()->onClick.AddListener([this] { ++clicks_; });
    Child(panel_, "List", {400, 400}, {0, 0});
  }
  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name, Vector2 size, Vector2 at) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return go;
  }
  Vector2 ButtonCentre() const { return {540 + 300, 960 + 200}; }

  static std::shared_ptr<Guide::TouchGuide> Step(const std::vector<std::string>& data) {
    return std::dynamic_pointer_cast<Guide::TouchGuide>(GuideFactroy::instance().CreateGuide("Touch", data));
  }
  engine::RectTransform* Finger() const { return stage_->manager->Finger->GetComponent<engine::RectTransform>(); }
  bool FingerShown() const { return stage_->manager->Finger->activeSelf(); }

  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::UiDriver> driver_;
  std::unique_ptr<GuideStage> stage_;
  engine::GameObject* panel_ = nullptr;
  engine::GameObject* button_ = nullptr;
  int clicks_ = 0;
};

}  // namespace

TEST(TouchGuideFactory, BuildsTheStepOfEachTargetKind) {
  struct Case {
    std::vector<std::string> data;
    bool room, ui, prop;
    Guide::TouchTargetType type;
  };
  using T = Guide::TouchTargetType;
  const Case cases[] = {
      {{"Room", "3", "0", "2"}, true, false, false, T::Room},
      {{"Building", "6", "0", "0"}, true, false, false, T::Building},
      {{"3", "6", "0", "0"}, true, false, false, T::Building},  // the kind by its number
      {{"UI", "Static", "UIButton", "MainUI", "/RightBottom/CardButton"}, false, true, false, T::UI},
      {{"TapObject", "Barracks", "Barracks"}, false, false, true, T::TapObject},
  };
  for (const Case& c : cases) {
    auto step = std::dynamic_pointer_cast<Guide::TouchGuide>(GuideFactroy::instance().CreateGuide("Touch", c.data));
    ASSERT_NE(step, nullptr) << c.data[0];
    EXPECT_EQ(step->type, Guide::GuideType::Touch);
    EXPECT_EQ(step->targetType, c.type) << c.data[0];
    EXPECT_EQ(std::dynamic_pointer_cast<Guide::RoomTouchGuide>(step) != nullptr, c.room) << c.data[0];
    EXPECT_EQ(std::dynamic_pointer_cast<Guide::UITouchGuide>(step) != nullptr, c.ui) << c.data[0];
    EXPECT_EQ(std::dynamic_pointer_cast<Guide::TapObjectTouchGuide>(step) != nullptr, c.prop) << c.data[0];
  }
  auto room = std::dynamic_pointer_cast<Guide::RoomTouchGuide>(
      GuideFactroy::instance().CreateGuide("Touch", {"Room", "3", "0", "2"}));
  EXPECT_EQ(room->_bId, BuildingID::Dormitory);
  EXPECT_EQ(room->_rIdx, 2);
  auto ui = std::dynamic_pointer_cast<Guide::UITouchGuide>(
      GuideFactroy::instance().CreateGuide("Touch", {"UI", "Dynamic", "UIToggle", "P", "/L", "4", "Btn"}));
  EXPECT_EQ(ui->_uiPathType, Guide::UIPathType::Dynamic);
  EXPECT_EQ(ui->_uiCommentType, Guide::UICommentType::UIToggle);
  EXPECT_EQ(ui->_childIdx, 4);
  EXPECT_EQ(ui->_childPath, "Btn");
  // A kind outside Room to TapObject, or none, builds no step.
  for (const std::vector<std::string>& data :
       {std::vector<std::string>{"Default"}, {"0"}, {"5"}, {"Floor", "1"}, std::vector<std::string>{}})
    EXPECT_EQ(GuideFactroy::instance().CreateGuide("Touch", data), nullptr) << (data.empty() ? "" : data[0]);
}

TEST(TouchGuidePose, TheFingerPointsFromTheScreensInside) {
  struct Case {
    Vector2 viewport;
    float rotation;
    Vector2 offset;
  };
  const Case cases[] = {
      {{0.9f, 0.1f}, 180, {-20, 20}}, {{0.2f, 0.2f}, 90, {20, 20}},     {{0.7f, 0.3f}, 90, {20, 20}},
      {{0.5f, 0.8f}, 0, {20, -20}},   {{0.71f, 0.9f}, -90, {-20, -20}},
  };
  for (const Case& c : cases) {
    const Guide::TouchGuide::FingerPose pose = Guide::TouchGuide::PoseFor(c.viewport);
    EXPECT_EQ(pose.rotation, c.rotation) << c.viewport.x << ", " << c.viewport.y;
    EXPECT_EQ(pose.offset, c.offset) << c.viewport.x << ", " << c.viewport.y;
  }
}

TEST_F(GuideTouch, TheFingerMovesToTheTargetInHalfASecondThenBobsUntilTheStepFinishes) {
  // Viewport (0.9, 0.1): the finger turns half round and bobs by (-20, 20).
  auto step = std::make_shared<PointStep>(Vector2{972, 192});
  stage_->Run(step);
  driver_->WaitSeconds(0.25f);
  EXPECT_TRUE(FingerShown());
  EXPECT_FALSE(step->isFingerMoveEnd);
  ASSERT_TRUE(driver_->WaitUntil([&step] { return step->isFingerMoveEnd; }, 20));
  // The panel's centre is the finger's anchor: the point (972, 192) lies (432, -768) from it.
  const Vector2 arrived = Finger()->anchoredPosition();
  EXPECT_NEAR(arrived.x, 432, 0.5f);
  EXPECT_NEAR(arrived.y, -768, 0.5f);
  EXPECT_NEAR(Finger()->transform()->localEulerAngles().z, 180, 0.01f);
  EXPECT_EQ(Finger()->gameObject()->GetComponent<engine::Image>()->sprite, "UI/Guide/finger_180");
  // Half a second later it has bobbed out by the offset; it comes back in the next half.
  driver_->WaitSeconds(0.5f);
  Vector2 bobbed = Finger()->anchoredPosition();
  EXPECT_NEAR(bobbed.x - arrived.x, -20, 1.5f);
  EXPECT_NEAR(bobbed.y - arrived.y, 20, 1.5f);
  driver_->WaitSeconds(0.5f);
  EXPECT_NEAR(Finger()->anchoredPosition().x, arrived.x, 1.5f);

  // The mask leaves a hole round the target and darkens the rest.
  engine::Transform* mask = stage_->manager->OverLay->transform()->Find("Mask");
  ASSERT_TRUE(mask->gameObject()->activeSelf());
  const auto rectOf = [mask](const char* piece) {
    engine::Transform* t = mask->Find(piece);
    EXPECT_NE(t, nullptr) << piece;
    return t ? t->gameObject()->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
  };
  const engine::Rect ring = rectOf("Ring");
  EXPECT_TRUE(ring.Contains({972, 192}));
  // The four dark pieces cover the screen but a 300-unit square round the target (cut by the screen's
  // right edge here).
  const engine::Rect hole = engine::Rect{972 - 150, 192 - 150, 300, 300}.Intersect({0, 0, 1080, 1920});
  const engine::Rect inside{hole.x + 1, hole.y + 1, hole.width - 2, hole.height - 2};
  float covered = 0;
  for (const char* piece : {"Top", "Bottom", "Left", "Right"}) {
    const engine::Rect r = rectOf(piece);
    if (r.width > 0 && r.height > 0) {
      EXPECT_FALSE(r.Overlaps(inside)) << piece;
    }
    covered += r.width * r.height;
  }
  EXPECT_NEAR(covered, 1080.0f * 1920.0f - hole.width * hole.height, 100.0f);

  step->Finish();
  EXPECT_FALSE(FingerShown());
  EXPECT_FALSE(mask->gameObject()->activeSelf());
  bobbed = Finger()->anchoredPosition();
  driver_->WaitSeconds(0.3f);
  EXPECT_EQ(Finger()->anchoredPosition(), bobbed);  // its tweens are stopped where they were
}

TEST_F(GuideTouch, ATapOnAControlCountsWithinItsLargerSideOnceTheFingerIsThere) {
  auto step = Step({"UI", "Static", "UIButton", "Panel", "/Btn"});
  stage_->Run(step);
  driver_->WaitSeconds(0.3f);  // found after a look, the finger on its way
  ASSERT_TRUE(FingerShown());
  EXPECT_EQ(step->targetTouchRange, 100);
  EXPECT_NEAR(step->targetScreenPos.x, ButtonCentre().x, 0.01f);
  EXPECT_NEAR(step->targetScreenPos.y, ButtonCentre().y, 0.01f);
  driver_->TapAt(ButtonCentre() + Vector2{30, 0});
  EXPECT_FALSE(stage_->MovedOn()) << "a tap before the finger has arrived";
  driver_->WaitSeconds(0.5f);
  ASSERT_TRUE(step->isFingerMoveEnd);
  driver_->TapAt(ButtonCentre() + Vector2{0, 100});
  EXPECT_FALSE(stage_->MovedOn()) << "a tap 100 units away";
  EXPECT_EQ(clicks_, 0);
  driver_->TapAt(ButtonCentre() + Vector2{30, 0});
  EXPECT_TRUE(stage_->MovedOn());
  EXPECT_EQ(clicks_, 1) << "the step's own click, and the button under the overlay took none";
}

TEST_F(GuideTouch, AControlThatShowsWithinThreeSecondsIsFoundAndOneThatStaysHiddenSkipsTheStep) {
  struct Case {
    float showsAfter;  // seconds; negative: never
    bool found;
  };
  for (const Case c : {Case{2.0f, true}, Case{-1, false}}) {
    button_->SetActive(false);
    auto step = Step({"UI", "Static", "UIButton", "Panel", "/Btn"});
    stage_->Run(step);
    if (c.showsAfter > 0) {
      driver_->WaitSeconds(c.showsAfter);
      button_->SetActive(true);
    }
    driver_->WaitSeconds(2.6f - std::max(c.showsAfter, 0.0f));
    EXPECT_FALSE(stage_->MovedOn()) << c.showsAfter;
    EXPECT_EQ(FingerShown(), c.found) << c.showsAfter;
    driver_->WaitSeconds(1.0f);
    EXPECT_EQ(stage_->MovedOn(), !c.found) << c.showsAfter << ": a control hidden 30 looks in a row skips the step";
    stage_->Finish();
  }
}

TEST_F(GuideTouch, ATargetThatNeverComesSkipsTheStepAfterAMinuteWithALogLine) {
  struct Case {
    const char* what;
    std::vector<std::string> data;
    const char* line;
  };
  const Case cases[] = {
      {"a list row that is never made",
       {"UI", "Dynamic", "UIButton", "Panel", "/List", "3", "Btn"},
       "not found in 60 s"},
      {"a path type that finds nothing", {"UI", "Default", "UIButton", "Panel", "/Btn"}, "not found in 60 s"},
      {"a room the academy does not hold", {"Room", "3", "0", "2"}, "did not appear in 60 s"},
  };
  engine::UiDriver coarse(*world_, 0.05f);
  for (const Case& c : cases) {
    engine::LogCapture log;
    stage_->Run(Step(c.data));
    coarse.WaitSeconds(59.5f);
    EXPECT_FALSE(stage_->MovedOn()) << c.what;
    coarse.WaitSeconds(1.0f);
    EXPECT_TRUE(stage_->MovedOn()) << c.what;
    EXPECT_TRUE(log.Contains(c.line)) << c.what;
    EXPECT_FALSE(FingerShown()) << c.what;
    stage_->Finish();
  }
}

TEST_F(GuideTouch, APropStepTapsThePropAndMovesOnEvenWhenThePropIsMissing) {
  engine::GameObject::Create("Barracks")->AddComponent<TapObject>();
  engine::GameObject::Create("Flag");  // holds no prop
  struct Case {
    const char* target;
    int opened;
  };
  for (const Case c : {Case{"Barracks", 1}, Case{"Flag", 0}, Case{"Nowhere", 0}}) {
    int opened = 0;
    auto subscription =
        EventManager::OnPopUI.Subscribe(Callback<std::string>::Bind(&opened, [&opened](const std::string& name) {
          if (name == UIConst::Popup_TroopsWnd) ++opened;
        }));
    auto step = Step({"TapObject", "Barracks", c.target});
    stage_->Run(step);
    driver_->WaitSeconds(0.8f);
    ASSERT_TRUE(step->isFingerMoveEnd) << c.target;
    driver_->TapAt({100, 100});  // any tap counts for a prop
    EXPECT_EQ(opened, c.opened) << c.target;
    EXPECT_TRUE(stage_->MovedOn()) << c.target;
    stage_->Finish();
    subscription.Release();
  }
}
