// The pop-up manager on the interface framework: the toast end to end, templates made once and reused,
// the preload, the queue through the manager, and the check that the templates hold what the code
// looks up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/GameState.h"
#include "engine/Log.h"
#include "engine/PrefabAsset.h"
#include "engine/Resources.h"
#include "engine/SceneBuilder.h"
#include "engine/World.h"
#include "engine/ui/Popup.h"
#include "engine/ui/UiDriver.h"
#include "framework/EventManager.h"
#include "types/UIConst.h"
#include "ui/PopUpManager.h"
#include "ui/UIPaths.h"

namespace fs = std::filesystem;

namespace {

class PopUpTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(ACADEMY_ASSETS_DIR); }
  void TearDown() override { ResetGameState(ACADEMY_ASSETS_DIR); }

  engine::World world;
  engine::UiDriver driver{world, 0.05f};
};

constexpr const char* kToastText = "PopupCanvas/Toast/Content/Text";

}  // namespace

TEST_F(PopUpTemplatesTest, AToastShowsItsTextForItsAnimationAndOneSecondThenHides) {
  PopUpManager::GetInstance();
  EventManager::OnShowToast.BroadCastEvent(UIConst::Popup_Toast, "还没有解锁");
  EXPECT_EQ(driver.TextOf(kToastText), "还没有解锁");
  engine::UIPopup* toast = PopUpManager::GetInstance()->GETPopUI("Toast");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->gameObject()->name(), "Toast") << "the made copy's (Clone) is taken off";
  EXPECT_FLOAT_EQ(toast->transform()->localPosition().z, -100);
  // Show animation 0.2 s, then one second, then the hide animation of 0.2 s.
  driver.WaitSeconds(0.2f);
  EXPECT_TRUE(toast->IsVisible());
  EXPECT_TRUE(driver.IsVisible(kToastText));
  driver.WaitSeconds(0.9f);
  EXPECT_TRUE(toast->IsVisible());
  driver.WaitSeconds(0.15f);
  EXPECT_TRUE(toast->IsHiding());
  driver.WaitSeconds(0.2f);
  EXPECT_TRUE(toast->IsHidden());
  EXPECT_FALSE(driver.IsVisible(kToastText));

  // Hidden by other means half way through its second and shown again at once: the old timer does not
  // cut the new showing short; a second request replaces the text at once and makes no second copy.
  EventManager::OnShowToast.BroadCastEvent("Toast", "first");
  driver.WaitSeconds(0.2f + 0.5f);
  toast->Hide(true);
  EventManager::OnShowToast.BroadCastEvent("Toast", "second");
  EventManager::OnShowToast.BroadCastEvent("Toast", "third");
  EXPECT_EQ(driver.TextOf(kToastText), "third");
  driver.WaitSeconds(0.2f + 0.95f);
  EXPECT_TRUE(toast->IsVisible());
  EXPECT_EQ(PopUpManager::GetInstance()->GETPopUI("Toast"), toast);
  int toasts = 0;
  engine::Transform* canvas = engine::UIPopupManager::Instance().PopupCanvas()->transform();
  for (int i = 0; i < canvas->childCount(); ++i) toasts += canvas->GetChild(i)->name() == "Toast" ? 1 : 0;
  EXPECT_EQ(toasts, 1);
}

TEST_F(PopUpTemplatesTest, ANameWithoutATemplateIsLoggedOnceAndNothingIsKept) {
  PopUpManager* manager = PopUpManager::GetInstance();
  driver.WaitFrames(30);  // the preload is done
  const std::vector<std::string> before = manager->PopUpNames();
  std::vector<std::string> existing;
  for (const char* name : PopUpManager::kPreload)
    if (engine::UIPopupManager::HasTemplate(name)) existing.push_back(name);
  EXPECT_EQ(before, existing) << "only templates that exist are made, in the preload's order";
  EXPECT_LT(existing.size(), PopUpManager::kPreload.size());
  engine::LogCapture capture;
  EventManager::OnPopUI.BroadCastEvent("NoSuchPopUp");
  EXPECT_EQ(capture.Count("NoSuchPopUp"), 1u);
  EXPECT_EQ(manager->GETPopUI("NoSuchPopUp"), nullptr);
  EXPECT_EQ(manager->PopUpNames(), before);
  EXPECT_TRUE(PopUpManager::IsInit);
}

