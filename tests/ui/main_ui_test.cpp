// The head-up display from its prefab, driven as a player would: each button raises its pop-up or
// says once that its panel is missing, the red points follow their events, the task strip pays its
// reward once (also across a quit right after the claim), the earnings bars stack and leave, the
// banners count down by themselves, and the advertisement buttons come back after their cool-down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/EventCounter.h"
#include "common/GameState.h"
#include "data/Config.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "engine/SceneBuilder.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "framework/EventManager.h"
#include "progression/GuideManager.h"
#include "progression/TaskDomain.h"
#include "progression/TaskManager.h"
#include "services/UserBehavior.h"
#include "types/UIConst.h"
#include "ui/PopUpManager.h"
#include "ui/UIMainUICtrl.h"
#include "ui/UIPaths.h"

namespace {

using LeftUIName = UIMainUICtrlTypes::LeftUIName;

class MainUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(NewGame(ACADEMY_ASSETS_DIR));
    UserBehavior::State = UserBehavior::UserState::New;
    TaskManager::instance().ResetTask(true);
    PopUpManager::GetInstance();
    engine::GameObject* canvas = world.CreateGameObject("UICanvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    engine::GameObject* view = engine::Instantiate(ui_paths::kMainUI, canvas->transform());
    ASSERT_NE(view, nullptr);
    hud = view->GetComponent<UIMainUICtrl>();
    ASSERT_NE(hud, nullptr);
    driver.WaitFrames(2);
  }
  void TearDown() override {
    UserBehavior::State = UserBehavior::UserState::UnKown;
    ResetGameState(ACADEMY_ASSETS_DIR);
  }

  static std::string At(const char* path) { return std::string("UICanvas/MainUI/") + path; }
  // Active with every parent (what the display switches; the layout places it at the next frame).
  bool Shown(const char* path) const {
    engine::GameObject* go = driver.Find(At(path));
    EXPECT_NE(go, nullptr) << path;
    return go && go->activeInHierarchy();
  }
  bool Click(const char* path) {
    const bool taken = driver.Click(At(path));
    EXPECT_TRUE(taken) << path << ": " << driver.lastError();
    return taken;
  }
  // Every pop-up up goes away at once, so the display can be tapped again.
  static void HidePopups() {
    for (engine::UIPopup* popup : engine::UIPopupManager::Instance().VisiblePopups()) popup->Hide(true);
  }
  static GameDataManager& Data() { return GameDataManager::instance(); }
  static TaskData& FirstTask() { return Data().GetMapData().tasks.front(); }
  static int32_t Target() { return (*TaskManager::instance().TaskDic.Find(FirstTask().id))->targetValue; }

  engine::World world{20261228};
  engine::UiDriver driver{world, 0.05f};
  UIMainUICtrl* hud = nullptr;
};

}  // namespace

