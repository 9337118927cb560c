// The card panels in the window, under an X server of its own: the card bag with its faces, the
// card boxes, the drawn cards face down and turned, the level-up sequence and a card's detail; each
// picture shows its panel where the layout puts it. The pictures are kept under ACADEMY_TEST_PICTURES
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
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "frontend/Desktop.h"
#include "frontend/XServer.h"
#include "progression/CardSystem.h"
#include "simulation/GameManager.h"

namespace fs = std::filesystem;

namespace {

struct Rgb {
  int r, g, b;
};

class CardWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    server_ = std::make_unique<frontend::XServer>();
    if (!server_->Start(why_)) server_.reset();
  }
  static void TearDownTestSuite() { server_.reset(); }

  void SetUp() override {
    if (!server_) GTEST_SKIP() << "no X server: " << why_;
    folder_ = fs::temp_directory_path() / ("academy-card-window-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    ResetGameState(ACADEMY_ASSETS_DIR);
    ASSERT_TRUE(LoadConfiguration());
    ASSERT_TRUE(engine::Storage::Init(folder_ / "academy.db"));
    GameDataManager::LoadInstance();
    MarkFirstLoginSeen();  // no first-run login pop-up over the panels
    MarkGuidesDone();      // no tutorial over them either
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
    for (int i = 0; i < 600 && !GameManager::IsInit; ++i) desktop_->Step();
    ASSERT_TRUE(GameManager::IsInit);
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
  static bool Grey(Rgb c) { return std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 12; }
  void Click(const std::string& path, int steps = 5) {
    const engine::Rect r = RectOf(path);
    const int x = static_cast<int>(r.x + r.width / 2), y = height_ - static_cast<int>(r.y + r.height / 2);
    desktop_->PointerDown(x, y);
    desktop_->PointerUp(x, y);
    Steps(steps);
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

const std::string kBag = "PopupCanvas/CardBag/Panel";
const std::string kBagList = kBag + "/Scroll View/Viewport/Content";
const std::string kBox = "PopupCanvas/CardBox/Panel";
const std::string kDraw = "PopupCanvas/DrawCards/Panel";
const std::string kItem = "PopupCanvas/CardItemMessage";

}  // namespace

TEST_F(CardWindowTest, TheBagTheBoxesTheDrawnCardsAndTheDetailShowTheirPanels) {
  OpenAcademy();
  GameDataManager& data = GameDataManager::instance();
  data.AddDiamond(1000 - data.GetDiamond());
  // One common card owned, so the bag shows a coloured face beside the grey ones.
  const CardConfig owned = CardSystem::GetCardConfigs(0).front();
  data.GetData().CardSaveDic.Set(owned.id, CardData{1, 2});

  EventManager::OnShowCardUI.BroadCastEvent(0, "");
  Steps(40);
  EXPECT_LT(Share(RectOf(kBagList + "/0/Image_Bg/Image_Icon"), Grey), 0.6) << "the owned card in colour";
  EXPECT_GT(Share(RectOf(kBagList + "/1/Image_Bg/Image_Icon"), Grey), 0.9) << "a card not owned in grey";
  Keep("cards-bag.png");

  Click(kBag + "/GetCardBtn", 40);
  Keep("cards-boxes.png");
  Click(kBox + "/Boxes/Box3/Content/UIButton_Cost", 120);
  const std::string first = kDraw + "/Scroll View/Viewport/Content/0/CardItem";
  const engine::Rect card = RectOf(first + "/Image_Back");
  EXPECT_GT(card.width, 60);
  Keep("cards-face-down.png");

  Click(kDraw + "/OpenBtn", 30);
  Keep("cards-turning.png");
  Steps(60);
  Keep("cards-level-up.png");
  EXPECT_GT(RectOf(kItem + "/LvUpBg").width, 300);
  Click(kItem + "/SkipButton", 30);
  Keep("cards-turned.png");

  // The detail of the owned card, back in the bag.
  Click(kDraw + "/CloseBtn", 30);
  Click(kBox + "/CloseBtn", 40);
  Click(kBagList + "/0/Button", 40);
  EXPECT_GT(RectOf(kItem + "/MessageBg").width, 300);
  Keep("cards-detail.png");
}
