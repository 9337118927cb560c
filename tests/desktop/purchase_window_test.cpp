// The purchase road in the window, under an X server of its own: a click on a building that can be
// bought opens its purchase dialog, one on a room that can be bought the room's dialog, one on a bought
// room the room drawer; each picture shows its panel where the layout puts it. The pictures are kept
// under ACADEMY_TEST_PICTURES when that folder is set, to be looked at.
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
#include "engine/ui/Camera.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "frontend/Desktop.h"
#include "frontend/XServer.h"
#include "simulation/CameraCtrl.h"
#include "simulation/GameManager.h"
#include "ui/UILvUpPanelCtrl.h"
#include "world/Building.h"
#include "world/Room.h"

namespace fs = std::filesystem;

namespace {

class PurchaseWindowTest : public AcademyWindowTest {
 protected:
  void SetUp() override {
    if (!SetUpWindow("purchase-window")) return;
  }

  // The camera over the point, then a click where it shows (window pixels from the top left).
  void ClickWorld(engine::Transform* target) {
    EventManager::OnCameraFocus.BroadCastEvent(target->position(), CameraCtrlTypes::FocusPos::Center, false);
    for (int i = 0; i < 600 && CameraCtrl::GetInstance()->IsFocus(); ++i) desktop_->Step();
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(target->position());
    desktop_->PointerDown(static_cast<int>(p.x), height_ - static_cast<int>(p.y));
    desktop_->PointerUp(static_cast<int>(p.x), height_ - static_cast<int>(p.y));
    Steps(40);
  }
  static engine::Transform* Area(engine::Component* owner) {
    for (int i = 0; i < owner->transform()->childCount(); ++i)
      if (owner->transform()->GetChild(i)->gameObject()->CompareTag("InteractiveArea"))
        return owner->transform()->GetChild(i);
    return nullptr;
  }
};

constexpr Rgb kDialogPaper{0xF7, 0xEC, 0xD9};  // the dialog's frame, between its gradient's ends
constexpr Rgb kDrawerBg{0x48, 0x5D, 0x78};     // the drawer's background colour

}  // namespace

TEST_F(PurchaseWindowTest, TheBuildingDialogTheRoomDialogAndTheDrawerShowTheirPanels) {
  OpenAcademy();
  GameManager* world = GameManager::GetInstance();

  // The building dialog over the teaching building.
  ClickWorld(Area(world->GetBuilding(BuildingID::Teaching, 0)));
  EXPECT_GT(ShareNear(RectOf("PopupCanvas/NewBuilding/Container/Content/Desc"), kDialogPaper), 0.6);
  const engine::Rect picture = RectOf("PopupCanvas/NewBuilding/Container/Content/Picture");
  EXPECT_NEAR(picture.width, 200, 1) << "the picture at its own size, 400 reference units";
  EXPECT_GT(Share(picture, [](Rgb c) { return c.b > c.r + 40; }), 0.25) << "the building's picture: its sky";
  Keep("purchase-building.png");
  engine::GameObject::Find("PopupCanvas/NewBuilding")->GetComponent<engine::UIPopup>()->Hide(true);
  Steps(30);

  // The room dialog over the dormitory's washroom.
  ClickWorld(Area(world->GetRoom(BuildingID::Dormitory, 0, 2)));
  EXPECT_GT(ShareNear(RectOf("PopupCanvas/NewBuilding/Container/Content/Desc"), kDialogPaper), 0.6);
  Keep("purchase-room.png");
  engine::GameObject::Find("PopupCanvas/NewBuilding")->GetComponent<engine::UIPopup>()->Hide(true);
  Steps(30);

  // The drawer of the canteen's dining hall.
  ClickWorld(Area(world->GetRoom(BuildingID::Canteen, 0, 0)));
  Steps(30);
  const std::string drawer = "UICanvas/LvUpRoot/LvUpPanel";
  const engine::Rect panel = RectOf(drawer);
  EXPECT_NEAR(panel.width, 540, 1);
  EXPECT_NEAR(panel.y, 0, 1) << "standing on the bottom of the window once slid in";
  EXPECT_GT(ShareNear(panel, kDrawerBg), 0.15) << "the drawer's background between its parts";
  EXPECT_GT(ShareNear(RectOf(drawer + "/TitleBg"), Rgb{255, 255, 255}), 0.6) << "the white title bar";
  EXPECT_LT(ShareNear(RectOf(drawer + "/buildContent/BuildScroll/ChildPanel/0"), kDrawerBg), 0.3)
      << "the first slot is drawn over the background";
  Keep("purchase-drawer.png");

  // Its staff tab: the cook's place, the hire and dismiss buttons.
  const engine::Rect tab = RectOf(drawer + "/Tabs/staffTag");
  desktop_->PointerDown(static_cast<int>(tab.x + tab.width / 2), height_ - static_cast<int>(tab.y + tab.height / 2));
  desktop_->PointerUp(static_cast<int>(tab.x + tab.width / 2), height_ - static_cast<int>(tab.y + tab.height / 2));
  Steps(10);
  EXPECT_GT(Share(RectOf(drawer + "/staffContent/GuYongButton"), [](Rgb c) { return c.g > c.r + 60; }), 0.5)
      << "the green hire button";
  Keep("purchase-staff.png");

  // Back on the items: the stove at its top level shows the top-level mark; with no money the other
  // bought items' level badges turn grey and the buy button with them.
  GameDataManager& data = GameDataManager::instance();
  data.GetItemData(BuildingID::Canteen, 0, 0, 0)->Lv = 10;
  data.AddMoney(-data.GetMoney());
  const auto click = [this](const std::string& path) {
    const engine::Rect r = RectOf(path);
    desktop_->PointerDown(static_cast<int>(r.x + r.width / 2), height_ - static_cast<int>(r.y + r.height / 2));
    desktop_->PointerUp(static_cast<int>(r.x + r.width / 2), height_ - static_cast<int>(r.y + r.height / 2));
    Steps(5);
  };
  click(drawer + "/Tabs/buildTag");
  click(drawer + "/buildContent/BuildScroll/ChildPanel/1");
  EXPECT_GT(
      Share(RectOf(drawer + "/buildContent/Detail/CostButton"),
            [](Rgb c) { return std::abs(c.r - 0x86) < 25 && std::abs(c.g - 0x92) < 25 && std::abs(c.b - 0x9F) < 25; }),
      0.4)
      << "the grey buy button";
  click(drawer + "/buildContent/BuildScroll/ChildPanel/0");
  EXPECT_GT(Share(RectOf(drawer + "/buildContent/Detail/doneImg"), [](Rgb c) { return c.r > 200 && c.b < 120; }), 0.2)
      << "the gold top-level mark";
  Keep("purchase-drawer-top.png");
}