TEST_F(MainUITest, EachButtonRaisesItsPopUpOrSaysOnceThatItsPanelIsNotThereYet) {
  struct Row {
    const char* path;
    const char* popup;  // the pop-up the button asks for
  };
  const Row rows[] = {
      {ui_paths::kMainTaskBtn, "Task"},
      {ui_paths::kMainOfflineProfitBtn, "OfflineProfit"},
      {ui_paths::kMainMapBtn, "Map"},
      {ui_paths::kMainScheduleBtn, "Schedule"},
      {ui_paths::kMainSettingBtn, "Setting"},
      {ui_paths::kMainStaffBtn, "ZhaoMuYuanGong"},
      {ui_paths::kMainDoubleIncomeBtn, "DoubleIncome"},
      {ui_paths::kMainBuildBtn, "GuanLi"},
      {ui_paths::kMainStatisticsBtn, "GuanLi"},
      {ui_paths::kMainStudentBtn, "GuanLi"},
      {ui_paths::kMainCardBtn, "CardBag"},
      {ui_paths::kMainAdMoney1Btn, "AD"},
      {ui_paths::kMainAdMoney2Btn, "AD"},
      {ui_paths::kMainAdSoldierBtn, "AD"},
  };
  std::vector<int32_t> guanLiPages, adPages;
  auto pages = EventManager::OnShowGuanLiUI.Subscribe(
      Callback<int32_t>::Bind(&guanLiPages, [&](const int32_t& page) { guanLiPages.push_back(page); }));
  auto ads = EventManager::OnShowADUI.Subscribe(
      Callback<int32_t, float>::Bind(&adPages, [&](const int32_t& page, const float&) { adPages.push_back(page); }));
  engine::LogCapture capture;
  for (int round = 0; round < 2; ++round) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.path);
      const bool offer = std::string(row.popup) == "AD";
      // A closed ad offer takes its button away until the slot's next cool-down has run.
      if (offer && round == 1) continue;
      if (!Click(row.path)) continue;
      if (engine::UIPopupManager::HasTemplate(row.popup)) {
        engine::UIPopup* popup = PopUpManager::GetInstance()->GETPopUI(row.popup);
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->IsHidden());
      } else {
        const std::string missing = std::string("no pop-up ") + row.popup + " yet";
        EXPECT_EQ(capture.Count(missing), 1u) << "said once, whatever the taps";
      }
      HidePopups();
      if (offer) {
        EXPECT_FALSE(Shown(row.path)) << "the offer closed, its button goes";
      }
    }
  }
  EXPECT_EQ(guanLiPages, (std::vector<int32_t>{0, 2, 1, 0, 2, 1})) << "build, statistics, students";
  EXPECT_EQ(adPages, (std::vector<int32_t>{0, 2, 3}));

  // The skip-the-night and graduation buttons show only when their event says so.
  EXPECT_FALSE(Shown(ui_paths::kMainNightToDayBtn));
  EventManager::OnNightToDay.BroadCastEvent(true);
  driver.WaitFrames(1);
  Click(ui_paths::kMainNightToDayBtn);
  engine::UIPopup* night = PopUpManager::GetInstance()->GETPopUI("NightToDay");
  ASSERT_NE(night, nullptr);
  EXPECT_FALSE(night->IsHidden());
  HidePopups();
  EventManager::OnNightToDay.BroadCastEvent(false);
  EXPECT_FALSE(Shown(ui_paths::kMainDebugBtn)) << "only in debug mode";
}

TEST_F(MainUITest, TheChapterAndTroopsButtonsOpenOnlyAfterTheBarracksGuide) {
  std::vector<std::string> toasts, opened;
  auto toast = EventManager::OnShowToast.Subscribe(Callback<std::string, std::string>::Bind(
      &toasts, [&](const std::string&, const std::string& text) { toasts.push_back(text); }));
  auto popUI = EventManager::OnPopUI.Subscribe(
      Callback<std::string>::Bind(&opened, [&](const std::string& name) { opened.push_back(name); }));
  // A new player who has not been through the barracks guide.
  std::vector<int32_t>& done = Data().GetData().completeGuideIds;
  std::erase(done, static_cast<int32_t>(GuideManager::GuideId::JunYing));
  Click(ui_paths::kMainLevelDesignBtn);
  HidePopups();
  Click(ui_paths::kMainJunYingBtn);
  HidePopups();
  EXPECT_EQ(toasts, (std::vector<std::string>{"完成军营引导后方可开启", "完成军营引导后方可开启"}));
  EXPECT_TRUE(opened.empty());
  Data().GetData().completeGuideIds.push_back(static_cast<int32_t>(GuideManager::GuideId::JunYing));
  Click(ui_paths::kMainLevelDesignBtn);
  HidePopups();
  Click(ui_paths::kMainJunYingBtn);
  EXPECT_EQ(opened, (std::vector<std::string>{"LevelDesign", "TroopsWnd"}));
  EXPECT_EQ(toasts.size(), 2u);
}

