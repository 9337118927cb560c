// The ad offers in the window, under an X server of its own: the ad pop-up's money and soldier pages,
// the double-income, skip-the-night and seven-day login pop-ups each show their panel with its green
// ad button, and the guest's car drives up to the gate with its offer. The pictures are kept under
// ACADEMY_TEST_PICTURES when that folder is set, to be looked at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "common/GameState.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "frontend/Desktop.h"
#include "frontend/XServer.h"
#include "platform/DesktopAds.h"
#include "services/AdsManager.h"
#include "simulation/CameraCtrl.h"
#include "simulation/TimeManager.h"
#include "ui/UILvUpPanelCtrl.h"

namespace fs = std::filesystem;

namespace {

struct Rgb {
  int r, g, b;
};

class AdOffersWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    server_ = std::make_unique<frontend::XServer>();
    if (!server_->Start(why_)) server_.reset();
  }
  static void TearDownTestSuite() { server_.reset(); }

  void SetUp() override {
    if (!server_) GTEST_SKIP() << "no X server: " << why_;
    folder_ = fs::temp_directory_path() / ("academy-adoffers-window-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    ResetGameState(ACADEMY_ASSETS_DIR);
    ASSERT_TRUE(LoadConfiguration());
    ASSERT_TRUE(engine::Storage::Init(folder_ / "academy.db"));
    GameDataManager::LoadInstance();
    // Ads that load and play at once; the first run's login pop-up taken as seen and the tutorial done,
    // so each pop-up is opened here on its own.
    platform::DesktopAdOptions ads;
    ads.mode = platform::AdMode::Instant;
    ads.loadSeconds = 0;
    platform::DesktopAds::Install(ads).Reset();
    GameDataManager::instance().GetData().lastLoginDate = "2026/1/1";
    MarkGuidesDone();
  }
  void TearDown() override {
    desktop_.reset();
    world_.reset();
    engine::Storage::InitInMemory();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  void OpenAcademy() {
    world_ = std::make_unique<engine::World>(7);
    frontend::DesktopOptions options;
    options.hidden = true;
    options.width = 540;
    options.height = 960;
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
  engine::Rect RectOf(const std::string& path) const {
    engine::GameObject* go = engine::GameObject::Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go ? go->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
  }
  template <class Test>
  double Share(const engine::Rect& r, Test test) const {
    int passed = 0, all = 0;
    for (float y = r.y + 2; y < r.yMax() - 2; y += 4)
      for (float x = r.x + 2; x < r.xMax() - 2; x += 4) {
        ++all;
        if (test(At(x, y))) ++passed;
      }
    return all == 0 ? 0 : static_cast<double>(passed) / all;
  }
  static bool Green(Rgb c) { return c.g > c.r + 50 && c.g > c.b + 20; }
  void Keep(const std::string& name) {
    if (const char* pictures = std::getenv("ACADEMY_TEST_PICTURES")) {
      desktop_->Draw();
      EXPECT_TRUE(desktop_->SaveScreenshot(fs::path(pictures) / name));
      desktop_->Present();
    }
  }
  void Hide(const std::string& popup) {
    engine::GameObject::Find("PopupCanvas/" + popup)->GetComponent<engine::UIPopup>()->Hide(true);
    Steps(30);
  }
  // The pop-up is up with its panel inside the window and its ad button drawn green.
  void ExpectPanel(const std::string& popup, const std::string& adButton) {
    const engine::Rect panel = RectOf("PopupCanvas/" + popup + "/Container");
    EXPECT_GE(panel.x, 0) << popup;
    EXPECT_LE(panel.xMax(), width_ + 0.5f) << popup;
    EXPECT_GE(panel.y, 0) << popup;
    EXPECT_LE(panel.yMax(), height_ + 0.5f) << popup;
    EXPECT_GT(Share(RectOf("PopupCanvas/" + popup + "/Container/" + adButton), Green), 0.4) << popup;
  }

  static inline std::unique_ptr<frontend::XServer> server_;
  static inline std::string why_;
  fs::path folder_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<frontend::Desktop> desktop_;
  std::vector<unsigned char> pixels_;
  int width_ = 0, height_ = 0;
};

}  // namespace

TEST_F(AdOffersWindowTest, EachOfferPopUpShowsItsPanel) {
  OpenAcademy();
  EventManager::OnShowADUI.BroadCastEvent(0, 1.0f);
  Steps(40);
  ExpectPanel("AD", "AdBtn");
  Keep("adoffers-ad-money.png");
  Hide("AD");
  EventManager::OnShowADUI.BroadCastEvent(3, 0.0f);
  Steps(40);
  ExpectPanel("AD", "AdBtn");
  Keep("adoffers-ad-soldiers.png");
  Hide("AD");

  GameDataManager::instance().SetDoubleIncomeTime(2000);
  EventManager::OnPopUI.BroadCastEvent("DoubleIncome");
  Steps(40);
  ExpectPanel("DoubleIncome", "AdBtn");
  Keep("adoffers-double-income.png");
  Hide("DoubleIncome");

  TimeManager::GetInstance()->SetHourAndMinute(1, 30);
  EventManager::OnPopUI.BroadCastEvent("NightToDay");
  Steps(40);
  ExpectPanel("NightToDay", "AdBtn");
  Keep("adoffers-night-to-day.png");
  Hide("NightToDay");

  GameDataManager::instance().GetData().loginDays = 2;
  EventManager::OnPopUI.BroadCastEvent("SevenLogin");
  Steps(40);
  ExpectPanel("SevenLogin", "AdGetBtn");
  // Today's slot (the third day) is drawn in today's yellow.
  EXPECT_GT(Share(RectOf("PopupCanvas/SevenLogin/Container/Days/2/Text_Day"),
                  [](Rgb c) { return c.r > 200 && c.g > 170 && c.b < 120; }),
            0.3);
  Keep("adoffers-seven-login.png");
}

TEST_F(AdOffersWindowTest, TheGuestsCarDrivesUpToTheGateWithItsOffer) {
  OpenAcademy();
  AdsCar* car = AdsManager::GetInstance()->adsCar();
  ASSERT_NE(car, nullptr);
  EventManager::OnCameraFocus.BroadCastEvent(car->startPos, CameraCtrlTypes::FocusPos::Center, false);
  for (int i = 0; i < 4000 && car->visitState() != AdsBehaviourBase::VisitState::Present; ++i) desktop_->Step();
  ASSERT_EQ(car->visitState(), AdsBehaviourBase::VisitState::Present);
  Steps(10);
  const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(car->transform()->position());
  EXPECT_GT(p.x, 0);
  EXPECT_LT(p.x, width_);
  EXPECT_GT(p.y, 0);
  EXPECT_LT(p.y, height_);
  // The car's blue body around the point it stands on.
  const engine::Rect around{p.x - 40, p.y - 10, 80, 60};
  EXPECT_GT(Share(around, [](Rgb c) { return c.b > c.r + 60; }), 0.1);
  Keep("adoffers-car-visitor.png");
}