TEST_F(PopUpTemplatesTest, ThePreloadMakesTheTwentyTwoPopUpsOnePerFrameAndTheQueueShowsThemInTurn) {
  const fs::path root = fs::temp_directory_path() / ("academy-popup-preload-" + std::to_string(::getpid()));
  fs::create_directories(root / "Prefabs/UI/Popups");
  for (const char* name : PopUpManager::kPreload)
    std::ofstream(root / "Prefabs/UI/Popups" / (std::string(name) + ".json"))
        << R"({"name": ")" << name << R"(", "components": [{"type": "RectTransform"},
             {"type": "UIPopup", "fields": {"showAnimation": {"kind": 1, "duration": 0.1}}}]})";
  ResetGameState(root);
  PopUpManager* manager = PopUpManager::GetInstance();
  // A request before the preload reaches the name makes its pop-up at once.
  EventManager::OnPopUI.BroadCastEvent("Toast");
  const size_t early = manager->PopUpNames().size();
  for (int frame = 1; frame <= 5; ++frame) {
    world.Tick(0.01f);
    EXPECT_EQ(manager->PopUpNames().size(), early + static_cast<size_t>(frame)) << "one per frame";
  }
  driver.WaitFrames(25);
  EXPECT_TRUE(PopUpManager::IsInit);
  std::vector<std::string> names = manager->PopUpNames();
  ASSERT_EQ(names.size(), 22u);
  for (const char* name : PopUpManager::kPreload) EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());

  // Through the manager: queued pop-ups wait their turn, first in first out; a pop-up already up is
  // shown again, not queued again.
  auto* queue = &engine::UIPopupManager::Instance();
  EventManager::OnPopUI.BroadCastEvent("Map");
  EventManager::OnPopUI.BroadCastEvent("Task");
  EventManager::OnPopUI.BroadCastEvent("Map");
  EventManager::OnPopUI.BroadCastEvent("Setting");
  auto waiting = [queue] {
    std::vector<std::string> names;
    for (engine::UIPopup* p : queue->QueuedPopups()) names.push_back(p->gameObject()->name());
    return names;
  };
  EXPECT_EQ(waiting(), (std::vector<std::string>{"Map", "Task", "Setting"})) << "behind the toast";
  manager->GETPopUI("Toast")->Hide(true);
  EXPECT_TRUE(manager->GETPopUI("Map")->IsShowing());
  EventManager::OnPopUI.BroadCastEvent("Map");
  EXPECT_EQ(waiting(), (std::vector<std::string>{"Task", "Setting"}));
  manager->GETPopUI("Map")->Hide(true);
  EXPECT_TRUE(manager->GETPopUI("Task")->IsShowing());
  EXPECT_FLOAT_EQ(manager->GETPopUI("Task")->transform()->localPosition().z, -100);
  ResetGameState(ACADEMY_ASSETS_DIR);
  fs::remove_all(root);
}

TEST_F(PopUpTemplatesTest, EveryInterfacePrefabBuildsCleanlyAndHoldsThePathsTheCodeLooksUp) {
  std::vector<std::string> templates;
  for (const auto& entry : fs::directory_iterator(fs::path(ACADEMY_ASSETS_DIR) / "Prefabs/UI/Popups"))
    if (entry.path().extension() == ".json") templates.push_back(entry.path().stem().string());
  ASSERT_FALSE(templates.empty());
  for (const std::string& name : templates) {
    SCOPED_TRACE(name);
    engine::LogCapture capture;
    engine::UIPopup* popup = engine::UIPopupManager::Instance().CreatePopup(name);
    ASSERT_NE(popup, nullptr);
    world.Tick(0);
    for (const std::string& line : capture.Lines())
      EXPECT_TRUE(line.find("[warning]") == std::string::npos && line.find("[error]") == std::string::npos) << line;
  }
  // The other interface prefabs (canvases, panels of the scenes, rows made by the panels).
  for (const auto& entry : fs::directory_iterator(fs::path(ACADEMY_ASSETS_DIR) / "Prefabs/UI")) {
    if (entry.path().extension() != ".json") continue;
    const std::string path = "Prefabs/UI/" + entry.path().stem().string();
    SCOPED_TRACE(path);
    engine::LogCapture capture;
    ASSERT_NE(engine::Instantiate(path), nullptr);
    world.Tick(0);
    for (const std::string& line : capture.Lines())
      EXPECT_TRUE(line.find("[warning]") == std::string::npos && line.find("[error]") == std::string::npos) << line;
  }
  // The world-following elements' templates build cleanly too (their own references resolve).
  for (const auto& entry : fs::directory_iterator(fs::path(ACADEMY_ASSETS_DIR) / "Prefabs/UI/ObjectUI")) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().filename().string());
    engine::LogCapture capture;
    ASSERT_NE(engine::Instantiate("Prefabs/UI/ObjectUI/" + entry.path().stem().string()), nullptr);
    world.Tick(0);
    for (const std::string& line : capture.Lines())
      EXPECT_TRUE(line.find("[warning]") == std::string::npos && line.find("[error]") == std::string::npos) << line;
  }
  for (const UIChildPath& p : ui_paths::kAll) {
    if (!engine::Resources::Exists(p.prefab)) continue;  // comes with its screen
    auto prefab = engine::Resources::LoadPrefab(p.prefab);
    ASSERT_TRUE(prefab) << p.prefab;
    engine::GameObject* go = engine::Instantiate(*prefab);
    ASSERT_NE(go, nullptr);
    EXPECT_NE(go->transform()->Find(p.path), nullptr) << p.controller << " in " << p.prefab << ": " << p.path;
  }
}
