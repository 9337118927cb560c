// The ad offers in the window, under an X server of its own: the ad pop-up's money and soldier pages,
// the double-income, skip-the-night and seven-day login pop-ups each show their panel with its green
// ad button, and the guest's car drives up to the gate with its offer. The pictures are kept under
// ACADEMY_TEST_PICTURES when that folder is set, to be looked at.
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
#include "platform/DesktopAds.h"
#include "services/AdsManager.h"
#include "simulation/CameraCtrl.h"
#include "simulation/TimeManager.h"
#include "ui/UILvUpPanelCtrl.h"

namespace fs = std::filesystem;

namespace {

class AdOffersWindowTest : public AcademyWindowTest {
 protected:
  void SetUp() override {
    if (!SetUpWindow("adoffers-window")) return;
    // Ads that load and play at once; the first run's login pop-up taken as seen, so each pop-up is
    // opened here on its own.
    platform::DesktopAdOptions ads;
    ads.mode = platform::AdMode::Instant;
    ads.loadSeconds = 0;
    platform::DesktopAds::Install(ads).Reset();
    GameDataManager::instance().GetData().lastLoginDate = "2026/1/1";
  }

  static bool Green(Rgb c) { return c.g > c.r + 50 && c.g > c.b + 20; }
  void Hide(const std::string& popup) {
    engine::GameObject::Find("PopupCanvas/" + popup)->GetComponent<engine::UIPopup>()->Hide(true);
    Steps(30);
  }
  // The pop-up is up with its panel inside the window and its ad button drawn green.
  void ExpectPanel(const std::string& popup, const std::string& adButton) {
    const engine::Rect panel = RectOf("PopupCanvas/" + popup + "/Container");
    EXPECT_GE(panel.x, 0) << popup;
    EXPECT_LE(panel.xMax(), width_ + 0.5f) << popup;
    EXPECT_GE(panel.y, 0) << popup;
    EXPECT_LE(panel.yMax(), height_ + 0.5f) << popup;
    EXPECT_GT(Share(RectOf("PopupCanvas/" + popup + "/Container/" + adButton), Green), 0.4) << popup;
  }
};

}  // namespace

TEST_F(AdOffersWindowTest, EachOfferPopUpShowsItsPanel) {
  OpenAcademy();
  EventManager::OnShowADUI.BroadCastEvent(0, 1.0f);
  Steps(40);
  ExpectPanel("AD", "AdBtn");
  Keep("adoffers-ad-money.png");
  Hide("AD");
  EventManager::OnShowADUI.BroadCastEvent(3, 0.0f);
  Steps(40);
  ExpectPanel("AD", "AdBtn");
  Keep("adoffers-ad-soldiers.png");
  Hide("AD");

  GameDataManager::instance().SetDoubleIncomeTime(2000);
  EventManager::OnPopUI.BroadCastEvent("DoubleIncome");
  Steps(40);
  ExpectPanel("DoubleIncome", "AdBtn");
  Keep("adoffers-double-income.png");
  Hide("DoubleIncome");

  TimeManager::GetInstance()->SetHourAndMinute(1, 30);
  EventManager::OnPopUI.BroadCastEvent("NightToDay");
  Steps(40);
  ExpectPanel("NightToDay", "AdBtn");
  Keep("adoffers-night-to-day.png");
  Hide("NightToDay");

  GameDataManager::instance().GetData().loginDays = 2;
  EventManager::OnPopUI.BroadCastEvent("SevenLogin");
  Steps(40);
  ExpectPanel("SevenLogin", "AdGetBtn");
  // Today's slot (the third day) is drawn in today's yellow.
  EXPECT_GT(Share(RectOf("PopupCanvas/SevenLogin/Container/Days/2/Text_Day"),
                  [](Rgb c) { return c.r > 200 && c.g > 170 && c.b < 120; }),
            0.3);
  Keep("adoffers-seven-login.png");
}

TEST_F(AdOffersWindowTest, TheGuestsCarDrivesUpToTheGateWithItsOffer) {
  OpenAcademy();
  AdsCar* car = AdsManager::GetInstance()->adsCar();
  ASSERT_NE(car, nullptr);
  EventManager::OnCameraFocus.BroadCastEvent(car->startPos, CameraCtrlTypes::FocusPos::Center, false);
  for (int i = 0; i < 4000 && car->visitState() != AdsBehaviourBase::VisitState::Present; ++i) desktop_->Step();
  ASSERT_EQ(car->visitState(), AdsBehaviourBase::VisitState::Present);
  Steps(10);
  const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(car->transform()->position());
  EXPECT_GT(p.x, 0);
  EXPECT_LT(p.x, width_);
  EXPECT_GT(p.y, 0);
  EXPECT_LT(p.y, height_);
  // The car's blue body around the point it stands on.
  const engine::Rect around{p.x - 40, p.y - 10, 80, 60};
  EXPECT_GT(Share(around, [](Rgb c) { return c.b > c.r + 60; }), 0.1);
  Keep("adoffers-car-visitor.png");
}