TEST_F(MainUITest, TheRedPointsFollowTheTasksTheMoneyAndTheFreeCardBox) {
  EventManager::OnTaskRedPointShow.BroadCastEvent(true);
  EXPECT_TRUE(Shown(ui_paths::kMainTaskRedPoint));
  EventManager::OnTaskRedPointShow.BroadCastEvent(false);
  EXPECT_FALSE(Shown(ui_paths::kMainTaskRedPoint));

  // The new-building point: money against the cheapest building still to buy.
  float lowest = -1;
  for (const BuildingData& b : Data().GetMapData().buildings)
    if (b.isBuilt != 1) {
      const float price = Config::GetBuidlingCost(static_cast<BuildingID>(b.id), Data().GetBuildingIndex(b));
      lowest = lowest < 0 ? price : std::min(lowest, price);
    }
  ASSERT_GT(lowest, 0);
  for (const auto& [money, shown] : {std::pair{lowest, true}, std::pair{lowest - 1, false}}) {
    Data().GetData().money = money;
    EventManager::OnMoneyChanged.BroadCastEvent();  // the top bar asks for the point again
    EventManager::OnShowBuildingRedPoint.BroadCastEvent();
    EXPECT_EQ(Shown(ui_paths::kMainBuildRedPoint), shown) << money;
  }

  struct CardRow {
    const char* time;
    bool dot;
    const char* text;
  };
  for (const CardRow& row :
       {CardRow{"", false, ""}, CardRow{"00:00", true, ""}, CardRow{"12:30", false, "12:30 免费"}}) {
    EventManager::OnCardRedPointShow.BroadCastEvent(row.time);
    EXPECT_EQ(Shown(ui_paths::kMainCardRedPoint), row.dot) << row.time;
    EXPECT_EQ(driver.TextOf(At(ui_paths::kMainCardTime)), row.text) << row.time;
  }
}

TEST_F(MainUITest, TheTaskStripShowsProgressThenPaysItsRewardOnceAndKeepsItAcrossAQuit) {
  ASSERT_FALSE(Data().GetMapData().tasks.empty());
  const int32_t id = FirstTask().id;
  const TaskConfig config = *GameConfigManager::instance().TaskConfig().Find(id);
  const int32_t target = Target();
  ASSERT_GT(target, 1);
  FirstTask().value = target - 1;
  EventManager::OnRefreshTaskUI.BroadCastEvent();
  EXPECT_TRUE(Shown("TaskStrip/Text"));
  EXPECT_FALSE(Shown("TaskStrip/Reward"));
  EXPECT_EQ(driver.TextOf(At("TaskStrip/State")),
            "<color=#FFFFFF>" + std::to_string(target - 1) + "/" + std::to_string(target) + "</color>");

  FirstTask().value = target;
  EventManager::OnRefreshTaskUI.BroadCastEvent();
  EXPECT_EQ(driver.TextOf(At("TaskStrip/State")), "<color=#00FF00>领取</color>");
  EXPECT_FALSE(Shown("TaskStrip/Text"));
  EXPECT_TRUE(Shown("TaskStrip/Reward"));
  EXPECT_EQ(driver.TextOf(At("TaskStrip/Reward/Amount")), "+" + Global::serializeNumber(config.awardValue, false));
  EXPECT_EQ(Shown("TaskStrip/Reward/MoneyIcon"), config.awardType == 1);

  const double money = Data().GetMoney();
  const float diamonds = Data().GetDiamond();
  // The tap claims; a tap of a strip not yet drawn again (its old claim) pays nothing more.
  Click("TaskStrip");
  hud->GetEarn(config);
  const auto paid = [&] {
    return config.awardType == 2 ? Data().GetDiamond() - diamonds : static_cast<float>(Data().GetMoney() - money);
  };
  EXPECT_FLOAT_EQ(paid(), config.awardValue) << "credited at the claim, once";
  const std::vector<int32_t>& done = Data().GetMapData().taskCompletedIds;
  EXPECT_NE(std::find(done.begin(), done.end(), id), done.end());

  // A quit right after the claim: the save read again holds the reward and the claim.
  GameDataManager::LoadInstance();
  EXPECT_FLOAT_EQ(paid(), config.awardValue);
  const std::vector<int32_t>& reloaded = Data().GetMapData().taskCompletedIds;
  EXPECT_NE(std::find(reloaded.begin(), reloaded.end(), id), reloaded.end());

  // With no task left the strip hides.
  Data().GetMapData().tasks.clear();
  EventManager::OnRefreshTaskUI.BroadCastEvent();
  EXPECT_FALSE(Shown("TaskStrip"));
}

