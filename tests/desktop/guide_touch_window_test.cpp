// A touch step of the guide in the window, under an X server of its own, on a phone's screen: the
// mask darkens the academy and the display around the staff button and leaves the button as it was,
// and the pointing hand stands beside the button. The picture is kept under ACADEMY_TEST_PICTURES
// when that folder is set, to be looked at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "common/GameState.h"
#include "common/GuideStage.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "frontend/Desktop.h"
#include "frontend/XServer.h"
#include "progression/GuideFactroy.h"
#include "progression/TouchGuide.h"
#include "simulation/CameraCtrl.h"
#include "simulation/GameManager.h"
#include "ui/UILvUpPanelCtrl.h"
#include "world/Room.h"

namespace fs = std::filesystem;

namespace {

struct Rgb {
  int r, g, b;
};

class GuideTouchWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    server_ = std::make_unique<frontend::XServer>();
    if (!server_->Start(why_)) server_.reset();
  }
  static void TearDownTestSuite() { server_.reset(); }

  void SetUp() override {
    if (!server_) GTEST_SKIP() << "no X server: " << why_;
    folder_ = fs::temp_directory_path() / ("academy-guide-window-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    ResetGameState(ACADEMY_ASSETS_DIR);
    ASSERT_TRUE(LoadConfiguration());
    ASSERT_TRUE(engine::Storage::Init(folder_ / "academy.db"));
    GameDataManager::LoadInstance();
    MarkFirstLoginSeen();
    GameDataManager::instance().SetGuideStepId(4);  // no guide of the table runs by itself
  }
  void TearDown() override {
    stage_.reset();
    desktop_.reset();
    world_.reset();
    engine::Storage::InitInMemory();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  void OpenAcademy(int width, int height) {
    world_ = std::make_unique<engine::World>(7);
    frontend::DesktopOptions options;
    options.hidden = true;
    options.width = width;
    options.height = height;
    options.dataFolder = folder_;
    desktop_ = std::make_unique<frontend::Desktop>(*world_, options);
    ASSERT_TRUE(desktop_->ok()) << desktop_->error();
    ASSERT_TRUE(StartOnLoadingScreen(*world_));
    for (int i = 0; i < 3000 && !IsHandedOver(*world_); ++i) desktop_->Step();
    ASSERT_TRUE(IsHandedOver(*world_));
    for (int i = 0; i < 600 && !UILvUpPanelCtrl::IsInit; ++i) desktop_->Step();
    ASSERT_TRUE(UILvUpPanelCtrl::IsInit);
    Steps(30);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) desktop_->Step();
    desktop_->Draw();
    pixels_ = desktop_->ReadPixels(width_, height_);
    desktop_->Present();
  }
  Rgb At(float x, float y) const {
    const int px = static_cast<int>(x), py = height_ - 1 - static_cast<int>(y);
    if (px < 0 || py < 0 || px >= width_ || py >= height_) return {-1, -1, -1};
    const size_t i = static_cast<size_t>((py * width_ + px) * 4);
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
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
  template <class Test>
  int Count(const engine::Rect& r, Test test) const {
    int n = 0;
    for (float y = r.y; y < r.yMax(); y += 1)
      for (float x = r.x; x < r.xMax(); x += 1)
        if (test(At(x, y))) ++n;
    return n;
  }
  void Keep(const std::string& name) {
    if (const char* pictures = std::getenv("ACADEMY_TEST_PICTURES")) {
      desktop_->Draw();
      EXPECT_TRUE(desktop_->SaveScreenshot(fs::path(pictures) / name));
      desktop_->Present();
    }
  }

  static inline std::unique_ptr<frontend::XServer> server_;
  static inline std::string why_;
  fs::path folder_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<frontend::Desktop> desktop_;
  std::unique_ptr<GuideStage> stage_;
  std::vector<unsigned char> pixels_;
  int width_ = 0, height_ = 0;
};

}  // namespace

TEST_F(GuideTouchWindowTest, TheMaskDarkensAllButTheTargetAndTheHandPointsAtIt) {
  OpenAcademy(540, 960);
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
  EXPECT_GT(Count(beside, [](Rgb c) { return c.r > 230 && c.g > 185 && c.g < 235 && c.b > 140 && c.b < 200; }), 300)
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
