// The guide's steps as the player meets them: the factory's kinds, the dialog's typing, taps and
// time, and the camera follows of a room and of a student, each ending even when its target never
// comes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "framework/TextManager.h"
#include "progression/DialogGuide.h"
#include "progression/FollowGuide.h"
#include "progression/GuideFactroy.h"
#include "progression/guide_fixture.h"

namespace {

using guide_test::DialogStep;
using guide_test::GuideTest;

// Plays short guides through the guide manager on a driven clock and checks which step is current,
// what the dialog shows and what the camera was asked to do. The step tests share one pattern:
// queue the steps, start the manager, change the world or a state flag, let time pass, then read
// the step index. Camera requests arrive as events, which this recorder counts and whose last
// arguments it keeps. The factory and typing-time tests need no running guide and call the code
// directly.
struct CameraEvents {
  int focus = 0, follow = 0, endFollow = 0;
  engine::Vector3 position;
  // Starts at UP, and zoom at true, because the room test expects Center and false: its checks can
  // pass only if the handler really wrote the values.
  CameraCtrlTypes::FocusPos focusPos = CameraCtrlTypes::FocusPos::UP;
  bool zoom = true;
  engine::Transform* followed = nullptr;
  void OnFocus(engine::Vector3 p, CameraCtrlTypes::FocusPos f, bool z) {
    ++focus;
    position = p;
    focusPos = f;
    zoom = z;
  }
  void OnFollow(engine::Transform* t) {
    ++follow;
    followed = t;
  }
  void OnEndFollow() { ++endFollow; }
};

// Adds the camera recorder to the shared guide fixture. The subscriptions hold the address of the
// camera member, so they must not outlive the fixture object.
class GuideStepTest : public GuideTest {
 protected:
  void SetUp() override {
    GuideTest::SetUp();
    subscriptions.push_back(EventManager::OnCameraFocus.Subscribe(&camera, &CameraEvents::OnFocus));
    subscriptions.push_back(EventManager::OnCameraStartFollow.Subscribe(&camera, &CameraEvents::OnFollow));
    subscriptions.push_back(EventManager::OnCameraEndFollow.Subscribe(&camera, &CameraEvents::OnEndFollow));
  }
  void TearDown() override {
    // Released before the base tear-down, so no camera event raised later can reach a recorder
    // that is about to be destroyed.
    for (Subscription& s : subscriptions) s.Release();
    GuideTest::TearDown();
  }
  CameraEvents camera;
  std::vector<Subscription> subscriptions;
};

TEST(GuideFactroyTest, BuildsEachStepKindAndLeavesOutRowsItCannotBuild) {
  GuideFactroy& factory = GuideFactroy::instance();
  auto scene = std::dynamic_pointer_cast<Guide::SceneObjectFollowGuide>(
      factory.CreateGuide("Flow", {"SceneObject", "Environment/Gate"}));
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->type, Guide::GuideType::Flow);
  EXPECT_EQ(scene->targetType, Guide::FollowTargetType::SceneObject);
  EXPECT_EQ(scene->targetPath, "Environment/Gate");
  auto room = std::dynamic_pointer_cast<Guide::RoomFollowGuide>(factory.CreateGuide("2", {"Room", "3", "0", "1"}));
  ASSERT_NE(room, nullptr);  // the kind may be given by number
  EXPECT_EQ(room->buildingId(), BuildingID::Dormitory);
  EXPECT_EQ(room->roomIndex(), 1);
  auto student =
      std::dynamic_pointer_cast<Guide::StudentFollowGuide>(factory.CreateGuide("Flow", {"Student", "ZhuCe"}));
  ASSERT_NE(student, nullptr);
  EXPECT_EQ(student->studentTarget(), Guide::StudentFollowGuide::StudentTarget::ZhuCe);
  auto dialog = std::dynamic_pointer_cast<Guide::DialogGuide>(factory.CreateGuide("Dialog", {"text_3100", "Pause"}));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->type, Guide::GuideType::Dialog);
  EXPECT_EQ(dialog->textKey(), "text_3100");
  EXPECT_TRUE(dialog->isPause());
  // The pause word is matched with its case: "pause" still builds a dialog, but one that does not
  // pause.
  EXPECT_FALSE(
      std::dynamic_pointer_cast<Guide::DialogGuide>(factory.CreateGuide("Dialog", {"text_3100", "pause"}))->isPause());

  // An unknown target kind gives a plain follow step; an unknown stage is logged and read as Null.
  auto plain = factory.CreateGuide("Flow", {"Nowhere"});
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<Guide::SceneObjectFollowGuide>(plain), nullptr);
  {
    // The inner block ends this capture before the next one begins, so the checks further down
    // read a log of their own.
    engine::LogCapture log;
    auto unknown =
        std::dynamic_pointer_cast<Guide::StudentFollowGuide>(factory.CreateGuide("Flow", {"Student", "Home"}));
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->studentTarget(), Guide::StudentFollowGuide::StudentTarget::Null);
    EXPECT_TRUE(log.Contains("StudentFollowGuide StudentTarget发现未知类型:Home"));
  }

  // Rows of no step, and configuration errors: each left out, the errors with a log line.
  EXPECT_EQ(factory.CreateGuide("Defalut", {}), nullptr);
  EXPECT_EQ(factory.CreateGuide("NoSuchKind", {}), nullptr);
  engine::LogCapture log;
  EXPECT_EQ(factory.CreateGuide("Dialog", {"text_3100"}), nullptr);
  EXPECT_TRUE(log.Contains("DialogGuide: a dialog step needs a text key and a pause word"));
  // Three values, one short of the four in the room row built above: the room index is absent, so
  // no step is built.
  EXPECT_EQ(factory.CreateGuide("Flow", {"Room", "3", "0"}), nullptr);
  EXPECT_TRUE(log.Contains("RoomFollowGuide: a room step needs"));
}

