// The guide's touch steps in the running academy, on a phone's screen, played through the interface
// driver: a room step's tap opens what the room needs (the drawer of a bought room, else its
// building's or its own purchase dialog); while a step shows, taps away from its target reach neither
// the interface nor the world behind the guide's mask, and only the step's own action follows; and the
// shipped tutorial's touch steps find every control they point at and lead the player through hiring
// the cook and buying and levelling the washroom.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "common/EventCounter.h"
#include "common/GuideStage.h"
#include "common/HeadlessAcademy.h"
#include "common/TestClock.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiDriver.h"
#include "framework/EventManager.h"
#include "framework/TextManager.h"
#include "progression/GuideFactroy.h"
#include "progression/TouchGuide.h"
#include "simulation/CameraCtrl.h"
#include "simulation/GameManager.h"
#include "ui/UILvUpPanelCtrl.h"
#include "world/Room.h"

namespace {

const std::string kDialog = "PopupCanvas/NewBuilding";
const std::string kDrawer = "UICanvas/LvUpRoot/LvUpPanel";
const std::string kHud = "UICanvas/MainUI/";

class AcademyGuideTouch : public HeadlessAcademyTest {
 protected:
  void SetUp() override {
    HeadlessAcademyTest::SetUp();
    if (HasFatalFailure()) return;
    // A player past the first guides, so that no guide of the table runs by itself.
    GameDataManager::instance().SetGuideStepId(4);
    BootAcademyWorld(20260101);
    if (HasFatalFailure()) return;
    stage_ = std::make_unique<GuideStage>();
    driver_->WaitFrames(2);
  }
  void TearDown() override {
    stage_.reset();
    HeadlessAcademyTest::TearDown();
  }

  static std::shared_ptr<Guide::TouchGuide> Step(const std::vector<std::string>& data) {
    return std::dynamic_pointer_cast<Guide::TouchGuide>(GuideFactroy::instance().CreateGuide("Touch", data));
  }
  // Starts the step and waits for its finger to reach the target.
  ::testing::AssertionResult Show(const std::shared_ptr<Guide::TouchGuide>& step) {
    stage_->Run(step);
    if (driver_->WaitUntil([&step] { return step->isFingerMoveEnd; }, 600)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the finger never reached the target";
  }
  bool DialogUp() const { return driver_->IsVisible(kDialog + "/Container"); }
  bool DrawerUp() const { return driver_->IsVisible(kDrawer + "/TitleBg"); }
  std::string DialogTitle() const { return driver_->TextOf(kDialog + "/Container/Content/Name").value_or("?"); }
  engine::Vector2 OnScreen(engine::Transform* t) const {
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(t->position());
    return {p.x, p.y};
  }
  // Brings the camera over a room, as the guide's follow step before a room step does.
  void FocusOn(BuildingID id, int32_t bIdx, int32_t rIdx) {
    Room* room = GameManager::GetInstance()->GetRoom(id, bIdx, rIdx);
    ASSERT_NE(room, nullptr);
    EventManager::OnCameraFocus.BroadCastEvent(room->transform()->position(), CameraCtrlTypes::FocusPos::Center, false);
    CameraCtrl* camera = CameraCtrl::GetInstance();
    ASSERT_TRUE(driver_->WaitUntil([camera] { return !camera->IsFocus(); }, 600));
  }
  void CloseAll() {
    for (engine::UIPopup* popup : engine::UIPopupManager::Instance().VisiblePopups())
      engine::UIPopupManager::Instance().HidePopup(popup, true);
    if (UILvUpPanelCtrl* panel = world_->FindObjectOfType<UILvUpPanelCtrl>()) panel->Hide(true);
    driver_->WaitSeconds(0.5f);
  }

  std::unique_ptr<GuideStage> stage_;
};

}  // namespace

TEST_F(AcademyGuideTouch, ARoomStepsTapOpensTheDrawerOfABoughtRoomElseItsPurchaseDialog) {
  TextManager& texts = TextManager::instance();
  struct Case {
    std::vector<std::string> data;
    bool drawer;
    std::string title;  // the purchase dialog's title, when it opens
  };
  const Case cases[] = {
      // The dormitory's first room is bought: its drawer, at its first item, and not the building's dialog.
      {{"Building", "3", "0", "0"}, true, ""},
      {{"Building", "6", "0", "0"}, false, texts.GetString("text_1011")},  // the clinic is not built yet
      {{"Room", "3", "0", "2"}, false, texts.GetString("text_1207")},      // the dormitory's washroom
  };
  for (const Case& c : cases) {
    EventCounter<BuildingID, int32_t> building(EventManager::OnShowBuildingUI);
    auto step = Step(c.data);
    ASSERT_TRUE(Show(step)) << c.data[0] << " " << c.data[1];
    driver_->TapAt({270, 480});  // any tap counts for a room
    driver_->WaitSeconds(1);
    EXPECT_TRUE(stage_->MovedOn());
    EXPECT_EQ(DrawerUp(), c.drawer) << c.data[1];
    EXPECT_EQ(DialogUp(), !c.drawer) << c.data[1];
    if (c.drawer) {
      // Item 0 of the room, the bunk bed, is the one shown in the detail.
      const ::ItemConfig* bed = GameConfigManager::instance().ItemConfig.Find(30101);
      EXPECT_EQ(driver_->TextOf(kDrawer + "/buildContent/Detail/ChildTitle"), texts.GetString(bed->name));
      EXPECT_EQ(building.count, 0);
    } else {
      EXPECT_EQ(DialogTitle(), c.title);
    }
    stage_->Finish();
    CloseAll();
  }
}

TEST_F(AcademyGuideTouch, TapsAwayFromTheTargetReachNothingBehindTheMask) {
  EventCounter<BuildingID, int32_t> building(EventManager::OnShowBuildingUI);
  EventCounter<BuildingID, int32_t, int32_t> room(EventManager::OnShowRoomUI);
  EventCounter<BuildingID, int32_t, int32_t, int32_t> drawer(EventManager::OnShowBagUI);
  EventCounter<std::string> popUp(EventManager::OnPopUI);

  FocusOn(BuildingID::Dormitory, 0, 0);
  auto step = Step({"UI", "Static", "UIButton", "MainUI", "/RightBottom/CardButton"});
  ASSERT_TRUE(Show(step));
  // The map button, the dormitory's first room and a corner of the world all lie under the guide's overlay.
  const engine::Vector2 map = *driver_->CenterOf(kHud + "RightTop/Btns/Btn_Map");
  Room* dormitory = GameManager::GetInstance()->GetRoom(BuildingID::Dormitory, 0, 0);
  const std::vector<engine::Vector2> away = {map, OnScreen(dormitory->transform()), {30, 400}};
  for (const engine::Vector2& p : away) {
    engine::GameObject* hit = world_->ui().Raycast(p);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "TapCatcher") << p.x << ", " << p.y;
    driver_->TapAt(p);
  }
  EXPECT_FALSE(driver_->Click(kHud + "RightBottom/UIButton (4)")) << "the staff button is covered";
  driver_->WaitSeconds(1);
  EXPECT_FALSE(stage_->MovedOn());
  EXPECT_EQ(building.count + room.count + drawer.count + popUp.count, 0);
  EXPECT_FALSE(engine::UIPopupManager::Instance().AnyPopupVisible());
  EXPECT_FALSE(DrawerUp());

