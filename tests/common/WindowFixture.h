#pragma once
// The academy in the real window, under an X server of its own, for the tests that look at what the
// window draws: a fresh data folder per test with the configuration loaded and a new game in a store
// there (the first run's login pop-up taken as seen), the window opened hidden on the loading screen
// and stepped until the academy is handed over, and the helpers that read the drawn pixels back. The
// pictures are kept under ACADEMY_TEST_PICTURES when that folder is set, to be looked at.
// A test suite derives from AcademyWindowTest; its SetUp calls SetUpWindow (and prepares the save
// after it), its tests OpenAcademy.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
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
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "frontend/Desktop.h"
#include "frontend/XServer.h"
#include "simulation/GameManager.h"
#include "ui/UILvUpPanelCtrl.h"

struct Rgb {
  int r = 0, g = 0, b = 0;
  int DistanceTo(Rgb o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

class AcademyWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    server_ = std::make_unique<frontend::XServer>();
    if (!server_->Start(why_)) server_.reset();
  }
  static void TearDownTestSuite() { server_.reset(); }

  // A data folder named after the tag (and the test, so tests never share one), the configuration,
  // a store in the folder and a new game in it, the first run's login pop-up taken as seen. Skips the
  // test without an X server. False when the test is skipped or failed: the caller's SetUp returns.
  bool SetUpWindow(const std::string& tag) {
    MakeWindowFolder(tag);
    return !IsSkipped() && !HasFatalFailure();
  }
  void MakeWindowFolder(const std::string& tag) {
    if (!server_) GTEST_SKIP() << "no X server: " << why_;
    folder_ =
        std::filesystem::temp_directory_path() / ("academy-" + tag + "-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    ResetGameState(ACADEMY_ASSETS_DIR);
    ASSERT_TRUE(LoadConfiguration());
    ASSERT_TRUE(engine::Storage::Init(folder_ / "academy.db"));
    GameDataManager::LoadInstance();
    MarkFirstLoginSeen();
    MarkGuidesDone();  // no tutorial over the window either
  }
  void TearDown() override {
    desktop_.reset();
    world_.reset();
    engine::Storage::InitInMemory();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }

  enum class WaitFor { HandOver, GameManager, LvUpPanel };
  // Opens the hidden window on the loading screen and steps it until the academy is handed over (and,
  // as asked, its game manager or its room drawer is set up), then 30 frames more.
  void OpenAcademy(WaitFor waitFor = WaitFor::LvUpPanel, uint64_t seed = 7, int width = 540, int height = 960,
                   bool sound = true) {
    world_ = std::make_unique<engine::World>(seed);
    frontend::DesktopOptions options;
    options.hidden = true;
    options.width = width;
    options.height = height;
    options.sound = sound;
    options.dataFolder = folder_;
    desktop_ = std::make_unique<frontend::Desktop>(*world_, options);
    ASSERT_TRUE(desktop_->ok()) << desktop_->error();
    ASSERT_TRUE(StartOnLoadingScreen(*world_));
    for (int i = 0; i < 3000 && !IsHandedOver(*world_); ++i) desktop_->Step();
    ASSERT_TRUE(IsHandedOver(*world_));
    if (waitFor == WaitFor::GameManager) {
      for (int i = 0; i < 600 && !GameManager::IsInit; ++i) desktop_->Step();
      ASSERT_TRUE(GameManager::IsInit);
    } else if (waitFor == WaitFor::LvUpPanel) {
      for (int i = 0; i < 600 && !UILvUpPanelCtrl::IsInit; ++i) desktop_->Step();
      ASSERT_TRUE(UILvUpPanelCtrl::IsInit);
    }
    Steps(30);
  }
  // Runs frames, then draws one and reads its pixels back.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) desktop_->Step();
    desktop_->Draw();
    pixels_ = desktop_->ReadPixels(width_, height_);
    desktop_->Present();
  }
  // The colour at a point of the screen (pixels, origin lower left, as the layout counts).
  Rgb At(float x, float y) const {
    const int px = static_cast<int>(x), py = height_ - 1 - static_cast<int>(y);
    if (px < 0 || py < 0 || px >= width_ || py >= height_) return {-1, -1, -1};
    const size_t i = static_cast<size_t>((py * width_ + px) * 4);
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  // An element's rectangle on the screen as the last layout placed it.
  static engine::Rect RectOf(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go ? go->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
  }
  // The share of the rectangle's pixels (every `stride`th, 2 pixels in from its edges) that pass the test.
  template <class Test>
  double Share(const engine::Rect& r, Test test, float stride = 4) const {
    int passed = 0, all = 0;
    for (float y = r.y + 2; y < r.yMax() - 2; y += stride)
      for (float x = r.x + 2; x < r.xMax() - 2; x += stride) {
        ++all;
        if (test(At(x, y))) ++passed;
      }
    return all == 0 ? 0 : static_cast<double>(passed) / all;
  }
  // The share within 40 of the colour (summed over the channels).
  double ShareNear(const engine::Rect& r, Rgb colour) const {
    return Share(r, [colour](Rgb c) {
      return std::abs(c.r - colour.r) + std::abs(c.g - colour.g) + std::abs(c.b - colour.b) < 40;
    });
  }
  // A click at the centre of the element where it was last drawn, then `steps` frames.
  void Click(const std::string& path, int steps = 30) {
    const engine::Rect r = RectOf(path);
    const int x = static_cast<int>(r.x + r.width / 2), y = height_ - static_cast<int>(r.y + r.height / 2);
    desktop_->PointerDown(x, y);
    desktop_->PointerUp(x, y);
    Steps(steps);
  }
  // Keeps the frame under ACADEMY_TEST_PICTURES, when it is set.
  void Keep(const std::string& name) {
    if (const char* pictures = std::getenv("ACADEMY_TEST_PICTURES")) {
      desktop_->Draw();
      EXPECT_TRUE(desktop_->SaveScreenshot(std::filesystem::path(pictures) / name));
      desktop_->Present();
    }
  }

  static inline std::unique_ptr<frontend::XServer> server_;
  static inline std::string why_;
  std::filesystem::path folder_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<frontend::Desktop> desktop_;
  std::vector<unsigned char> pixels_;
  int width_ = 0, height_ = 0;
};
