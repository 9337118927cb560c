// Views, drawers and pop-ups: show and hide animations, the pop-up queue, the pop-up database and the
// drawer's overlay.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Popup.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/View.h"
#include "ui_fixture.h"

using namespace engine;
using namespace uitest;
namespace fs = std::filesystem;

namespace {

// A pop-up of its own, made in code, under a canvas.
UIPopup* MakePopup(GameObject* canvas, const std::string& name, std::vector<std::string>* log) {
  // Anchors from 0 to 1 with no extra size stretch the pop-up over the whole canvas.
  RectTransform* rt = MakeElement(canvas, name, {0, 0}, {1, 1}, {0, 0});
  rt->gameObject()->AddComponent<Image>();
  auto* p = rt->gameObject()->AddComponent<UIPopup>();
  p->popupName = name;
  // Linear over 0.5 s, so a 0.1 s frame moves the progress by 0.2 and the tests can work out where
  // an animation stands.
  p->showAnimation = {UIAnimation::Kind::Fade, 0.5f, Ease::Linear};
  p->hideAnimation = {UIAnimation::Kind::Fade, 0.5f, Ease::Linear};
  // The listeners copy the name but hold the log by pointer, so the log has to outlive an
  // animation that can still finish.
  if (log) {
    p->onShowFinished.AddListener([log, name] { log->push_back(name + " shown"); });
    p->onHideFinished.AddListener([log, name] { log->push_back(name + " hidden"); });
  }
  return p;
}

// The pop-up manager is one instance shared by the whole process, so it is reset on both sides of
// a test: no queue or visible list carries over. TearDown runs before the members are destroyed,
// so the manager lets go while the world still exists. The driver is built on the world and must
// stay declared after it; its frames last 0.1 s.
class UiScreensTest : public ::testing::Test {
 protected:
  void SetUp() override { UIPopupManager::Instance().Reset(); }
  void TearDown() override { UIPopupManager::Instance().Reset(); }
  World world;
  ScreenSize screen{1080, 1920};
  UiDriver driver{world, 0.1f};
};

}  // namespace

TEST_F(UiScreensTest, ShowAndHideAnimationsRunOnRealTimeAndTurnRoundHalfWay) {
  GameObject* canvas = MakeCanvas(world, "Canvas");
  std::vector<std::string> log;
  UIPopup* p = MakePopup(canvas, "P", &log);
  p->onShowStarted.AddListener([&] { log.push_back("show started"); });
  p->onHideStarted.AddListener([&] { log.push_back("hide started"); });
  EXPECT_TRUE(p->IsHidden());
  world.SetTimeScale(0);  // a paused game still opens its pop-ups

  p->Show();
  EXPECT_TRUE(p->IsShowing());
  // Three frames of 0.1 s are 0.3 s of a 0.5 s fade: progress 0.6, although the time scale is
  // zero.
  driver.WaitFrames(3);
  EXPECT_NEAR(p->progress(), 0.6f, 1e-4f);
  EXPECT_NEAR(p->LayoutAlpha(), 0.6f, 1e-4f);
  // Hiding half way turns round from where it stands: 0.6 of a 0.5 s fade back takes 0.3 s.
  p->Hide();
  // Two frames back take the progress from 0.6 to 0.2, so it is still hiding; the third reaches
  // zero.
  driver.WaitFrames(2);
  EXPECT_TRUE(p->IsHiding());
  driver.WaitFrames(1);
  EXPECT_TRUE(p->IsHidden());
  // There is no "P shown", because the show was turned round before it finished.
  EXPECT_EQ(log, (std::vector<std::string>{"show started", "hide started", "P hidden"}));
  EXPECT_FALSE(driver.IsVisible("Canvas/P")) << "a hidden pop-up is out of the layout";

  log.clear();
  // Shown at once: both the started and the finished event fire inside the call, without a tick.
  p->Show(true);
  EXPECT_TRUE(p->IsVisible());
  p->Show();  // already up: nothing happens
  EXPECT_EQ(log, (std::vector<std::string>{"show started", "P shown"}));
}

TEST_F(UiScreensTest, QueuedPopUpsWaitTheirTurnFirstInFirstOutAndAreNeverQueuedTwice) {
  GameObject* canvas = MakeCanvas(world, "Canvas");
  std::vector<std::string> log;
  UIPopup* a = MakePopup(canvas, "A", &log);
  UIPopup* b = MakePopup(canvas, "B", &log);
  UIPopup* c = MakePopup(canvas, "C", &log);
  UIPopup* now = MakePopup(canvas, "Now", &log);
  auto& popups = UIPopupManager::Instance();

  // The second argument asks for a place in the queue, the third skips the animation. The first
  // pop-up finds the queue free and goes up directly.
  popups.ShowPopup(a, true, true);
  popups.ShowPopup(b, true, true);
  popups.ShowPopup(c, true, true);
  popups.ShowPopup(b, true, true);  // waiting already: keeps its place
  popups.ShowPopup(a, true, true);  // up already: the same pop-up, not a second turn
  popups.ShowPopup(now, false, true);
  // The pop-up whose turn it is counts as visible, not as queued, so the queue holds just the two
  // that wait.
  EXPECT_EQ(popups.QueuedPopups(), (std::vector<UIPopup*>{b, c}));
  EXPECT_EQ(popups.VisiblePopups(), (std::vector<UIPopup*>{a, now}));

  // An instant hide hands the turn on inside the call: the next in line is up before a frame has
  // run.
  popups.HidePopup(a, true);
  EXPECT_TRUE(b->IsVisible());
  EXPECT_TRUE(c->IsHidden());
  popups.HidePopup(now, true);  // not queued: the queue does not move
  EXPECT_TRUE(c->IsHidden());
  // An animated hide keeps the turn until the fade ends, five frames of 0.1 s later; then the last
  // one waiting comes up at once, as it was asked to.
  popups.HidePopup(b);
  driver.WaitFrames(5);
  EXPECT_TRUE(c->IsVisible());
  EXPECT_EQ(log, (std::vector<std::string>{"A shown", "Now shown", "A hidden", "B shown", "Now hidden", "B hidden",
                                           "C shown"}));
  // The back key closes the pop-up shown last.
  EXPECT_TRUE(popups.HideTopPopup());
  driver.WaitFrames(6);
  EXPECT_TRUE(c->IsHidden());
  EXPECT_FALSE(popups.HideTopPopup());
}

