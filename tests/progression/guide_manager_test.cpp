// The guide manager over the shipped guide canvas: guides chain by number, the saved guide resumes
// once, empty guides never hold the game, the function guides' requests and their quiet screen, and
// the taps of the player reaching the current step only.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "data/Config.h"
#include "engine/Log.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/View.h"
#include "engine/ui_fixture.h"
#include "framework/EventManager.h"
#include "progression/CardSystem.h"
#include "progression/FollowGuide.h"
#include "progression/guide_fixture.h"

namespace {

using guide_test::DialogStep;
using guide_test::GuideTest;

struct FocusCounter {
  int count = 0;
  void OnFocus(engine::Vector3, CameraCtrlTypes::FocusPos, bool) { ++count; }
};

TEST_F(GuideTest, TheFirstGuidesChainByNumberThenTheCanvasGoesOffAndTheInterfaceIsReachedAgain) {
  AddGuide(1, {DialogStep("one")});
  AddGuide(2, {DialogStep("two")});
  AddGuide(3, {DialogStep("three")});
  AddGuide(200, {DialogStep("stars")});
  // A button of the interface under the guide canvas.
  engine::GameObject* master = engine::Instantiate("Prefabs/UI/MasterCanvas");
  ASSERT_NE(master, nullptr);
  master->SetName("MasterCanvas");
  int clicks = 0;
  auto* button = uitest::MakeBox(master, "Btn", {200, 200})->gameObject()->AddComponent<engine::Button>();
  button->onClick.AddListener([&] { ++clicks; });

  StartManager(1);
  ASSERT_TRUE(manager->IsRunning);
  EXPECT_TRUE(CanvasOn());
  driver->WaitSeconds(0.5f);
  // The guide canvas lies over the interface: the button is covered.
  EXPECT_FALSE(driver->Click("MasterCanvas/Btn"));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(DialogText(), "one");

  Tap();  // on the complete text: the next guide starts at once
  EXPECT_EQ(Completed(), (std::vector<int32_t>{1}));
  EXPECT_EQ(Data().GetGuideStepId(), 2);
  EXPECT_TRUE(manager->IsRunning);
  driver->WaitSeconds(0.5f);
  EXPECT_EQ(DialogText(), "two");
  Tap();
  driver->WaitSeconds(0.5f);
  Tap();
  EXPECT_EQ(Completed(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Data().GetGuideStepId(), 4);
  EXPECT_FALSE(manager->IsRunning);
  EXPECT_FALSE(CanvasOn());
  driver->WaitFrames(1);
  EXPECT_TRUE(driver->Click("MasterCanvas/Btn"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(GuideTest, ASavedGuideCountsAsRunningFromCreationAndItsFirstStepRunsOnceLoadingIsDone) {
  world->CreateGameObject("Gate");
  AddGuide(1, {{"Flow", {"SceneObject", "Gate"}}, DialogStep("after")});
  FocusCounter focus;
  auto subscription = EventManager::OnCameraFocus.Subscribe(&focus, &FocusCounter::OnFocus);
  cameraFocus = true;  // the glide runs until the test ends it
  loaded = false;
  StartManager(1);
  EXPECT_TRUE(GuideManager::IsStart);
  EXPECT_TRUE(manager->IsRunning);
  driver->WaitSeconds(1);
  EXPECT_EQ(focus.count, 0) << "no step before loading is done";

  loaded = true;
  driver->WaitSeconds(0.5f);
  EXPECT_EQ(focus.count, 1) << "the step runs once, not once for creation and once for loading";
  EXPECT_EQ(manager->StepIndex(), 0);
  cameraFocus = false;
  driver->WaitSeconds(0.2f);
  EXPECT_EQ(manager->StepIndex(), 1);
  EXPECT_EQ(focus.count, 1);
  subscription.Release();
}

TEST_F(GuideTest, GuidesWithoutStepsEndAtOnceAndNeverHoldTheGame) {
  // A saved guide with no steps: finished at the first frame, the next one runs.
  AddGuide(1, {});
  AddGuide(2, {DialogStep("two")});
  AddGuide(3, {});
  AddGuide(400, {});
  {
    engine::LogCapture log;
    StartManager(1);
    EXPECT_TRUE(log.Contains("Guide 1 has no steps"));
  }
  EXPECT_EQ(Data().GetGuideStepId(), 2);
  EXPECT_TRUE(manager->IsRunning);
  // After the last step of 2, guide 3 has none either: it is finished too and nothing runs.
  driver->WaitSeconds(0.5f);
  Tap();
  EXPECT_EQ(Completed(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Data().GetGuideStepId(), 4);
  EXPECT_FALSE(manager->IsRunning);
  EXPECT_FALSE(CanvasOn());

  // A function guide without steps ends as it starts.
  manager->TriggerGuideInGame(400);
  EXPECT_FALSE(manager->IsRunning);
  EXPECT_EQ(Data().GetGuideStepId(), 401);
  EXPECT_EQ(Completed().back(), 400);
}

TEST_F(GuideTest, TapsChangeNothingWhileNoStepIsActiveOrTheStepTakesNone) {
  // A follow step of no known kind: active, deaf to taps, and given up after the look-up time.
  AddGuide(1, {{"Flow", {"Nowhere"}}, DialogStep("next")});
  loaded = false;
  StartManager(1);
  Tap();  // before loading is done no step is active
  loaded = true;
  driver->WaitSeconds(0.2f);
  ASSERT_NE(manager->CurrentStep(), nullptr);
  EXPECT_TRUE(manager->CurrentStep()->IsActive);
  for (int i = 0; i < 3; ++i) Tap();
  EXPECT_EQ(manager->StepIndex(), 0);
  {
    engine::LogCapture log;
    driver->WaitSeconds(Guide::kLookupSeconds);
    EXPECT_TRUE(log.Contains("FollowGuide: a follow step of no known target kind"));
  }
  EXPECT_EQ(manager->StepIndex(), 1);
  driver->WaitSeconds(0.5f);
  Tap();
  EXPECT_FALSE(manager->IsRunning);

  // With no guide running, taps reach nothing.
  Tap();
  EXPECT_EQ(Data().GetGuideStepId(), 2);
  EXPECT_EQ(Completed(), std::vector<int32_t>{1});
}

TEST_F(GuideTest, TheStarGuideRunsAtOneStarTheThreeStarGuideAtThreeAndNoneOtherwise) {
  AddGuide(200, {});
  AddGuide(300, {});
  StartManager(4);
  ASSERT_FALSE(manager->IsRunning);
  const int32_t map = static_cast<int32_t>(Global::curMapID());
  struct Case {
    int stars;
    std::vector<int32_t> completed;
  };
  for (const Case& c : {Case{0, {}}, Case{1, {200}}, Case{2, {}}, Case{3, {300}}, Case{4, {}}}) {
    while (std::floor(Data().GetStarByMap(map)) < static_cast<float>(c.stars)) Data().ChangeTotalLv(1);
    ASSERT_EQ(std::floor(Data().GetStarByMap(map)), static_cast<float>(c.stars));
    Completed().clear();
    manager->TriggerGuideInGame(static_cast<int32_t>(GuideManager::GuideId::UpToStar));
    EXPECT_EQ(Completed(), c.completed) << c.stars << " stars";
  }
}

TEST_F(GuideTest, AFinishedGuideIsDroppedWhileAnotherStillStarts) {
  AddGuide(400, {DialogStep("barracks")});
  AddGuide(500, {DialogStep("graduation")});
  AddGuide(303, {});
  StartManager(4);
  Completed() = {400};
  manager->TriggerGuideInGame(400);
  EXPECT_FALSE(manager->IsTriggering());
  EXPECT_FALSE(manager->IsRunning);
  EXPECT_EQ(Data().GetGuideStepId(), 4);

  manager->TriggerGuideInGame(500);
  EXPECT_TRUE(manager->IsRunning);
  EXPECT_TRUE(CanvasOn());
  EXPECT_EQ(Data().GetGuideStepId(), 500);
  // A request while a guide runs is dropped too.
  manager->TriggerGuideInGame(303);
  EXPECT_FALSE(manager->IsTriggering());
  EXPECT_EQ(Data().GetGuideStepId(), 500);
}

TEST_F(GuideTest, TheMoneyGuideWaitsForAQuietScreen) {
  AddGuide(100, {DialogStep("clinic")});
  StartManager(4);
  Data().GetData().money = Config::GUIDE_TRIGGER_MONEY_CONDITION;
  Data().GetMapData().taskCompletedIds = {Config::GUIDE_TRIGGER_MONEY_TASK_ID};

  // The card panels, a drawer opening and a queued pop-up each hold it back.
  engine::GameObject* screen = uitest::MakeCanvas(*world, "Screen");
  auto* drawer = uitest::MakeBox(screen, "Drawer", {400, 400})->gameObject()->AddComponent<engine::UIDrawer>();
  auto* popup = uitest::MakeBox(screen, "Popup", {400, 400})->gameObject()->AddComponent<engine::UIPopup>();
  driver->WaitFrames(1);
  CardSystem::CardIsOpen = true;
  manager->TriggerGuideInGame(100);
  EXPECT_TRUE(manager->IsTriggering());
  driver->WaitSeconds(1.5f);
  EXPECT_FALSE(manager->IsRunning);

  drawer->Open();
  CardSystem::CardIsOpen = false;
  driver->WaitSeconds(1.5f);
  EXPECT_FALSE(manager->IsRunning) << "a drawer is open";

  drawer->Close(true);
  engine::UIPopupManager::Instance().ShowPopup(popup, true, true);
  driver->WaitSeconds(1.5f);
  EXPECT_FALSE(manager->IsRunning) << "a queued pop-up is up";

  engine::UIPopupManager::Instance().HidePopup(popup, true);
  driver->WaitSeconds(1.1f);
  EXPECT_TRUE(manager->IsRunning);
  EXPECT_FALSE(manager->IsTriggering());
  EXPECT_EQ(Data().GetGuideStepId(), 100);
}

TEST_F(GuideTest, WithoutAGuideCanvasNothingRunsButTheManagerStarts) {
  world->DestroyImmediate(engine::GameObject::Find("GuideCanvas"));
  AddGuide(1, {DialogStep("one")});
  {
    engine::LogCapture log;
    StartManager(1);
    EXPECT_TRUE(log.Contains("No GuideCanvas"));
  }
  EXPECT_TRUE(GuideManager::IsStart);
  EXPECT_FALSE(manager->IsRunning);
  EXPECT_TRUE(manager->guides().empty());
}

}  // namespace
