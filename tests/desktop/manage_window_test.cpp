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
#include "common/WindowFixture.h"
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

class ManageWindowTest : public AcademyWindowTest {
 protected:
  void SetUp() override {
    if (!SetUpWindow("manage-window")) return;
    BuildWholeMap();  // every building and room stands, so every row and page has its figures
  }

  void Hide(const char* name) {
    engine::GameObject::Find(std::string("PopupCanvas/") + name)->GetComponent<engine::UIPopup>()->Hide(true);
    Steps(10);
  }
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
  Click(zhaoMu + "/Scroll/Content/0/GuYongBtn", 20);
  Click(zhaoMu + "/Scroll/Content/1/GuYongBtn", 20);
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
  Click(guanLi + "/Tabs/Tab1", 20);
  Keep("manage-properties.png");
  Click(guanLi + "/Tabs/Tab2", 20);
  EXPECT_GT(ShareNear(RectOf(guanLi + "/Pages/Page2/tongji_bg/detail_text_group"), kRowPaper), 0.5);
  Keep("manage-statistics.png");
  Click(guanLi + "/Pages/Page2/SubTabs/Sub2", 20);
  Keep("manage-workers.png");
  Click(guanLi + "/Pages/Page2/SubTabs/Sub1", 20);
  Keep("manage-dormitories.png");
}
