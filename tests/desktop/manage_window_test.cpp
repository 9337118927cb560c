// The staff recruitment, map and management pop-ups in the window, under an X server of its own, on a
// fully built academy: each pop-up shows its panel with its rows where the layout puts them. The
// pictures are kept under ACADEMY_TEST_PICTURES when that folder is set, to be looked at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/tools/FixtureSave.h"
#include "common/GameState.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "frontend/Desktop.h"
#include "frontend/XServer.h"
#include "ui/UILvUpPanelCtrl.h"

namespace fs = std::filesystem;

namespace {

struct Rgb {
  int r, g, b;
};

class ManageWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    server_ = std::make_unique<frontend::XServer>();
    if (!server_->Start(why_)) server_.reset();
  }
  static void TearDownTestSuite() { server_.reset(); }

  void SetUp() override {
    if (!server_) GTEST_SKIP() << "no X server: " << why_;
    folder_ = fs::temp_directory_path() / ("academy-manage-window-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    ResetGameState(ACADEMY_ASSETS_DIR);
    ASSERT_TRUE(LoadConfiguration());
    ASSERT_TRUE(engine::Storage::Init(folder_ / "academy.db"));
    GameDataManager::LoadInstance();
    MarkFirstLoginSeen();  // no first-run login pop-up over the pop-ups
    MarkGuidesDone();      // no tutorial over them either
    BuildWholeMap();       // every building and room stands, so every row and page has its figures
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
  // The colour at a point of the screen (pixels, origin lower left, as the layout counts).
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
  // The share of the rectangle's pixels (every fourth) that pass the test.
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
  // The share within 40 of the colour.
  double ShareNear(const engine::Rect& r, Rgb colour) const {
    return Share(r, [colour](Rgb c) {
      return std::abs(c.r - colour.r) + std::abs(c.g - colour.g) + std::abs(c.b - colour.b) < 40;
    });
  }
  void Click(const std::string& path) {
    const engine::Rect r = RectOf(path);
    desktop_->PointerDown(static_cast<int>(r.x + r.width / 2), height_ - static_cast<int>(r.y + r.height / 2));
    desktop_->PointerUp(static_cast<int>(r.x + r.width / 2), height_ - static_cast<int>(r.y + r.height / 2));
    Steps(20);
  }
  void Hide(const char* name) {
    engine::GameObject::Find(std::string("PopupCanvas/") + name)->GetComponent<engine::UIPopup>()->Hide(true);
    Steps(10);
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
  std::vector<unsigned char> pixels_;
  int width_ = 0, height_ = 0;
};

constexpr Rgb kRowPaper{0xEE, 0xF3, 0xF8};  // the rows' light background

}  // namespace

TEST_F(ManageWindowTest, TheRecruitmentTheMapAndTheManagementPopUpsShowTheirRows) {
  OpenAcademy();
  GameDataManager::instance().AddMoney(2e7);  // enough for the next map

  EventManager::OnPopUI.BroadCastEvent("ZhaoMuYuanGong");
  Steps(30);
  const std::string zhaoMu = "PopupCanvas/ZhaoMuYuanGong/Container";
  EXPECT_GT(ShareNear(RectOf(zhaoMu + "/Scroll/Content/0/Bg"), kRowPaper), 0.3) << "the first row's paper";
  EXPECT_GT(Share(RectOf(zhaoMu + "/Scroll/Content/0/GuYongBtn"), [](Rgb c) { return c.g > c.r + 60; }), 0.4)
      << "the green hire button";
  Click(zhaoMu + "/Scroll/Content/0/GuYongBtn");
  Click(zhaoMu + "/Scroll/Content/1/GuYongBtn");
  EXPECT_NEAR(RectOf(zhaoMu).width, 500, 2) << "1000 reference units wide";
  Keep("manage-recruitment.png");
  Hide("ZhaoMuYuanGong");

  EventManager::OnPopUI.BroadCastEvent("Map");
  Steps(30);
  const std::string map = "PopupCanvas/Map/Container/Scroll/Content/";
  EXPECT_GT(Share(RectOf(map + "0/bg/Icon"), [](Rgb c) { return c.b > c.r + 30; }), 0.2) << "the campus's sky";
  EXPECT_GT(Share(RectOf(map + "1/bg/container_Btn/TransferBtn"), [](Rgb c) { return c.r > 200 && c.b < 120; }), 0.4)
      << "the yellow unlock button of the next map";
  Keep("manage-map.png");
  Hide("Map");

  const std::string guanLi = "PopupCanvas/GuanLi/Container";
  EventManager::OnShowGuanLiUI.BroadCastEvent(0);
  Steps(30);
  EXPECT_GT(ShareNear(RectOf(guanLi + "/Pages/Page0/Scroll/Content"), kRowPaper), 0.2) << "the build rows";
  Keep("manage-build.png");
  Click(guanLi + "/Tabs/Tab1");
  Keep("manage-properties.png");
  Click(guanLi + "/Tabs/Tab2");
  EXPECT_GT(ShareNear(RectOf(guanLi + "/Pages/Page2/tongji_bg/detail_text_group"), kRowPaper), 0.5);
  Keep("manage-statistics.png");
  Click(guanLi + "/Pages/Page2/SubTabs/Sub2");
  Keep("manage-workers.png");
  Click(guanLi + "/Pages/Page2/SubTabs/Sub1");
  Keep("manage-dormitories.png");
}
