// The head-up display in the window, under an X server of its own: by day and by night on a phone's
// screen, with the task pop-up opened by a click on its button, and in a landscape window; each
// picture shows the display's parts where the layout puts them, none over another. The pictures are
// kept under ACADEMY_TEST_PICTURES when that folder is set, to be looked at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "common/GameState.h"
#include "common/WindowFixture.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/Desktop.h"
#include "frontend/XServer.h"
#include "simulation/TimeManager.h"
#include "ui/UILvUpPanelCtrl.h"
#include "ui/UIPaths.h"

namespace fs = std::filesystem;

namespace {

class HudWindowTest : public AcademyWindowTest {
 protected:
  void SetUp() override {
    if (!SetUpWindow("hud-window")) return;
  }

  // The display's groups stand inside the window and apart from each other and from the top bar.
  void ExpectLaidOutApart() {
    const std::vector<std::string> groups = {"UICanvas/TopUI/Stars",        "UICanvas/MainUI/LeftTop/Students",
                                             "UICanvas/MainUI/Clock",       "UICanvas/MainUI/RightTop",
                                             "UICanvas/MainUI/Left",        "UICanvas/MainUI/TaskStrip",
                                             "UICanvas/MainUI/RightBottom", "UICanvas/MainUI/Right",
                                             "UICanvas/MainUI/Center",      "UICanvas/MainUI/Banners"};
    std::vector<engine::Rect> rects;
    for (const std::string& g : groups) {
      const engine::Rect r = RectOf(g);
      EXPECT_GE(r.x, -1) << g;
      EXPECT_GE(r.y, -1) << g;
      EXPECT_LE(r.xMax(), width_ + 1) << g;
      EXPECT_LE(r.yMax(), height_ + 1) << g;
      rects.push_back(r);
    }
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const engine::Rect& a = rects[i];
        const engine::Rect& b = rects[j];
        const bool apart = a.xMax() <= b.x + 1 || b.xMax() <= a.x + 1 || a.yMax() <= b.y + 1 || b.yMax() <= a.y + 1;
        EXPECT_TRUE(apart) << groups[i] << " and " << groups[j];
      }
  }
};

bool Orange(Rgb c) { return c.r > 180 && c.g > 90 && c.g < 200 && c.b < 90; }

}  // namespace

TEST_F(HudWindowTest, TheMainScreenByDayByNightAndWithTheTaskPopUp) {
  OpenAcademy(WaitFor::LvUpPanel, 7, 540, 960);
  // Just after the hour: the hour's income and costs rise as bars at the top left.
  TimeManager::GetInstance()->SetHourAndMinute(10, 59);
  Steps(80);
  EXPECT_GT(Share(RectOf("UICanvas/MainUI/LeftTop/EarnGroup"), [](Rgb c) { return c.g > c.r + 60 && c.g > c.b + 60; }),
            0.3)
      << "the green income bar in its slot";
  ExpectLaidOutApart();
  EXPECT_GT(Share(RectOf("UICanvas/MainUI/RightTop/Btns/Btn_Task/Ground"), Orange), 0.3) << "the orange task button";
  const auto* clock = engine::GameObject::Find("UICanvas/MainUI/Clock/TimeText")->GetComponent<engine::Text>();
  EXPECT_EQ(clock->text.size(), 5u);
  EXPECT_GT(Share(RectOf("UICanvas/MainUI/Clock/TimeText"), [](Rgb c) { return c.r > 200 && c.g > 200; }), 0.04)
      << "the clock's white digits";
  Keep("hud-day.png");

  // At night: the clock offers to skip the night at half past, and the sleep icon shows.
  TimeManager::GetInstance()->SetHourAndMinute(2, 29);
  Steps(40);
  EXPECT_TRUE(engine::GameObject::Find("UICanvas/MainUI/WorkIcon/ShuiJiao")->activeSelf());
  EXPECT_GT(Share(RectOf("UICanvas/MainUI/Center/NightToDay/Ground"), [](Rgb c) { return c.b > c.r + 40; }), 0.3)
      << "the blue skip-the-night button";
  Keep("hud-night.png");

  // The task pop-up over the display, opened by its button.
  Click(std::string("UICanvas/MainUI/") + ui_paths::kMainTaskBtn);
  engine::GameObject* popup = engine::GameObject::Find("PopupCanvas/Task");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->GetComponent<engine::UIPopup>()->IsVisible());
  EXPECT_GT(Share(RectOf("PopupCanvas/Task/Panel/Des"), [](Rgb c) { return c.r > 200 && c.g > 190 && c.b > 160; }), 0.5)
      << "the pop-up's paper behind its text";
  Keep("hud-task.png");
}

TEST_F(HudWindowTest, ALandscapeWindowKeepsTheWholeDisplayInSight) {
  OpenAcademy(WaitFor::LvUpPanel, 7, 960, 540);
  ExpectLaidOutApart();
  Keep("hud-landscape.png");
}