TEST(DialogGuideTest, TheTypingTimeCountsTheCharactersOutsideTheTags) {
  // 15 characters, 7 of them in tags: 8 at 1/16 s.
  EXPECT_FLOAT_EQ(Guide::DialogGuide::TypingSeconds("<b>abcd</b>efgh"), 0.5f);
  // Two characters outside the tags give 2/16 = 0.125 s. Counting UTF-8 bytes instead would give
  // 6/16, so this case keeps the count by character.
  EXPECT_FLOAT_EQ(Guide::DialogGuide::TypingSeconds("<color=#FF0000>军校</color>"), 0.125f);
  EXPECT_FLOAT_EQ(Guide::DialogGuide::TypingSeconds(""), 0.0f);
}

TEST_F(GuideStepTest, ADialogTypesInAndMovesOnByATapOrByItselfFiveSecondsAfterItsText) {
  AddGuide(1, {DialogStep("<b>abcd</b>efgh"), DialogStep("second", "Pause"), DialogStep("third")});
  StartManager(1);
  EXPECT_TRUE(DialogShown());
  EXPECT_TRUE(driver->IsVisible("GuideCanvas/GuidePanel/Model"));
  // At 0.4 s about six of the eight visible characters are due (0.4 x 16 = 6.4), so the text must
  // still be incomplete. The next wait brings the total to 0.55 s, just past the 0.5 s the whole
  // text takes.
  driver->WaitSeconds(0.4f);
  EXPECT_NE(DialogText(), "<b>abcd</b>efgh");
  EXPECT_FALSE(ContinueShown());
  driver->WaitSeconds(0.15f);
  EXPECT_EQ(DialogText(), "<b>abcd</b>efgh");
  EXPECT_TRUE(ContinueShown());
  EXPECT_FALSE(manager->IsPause);
  Tap();  // the text is complete: on to the next dialog

  // A "Pause" dialog; a tap while it types shows all of it and the mark, the next tap moves on.
  EXPECT_EQ(manager->StepIndex(), 1);
  EXPECT_TRUE(manager->IsPause);
  EXPECT_FALSE(ContinueShown());
  Tap();
  EXPECT_EQ(DialogText(), "second");
  EXPECT_TRUE(ContinueShown());
  EXPECT_EQ(manager->StepIndex(), 1);
  Tap();
  EXPECT_EQ(manager->StepIndex(), 2);
  EXPECT_FALSE(manager->IsPause);

  // Untouched, a dialog moves on 5 s after its text is complete (typing "third" takes 0.3125 s).
  driver->WaitSeconds(0.3125f + 4.8f);
  EXPECT_EQ(manager->StepIndex(), 2);
  driver->WaitSeconds(0.5f);
  EXPECT_FALSE(manager->IsRunning);
  EXPECT_FALSE(DialogShown());
  EXPECT_FALSE(driver->IsVisible("GuideCanvas/GuidePanel/Model"));
  EXPECT_FALSE(ContinueShown());
}

