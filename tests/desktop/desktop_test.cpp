// The desktop game under an X server of its own: the academy draws, the toast's text shows, a click on
// the interface reaches its button and not the world, and a screenshot run writes its picture.
#include "frontend/Desktop.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/Program.h"
#include "app/tools/FixtureSave.h"
#include "characters/MetaEventsAction.h"
#include "characters/RoleEvent.h"
#include "characters/Student.h"
#include "common/AcademyErrand.h"
#include "common/GameState.h"
#include "common/TestRoles.h"
#include "common/Walkers.h"
#include "data/GameDataManager.h"
#include "data/save/SaveData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshShape.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/PathAgent.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "frontend/AudioPlayer.h"
#include "frontend/XServer.h"
#include "platform/AdOverlay.h"
#include "platform/DesktopAds.h"
#include "services/AdManager.h"
#include "services/IRewardAdCallBack.h"
#include "simulation/AudioManager.h"
#include "simulation/Car.h"
#include "simulation/EffectManager.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "simulation/RoleRoster.h"
#include "simulation/Spawner.h"
#include "simulation/TimeManager.h"
#include "simulation/Transport.h"
#include "ui/PopUpManager.h"
#include "world/Building.h"

namespace fs = std::filesystem;

// The system's graphics and bus libraries keep memory to the end of the process, which is theirs,
// not a leak of ours: the leak check is off for this program.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

struct Rgb {
  int r, g, b;
};

class DesktopTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Sound goes to SDL's silent device: the player's channels are real, nothing is heard.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The advertising library of the desktop game, as the program installs it.
    platform::DesktopAds::Install(platform::DesktopAdOptions{});
    server_ = std::make_unique<frontend::XServer>();
    if (!server_->Start(why_)) server_.reset();
  }
  static void TearDownTestSuite() { server_.reset(); }

  void SetUp() override {
    if (!server_) GTEST_SKIP() << "no X server: " << why_;
    folder_ = fs::temp_directory_path() / ("academy-desktop-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    ResetGameState(ACADEMY_ASSETS_DIR);
    ASSERT_TRUE(LoadConfiguration());
    ASSERT_TRUE(engine::Storage::Init(folder_ / "academy.db"));
    GameDataManager::LoadInstance();  // a new game in this test's database
    MarkFirstLoginSeen();
    MarkGuidesDone();  // no tutorial over the window either
  }
  void TearDown() override {
    desktop_.reset();
    world_.reset();
    engine::Storage::InitInMemory();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  // The game in a window (hidden unless asked otherwise), past its loading screen.
  void OpenAcademy(int width = 540, int height = 960, bool hidden = true) {
    world_ = std::make_unique<engine::World>(7);
    frontend::DesktopOptions options;
    options.hidden = hidden;
    options.width = width;
    options.height = height;
    options.dataFolder = folder_;
    desktop_ = std::make_unique<frontend::Desktop>(*world_, options);
    ASSERT_TRUE(desktop_->ok()) << desktop_->error();
    ASSERT_TRUE(StartOnLoadingScreen(*world_));
    for (int i = 0; i < 3000 && !IsHandedOver(*world_); ++i) desktop_->Step();
    ASSERT_TRUE(IsHandedOver(*world_));
    Steps(30);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) desktop_->Step();
    desktop_->Draw();
    pixels_ = desktop_->ReadPixels(width_, height_);
    desktop_->Present();
  }
  Rgb At(engine::Vector2 p) const {
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {-1, -1, -1};
    const size_t i = static_cast<size_t>((y * width_ + x) * 4);
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  // Pixels within `half` of `centre` (on both axes) whose colour moved by more than 30 since `before`.
  int ChangedAround(engine::Vector2 centre, int half, const std::vector<unsigned char>& before) const {
    int changed = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        if (std::abs(x - centre.x) > half || std::abs(y - centre.y) > half) continue;
        const size_t i = static_cast<size_t>((y * width_ + x) * 4);
        if (std::abs(pixels_[i] - before[i]) + std::abs(pixels_[i + 1] - before[i + 1]) +
                std::abs(pixels_[i + 2] - before[i + 2]) >
            30)
          ++changed;
      }
    return changed;
  }
  // The frame as it stands, kept under ACADEMY_TEST_PICTURES when that folder is set, to be looked at.
  void KeepPicture(const std::string& name) {
    if (const char* pictures = std::getenv("ACADEMY_TEST_PICTURES")) {
      desktop_->Draw();
      EXPECT_TRUE(desktop_->SaveScreenshot(fs::path(pictures) / name));
      desktop_->Present();
    }
  }
  // A key pressed and let go, through the window's event queue as the keyboard sends it.
  static void Key(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = key;
      SDL_PushEvent(&e);
    }
  }
  // A click at the middle of an element (window pixels from the top left).
  void ClickOn(engine::GameObject* go) {
    ASSERT_NE(go, nullptr);
    const engine::Rect r = go->GetComponent<engine::RectTransform>()->screenRect();
    const int x = static_cast<int>(r.x + r.width / 2), y = static_cast<int>(height_ - (r.y + r.height / 2));
    desktop_->PointerDown(x, y);
    desktop_->PointerUp(x, y);
  }
  engine::Rect ScreenRectOf(const std::string& path) const {
    engine::GameObject* go = engine::GameObject::Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go ? go->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
  }
  // The ground point in the middle of the view.
  engine::Vector3 camera_centre() const {
    const engine::Transform* t = engine::Camera::main()->transform();
    const engine::Vector3 f = t->forward();
    return t->position() + f * (-t->position().y / f.y);
  }
  engine::Vector3 WorldOf(const std::string& path) const {
    engine::GameObject* go = engine::GameObject::Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go ? go->transform()->position() : engine::Vector3{};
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

TEST_F(DesktopTest, TheAcademyDrawsItsGroundAndBuildings) {
  OpenAcademy();
  EXPECT_EQ(width_, 540);
  EXPECT_EQ(height_, 960);
  const frontend::FrameStats stats = desktop_->stats();
  EXPECT_GT(stats.shapes, 50);
  // Five kinds of solid, each drawn at most once into the shadow map, once opaque and once see-through,
  // and one call for all the particles, however many shapes there are.
  EXPECT_LE(stats.worldDrawCalls, 16) << "one call per kind of solid and pass, and the particles";
  // The paving of a building plot in view, in the strip along its front where its people walk, is lit,
  // not the sky.
  engine::Vector3 floor;
  bool found = false;
  for (engine::GameObject* b : engine::GameObject::FindGameObjectsWithTag("Walkable")) {
    if (b->name() != "Floor" || !b->transform()->parent() || !b->transform()->parent()->gameObject()) continue;
    if (!b->transform()->parent()->gameObject()->GetComponent<Building>()) continue;
    const float depth = b->GetComponent<engine::MeshShape>()->size.z;
    const engine::Vector3 front = b->transform()->position() + engine::Vector3{4, 0, 1.2f - depth * 0.5f};
    const engine::Vector2 p = desktop_->WorldToPixel(front);
    if (p.x > 40 && p.x < 500 && p.y > 40 && p.y < 920) {
      floor = front;
      found = true;
      break;
    }
  }
  ASSERT_TRUE(found) << "no plot in view";
  const Rgb paving = At(desktop_->WorldToPixel(floor));
  EXPECT_GT(paving.r, 100);
  EXPECT_NEAR(paving.r, paving.b, 60) << "paving or a room floor, not grass";
  // The grass between the plots takes a good share of the view.
  int green = 0;
  for (int y = 0; y < height_; y += 4)
    for (int x = 0; x < width_; x += 4) {
      const Rgb c = At({static_cast<float>(x), static_cast<float>(y)});
      if (c.g > c.r + 20 && c.g > c.b + 20) ++green;
    }
  EXPECT_GT(green, (width_ / 4) * (height_ / 4) / 10) << "too little grass in view";
}

TEST_F(DesktopTest, ALandscapeWindowScalesTheInterfaceByItsHeight) {
  OpenAcademy(1200, 700);
  const engine::Rect bar = ScreenRectOf("UICanvas/TopUI");
  EXPECT_FLOAT_EQ(bar.width, 1200) << "across the window";
  EXPECT_LT(bar.height, 700.0f / 5) << "the top bar keeps to the top of the window";
  EXPECT_GT(bar.height, 700.0f / 20) << "and stays legible";
  KeepPicture("landscape.png");
}

TEST_F(DesktopTest, FullScreenAndBackKeepTheLayoutInStep) {
  OpenAcademy(1200, 700, false);
  const engine::Rect bar = ScreenRectOf("UICanvas/TopUI");
  const engine::Rect star = ScreenRectOf("UICanvas/TopUI/Stars/Star0");
  Key(SDLK_F11);
  for (int i = 0; i < 120 && width_ == 1200; ++i) Steps(1);
  Steps(1);
  // The private X server's screen is 1280 x 1024.
  EXPECT_EQ(width_, 1280);
  EXPECT_EQ(height_, 1024);
  EXPECT_EQ(engine::Screen::width, width_);
  const engine::Rect full = ScreenRectOf("UICanvas/TopUI");
  EXPECT_FLOAT_EQ(full.width, 1280) << "the bar follows the window";
  EXPECT_FLOAT_EQ(full.yMax(), 1024) << "at the top";
  Key(SDLK_F11);
  for (int i = 0; i < 120 && width_ != 1200; ++i) Steps(1);
  EXPECT_EQ(width_, 1200);
  EXPECT_EQ(height_, 700);
  EXPECT_EQ(ScreenRectOf("UICanvas/TopUI"), bar) << "the layout is back as it was";
  EXPECT_EQ(ScreenRectOf("UICanvas/TopUI/Stars/Star0"), star);
}

TEST_F(DesktopTest, EscapeAsksInTheGameWhileItGoesOn) {
  OpenAcademy();
  Key(SDLK_ESCAPE);
  Steps(30);
  engine::GameObject* dialog = engine::GameObject::Find("PopupCanvas/QuitDialog");
  ASSERT_NE(dialog, nullptr);
  auto* popup = dialog->GetComponent<engine::UIPopup>();
  EXPECT_TRUE(popup->IsVisible());
  KeepPicture("quit-dialog.png");
  // The academy lives on behind the question: its clock runs.
  TimeManager* clock = TimeManager::GetInstance();
  const int minutes = clock->GetCurrentHour() * 60 + clock->GetCurrentMinute();
  Steps(120);
  EXPECT_GE(clock->GetCurrentHour() * 60 + clock->GetCurrentMinute(), minutes + 3);
  EXPECT_FALSE(desktop_->quitting());

  // Keep playing closes it; Escape brings it back and closes it again.
  ClickOn(engine::GameObject::Find("PopupCanvas/QuitDialog/Panel/Stay"));
  Steps(30);
  EXPECT_TRUE(popup->IsHidden());
  Key(SDLK_ESCAPE);
  Steps(30);
  EXPECT_TRUE(popup->IsVisible());
  Key(SDLK_ESCAPE);
  Steps(30);
  EXPECT_TRUE(popup->IsHidden());
  EXPECT_FALSE(desktop_->quitting());

  // Escape closes another pop-up first, then asks.
  EventManager::OnPopUI.BroadCastEvent("OfflineProfit");
  Steps(30);
  engine::UIPopup* offline = PopUpManager::GetInstance()->GETPopUI("OfflineProfit");
  ASSERT_TRUE(offline && offline->IsVisible());
  Key(SDLK_ESCAPE);
  Steps(30);
  EXPECT_TRUE(offline->IsHidden());
  EXPECT_TRUE(popup->IsHidden());
  Key(SDLK_ESCAPE);
  Steps(30);
  ASSERT_TRUE(popup->IsVisible());
  ClickOn(engine::GameObject::Find("PopupCanvas/QuitDialog/Panel/Quit"));
  Steps(1);
  EXPECT_TRUE(desktop_->quitting());
}

TEST_F(DesktopTest, TheToastsTextShows) {
  OpenAcademy();
  EventManager::OnShowToast.BroadCastEvent("Toast", "学院 Academy");
  Steps(20);
  engine::GameObject* content = engine::GameObject::Find("PopupCanvas/Toast/Content");
  ASSERT_NE(content, nullptr);
  const engine::Rect r = content->GetComponent<engine::RectTransform>()->screenRect();
  // Light text on the dark toast: count light pixels inside its rectangle (screen rows from the bottom).
  int light = 0, dark = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
      const Rgb c = At({static_cast<float>(x), static_cast<float>(height_ - 1 - y)});
      if (c.r > 200 && c.g > 200 && c.b > 200) ++light;
      if (c.r < 90 && c.g < 90 && c.b < 90) ++dark;
    }
  EXPECT_GT(light, 150) << "the text's glyphs";
  EXPECT_GT(dark, light) << "on its background";
}

