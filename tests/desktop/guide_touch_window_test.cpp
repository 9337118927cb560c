// A touch step of the guide in the window, on a phone's screen: the mask darkens the academy and the
// display around the staff button and leaves the button as it was, and the pointing hand stands
// beside the button; then a room step holds the dormitory's washroom in the hole.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/GuideStage.h"
#include "common/WindowFixture.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "progression/GuideFactroy.h"
#include "progression/TouchGuide.h"
#include "simulation/CameraCtrl.h"
#include "simulation/GameManager.h"
#include "world/Room.h"

namespace {

class GuideTouchWindowTest : public AcademyWindowTest {
 protected:
  void SetUp() override {
    if (!SetUpWindow("guide-touch")) return;
    GameDataManager::instance().SetGuideStepId(4);  // no guide of the table runs by itself
  }
  void TearDown() override {
    stage_.reset();
    AcademyWindowTest::TearDown();
  }
  // The mean brightness (0 to 255) of a rectangle's pixels.
  double Brightness(const engine::Rect& r) const {
    double sum = 0;
    int n = 0;
    for (float y = r.y + 1; y < r.yMax() - 1; y += 2)
      for (float x = r.x + 1; x < r.xMax() - 1; x += 2) {
        const Rgb c = At(x, y);
        sum += (c.r + c.g + c.b) / 3.0;
        ++n;
      }
    return n == 0 ? 0 : sum / n;
  }

  std::unique_ptr<GuideStage> stage_;
};

}  // namespace

TEST_F(GuideTouchWindowTest, TheMaskDarkensAllButTheTargetAndTheHandPointsAtIt) {
  OpenAcademy();
  const engine::Rect button = engine::GameObject::Find("UICanvas/MainUI/RightBottom/UIButton (4)")
                                  ->GetComponent<engine::RectTransform>()
                                  ->screenRect();
  const engine::Rect world{20, 350, 200, 200};  // a stretch of the academy away from the display's buttons
  const double buttonBefore = Brightness(button), worldBefore = Brightness(world);

  stage_ = std::make_unique<GuideStage>();
  auto step = std::dynamic_pointer_cast<Guide::TouchGuide>(GuideFactroy::instance().CreateGuide(
      "Touch", {"UI", "Static", "UIButton", "MainUI", "/RightBottom/UIButton (4)"}));
  stage_->Run(step);
  for (int i = 0; i < 120 && !step->isFingerMoveEnd; ++i) desktop_->Step();
  ASSERT_TRUE(step->isFingerMoveEnd);
  Steps(10);

  EXPECT_LT(Brightness(world), worldBefore * 0.6) << "the academy is darkened";
  EXPECT_GT(Brightness(button), buttonBefore * 0.8) << "the button shows through the hole";
  // The button stands low in the middle, so the hand points down and to the left at it from above
  // and to its right.
  const Guide::TouchGuide::FingerPose pose =
      Guide::TouchGuide::PoseFor({button.center().x / 540, button.center().y / 960});
  ASSERT_EQ(pose.rotation, 90);
  const engine::Rect beside{button.center().x, button.center().y, 90, 90};
  EXPECT_GT(Share(
                beside, [](Rgb c) { return c.r > 230 && c.g > 185 && c.g < 235 && c.b > 140 && c.b < 200; }, 2),
            0.1)
      << "the hand's skin";
  Keep("guide_touch.png");
  stage_->Finish();

  // A room: the hole and the hand on the dormitory's washroom, the camera brought over it first.
  auto room = std::dynamic_pointer_cast<Guide::TouchGuide>(
      GuideFactroy::instance().CreateGuide("Touch", {"Room", "3", "0", "2"}));
  Room* washroom = GameManager::GetInstance()->GetRoom(BuildingID::Dormitory, 0, 2);
  ASSERT_NE(washroom, nullptr);
  EventManager::OnCameraFocus.BroadCastEvent(washroom->transform()->position(), CameraCtrlTypes::FocusPos::Center,
                                             false);
  for (int i = 0; i < 300 && CameraCtrl::GetInstance()->IsFocus(); ++i) desktop_->Step();
  stage_->Run(room);
  for (int i = 0; i < 120 && !room->isFingerMoveEnd; ++i) desktop_->Step();
  ASSERT_TRUE(room->isFingerMoveEnd);
  Steps(10);
  Keep("guide_touch_room.png");
}
