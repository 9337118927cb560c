// The controller bases of views and drawers, and the panel slide tweens.
#include <gtest/gtest.h>

#include "common/GameState.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "ui/PanelTweenTools.h"
#include "ui/UIDrawerCtrlBase.h"
#include "ui/UIViewCtrlBase.h"

namespace {

// Adds nothing, so the test sees the behaviour of the base alone.
class TestView : public UIViewCtrlBase {};

// A drawer controller whose own closing has a side effect, as the room drawer's does.
class TestDrawer : public UIDrawerCtrlBase {
 public:
  int closings = 0;
  // Counts the call, then forwards to the base so that the drawer really closes. The count shows
  // whether a press on the overlay went through this override or closed the drawer some other way.
  void Hide(bool instantAction) override {
    ++closings;
    UIDrawerCtrlBase::Hide(instantAction);
  }
};

// Creates the object in the current world, so a world must already exist; here it is the
// fixture's.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
  engine::GameObject* go = engine::World::Current().CreateGameObject(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// Anchors at the parent's corners with no extra size make the rectangle fill its parent.
engine::RectTransform* Stretched(engine::GameObject* go) {
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  return rt;
}

class PanelBasesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(ACADEMY_ASSETS_DIR); }
  engine::World world;
  // Frames of 0.05 s, so a slide of 0.1 s takes two frames and one of 0.2 s takes four. The frame
  // counts in the slide test depend on this step.
  engine::UiDriver driver{world, 0.05f};
};

}  // namespace

TEST_F(PanelBasesTest, AViewControllerNamesItsViewAndTheChildViewsAfterItsObject) {
  engine::GameObject* holder = world.CreateGameObject("Holder");
  holder->SetActive(false);  // built first, woken as a template would be
  engine::GameObject* panel = Child(holder, "Panel");
  auto* own = panel->AddComponent<engine::UIView>();
  auto* first = Child(panel, "A")->AddComponent<engine::UIView>();
  auto* second = Child(panel, "B")->AddComponent<engine::UIView>();
  engine::GameObject* off = Child(panel, "Off");
  auto* inactive = off->AddComponent<engine::UIView>();
  inactive->viewName = "kept";
  off->SetActive(false);
  auto* ctrl = panel->AddComponent<TestView>();
  holder->SetActive(true);
  EXPECT_EQ(ctrl->ctrlView.Get(), own);
  EXPECT_EQ(own->viewName, "Panel");
  // Child views are numbered from 1 in child order, after the name of the controller's object.
  EXPECT_EQ(first->viewName, "Panel_1");
  EXPECT_EQ(second->viewName, "Panel_2");
  EXPECT_EQ(inactive->viewName, "kept") << "only active children are named";

  ctrl->Hide();
  driver.WaitFrames(1);
  EXPECT_TRUE(own->IsHiding()) << "with its animation";
  // Called while the hiding animation still runs; the view must turn to showing at once, with no
  // frame in between.
  ctrl->Show(UIOpenScreenParameterBase{});
  EXPECT_TRUE(own->IsShowing());
}

TEST_F(PanelBasesTest, APressOnTheOverlayClosesTheDrawerOnlyWhenItIsSetTo) {
  engine::GameObject* canvas = world.CreateGameObject("Canvas");
  Stretched(canvas);
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  engine::GameObject* overlay = Child(canvas, "Overlay");
  Stretched(overlay);
  overlay->AddComponent<engine::Image>();
  engine::GameObject* holder = Child(canvas, "Holder");
  Stretched(holder);
  // Kept inactive until the overlay is assigned, so the controller wakes with the drawer fully set
  // up.
  holder->SetActive(false);
  engine::GameObject* room = Child(holder, "RoomDrawer");
  auto* rt = room->AddComponent<engine::RectTransform>();
  rt->SetAnchorMin({0, 0});
  // The drawer covers the lower 40 percent of the canvas, which leaves the overlay free above it
  // for the first tap.
  rt->SetAnchorMax({1, 0.4f});
  rt->SetSizeDelta({0, 0});
  room->AddComponent<engine::Image>();
  auto* drawer = room->AddComponent<engine::UIDrawer>();
  drawer->overlay = overlay;
  auto* ctrl = room->AddComponent<TestDrawer>();
  holder->SetActive(true);
  EXPECT_EQ(drawer->drawerName, "RoomDrawer");

  for (bool closes : {false, true}) {
    SCOPED_TRACE(closes);
    ctrl->IsOverlayClose = closes;
    // Needed on each pass, because the closing Hide at the end of the pass before also raised the
    // count.
    ctrl->closings = 0;
    ctrl->Show(true);
    driver.WaitFrames(1);
    driver.TapAt({540, 1800});  // on the overlay, above the drawer
    driver.WaitFrames(1);
    EXPECT_EQ(ctrl->closings, closes ? 1 : 0) << "through the controller's own closing";
    EXPECT_EQ(drawer->IsOpen(), !closes);
    driver.TapAt({540, 200});  // on the drawer itself: stays as it is
    EXPECT_EQ(drawer->IsOpen(), !closes);
    // Leaves the drawer closed after either pass; when the overlay does not close it, it is still
    // open here.
    ctrl->Hide(true);
  }
}

TEST_F(PanelBasesTest, APanelHiddenAndOpenedAgainEndsWhereItStartedAndTheToolsGoWithTheirObject) {
  engine::GameObject* tools = world.CreateGameObject("Tools");
  tools->AddComponent<PanelTweenTools>();
  // Stops the test here if no instance is set, since the calls below go through it.
  ASSERT_TRUE(PanelTweenTools::inst);
  engine::GameObject* panel = world.CreateGameObject("Panel");
  panel->transform()->SetLocalPosition({5, 40, 2});

  PanelTweenTools::inst->HidePanel(panel, 0.1f);
  driver.WaitFrames(1);
  EXPECT_LT(panel->transform()->localPosition().y, 40);
  // Half way through the slide the panel is below its starting height of 40 but has not yet
  // covered the whole distance.
  EXPECT_GT(panel->transform()->localPosition().y, 40 - PanelTweenTools::kSlide);
  driver.WaitFrames(2);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(panel->transform()->localPosition(), engine::Vector3(5, 40, 2)) << "back at its height, hidden";

  PanelTweenTools::inst->OpenPanel(panel, 0.2f);
  EXPECT_TRUE(panel->activeSelf());
  // Opening puts the panel at the low end of the slide at once, before a frame has run, and it
  // then rises to 40.
  EXPECT_FLOAT_EQ(panel->transform()->localPosition().y, 40 - PanelTweenTools::kSlide);
  driver.WaitFrames(4);
  EXPECT_EQ(panel->transform()->localPosition(), engine::Vector3(5, 40, 2));

  // A slide on a panel destroyed half way stops without touching it.
  PanelTweenTools::inst->HidePanel(panel, 0.2f);
  // One of the four frames has run, so the slide is still under way when its panel is destroyed.
  // The frames after that give it the chance to touch the missing panel.
  driver.WaitFrames(1);
  engine::Destroy(panel);
  driver.WaitFrames(5);

  engine::Destroy(tools);
  // A tick of zero length lets the destruction take effect without moving time on.
  world.Tick(0);
  EXPECT_FALSE(PanelTweenTools::inst) << "no instance outlives its object";
}