TEST_F(DesktopTest, AClickOnTheInterfaceReachesItsButtonAndNotTheWorld) {
  OpenAcademy();
  int worldTaps = 0;
  world_->ui().worldTap = [&](engine::Vector2) { ++worldTaps; };
  engine::GameObject* canvas = world_->CreateGameObject("TestCanvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>()->sortingOrder = 50;
  canvas->AddComponent<engine::CanvasScaler>();
  engine::GameObject* go = world_->CreateGameObject("Button");
  go->transform()->SetParent(canvas->transform(), false);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->SetSizeDelta({400, 200});  // centred, in canvas units of the 1080 x 1920 reference
  go->AddComponent<engine::Image>();
  int clicks = 0;
  go->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
  Steps(1);
  // The middle of the 540 x 960 window is the button; a corner is the world.
  desktop_->PointerDown(270, 480);
  desktop_->PointerUp(270, 480);
  Steps(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(worldTaps, 0);
  desktop_->PointerDown(20, 20);
  desktop_->PointerUp(20, 20);
  Steps(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(worldTaps, 1);
}

TEST_F(DesktopTest, ADragPansTheViewAndTheWheelZoomsIt) {
  OpenAcademy();
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  const engine::Vector3 start = camera->transform()->position();
  // Down and to the left over the ground: the view travels the other way, right and further in.
  desktop_->PointerDown(300, 500);
  for (int i = 1; i <= 10; ++i) {
    desktop_->PointerMove(300 - 10 * i, 500 + 15 * i);
    desktop_->Step();
  }
  desktop_->PointerUp(200, 650);
  Steps(60);
  const engine::Vector3 panned = camera->transform()->position();
  EXPECT_GT(panned.x, start.x + 1);
  EXPECT_GT(panned.z, start.z + 1);
  EXPECT_FLOAT_EQ(panned.y, start.y) << "a pan keeps the height";

  const float size = camera->orthographicSize;
  desktop_->Wheel(3, 270, 480);
  Steps(30);
  EXPECT_LT(camera->orthographicSize, size) << "the wheel away from the player zooms in";
  for (int i = 0; i < 40; ++i) desktop_->Wheel(-5, 270, 480);
  Steps(30);
  EXPECT_GT(camera->orthographicSize, size);
  EXPECT_LE(camera->orthographicSize, 60.0f) << "within the zoom limit";

  // The wheel zooms about the pointer: the ground under it stays under it.
  const int px = 150, py = 300;
  const engine::Ray ray = camera->ScreenPointToRay({static_cast<float>(px), static_cast<float>(height_ - py)});
  const engine::Vector3 ground = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
  const float wide = camera->orthographicSize;
  desktop_->Wheel(4, px, py);
  Steps(30);
  EXPECT_LT(camera->orthographicSize, wide);
  const engine::Vector2 seen = desktop_->WorldToPixel(ground);
  EXPECT_NEAR(seen.x, px, 2);
  EXPECT_NEAR(seen.y, py, 2);
}

TEST_F(DesktopTest, TheMusicPlaysAndMutingSilencesIt) {
  OpenAcademy();
  const frontend::AudioPlayer* audio = desktop_->audio();
  ASSERT_NE(audio, nullptr);
  ASSERT_TRUE(audio->ok());
  auto music = [&] {
    for (const auto& p : audio->playing())
      if (p.file.rfind("Audio/Music/", 0) == 0) return p;
    return frontend::AudioPlayer::Playing{};
  };
  EXPECT_TRUE(music().loop) << "the background music: " << music().file;
  EXPECT_GT(music().volume, 100);

  AudioManager::GetInstance()->SetMusicSetting(false);
  Steps(1);
  EXPECT_FALSE(music().file.empty()) << "a muted track plays on, unheard";
  EXPECT_EQ(music().volume, 0);
  AudioManager::GetInstance()->SetMusicSetting(true);
  Steps(1);
  EXPECT_GT(music().volume, 100);
}

TEST_F(DesktopTest, AnEffectsParticlesShowWhileItPlays) {
  OpenAcademy();
  // Nobody arrives and no bus drives with its exhaust, so this burst is the only effect that plays.
  Spawner::GetInstance()->SetEnabled(false);
  for (Objects::Car* bus : world_->FindObjectsOfType<Objects::Car>()) bus->gameObject()->SetActive(false);
  const engine::Vector3 at = camera_centre();
  EffectManager::GetInstance()->PlayParticle(EffectManager::ParticleName::ObjectMoney, at, {}, {});
  Steps(6);
  EXPECT_GT(desktop_->stats().particles, 0);
  Steps(180);
  EXPECT_EQ(desktop_->stats().particles, 0) << "the burst is over";
}

TEST_F(DesktopTest, TheNavigationViewDrawsTheMeshAndTheAgentsPaths) {
  OpenAcademy();
  // The academy built its mesh when it loaded.
  engine::nav::NavMesh* mesh = world_->navigation().FindMesh("Recast Graph");
  ASSERT_TRUE(mesh);
  Steps(1);
  EXPECT_EQ(desktop_->stats().navigationLines, 0) << "off until asked for";
  const std::vector<unsigned char> before = pixels_;
  Key(SDLK_F3);
  Steps(1);
  const int meshLines = desktop_->stats().navigationLines;
  EXPECT_GE(meshLines, 3 * mesh->polygonCount());
  EXPECT_GE(desktop_->stats().navigationTriangles, mesh->polygonCount()) << "the area itself";
  // The walkable ground in view turns blue: the campus's paving and lawns and the road.
  int bluer = 0;
  for (size_t i = 0; i < pixels_.size(); i += 4)
    if (pixels_[i + 2] > before[i + 2] + 20 && pixels_[i] + 10 < before[i]) ++bluer;
  EXPECT_GT(bluer, width_ * height_ / 4) << "of " << width_ * height_ << " pixels";
  KeepPicture("navigation.png");
  auto* agent = engine::GameObject::Create("Walker")->AddComponent<engine::nav::PathAgent>();
  agent->SetPath(engine::nav::Path::Straight(camera_centre(), camera_centre() + engine::Vector3{5, 0, 5}));
  agent->canMove = false;
  Steps(1);
  EXPECT_EQ(desktop_->stats().navigationLines, meshLines + 1);
  desktop_->ToggleNavigationView();
  Steps(1);
  EXPECT_EQ(desktop_->stats().navigationLines, 0);
}

TEST_F(DesktopTest, CharactersWalkInFromTheGateInView) {
  OpenAcademy();
  PathManager* paths = PathManager::GetInstance();
  ASSERT_TRUE(paths && paths->IsCalculated());
  const engine::Vector3 gate = paths->Gate.Get()->position();
  // The view moves over the gate.
  engine::Transform* eye = engine::Camera::main()->transform();
  eye->SetPosition(eye->position() + (gate - camera_centre()));
  Steps(2);
  const std::vector<unsigned char> before = pixels_;

  std::vector<Walker*> walkers;
  size_t k = 0;
  for (Building* building : GameManager::GetInstance()->GetBuildings())
    walkers.push_back(MakeWalker(*world_, gate, WalkerModel(k++), building));
  Steps(1);
  for (Walker* w : walkers) ASSERT_TRUE(SetOff(w)) << w->name();
  Steps(90);
  // Around the gate the picture changed: the walkers are drawn, on their way in.
  const engine::Vector2 centre = desktop_->WorldToPixel(gate);
  EXPECT_GT(ChangedAround(centre, 200, before), 300);
  for (Walker* w : walkers) EXPECT_GT(engine::Vector3::Distance(w->transform()->position(), gate), 2) << w->name();
}

// A screenshot run needs no display: it draws off-screen. One that cannot draw leaves nothing behind.
TEST_F(DesktopTest, AScreenshotRunDrawsWithoutADisplay) {
  engine::Storage::InitInMemory();
  const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  ::unsetenv("DISPLAY");
  const fs::path shot = folder_ / "shot.png";
  std::ostringstream out, err;
  EXPECT_EQ(RunAcademy(
                {"academy", "--data-dir", (folder_ / "data").string(), "--screenshot", shot.string(), "--frames", "30"},
                out, err),
            0)
      << err.str();
  std::ifstream in(shot, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  EXPECT_TRUE(fs::exists(folder_ / "data/academy.db"));

  // Without the EGL library nothing can be drawn: the run says so and creates no data folder.
  ::setenv("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL.so.1", 1);
  engine::LogCapture log;
  EXPECT_EQ(RunAcademy({"academy", "--data-dir", (folder_ / "none").string(), "--screenshot",
                        (folder_ / "none.png").string(), "--frames", "30"},
                       out, err),
            1);
  ::unsetenv("SDL_VIDEO_EGL_DRIVER");
  ::setenv("DISPLAY", display.c_str(), 1);
  EXPECT_FALSE(fs::exists(folder_ / "none"));
  EXPECT_FALSE(fs::exists(folder_ / "none.png"));
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_NE(log.Lines().back().find("--screenshot cannot draw off-screen"), std::string::npos) << log.Lines().back();
}

// The game's program shows no window of its own: it hands a windowed run, arguments and all, to the window
// program beside it, whose exit code is the run's.
TEST_F(DesktopTest, TheGamesProgramHandsAScreenshotRunToTheWindowProgram) {
  const fs::path shot = folder_ / "handed.png";
  // (The graphics drivers keep allocations to the end, which the leak check of a sanitised build counts.)
  const std::string run = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 '") +
                          ACADEMY_PROGRAM + "' --data-dir '" + (folder_ / "handed").string() +
                          "' --frames 30 --screenshot ";
  EXPECT_EQ(std::system((run + "'" + shot.string() + "' >/dev/null 2>&1").c_str()), 0);
  std::ifstream in(shot, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  EXPECT_TRUE(fs::exists(folder_ / "handed/academy.db"));
  // A run that cannot draw fails there, and so does the program.
  EXPECT_NE(std::system(("SDL_VIDEO_EGL_DRIVER=/nonexistent/libEGL.so.1 " + run + "'" +
                         (folder_ / "none.png").string() + "' >/dev/null 2>&1")
                            .c_str()),
            0);
  EXPECT_FALSE(fs::exists(folder_ / "none.png"));
}

TEST_F(DesktopTest, F12WritesAScreenshotIntoTheDataFolderAndSaysWhere) {
  OpenAcademy();
  // The log file, as the game has it: lines with their levels.
  const fs::path logFile = folder_ / "logs/academy.log";
  fs::create_directories(logFile.parent_path());
  ASSERT_TRUE(engine::AddLogFile(logFile.string()));
  Key(SDLK_F12);
  Steps(1);
  engine::RemoveLogFiles();
  std::vector<fs::path> shots;
  for (const auto& entry : fs::directory_iterator(folder_))
    if (entry.path().extension() == ".png") shots.push_back(entry.path());
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].filename().string().rfind("screenshot-", 0), 0u);
  std::ifstream in(logFile);
  std::string line;
  int said = 0;
  while (std::getline(in, line))
    if (line.find("screenshot written to " + shots[0].string()) != std::string::npos) {
      ++said;
      EXPECT_NE(line.find("[info]"), std::string::npos) << line;
    }
  EXPECT_EQ(said, 1) << "one line names the file";
}

TEST_F(DesktopTest, AStudentRidesTheTeachingLiftInView) {
  OpenAcademy();
  PathManager* paths = PathManager::GetInstance();
  ASSERT_TRUE(paths && paths->IsCalculated());
  Room* room = errand::TeachingRoom();
  ASSERT_NE(room, nullptr);
  const BuildingTransport& up = room->Parent()->Transports.at(0);
  const engine::Vector3 shaft = up.MyTransport->transform()->position();
  // The view moves over the up lift.
  engine::Transform* eye = engine::Camera::main()->transform();
  eye->SetPosition(eye->position() + (shaft - camera_centre()));
  Steps(2);
  const std::vector<unsigned char> before = pixels_;

  errand::ErrandRole* role = errand::MakeAcademyErrand(*world_, room);
  Steps(1);
  role->SetRoleEvent(role->errand.get());
  auto* lift = up.MyTransport->GetComponent<Objects::Transport>();
  for (int i = 0; i < 60 * 120 && !(lift->IsRider(role) && lift->State == Objects::TransportState::Running); ++i)
    desktop_->Step();
  ASSERT_TRUE(lift->IsRider(role)) << "at " << errand::Where(role);
  Steps(60);
  // Around the lift the picture changed: the lift and its rider are drawn on their way up.
  const engine::Vector2 centre = desktop_->WorldToPixel(lift->transform()->position());
  EXPECT_GT(ChangedAround(centre, 120, before), 100);
  EXPECT_GT(role->transform()->position().y, 1) << "on its way up";
  for (int i = 0; i < 60 * 200 && !role->errand->isCompleted(); ++i) desktop_->Step();
  EXPECT_TRUE(role->errand->isCompleted()) << "at " << errand::Where(role);
  EXPECT_LT(role->transform()->position().y, 0.5f);
}

// The graduation ceremony on the square: four students who have finished their studies leave their
// beds at 6:00, line up on the square in view, hear the instructor's speech and cheer under the
// fireworks. The picture is kept under ACADEMY_TEST_PICTURES when that folder is set, to be looked at.
TEST_F(DesktopTest, TheGraduationCeremonyPlaysOnTheSquareInView) {
  OpenAcademy();
  for (int i = 0; i < 600 && !Spawner::IsInit; ++i) desktop_->Step();
  ASSERT_TRUE(Spawner::IsInit);
  Spawner& spawner = *Spawner::GetInstance();
  GameManager& gm = *GameManager::GetInstance();
  PathManager& paths = *PathManager::GetInstance();
  // Nobody else comes: the ceremony's graduates are the students made here.
  spawner._busSpawnIdx = 1000;
  for (Objects::Car* bus : world_->FindObjectsOfType<Objects::Car>()) bus->gameObject()->SetActive(false);
  std::vector<Student*> graduates;
  for (int i = 0; i < 4; ++i) {
    StudentData record{gm.RoleRegisterPoint(ItemID::Chuang, RoleID::XueSheng), {140, 140, 140, 140, 200}, i % 2};
    ASSERT_NE(record.registerUid, 0u) << "a free bed for student " << i;
    GameDataManager::instance().GetMapData().students.push_back(record);
    graduates.push_back(dynamic_cast<Student*>(spawner.CreateStudent(&record, -1)));
    ASSERT_NE(graduates.back(), nullptr);
  }
  Steps(2);
  // The view moves over the square.
  ASSERT_TRUE(paths.Graduation);
  const engine::Vector3 square = paths.Graduation->position();
  engine::Transform* eye = engine::Camera::main()->transform();
  eye->SetPosition(eye->position() + (square - camera_centre()));
  Steps(2);
  const std::vector<unsigned char> before = pixels_;

  TimeManager::GetInstance()->SetHourAndMinute(6, 0);
  int graduated = 0;
  auto ceremony = EventManager::OnStudentBiYe.Subscribe(Callback<bool>::Bind(world_.get(), [&](bool start) {
    if (start) ++graduated;
  }));
  engine::GameObject* fireworks = paths.LiHua.Get();
  ASSERT_NE(fireworks, nullptr);
  for (int i = 0; i < 60 * 180 && !fireworks->activeSelf(); ++i) desktop_->Step();
  ASSERT_TRUE(fireworks->activeSelf()) << "the speech ended under the fireworks";
  Steps(30);
  EXPECT_EQ(graduated, 4);
  EXPECT_EQ(gm.GraduateWaitingStudent, 4) << "all four reached the square";
  for (Student* s : graduates)
    EXPECT_LT(Global::GetDistanceOnYPlane(s->transform()->position(), square), 8) << "lined up on the square";
  EXPECT_GT(ChangedAround(desktop_->WorldToPixel(square), 150, before), 200) << "the graduates drawn on the square";
  if (const char* pictures = std::getenv("ACADEMY_TEST_PICTURES")) {
    EXPECT_TRUE(desktop_->SaveScreenshot(fs::path(pictures) / "graduation.png"));
  }
}

// A fully built academy with every post filled: at lunch a canteen's cooks stand at their stoves and its
// servers at the counter, in view. The picture is kept under ACADEMY_TEST_PICTURES when that folder is
// set, to be looked at.
TEST_F(DesktopTest, TheStaffOfAFullAcademyWorkTheCanteenAtLunchInView) {
  std::map<RoleID, int32_t> hired;
  {
    // The purchases and the hiring look the scene up, which needs a world; the game's own comes later.
    engine::World scratch(1);
    BuildWholeMap();
    hired = HireEveryPost();
    GameDataManager::instance().SaveGame();
  }
  ASSERT_GT(hired.at(RoleID::ChuShi), 0);
  OpenAcademy();
  for (int i = 0; i < 600 && !Spawner::IsInit; ++i) desktop_->Step();
  ASSERT_TRUE(Spawner::IsInit);
  GameManager& gm = *GameManager::GetInstance();
  TimeManager::GetInstance()->SetHourAndMinute(11, 0);
  // The members of a kind of staff at that step of that meta-event, at a point of the room.
  auto atStep = [&](RoleID kind, const std::string& name, int32_t fromStep, uint32_t room) {
    std::vector<Role*> at;
    for (Role* role : AsRoles(gm.RoleDic().Of(kind))) {
      const RE::RoleEvent* routine = role->CurrentRoleEvent();
      const RE::MetaEvents::MetaEvent* step = routine ? routine->CurrentMetaEvent() : nullptr;
      if (step && step->Name() == name && step->step() >= fromStep &&
          Global::GetRoomUid(role->RegisterPointUid()) == room)
        at.push_back(role);
    }
    return at;
  };
  const auto working = static_cast<int32_t>(RE::MetaEvents::Work::Step::Idle);
  std::vector<Item*> stoves = gm.GetItemsByItemId(ItemID::RanQiZao);
  ASSERT_FALSE(stoves.empty());
  const uint32_t canteen = Global::GetRoomUid(stoves.front()->Uid);
  // Until the first canteen has a cook at a stove and a server at the counter.
  auto ready = [&] {
    return !atStep(RoleID::ChuShi, "Work", working, canteen).empty() &&
           !atStep(RoleID::DaFan, "Work", working, canteen).empty();
  };
  for (int i = 0; i < 60 * 60 && !ready(); ++i) desktop_->Step();
  ASSERT_TRUE(ready()) << "cooks " << atStep(RoleID::ChuShi, "Work", working, canteen).size() << ", servers "
                       << atStep(RoleID::DaFan, "Work", working, canteen).size();
  // The view moves over the canteen's cooks and servers.
  engine::Vector3 middle;
  const std::vector<Role*> cooks = atStep(RoleID::ChuShi, "Work", working, canteen);
  for (Role* cook : cooks) middle = middle + cook->transform()->position() * (1.0f / static_cast<float>(cooks.size()));
  engine::Transform* eye = engine::Camera::main()->transform();
  eye->SetPosition(eye->position() + (middle - camera_centre()));
  Steps(2);
  const std::vector<unsigned char> before = pixels_;
  Steps(120);
  EXPECT_GT(ChangedAround(desktop_->WorldToPixel(middle), 150, before), 50) << "people at work in the canteen";
  for (Role* cook : cooks) {
    const engine::Vector2 at = desktop_->WorldToPixel(cook->transform()->position());
    EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x < width_ && at.y < height_) << "the canteen's cooks in view";
  }
  if (const char* pictures = std::getenv("ACADEMY_TEST_PICTURES")) {
    EXPECT_TRUE(desktop_->SaveScreenshot(fs::path(pictures) / "canteen-staff.png"));
  }
}

// The scene-change pop-up covers the view while the battle scene loads, with its light texts on its
// dark overlay; once the battle's manager is ready it goes and the battlefield shows. The picture of
// the pop-up is kept under ACADEMY_TEST_PICTURES when that folder is set.
TEST_F(DesktopTest, TheSceneChangePopUpCoversTheViewWhileTheBattleLoads) {
  OpenAcademy();
  EventManager::OnShowChangeScene.BroadCastEvent(2, true);
  engine::UIPopup* popup = PopUpManager::GetInstance()->GETPopUI("ChangeScene");
  ASSERT_NE(popup, nullptr);
  for (int i = 0; i < 120 && !popup->IsVisible(); ++i) desktop_->Step();
  Steps(10);
  int dark = 0;
  for (int y = 0; y < height_; y += 4)
    for (int x = 0; x < width_; x += 4) {
      const Rgb c = At({static_cast<float>(x), static_cast<float>(y)});
      if (c.r < 60 && c.g < 60 && c.b < 80) ++dark;
    }
  EXPECT_GT(dark, (width_ / 4) * (height_ / 4) * 6 / 10) << "the overlay covers the academy";
  engine::GameObject* doing = engine::GameObject::Find("PopupCanvas/ChangeScene/Panel/Doing");
  ASSERT_NE(doing, nullptr);
  const engine::Rect r = doing->GetComponent<engine::RectTransform>()->screenRect();
  int light = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
      const Rgb c = At({static_cast<float>(x), static_cast<float>(height_ - 1 - y)});
      if (c.r > 200 && c.g > 200 && c.b > 200) ++light;
    }
  EXPECT_GT(light, 100) << "the glyphs of where the player goes";
  if (const char* pictures = std::getenv("ACADEMY_TEST_PICTURES")) {
    EXPECT_TRUE(desktop_->SaveScreenshot(fs::path(pictures) / "change-scene.png"));
  }

  for (int i = 0; i < 600 && !(popup->IsHidden() && world_->activeScene()->buildIndex() == 2); ++i) desktop_->Step();
  ASSERT_TRUE(popup->IsHidden());
  Steps(2);
  const Rgb field = At({static_cast<float>(width_ / 2), static_cast<float>(height_ / 2)});
  EXPECT_GT(field.r, field.b + 30) << "the sandy battlefield, not the overlay";
}

namespace {

struct AdRequester : IRewardAdCallBack {
  int successes = 0;
  int failures = 0;
  void WatchSuccess() override { ++successes; }
  void WatchFailed() override { ++failures; }
};

}  // namespace

// A rewarded ad in the window: the advertisement overlay covers the academy, says what it is and counts
// down; its close button stays disabled (a click on it does nothing) until the countdown has run, and
// a click on it then pays the requester. The picture is kept under ACADEMY_TEST_PICTURES when that
// folder is set, to be looked at.
TEST_F(DesktopTest, ARewardedAdShowsItsOverlayCountsDownAndPaysOnTheCloseButton) {
  platform::DesktopAdOptions options;
  options.mode = platform::AdMode::Overlay;
  options.adSeconds = 3;
  options.loadSeconds = 0;
  platform::DesktopAds::Install(options).Reset();
  OpenAcademy();
  AdManager* ads = AdManager::GetInstance();
  ads->LoadRewardAd();
  Steps(1);
  ASSERT_TRUE(ads->IsRewardLoaded());
  const std::vector<unsigned char> before = pixels_;

  AdRequester requester;
  ads->ShowRewardAd("4", &requester);
  Steps(20);
  auto rectOf = [](const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(std::string(platform::AdOverlay::kName) + "/" + path);
    EXPECT_NE(go, nullptr) << path;
    return go ? go->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
  };
  // Pixels of a rectangle (screen rows from the bottom) that pass a test.
  auto count = [this](const engine::Rect& r, auto test) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
        if (test(At({static_cast<float>(x), static_cast<float>(height_ - 1 - y)}))) ++n;
    return n;
  };
  // The academy is covered from edge to edge.
  const Rgb corner = At({10, 10});
  EXPECT_LT(corner.r + corner.g + corner.b, 90) << "the shade over the academy";
  EXPECT_GT(ChangedAround({270, 480}, 260, before), 100000) << "the overlay covers the view";
  // The texts show: dark letters on the yellow title, light ones on the dark panel, the gold seconds.
  auto dark = [](Rgb c) { return c.r < 90 && c.g < 90 && c.b < 90; };
  auto light = [](Rgb c) { return c.r > 190 && c.g > 190 && c.b > 190; };
  auto gold = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 130; };
  EXPECT_GT(count(rectOf("Panel/Title"), dark), 100) << "the advertisement's title";
  EXPECT_GT(count(rectOf("Panel/Message"), light), 300) << "the advertisement's message";
  EXPECT_GT(count(rectOf("Panel/Countdown"), gold), 100) << "the seconds left";
  EXPECT_GT(count(rectOf("Panel/Waiting"), light), 100) << "the words beside the seconds";
  if (const char* pictures = std::getenv("ACADEMY_TEST_PICTURES")) {
    EXPECT_TRUE(desktop_->SaveScreenshot(fs::path(pictures) / "ad-overlay.png"));
  }

  // The close button is there but disabled: a click on it does nothing.
  const engine::Rect closeRect = rectOf(platform::AdOverlay::kCloseButtonPath);
  const int cx = static_cast<int>(closeRect.x + closeRect.width / 2);
  const int cy = height_ - static_cast<int>(closeRect.y + closeRect.height / 2);
  const std::vector<unsigned char> disabled = pixels_;
  desktop_->PointerDown(cx, cy);
  desktop_->PointerUp(cx, cy);
  Steps(30);
  EXPECT_EQ(requester.successes + requester.failures, 0);
  ASSERT_NE(engine::GameObject::Find(platform::AdOverlay::kName), nullptr);

  Steps(3 * 60);  // the countdown has run
  EXPECT_GT(ChangedAround({static_cast<float>(cx), static_cast<float>(cy)}, 60, disabled), 500)
      << "the close button lights up";
  EXPECT_GT(count(rectOf("Panel/Done"), gold), 100) << "the reward is announced";
  if (const char* pictures = std::getenv("ACADEMY_TEST_PICTURES")) {
    EXPECT_TRUE(desktop_->SaveScreenshot(fs::path(pictures) / "ad-overlay-done.png"));
  }
  desktop_->PointerDown(cx, cy);
  desktop_->PointerUp(cx, cy);
  Steps(30);
  EXPECT_EQ(requester.successes, 1);
  EXPECT_EQ(requester.failures, 0);
  EXPECT_EQ(engine::GameObject::Find(platform::AdOverlay::kName), nullptr) << "the overlay is gone";
  EXPECT_LT(ChangedAround({270, 480}, 260, before), 50000) << "the academy shows again";
}
