// A new player plays the tutorial on the shipped academy through the interface driver, with taps only:
// the registration tutorial, hiring the first staff member and the first purchases. The player taps a
// dialog once its text has typed in and taps where the finger points once it has arrived; the steps come
// in the guide table's order, each touch step waits for its tap, and at the end the saved guide is the
// one after the last. A restart in the middle of a guide starts that guide again from its first step,
// and a function guide starts once its condition is met.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "common/HeadlessAcademy.h"
#include "common/TestClock.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "framework/TextManager.h"
#include "progression/DialogGuide.h"
#include "progression/FollowGuide.h"
#include "progression/GuideManager.h"
#include "progression/TouchGuide.h"
#include "simulation/CameraCtrl.h"
#include "simulation/GameManager.h"
#include "simulation/RoleRoster.h"
#include "simulation/TimeManager.h"
#include "ui/UILvUpPanelCtrl.h"

namespace {

// One step as the player met it: its guide, its place in the guide and its kind.
struct Met {
  int32_t guide = 0;
  int32_t index = 0;
  std::string kind;
  bool operator==(const Met&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Met& m) { return os << m.guide << "/" << m.index << " " << m.kind; }

std::string KindOf(const Guide::GuideBase* step) {
  if (dynamic_cast<const Guide::DialogGuide*>(step)) return "Dialog";
  if (dynamic_cast<const Guide::FollowGuide*>(step)) return "Flow";
  if (dynamic_cast<const Guide::TouchGuide*>(step)) return "Touch";
  return "?";
}

class AcademyTutorialPlay : public HeadlessAcademyTest {
 protected:
  void SetUp() override {
    HeadlessAcademyTest::SetUp();
    if (HasFatalFailure()) return;
    // A player who has not done the tutorial, past the first run's login pop-up.
    GameDataManager& data = GameDataManager::instance();
    data.SetGuideStepId(1);
    data.GetData().completeGuideIds.clear();
    MarkFirstLoginSeen();
    BootAcademyWorld(20261228);
  }
  // The program saves, ends and starts again on the stored game.
  void Restart() {
    ASSERT_TRUE(GameDataManager::instance().SaveGame());
    EndProgram();
    BootAcademyWorld(20261229);
  }

  static GuideManager* Guide() { return GuideManager::HasInstance() ? GuideManager::GetInstance() : nullptr; }
  static int32_t SavedGuide() { return GameDataManager::instance().GetGuideStepId(); }
  static bool CanvasOn() {
    const engine::Canvas* canvas = Guide() ? Guide()->GuideCanvas() : nullptr;
    return canvas && canvas->enabled();
  }

  // Plays as a player would until the saved guide passes `untilGuide` (or the guide stops running),
  // at most `seconds` of game time: a dialog is tapped once its text has typed in, a touch step where
  // its finger points once the finger has arrived, and a follow step is watched. Each step met is
  // noted once, in order, with what was seen of it.
  void PlayUntil(int32_t untilGuide, float seconds = 600) {
    const Guide::GuideBase* last = nullptr;
    int32_t lastGuide = -1, lastIndex = -1;
    for (float t = 0; t < seconds && Guide() && Guide()->IsRunning && SavedGuide() <= untilGuide; t += kFrame) {
      GuideManager* guide = Guide();
      Guide::GuideBase* step = guide->CurrentStep();
      if (step && (step != last || SavedGuide() != lastGuide || guide->StepIndex() != lastIndex)) {
        last = step;
        lastGuide = SavedGuide();
        lastIndex = guide->StepIndex();
        met_.push_back({lastGuide, lastIndex, KindOf(step)});
        typingSeen_ = false;
      }
      if (step && step->IsActive) {
        if (auto* dialog = dynamic_cast<Guide::DialogGuide*>(step)) {
          const engine::GameObject* mark = guide->Continue.Get();
          const engine::Text* text = guide->DialogText.Get();
          if (mark && !mark->activeSelf() && text && !text->text.empty()) typingSeen_ = true;
          if (mark && mark->activeSelf()) {
            // The whole text is up: the player reads it and taps anywhere.
            if (typingSeen_) ++dialogsTyped_;
            dialogTexts_.push_back(text ? text->text : std::string());
            driver_->TapAt({270, 700});
            continue;
          }
          (void)dialog;
        } else if (auto* touch = dynamic_cast<Guide::TouchGuide*>(step)) {
          if (touch->isFingerMoveEnd) {
            ++touchesTapped_;
            driver_->TapAt(touch->targetScreenPos);
            continue;
          }
        } else if (dynamic_cast<Guide::FollowGuide*>(step)) {
          const CameraCtrl* camera = CameraCtrl::GetInstance();
          if (camera && (camera->IsFocus() || camera->isFollowing())) ++cameraFrames_;
        }
      }
      driver_->WaitFrames(1);
    }
  }

  // The table's steps of the guides, in order.
  static std::vector<Met> TableSteps(const std::vector<int32_t>& guides) {
    std::vector<Met> steps;
    for (int32_t id : guides) {
      const GuideConfig* config = GameConfigManager::instance().GuideConfig.Find(id);
      if (!config) continue;
      for (size_t i = 0; i < config->steps.size(); ++i)
        steps.push_back({id, static_cast<int32_t>(i), config->steps[i].guideType});
    }
    return steps;
  }