TEST_F(MainUITest, EarningsBarsRiseIntoSlotsStayTwoSecondsAndTheOthersMoveUp) {
  EventManager::OnShowEarnUI.BroadCastEvent(CurrencyType::Money, 0.0f, "text_1");
  EXPECT_TRUE(hud->EarnList().empty()) << "nothing for no amount";
  EventManager::OnShowEarnUI.BroadCastEvent(CurrencyType::Money, 120.0f, "text_1");
  EventManager::OnShowEarnUI.BroadCastEvent(CurrencyType::Money, -250.0f, "text_2");
  EventManager::OnShowEarnUI.BroadCastEvent(CurrencyType::Merit, 3.0f, "text_9");
  ASSERT_EQ(hud->EarnList().size(), 3u);
  auto rect = [](const UIMainUICtrl::EarnBarInfo& bar) { return bar.bar->GetComponent<engine::RectTransform>(); };
  auto image = [](const UIMainUICtrl::EarnBarInfo& bar) { return bar.bar->GetComponent<engine::Image>(); };
  auto child = [](const UIMainUICtrl::EarnBarInfo& bar, const char* name) {
    return bar.bar->transform()->Find(name)->gameObject();
  };
  // Plain pointers: the test holds no bar alive of its own.
  std::vector<UIMainUICtrl::EarnBarInfo*> bars;
  for (const auto& bar : hud->EarnList()) bars.push_back(bar.get());
  EXPECT_EQ(child(*bars[1], "earnnum")->GetComponent<engine::Text>()->text, "-250");
  EXPECT_TRUE(child(*bars[2], "MeritImg")->activeSelf());
  EXPECT_FALSE(child(*bars[2], "MoneyImg")->activeSelf());
  EXPECT_EQ(child(*bars[0], "earnnum")->GetComponent<engine::Text>()->text, "+120");
  const engine::Color green = image(*bars[0])->color, red = image(*bars[1])->color;
  EXPECT_GT(green.g, green.r);
  EXPECT_GT(red.r, red.g);
  // Below the group at first; the second and third start 0.1 s and 0.2 s later.
  EXPECT_LE(rect(*bars[0])->anchoredPosition().y, -44);
  engine::UiDriver fine(world, 0.01f);
  fine.WaitSeconds(0.6f);
  EXPECT_NEAR(rect(*bars[0])->anchoredPosition().y, 0, 0.01);
  EXPECT_TRUE(bars[0]->isMoved);
  EXPECT_FALSE(bars[2]->isMoved) << "its rise started 0.2 s later";
  fine.WaitSeconds(0.2f);
  EXPECT_NEAR(rect(*bars[1])->anchoredPosition().y, -45, 0.01);
  EXPECT_NEAR(rect(*bars[2])->anchoredPosition().y, -90, 0.01);
  // Two seconds after its rise (on the in-sine clock of its leaving sequence, 2.18 s) the first leaves
  // to the left and the others move up a slot; each leaves as long after its own rise.
  const double risen = world.time().time - 0.3;
  ASSERT_TRUE(fine.WaitUntil([&] { return hud->EarnList().size() != 3; }, 400));
  EXPECT_NEAR(world.time().time - risen, 2.18, 0.05);
  ASSERT_EQ(hud->EarnList().size(), 2u);
  EXPECT_EQ(hud->EarnList()[0].get(), bars[1]);
  EXPECT_LT(rect(*bars[0])->anchoredPosition().x, 0);
  driver.WaitSeconds(1);
  EXPECT_TRUE(hud->EarnList().empty());
  EXPECT_EQ(hud->EarnPoolSize(), 3u);
  EXPECT_FALSE(bars[0]->bar->activeSelf()) << "a pooled bar is out of sight";
  // A new bar reuses a pooled one.
  EventManager::OnShowEarnUI.BroadCastEvent(CurrencyType::Money, 5.0f, "text_7");
  EXPECT_EQ(hud->EarnPoolSize(), 2u);
  EXPECT_EQ(hud->EarnList()[0].get(), bars[0]);
  EXPECT_TRUE(bars[0]->bar->activeSelf());

  // The pool grows to the most bars up at once, and no further: four up make one bar more, and once
  // they have left another four make none.
  const engine::Transform* group = bars[0]->bar->transform()->parent();
  for (int i = 0; i < 3; ++i) EventManager::OnShowEarnUI.BroadCastEvent(CurrencyType::Money, 9.0f, "text_9");
  EXPECT_EQ(group->childCount(), 4);
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(driver.WaitUntil([&] { return hud->EarnList().empty() && hud->EarnPoolSize() == 4; }, 600))
        << "round " << round;
    for (int i = 0; i < 4; ++i) EventManager::OnShowEarnUI.BroadCastEvent(CurrencyType::Money, 9.0f, "text_9");
    EXPECT_EQ(hud->EarnList().size(), 4u);
  }
  EXPECT_EQ(group->childCount(), 4);
}

