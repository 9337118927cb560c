// Hit testing and the pointer: the topmost target, masks, canvas groups, canvas order, buttons,
// toggles, and taps that fall through to the world.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Physics.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Showable.h"
#include "engine/ui/UiDriver.h"
#include "ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

class Hideable : public UIShowable {
 public:
  bool shown = true;
  bool ShownInLayout() const override { return shown; }
};

class WorldTapCounter : public Component, public IPointerClickHandler {
 public:
  int taps = 0;
  void OnPointerClick(const PointerEvent&) override { ++taps; }
};

}  // namespace

TEST(UiHitTest, TheTopmostTargetWinsWithinMasksGroupsAndCanvasOrder) {
  World world;
  ScreenSize screen(1080, 1920);
  GameObject* back = MakeCanvas(world, "Back", 0);
  GameObject* front = MakeCanvas(world, "Front", 5);
  UISystem& ui = world.ui();
  const Vector2 centre{540, 960};

  Image* below = MakeBox(back, "Below", {400, 400});
  Image* above = MakeBox(back, "Above", {200, 200});
  world.Tick(0);
  EXPECT_EQ(ui.Raycast(centre), above->gameObject()) << "a later sibling lies on top";
  EXPECT_EQ(ui.Raycast({540 + 150, 960}), below->gameObject());
  EXPECT_EQ(ui.Raycast({10, 10}), nullptr);

  // Not a target, or under a group that lets hits through: the one below takes the hit.
  above->SetRaycastTarget(false);
  world.Tick(0);
  EXPECT_EQ(ui.Raycast(centre), below->gameObject());
  above->SetRaycastTarget(true);
  auto* group = above->gameObject()->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  world.Tick(0);
  EXPECT_EQ(ui.Raycast(centre), below->gameObject());
  group->blocksRaycasts = true;

  // A child outside its parent's mask is neither hit outside the mask nor inside it elsewhere.
  below->gameObject()->AddComponent<Mask>();
  Image* spill = MakeBox(below->gameObject(), "Spill", {100, 100}, {200, 0});
  world.Tick(0);
  EXPECT_EQ(ui.Raycast({540 + 230, 960}), nullptr) << "clipped by the mask";
  EXPECT_EQ(ui.Raycast({540 + 180, 960}), spill->gameObject()) << "the part inside the mask";

  // A canvas of a higher sort order lies over the other, wherever it stands in the hierarchy.
  Image* cover = MakeBox(front, "Cover", {50, 50});
  world.Tick(0);
  EXPECT_EQ(ui.Raycast(centre), cover->gameObject());
  front->GetComponent<Canvas>()->sortingOrder = -1;
  world.Tick(0);
  EXPECT_EQ(ui.Raycast(centre), above->gameObject());

  // A hidden view takes its subtree out of the layout.
  auto* view = back->AddComponent<Hideable>();
  Image* inView = MakeBox(above->gameObject(), "InView", {20, 20});
  world.Tick(0);
  EXPECT_EQ(ui.Raycast(centre), inView->gameObject());
  view->shown = false;
  world.Tick(0);
  EXPECT_EQ(ui.Raycast(centre), cover->gameObject());
  EXPECT_FALSE(inView->rectTransform()->laidOut());
}

TEST(UiPointer, ButtonsClickOnPressAndReleaseOverThemWhileInteractable) {
  World world;
  ScreenSize screen(1080, 1920);
  GameObject* canvas = MakeCanvas(world, "Canvas");
  Image* image = MakeBox(canvas, "Button", {300, 100});
  auto* button = image->gameObject()->AddComponent<Button>();
  MakeBox(image->gameObject(), "Label", {200, 50})->SetRaycastTarget(true);
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  UiDriver driver(world);
  world.Tick(0);

  EXPECT_TRUE(driver.Click("Canvas/Button/Label")) << driver.lastError() << ": a child's hit goes to the button";
  EXPECT_EQ(clicks, 1);

  // Pressed looks pressed; released outside it is no click.
  UISystem& ui = world.ui();
  ui.PointerDown({540, 960});
  world.Tick(0);
  EXPECT_EQ(button->state(), Selectable::State::Pressed);
  EXPECT_EQ(image->tint(), button->colors.pressedColor);
  ui.PointerUp({10, 10});
  world.Tick(0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image->tint(), button->colors.normalColor);

  // A drag is no click either.
  driver.Drag({540, 960}, {560, 980}, 2);
  EXPECT_EQ(clicks, 1);

  // Not interactable, itself or through a group: no click, the disabled look.
  button->interactable = false;
  EXPECT_FALSE(driver.Click("Canvas/Button"));
  world.Tick(0);
  EXPECT_EQ(image->tint(), button->colors.disabledColor);
  button->interactable = true;
  canvas->AddComponent<CanvasGroup>()->interactable = false;
  EXPECT_FALSE(driver.Click("Canvas/Button"));
  EXPECT_FALSE(driver.IsInteractable("Canvas/Button"));
  EXPECT_EQ(clicks, 1);
}