  // The tap on the target: the card button's own click, and the guide moves on.
  driver_->TapAt(step->targetScreenPos);
  driver_->WaitSeconds(1);
  EXPECT_TRUE(stage_->MovedOn());
  EXPECT_TRUE(driver_->IsVisible("PopupCanvas/CardBag"));
  stage_->Finish();
  CloseAll();

  // A room step: a tap on another room opens the step's own room only.
  const int before = room.count;
  auto washroom = Step({"Room", "3", "0", "2"});
  ASSERT_TRUE(Show(washroom));
  driver_->TapAt(OnScreen(dormitory->transform()));
  driver_->WaitSeconds(1);
  EXPECT_TRUE(stage_->MovedOn());
  EXPECT_EQ(room.count, before + 1);
  EXPECT_EQ(drawer.count, 0) << "the dormitory's own room stays shut";
  EXPECT_EQ(DialogTitle(), TextManager::instance().GetString("text_1207"));
}

TEST_F(AcademyGuideTouch, TheTutorialsTouchStepsFindTheirControlsAndLeadThePlayerThroughItsFirstPurchases) {
  engine::LogCapture log;
  GameDataManager& data = GameDataManager::instance();
  const auto guides = GameConfigManager::instance().GuideConfig;
  for (const int32_t id : {2, 3}) {
    for (const GuideStepConfig& row : guides.Find(id)->steps) {
      if (row.guideType == "Flow" && row.data[0] == "Room") {
        FocusOn(static_cast<BuildingID>(std::stoi(row.data[1])), std::stoi(row.data[2]), std::stoi(row.data[3]));
        continue;
      }
      if (row.guideType != "Touch") continue;
      const std::string what = "guide " + std::to_string(id) + ": " + row.data[0] + " " + row.data.back();
      auto step = Step(row.data);
      ASSERT_NE(step, nullptr) << what;
      ASSERT_TRUE(Show(step)) << what;
      if (auto ui = std::dynamic_pointer_cast<Guide::UITouchGuide>(step)) {
        ASSERT_TRUE(Guide::UITouchGuide::checkIsVisible(ui->_targetUI.Get())) << what;
      }
      const engine::Vector2 at = step->targetScreenPos;
      ASSERT_TRUE(at.x > 0 && at.x < 540 && at.y > 0 && at.y < 960) << what << ": the target shows on the screen";
      driver_->TapAt(at);
      ASSERT_TRUE(driver_->WaitUntil([this] { return stage_->MovedOn(); }, 10)) << what;
      stage_->Finish();
      driver_->WaitSeconds(0.5f);
    }
    if (id == 2) {
      const std::vector<int32_t>& staff = data.GetBuildingData(BuildingID::Canteen, 0).workers;
      EXPECT_EQ(std::count(staff.begin(), staff.end(), static_cast<int32_t>(RoleID::ChuShi)), 1) << "the cook";
      EXPECT_FALSE(engine::UIPopupManager::Instance().AnyPopupVisible()) << "the recruitment is closed";
    }
  }
  const RoomData& washroom = *data.GetRoomData(BuildingID::Dormitory, 0, 2);
  EXPECT_EQ(washroom.isBuilt, 1);
  EXPECT_EQ(washroom.items[0].Lv, 1);
  EXPECT_FALSE(DrawerUp()) << "the guide's last step closes the drawer";
  EXPECT_FALSE(log.Contains("the step is skipped"));
}