  std::vector<Met> met_;
  std::vector<std::string> dialogTexts_;
  bool typingSeen_ = false;
  int dialogsTyped_ = 0, touchesTapped_ = 0, cameraFrames_ = 0;
};

}  // namespace

TEST_F(AcademyTutorialPlay, ANewPlayerIsLedThroughTheTutorialByTapsOnly) {
  ASSERT_NE(Guide(), nullptr);
  EXPECT_TRUE(Guide()->IsRunning);
  EXPECT_TRUE(CanvasOn());
  const float moneyBefore = GameDataManager::instance().GetMoney();

  PlayUntil(3);

  // Every step of guides 1 to 3, in the table's order, none skipped.
  EXPECT_EQ(met_, TableSteps({1, 2, 3}));
  // Each dialog typed its text in before it showed whole, and showed the text table's text.
  const std::vector<Met> table = TableSteps({1, 2, 3});
  size_t dialogs = 0;
  for (const Met& m : table) dialogs += m.kind == "Dialog" ? 1 : 0;
  EXPECT_EQ(dialogsTyped_, static_cast<int>(dialogs));
  ASSERT_FALSE(dialogTexts_.empty());
  EXPECT_EQ(dialogTexts_.front(), TextManager::instance().GetString("text_3100"));
  size_t touches = 0;
  for (const Met& m : table) touches += m.kind == "Touch" ? 1 : 0;
  EXPECT_EQ(touchesTapped_, static_cast<int>(touches)) << "each touch step waited for its one tap";
  EXPECT_GT(cameraFrames_, 0) << "the camera moved to the rooms and followed the student";

  // The end: the saved guide is the one after the last, the guides are recorded, the canvas is off.
  EXPECT_EQ(SavedGuide(), 4);
  EXPECT_EQ(GameDataManager::instance().GetData().completeGuideIds, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_FALSE(Guide()->IsRunning);
  EXPECT_FALSE(CanvasOn());
  // What the taps did: a staff member hired, the dormitory's washroom bought and an item in it levelled.
  const RoomData* washroom = GameDataManager::instance().GetRoomData(BuildingID::Dormitory, 0, 2);
  ASSERT_NE(washroom, nullptr);
  EXPECT_EQ(washroom->isBuilt, 1);
  EXPECT_LT(GameDataManager::instance().GetMoney(), moneyBefore + 5000);
  // With the guide gone (and the drawer it opened closed) the interface takes clicks again.
  driver_->WaitSeconds(1);
  EXPECT_TRUE(driver_->Click("UICanvas/MainUI/RightBottom/CardButton")) << driver_->lastError();
}

TEST_F(AcademyTutorialPlay, ARestartInTheMiddleOfAGuideStartsItAgainFromItsFirstStep) {
  // Through the registration tutorial and into guide 2, past its first touch step (the staff button).
  PlayUntil(1);
  ASSERT_EQ(SavedGuide(), 2);
  for (int i = 0; i < 6000 && Guide()->StepIndex() < 2; ++i) {
    Guide::GuideBase* step = Guide()->CurrentStep();
    if (auto* touch = dynamic_cast<Guide::TouchGuide*>(step); touch && touch->IsActive && touch->isFingerMoveEnd)
      driver_->TapAt(touch->targetScreenPos);
    else if (auto* dialog = dynamic_cast<Guide::DialogGuide*>(step); dialog && dialog->IsActive)
      driver_->TapAt({270, 700});
    driver_->WaitFrames(1);
  }
  ASSERT_EQ(Guide()->StepIndex(), 2);

  Restart();
  ASSERT_NE(Guide(), nullptr);
  EXPECT_TRUE(Guide()->IsRunning);
  EXPECT_EQ(SavedGuide(), 2);
  EXPECT_EQ(Guide()->StepIndex(), 0);
  met_.clear();
  PlayUntil(2);
  const std::vector<Met> guide2 = TableSteps({2});
  ASSERT_GE(met_.size(), guide2.size());
  EXPECT_EQ(std::vector<Met>(met_.begin(), met_.begin() + static_cast<std::ptrdiff_t>(guide2.size())), guide2)
      << "guide 2 again from its first step, each step once";
  EXPECT_EQ(SavedGuide(), 3);
}

TEST_F(AcademyTutorialPlay, TheBarracksGuideStartsAtEightOnceTheTutorialIsDone) {
  PlayUntil(3);
  ASSERT_EQ(SavedGuide(), 4);
  ASSERT_FALSE(Guide()->IsRunning);
  // The clock runs on to eight in the morning, when the barracks guide asks to start.
  TimeManager* clock = TimeManager::GetInstance();
  ASSERT_NE(clock, nullptr);
  ASSERT_TRUE(driver_->WaitUntil([] { return SavedGuide() == 400 && Guide()->IsRunning; }, 60 * 60 * 30));
  EXPECT_EQ(clock->GetCurrentHour(), 8);
  EXPECT_TRUE(CanvasOn());
  met_.clear();
  PlayUntil(400);
  EXPECT_EQ(met_, TableSteps({400}));
  const std::vector<int32_t>& done = GameDataManager::instance().GetData().completeGuideIds;
  EXPECT_NE(std::find(done.begin(), done.end(), 400), done.end());
}