// The tint goes to the target graphic as it stands: another graphic given, the graphic destroyed (while
// other objects die and are made, so that a kept answer would go stale), none at all.
TEST(UiPointer, TheTintFollowsTheTargetGraphicAsItIsReplacedAndDestroyed) {
  World world;
  ScreenSize screen(1080, 1920);
  GameObject* canvas = MakeCanvas(world, "Canvas");
  Image* first = MakeBox(canvas, "Button", {300, 100});
  auto* button = first->gameObject()->AddComponent<Button>();
  Image* second = MakeBox(canvas, "Other", {300, 100});
  world.Tick(0);
  button->interactable = false;
  world.Tick(0);
  EXPECT_EQ(first->tint(), button->colors.disabledColor);

  button->targetGraphic = second;
  button->interactable = true;
  world.Tick(0);
  EXPECT_EQ(second->tint(), button->colors.normalColor);
  EXPECT_EQ(first->tint(), button->colors.disabledColor) << "the graphic given up keeps its last tint";

  world.Destroy(MakeBox(canvas, "Passing", {10, 10})->gameObject());
  world.Tick(0);
  world.Destroy(second->gameObject());
  world.Tick(0);
  MakeBox(canvas, "Newcomer", {10, 10});
  button->interactable = false;
  world.Tick(0);  // a tint for a destroyed graphic would touch freed memory
  EXPECT_EQ(button->targetGraphic.Get(), nullptr);

  button->targetGraphic = first;
  world.Tick(0);
  EXPECT_EQ(first->tint(), button->colors.disabledColor);
  button->interactable = true;
  world.Tick(0);
  EXPECT_EQ(first->tint(), button->colors.normalColor);
}

// The tint kept from the last colour and multiplier a button at rest was tinted with follows every
// change of them, also back to a pair seen before and between two states of the same colour.
TEST(UiPointer, TheTintFollowsTheColoursAndTheMultiplierAsTheyChange) {
  World world;
  ScreenSize screen(1080, 1920);
  GameObject* canvas = MakeCanvas(world, "Canvas");
  Image* image = MakeBox(canvas, "Button", {300, 100});
  auto* button = image->gameObject()->AddComponent<Button>();
  world.Tick(0);
  EXPECT_EQ(image->tint(), button->colors.normalColor);
  const Color red{1, 0, 0, 1};
  button->colors.normalColor = red;
  world.Tick(0);
  EXPECT_EQ(image->tint(), red);
  button->colors.colorMultiplier = 0.5f;
  world.Tick(0);
  EXPECT_EQ(image->tint(), (Color{0.5f, 0, 0, 0.5f}));
  button->colors.colorMultiplier = 1;
  world.Tick(0);
  EXPECT_EQ(image->tint(), red) << "back to a pair seen before";
  button->colors.disabledColor = red;
  button->colors.colorMultiplier = 2;
  button->interactable = false;
  world.Tick(0);
  EXPECT_EQ(image->tint(), (Color{1, 0, 0, 1})) << "the disabled colour, scaled and clamped";
  button->transition = Selectable::Transition::None;
  world.Tick(0);
  EXPECT_EQ(image->tint(), Color{});
  button->transition = Selectable::Transition::ColorTint;
  image->SetTint({0, 0, 1, 1});  // written by someone else: the next frame tints again
  world.Tick(0);
  EXPECT_EQ(image->tint(), (Color{1, 0, 0, 1}));
}