TEST_F(UiScreensTest, ThePopUpDatabaseMakesPopUpsFromTemplatesAndNothingForAMissingOne) {
  // The templates below name their components by type, so the types have to be registered before
  // one is loaded.
  RegisterUIComponents();
  const fs::path previous = Resources::Root();
  // The process id in the folder name keeps test runs at the same time out of each other's files.
  const fs::path root = fs::temp_directory_path() / ("academy-popups-" + std::to_string(::getpid()));
  fs::create_directories(root / "Prefabs/UI/Popups");
  std::ofstream(root / "Prefabs/UI/Popups/Note.json") << R"({"name": "Note", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "UIPopup", "fields": {"addToPopupQueue": false}}],
    "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "hi"}}]}]})";
  std::ofstream(root / "Prefabs/UI/Popups/Plain.json") << R"({"name": "Plain"})";
  Resources::SetRoot(root);
  auto& popups = UIPopupManager::Instance();

  UIPopup* note = popups.CreatePopup("Note");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->gameObject()->name(), "Note(Clone)");
  // The pop-up is known by its template's name, while its object carries the clone suffix that
  // paths must include.
  EXPECT_EQ(note->popupName, "Note");
  EXPECT_FALSE(note->addToPopupQueue);
  EXPECT_EQ(note->transform()->parent()->gameObject(), popups.PopupCanvas());
  EXPECT_EQ(popups.PopupCanvas()->scene(), world.persistentScene()) << "the pop-up canvas survives scene loads";
  popups.ShowPopup(note, false, true);
  EXPECT_EQ(driver.TextOf("PopupCanvas/Note(Clone)/Text"), "hi");
  world.Tick(0);
  EXPECT_TRUE(driver.IsVisible("PopupCanvas/Note(Clone)/Text"));

  LogCapture capture;
  EXPECT_EQ(popups.CreatePopup("Missing"), nullptr);
  EXPECT_EQ(popups.CreatePopup("../Secret"), nullptr);
  EXPECT_EQ(popups.CreatePopup("Plain"), nullptr) << "a template without a pop-up on its root";
  EXPECT_EQ(capture.Count("Missing"), 1u) << "one line names the missing template";
  // Destruction waits for the end of a frame, so one has to pass before the children are counted;
  // just the note may remain.
  world.Tick(0);
  EXPECT_EQ(popups.PopupCanvas()->transform()->childCount(), 1) << "nothing is left behind";

  // The resource root is shared by the whole process, so later tests need the previous one back.
  Resources::SetRoot(previous);
  fs::remove_all(root);
}

TEST_F(UiScreensTest, ADrawerSlidesInShowsItsOverlayAndReportsAPressOnIt) {
  GameObject* canvas = MakeCanvas(world, "Canvas");
  RectTransform* overlay = MakeElement(canvas, "Overlay", {0, 0}, {1, 1}, {0, 0});
  overlay->gameObject()->AddComponent<Image>();
  RectTransform* panel = MakeElement(canvas, "Drawer", {0, 0}, {1, 0.5f}, {0, 0});
  // With the pivot on the lower edge and anchors over the lower half, the open drawer covers
  // heights 0 to 960 of the 1920 high screen.
  panel->SetPivot({0.5f, 0});
  panel->gameObject()->AddComponent<Image>();
  auto* drawer = panel->gameObject()->AddComponent<UIDrawer>();
  drawer->closeDirection = UIDrawer::Side::Down;
  drawer->overlay = overlay->gameObject();
  drawer->Awake();  // the settings above stand in for a scene file's
  int presses = 0;
  drawer->onOverlayPressed.AddListener([&] { ++presses; });
  EXPECT_FALSE(overlay->gameObject()->activeSelf()) << "a closed drawer hides its overlay";

  drawer->Open();
  // The frame of no length that follows adds nothing to the slide, so the drawer is still read at
  // 0.15 s.
  world.Tick(0.15f);
  world.Tick(0);
  // Half way up from below: its lower edge stands below the screen.
  EXPECT_LT(panel->screenRect().y, 0);
  EXPECT_TRUE(overlay->gameObject()->activeSelf());
  // Three more frames make 0.45 s in all, by which time the slide has ended.
  driver.WaitFrames(3);
  EXPECT_TRUE(drawer->IsOpen());
  EXPECT_NEAR(panel->screenRect().y, 0, 1e-3f);

  // Height 1460 lies above the drawer's top edge at 960, where the overlay is bare. Height 200 is
  // under the drawer, a later sibling that takes the hit first.
  driver.TapAt({540, 960 + 500});  // on the overlay above the drawer
  EXPECT_EQ(presses, 1);
  driver.TapAt({540, 200});  // on the drawer itself
  EXPECT_EQ(presses, 1);
  // An instant close switches the overlay off inside the call, with no frame needed.
  drawer->Close(true);
  EXPECT_FALSE(overlay->gameObject()->activeSelf());
}