TEST_F(GuideStepTest, TheShippedDialogsShowTheirTextsFromTheTextTable) {
  TextManager::instance().Init();
  int dialogs = 0;
  for (const auto& [id, guide] : shippedGuides)
    for (const GuideStepConfig& step : guide.steps) {
      if (step.guideType != "Dialog") continue;
      ++dialogs;
      // A result equal to the key counts as a missing text. The step's first value is its text
      // key.
      EXPECT_NE(TextManager::instance().GetString(step.data.at(0)), step.data.at(0)) << "guide " << id;
    }
  // Without this the loop would pass even if the shipped guides held no dialog at all.
  EXPECT_GT(dialogs, 0);
  // And on the screen.
  AddGuide(1, {DialogStep("text_3100")});
  StartManager(1);
  // Completes the typing at once, so the full text can be compared without waiting for its length.
  Tap();
  EXPECT_EQ(DialogText(), TextManager::instance().GetString("text_3100"));
}

TEST_F(GuideStepTest, ARoomFollowFocusesTheCameraOnTheRoomAndWaitsForTheGlideToEnd) {
  AddGuide(1, {{"Flow", {"Room", "2", "0", "0"}}, DialogStep("after")});
  StartManager(1);
  driver->WaitSeconds(1);
  EXPECT_EQ(camera.focus, 0) << "no room yet";
  room = world->CreateGameObject("Room");
  room->transform()->SetPosition({12, 0, -30});
  // Must be set before time runs on: with the flag still false, the step could take the glide as
  // already over and move on.
  cameraFocus = true;  // the glide starts with the focus request and runs until the test ends it
  driver->WaitSeconds(0.2f);
  EXPECT_EQ(camera.focus, 1);
  EXPECT_EQ(camera.position, (engine::Vector3{12, 0, -30}));
  EXPECT_EQ(camera.focusPos, CameraCtrlTypes::FocusPos::Center);
  EXPECT_FALSE(camera.zoom);
  driver->WaitSeconds(3);
  EXPECT_EQ(manager->StepIndex(), 0);
  cameraFocus = false;
  driver->WaitSeconds(0.15f);
  EXPECT_EQ(manager->StepIndex(), 1);
  // The request is made once per step, not repeated while the step waits for the glide.
  EXPECT_EQ(camera.focus, 1);
}