// A button is interactable through the canvas groups above it as they stand: their settings changed,
// groups added, disabled and destroyed, the button moved under another parent.
TEST(UiPointer, InteractableFollowsTheCanvasGroupsAboveAsTheyChange) {
  World world;
  ScreenSize screen(1080, 1920);
  GameObject* canvas = MakeCanvas(world, "Canvas");
  RectTransform* panel = MakeElement(canvas, "Panel", {0, 0}, {1, 1}, {0, 0});
  RectTransform* other = MakeElement(canvas, "Other", {0, 0}, {1, 1}, {0, 0});
  Image* image = MakeBox(panel->gameObject(), "Button", {100, 100});
  auto* button = image->gameObject()->AddComponent<Button>();
  auto* outer = canvas->AddComponent<CanvasGroup>();
  EXPECT_TRUE(button->IsInteractable());
  outer->interactable = false;
  EXPECT_FALSE(button->IsInteractable());
  auto* inner = panel->gameObject()->AddComponent<CanvasGroup>();
  inner->ignoreParentGroups = true;
  EXPECT_TRUE(button->IsInteractable()) << "a group that ignores the ones above it";
  inner->ignoreParentGroups = false;
  EXPECT_FALSE(button->IsInteractable());
  inner->ignoreParentGroups = true;
  inner->SetEnabled(false);
  EXPECT_FALSE(button->IsInteractable()) << "a disabled group ends nothing";
  inner->SetEnabled(true);
  EXPECT_TRUE(button->IsInteractable());
  world.Destroy(inner);
  world.Tick(0);
  EXPECT_FALSE(button->IsInteractable()) << "the group that ignored the outer one is gone";
  outer->interactable = true;
  EXPECT_TRUE(button->IsInteractable());
  other->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  image->transform()->SetParent(other->transform(), false);
  EXPECT_FALSE(button->IsInteractable()) << "moved under a group that blocks";
  world.Destroy(other->gameObject()->GetComponent<CanvasGroup>());
  world.Tick(0);
  EXPECT_TRUE(button->IsInteractable());
}

TEST(UiPointer, ATapOnTheInterfaceNeverReachesTheWorld) {
  World world;
  ScreenSize screen(1080, 1920);
  GameObject* camera = world.CreateGameObject("Camera");
  camera->SetTag("MainCamera");
  auto* cam = camera->AddComponent<Camera>();
  cam->orthographicSize = 10;
  camera->transform()->SetPosition({0, 0, -10});
  GameObject* thing = world.CreateGameObject("Thing");
  thing->AddComponent<BoxCollider>()->size = {100, 100, 1};
  auto* counter = thing->AddComponent<WorldTapCounter>();

  GameObject* canvas = MakeCanvas(world, "Canvas");
  Image* panel = MakeElement(canvas, "Panel", {0, 0.5f}, {1, 1}, {0, 0})->gameObject()->AddComponent<Image>();
  world.Tick(0);
  UiDriver driver(world);
  driver.TapAt({540, 1500});  // over the panel
  EXPECT_EQ(counter->taps, 0);
  driver.TapAt({540, 500});  // below it: the world
  EXPECT_EQ(counter->taps, 1);
  // A panel that lets hits through is no cover.
  panel->SetRaycastTarget(false);
  world.Tick(0);
  driver.TapAt({540, 1500});
  EXPECT_EQ(counter->taps, 2);
}

TEST(UiPointer, ToggleGroupsKeepOneToggleOnAndTheCurrentTouchNamesThePressedObject) {
  World world;
  ScreenSize screen(1080, 1920);
  GameObject* canvas = MakeCanvas(world, "Canvas");
  auto* group = canvas->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<bool> last(3, false);
  for (int i = 0; i < 3; ++i) {
    Image* img = MakeBox(canvas, "Tab" + std::to_string(i), {100, 100}, {-200.0f + 200.0f * static_cast<float>(i), 0});
    Image* check = MakeBox(img->gameObject(), "Check", {50, 50});
    auto* t = img->gameObject()->AddComponent<Toggle>();
    t->graphic = check;
    t->SetGroup(group);
    t->onValueChanged.AddListener([&last, i](bool on) { last[static_cast<size_t>(i)] = on; });
    toggles.push_back(t);
  }
  toggles[0]->SetIsOn(true);
  world.Tick(0);
  UiDriver driver(world);
  ASSERT_TRUE(driver.Click("Canvas/Tab1")) << driver.lastError();
  EXPECT_FALSE(toggles[0]->isOn);
  EXPECT_TRUE(toggles[1]->isOn);
  EXPECT_TRUE(last[1]);
  EXPECT_FALSE(toggles[0]->graphic->enabled());
  // The last one on stays on while the group may not be empty.
  ASSERT_TRUE(driver.Click("Canvas/Tab1"));
  EXPECT_TRUE(toggles[1]->isOn);
  group->allowSwitchOff = true;
  ASSERT_TRUE(driver.Click("Canvas/Tab1"));
  EXPECT_FALSE(group->AnyTogglesOn());

  // The current touch is the object hit by a press of this frame, and none on the next.
  world.ui().PointerDown(*driver.CenterOf("Canvas/Tab2/Check"));
  world.Tick(0);
  EXPECT_EQ(world.ui().currentTouch(), driver.Find("Canvas/Tab2/Check"));
  world.Tick(0);
  EXPECT_EQ(world.ui().currentTouch(), nullptr);
  world.ui().PointerUp(*driver.CenterOf("Canvas/Tab2/Check"));
  world.Tick(0);
  EXPECT_TRUE(toggles[2]->isOn);
}