TEST_F(MainUITest, ABannerCountsDownByItselfAndIsKeptWhenShownWhileItSlidesOut) {
  const std::string money = At("Banners/MoneyBuff/Slide/TimeText");
  const std::string speed = At("Banners/SpeedBuff/Slide/TimeText");
  EventManager::OnLeftUIShow.BroadCastEvent(LeftUIName::MoneyBuff, 65);
  EXPECT_EQ(driver.TextOf(money), "01:05");
  driver.WaitSeconds(2.02f);
  EventManager::OnLeftUIShow.BroadCastEvent(LeftUIName::SpeedBuff, 10);
  EventManager::OnLeftUIShow.BroadCastEvent(LeftUIName::MoneyBuff, 30);  // up already: ignored
  driver.WaitSeconds(3);
  EXPECT_EQ(driver.TextOf(money), "01:00") << "one second a second, not once per banner";
  EXPECT_EQ(driver.TextOf(speed), "00:07");

  // Shown with 0 seconds: it slides in and at once out.
  engine::GameObject* good = hud->LeftGOs[0].Get();
  EventManager::OnLeftUIShow.BroadCastEvent(LeftUIName::GoodNews, 0);
  EXPECT_TRUE(good->activeSelf());
  driver.WaitSeconds(0.5f);
  EXPECT_FALSE(good->activeSelf());

  // Shown again while it slides out: it comes back and stays.
  engine::GameObject* speedBanner = hud->LeftGOs[3].Get();
  EventManager::OnLeftUIHide.BroadCastEvent(LeftUIName::SpeedBuff);
  driver.WaitSeconds(0.2f);
  EventManager::OnLeftUIShow.BroadCastEvent(LeftUIName::SpeedBuff, 20);
  driver.WaitSeconds(1.05f);
  EXPECT_TRUE(speedBanner->activeSelf());
  EXPECT_EQ(driver.TextOf(speed), "00:19");
  EXPECT_NEAR(speedBanner->transform()->GetChild(0)->localPosition().x, 0, 0.01);
}

TEST_F(MainUITest, AdvertisementButtonsComeUpAtOnceAndBackAfterTheirCoolDown) {
  for (const char* path : {ui_paths::kMainAdMoney1Btn, ui_paths::kMainAdMoney2Btn, ui_paths::kMainAdSoldierBtn})
    EXPECT_TRUE(Shown(path)) << path;
  EXPECT_FALSE(Shown(ui_paths::kMainAdLackMoneyBtn));
  EventManager::OnAdsClose.BroadCastEvent(AdType::Right_AD_Money_2);
  EXPECT_FALSE(Shown(ui_paths::kMainAdMoney2Btn));
  const float coolDown = hud->AdCoolDown(AdType::Right_AD_Money_2);
  EXPECT_GE(coolDown, 45);
  EXPECT_LE(coolDown, 54);
  EXPECT_EQ(coolDown, std::floor(coolDown));
  driver.WaitSeconds(coolDown - 0.5f);
  EXPECT_FALSE(Shown(ui_paths::kMainAdMoney2Btn));
  driver.WaitSeconds(1);
  EXPECT_TRUE(Shown(ui_paths::kMainAdMoney2Btn));

  EventManager::OnAdsArrive.BroadCastEvent(AdType::LackMoney);
  EXPECT_TRUE(Shown(ui_paths::kMainAdLackMoneyBtn));
  EventManager::OnAdsClose.BroadCastEvent(AdType::LackMoney);
  EXPECT_FALSE(Shown(ui_paths::kMainAdLackMoneyBtn));
  EXPECT_EQ(hud->AdCoolDown(AdType::LackMoney), 0) << "no cool-down of its own";
  driver.WaitSeconds(1);
  EXPECT_FALSE(Shown(ui_paths::kMainAdLackMoneyBtn));

  // While the room drawer is open the right-hand groups are away.
  EventManager::OnShowBagUI.BroadCastEvent(BuildingID::Dormitory, 0, 0, 0);
  EXPECT_FALSE(Shown(ui_paths::kMainRightTop));
  EXPECT_FALSE(Shown(ui_paths::kMainAdMoney1Btn));
  EventManager::OnHideBagUI.BroadCastEvent();
  EXPECT_TRUE(Shown(ui_paths::kMainTaskBtn));
  EXPECT_TRUE(Shown(ui_paths::kMainAdMoney1Btn));
}