TEST_F(GuideStepTest, AFollowWhoseTargetNeverComesOrWhoseGlideNeverEndsGivesUpAndTheGuideGoesOn) {
  AddGuide(1, {{"Flow", {"Room", "9", "0", "0"}},
               {"Flow", {"SceneObject", "NoSuchObject"}},
               {"Flow", {"SceneObject", "Gate"}},
               DialogStep("after")});
  world->CreateGameObject("Gate");
  cameraFocus = true;  // the glide to the gate never ends
  engine::LogCapture log;
  StartManager(1);
  // Stops one second short of the limit to show that the step does not give up early; the next 1.2
  // s carries it 0.2 s past.
  driver->WaitSeconds(Guide::kLookupSeconds - 1);
  EXPECT_EQ(manager->StepIndex(), 0);
  driver->WaitSeconds(1.2f);
  EXPECT_TRUE(log.Contains("RoomFollowGuide: no room 9 0 0"));
  EXPECT_EQ(manager->StepIndex(), 1);
  // Each limit counts from the start of its own step, so every wait covers one full limit. The
  // spare 0.2 s adds up over the steps but stays far too small to run into the next time-out.
  driver->WaitSeconds(Guide::kLookupSeconds + 0.2f);
  EXPECT_TRUE(log.Contains("SceneObjectFollowGuide: no scene object NoSuchObject"));
  EXPECT_EQ(manager->StepIndex(), 2);
  // Only the gate was found, so the two steps that gave up sent no focus request.
  EXPECT_EQ(camera.focus, 1);
  driver->WaitSeconds(Guide::kLookupSeconds + 0.2f);
  EXPECT_TRUE(log.Contains("the camera's glide has not ended"));
  EXPECT_EQ(manager->StepIndex(), 3);
}

TEST_F(GuideStepTest, AStudentFollowFollowsItsStudentThroughEachStage) {
  AddGuide(1, {{"Flow", {"Student", "BaoDao"}},
               {"Flow", {"Student", "ZhuCe"}},
               {"Flow", {"Student", "JinRuSuShe"}},
               {"Flow", {"Student", "Null"}},
               DialogStep("after")});
  StartManager(1);
  driver->WaitFrames(1);
  ASSERT_TRUE(student);
  EXPECT_EQ(camera.follow, 1);
  EXPECT_EQ(camera.followed, student->transform());
  driver->WaitSeconds(1);
  EXPECT_EQ(manager->StepIndex(), 0) << "not at its position yet";
  studentState.IsInPosition = true;
  driver->WaitSeconds(0.15f);
  EXPECT_EQ(manager->StepIndex(), 1);
  EXPECT_GE(camera.endFollow, 1);
  studentState.IsRegistered = true;
  driver->WaitSeconds(0.15f);
  EXPECT_EQ(manager->StepIndex(), 2);

  // Inside the dormitory: its target turns to its bed while it is still inside the registration room.
  studentState.IsInRoom = true;
  studentState.TargetUid = Global::GetRoomUid(BuildingID::Dormitory, 0, 1);
  driver->WaitSeconds(1);
  EXPECT_EQ(manager->StepIndex(), 2) << "still in the registration room";
  studentState.IsInRoom = false;
  driver->WaitSeconds(1);
  EXPECT_EQ(manager->StepIndex(), 2) << "on the way";
  studentState.IsInRoom = true;
  driver->WaitSeconds(0.15f);
  // The Null stage passes at once: straight on to the dialog.
  EXPECT_EQ(manager->StepIndex(), 4);
  // One follow request for each of the four student steps, the Null one included, although it ends
  // at once.
  EXPECT_EQ(camera.follow, 4);
}

TEST_F(GuideStepTest, AStudentThatNeverReachesItsStageOrIsGoneDoesNotHoldTheGuide) {
  AddGuide(1, {{"Flow", {"Student", "ZhuCe"}}, {"Flow", {"Student", "BaoDao"}}, DialogStep("after")});
  engine::LogCapture log;
  StartManager(1);
  driver->WaitSeconds(Guide::kStudentStageSeconds - 1);
  EXPECT_EQ(manager->StepIndex(), 0);
  driver->WaitSeconds(1.2f);
  EXPECT_TRUE(log.Contains("StudentFollowGuide: the student has not reached ZhuCe"));
  EXPECT_EQ(manager->StepIndex(), 1);
  // Removed while the second step is following it: the step must end within 0.2 s by noticing the
  // loss, long before its stage limit could run out.
  world->Destroy(student.Get());
  driver->WaitSeconds(0.2f);
  EXPECT_TRUE(log.Contains("the followed student is gone"));
  EXPECT_EQ(manager->StepIndex(), 2);
}

}  // namespace
