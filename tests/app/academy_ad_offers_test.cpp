// The ad offers on the shipped academy, played through the interface driver as a player would, with the
// desktop advertising provider answering at once (instant), failing every play (fail) or closed early
// by the player (the overlay's skip): the ad pop-up's pages, double income, skipping the night and the
// seven-day login each pay exactly once when the ad was watched and nothing otherwise, and the daily
// counters follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "common/EventCounter.h"
#include "common/HeadlessAcademy.h"
#include "common/TestClock.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Json.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDriver.h"
#include "framework/EventManager.h"
#include "framework/TimeUtil.h"
#include "platform/DesktopAds.h"
#include "services/AD.h"
#include "services/AdManager.h"
#include "services/AdsManager.h"
#include "services/AdsVisitors.h"
#include "services/DoubleIncome.h"
#include "simulation/CameraCtrl.h"
#include "simulation/GameManager.h"
#include "simulation/TimeManager.h"
#include "types/WorldHooks.h"
#include "ui/PopUpManager.h"
#include "ui/UILvUpPanelCtrl.h"

namespace {

const std::string kAd = "PopupCanvas/AD/Container";
const std::string kDouble = "PopupCanvas/DoubleIncome/Container";
const std::string kNight = "PopupCanvas/NightToDay/Container";
const std::string kLogin = "PopupCanvas/SevenLogin/Container";
const std::string kSkip = "AdOverlay/Panel/SkipBtn";

class AcademyAdOffers : public HeadlessAcademyTest {
 protected:
  void SetUp() override {
    UseAds(platform::AdMode::Instant);
    HeadlessAcademyTest::SetUp();
  }
  void TearDown() override {
    HeadlessAcademyTest::TearDown();
    UseAds(platform::AdMode::Instant);
  }

  static void UseAds(platform::AdMode mode) {
    platform::DesktopAdOptions options;
    options.mode = mode;
    options.loadSeconds = 0;
    options.adSeconds = 2;
    platform::DesktopAds::Install(options).Reset();
  }

  void Boot(int64_t ticks = engine::TicksFromDate(2026, 1, 1, 9)) {
    // The first run's login pop-up has been seen: it does not come up in front of the offers.
    if (Data().GetData().lastLoginDate.empty()) Data().GetData().lastLoginDate = "2026/1/1";
    BootAcademyWorld(20261228, ticks);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(driver_->WaitUntil([] { return AdManager::GetInstance()->IsRewardLoaded(); }, 600));
    // What the reward effects pay, apart from the hours' own money.
    paid_ = 0;
    effects_ = 0;
    WorldHooks& hooks = WorldHooks::Current();
    hooks.PlayRewardEffect = [this, play = hooks.PlayRewardEffect](RewardEffect effect, std::function<void()> action) {
      ++effects_;
      play(effect, [this, action = std::move(action)] {
        const double before = Data().GetMoney();
        if (action) action();
        paid_ += Data().GetMoney() - before;
      });
    };
  }

  // The game quit (saved as it stands) and started again on the same storage, at the wall time ticks.
  void Restart(int64_t ticks) {
    ASSERT_TRUE(Data().SaveGame());
    const std::optional<std::string> saved = engine::Storage::Save().Load(GameDataManager::kSaveKey);
    ASSERT_TRUE(saved);
    driver_.reset();
    world_.reset();
    ASSERT_TRUE(NewGame(ACADEMY_ASSETS_DIR));
    engine::Storage::Save().Save(GameDataManager::kSaveKey, *saved);
    GameDataManager::LoadInstance();
    Boot(ticks);
  }

  // The wall clock a day on, and the daily resets' clock with it (the periodic server-time request
  // reads the device's clock while no server answers).
  void NextDay() {
    clock_->Advance(24 * 3600);
    const int64_t now = world_->clock().LocalNowTicks();
    ASSERT_TRUE(driver_->WaitUntil([now] { return TimeUtil::IsOneDay(TimeUtil::DayClock(), now); }, 60 * 25));
  }

  // The next rewarded ad has loaded (the manager loads one again after each show).
  void AdLoaded() {
    ASSERT_TRUE(driver_->WaitUntil([] { return AdManager::GetInstance()->IsRewardLoaded(); }, 60 * 35));
  }

  static GameDataManager& Data() { return GameDataManager::instance(); }
  static const AdData* Slot(AdType type) { return Data().GetData().AdDataDic.Find(static_cast<int32_t>(type)); }
  static int32_t Plays(AdType type) { return Slot(type) ? Slot(type)->playAdCount : 0; }
  static int32_t Refusals(AdType type) { return Slot(type) ? Slot(type)->refuseAdCount : 0; }

  // The amount a pop-up offers ("+1,234" and the like), as a number.
  double Offered(const std::string& path) const {
    std::string text = driver_->TextOf(path).value_or("");
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '+' || c == ','; }), text.end());
    return text.empty() ? -1 : std::stod(text);
  }
  bool Up(const std::string& container) const { return driver_->IsVisible(container); }
  // The ad is answered, the pop-up's animations and the reward effect have run.
  void Settle() { driver_->WaitSeconds(3); }

  double paid_ = 0;  // money the reward effects added
  int effects_ = 0;  // reward effects played
};

}  // namespace

// ---- The ad pop-up ----

TEST_F(AcademyAdOffers, TheMoneyPagePaysOnceForAWatchedAdAndCountsThePlayOnly) {
  Boot();
  EventCounter<AdType> closes(EventManager::OnAdsClose);
  EventManager::OnShowADUI.BroadCastEvent(0, 1.0f);
  driver_->WaitSeconds(0.5f);
  ASSERT_TRUE(Up(kAd));
  const double offered = Offered(kAd + "/Award/Text");
  ASSERT_GT(offered, 0);
  EXPECT_TRUE(driver_->IsVisible(kAd + "/Award/MoneyImg"));
  EXPECT_FALSE(driver_->IsVisible(kAd + "/Award/SoldierImg"));
  ASSERT_TRUE(driver_->Click(kAd + "/AdBtn")) << driver_->lastError();
  Settle();
  EXPECT_NEAR(paid_, offered, 1);
  EXPECT_EQ(effects_, 1);
  EXPECT_FALSE(Up(kAd));
  EXPECT_EQ(Plays(AdType::Right_AD_Money_1), 1);
  EXPECT_EQ(Refusals(AdType::Right_AD_Money_1), 0);
  EXPECT_EQ(closes.count, 1);
  // Nothing more arrives later: the reward was paid once.
  driver_->WaitSeconds(5);
  EXPECT_NEAR(paid_, offered, 1);
  EXPECT_EQ(effects_, 1);
}

TEST_F(AcademyAdOffers, AFailedOrCutShortAdPaysNothingAndCountsOneRefusal) {
  struct Case {
    const char* name;
    platform::AdMode mode;
  };
  for (const Case& c : {Case{"fail", platform::AdMode::Fail}, Case{"skipped", platform::AdMode::Overlay}}) {
    SCOPED_TRACE(c.name);
    if (world_) {
      driver_.reset();
      world_.reset();
      ASSERT_TRUE(NewGame(ACADEMY_ASSETS_DIR));
    }
    UseAds(c.mode);
    Boot();
    EventManager::OnShowADUI.BroadCastEvent(2, 1.0f);  // the guest's car
    driver_->WaitSeconds(0.5f);
    ASSERT_TRUE(Up(kAd));
    ASSERT_TRUE(driver_->Click(kAd + "/AdBtn")) << driver_->lastError();
    if (c.mode == platform::AdMode::Overlay) {
      ASSERT_TRUE(driver_->WaitUntil([this] { return driver_->IsVisible(kSkip); }, 120));
      ASSERT_TRUE(driver_->Click(kSkip)) << driver_->lastError();
    }
    Settle();
    EXPECT_EQ(effects_, 0);
    EXPECT_TRUE(Up(kAd)) << "the offer stays up";
    EXPECT_EQ(Plays(AdType::Right_AD_Money_2), 0);
    EXPECT_EQ(Refusals(AdType::Right_AD_Money_2), 1);
    // Refusing it now ends the showing: still one refusal for it.
    ASSERT_TRUE(driver_->Click(kAd + "/RefuseBtn")) << driver_->lastError();
    driver_->WaitSeconds(0.5f);
    EXPECT_FALSE(Up(kAd));
    EXPECT_EQ(Refusals(AdType::Right_AD_Money_2), 1);
    EXPECT_EQ(effects_, 0);
  }
}

TEST_F(AcademyAdOffers, RefusalsRaiseTheNextRewardFactorAndAWatchedAdEndsTheRun) {
  Boot();
  // The headmaster's page opened as its callers open it: with the slot's reward factor.
  auto show = [this] {
    EventManager::OnShowADUI.BroadCastEvent(0, AdsManager::GetLocalAdRewardFactor(4, "60,10,5,0.1,0.5"));
    driver_->WaitSeconds(0.5f);
    return PopUpManager::GetInstance()->GETPopUI("AD")->GetComponent<AD>()->factor;
  };
  EXPECT_FLOAT_EQ(show(), 1.0f);
  ASSERT_TRUE(driver_->Click(kAd + "/RefuseBtn"));
  driver_->WaitSeconds(0.5f);
  EXPECT_EQ(Refusals(AdType::Right_AD_Money_1), 1);
  EXPECT_FLOAT_EQ(show(), 1.1f) << "one refusal";
  ASSERT_TRUE(driver_->Click(kAd + "/AdBtn"));
  Settle();
  EXPECT_EQ(Refusals(AdType::Right_AD_Money_1), 0);
  EXPECT_EQ(Plays(AdType::Right_AD_Money_1), 1);
  EXPECT_FLOAT_EQ(AdsManager::GetLocalAdRewardFactor(4, "60,10,5,0.1,0.5"), 1.0f);
}

TEST_F(AcademyAdOffers, TheLackMoneyPageStartsItsCoolDownAndTheSoldierPageSendsABus) {
  Boot();
  EventManager::OnShowADUI.BroadCastEvent(1, 1.0f);
  driver_->WaitSeconds(0.5f);
  ASSERT_TRUE(Up(kAd));
  EXPECT_GT(TimeManager::GetInstance()->LackMoneyTimer, 59);
  EXPECT_EQ(Plays(AdType::LackMoney), 0) << "the play counts once its ad is watched";
  ASSERT_TRUE(driver_->Click(kAd + "/RefuseBtn"));
  driver_->WaitSeconds(0.5f);

  std::vector<int32_t> buses;
  WorldHooks& hooks = WorldHooks::Current();
  hooks.CreateSoldierBus = [&buses, send = hooks.CreateSoldierBus](int32_t soldiers) {
    buses.push_back(soldiers);
    if (send) send(soldiers);
  };
  EventManager::OnShowADUI.BroadCastEvent(3, 0.0f);
  driver_->WaitSeconds(0.5f);
  EXPECT_FALSE(driver_->IsVisible(kAd + "/Award/MoneyImg"));
  EXPECT_TRUE(driver_->IsVisible(kAd + "/Award/SoldierImg"));
  const int32_t beds = hooks.GetItemPointAmount(ItemID::Chuang, RoleID::XueSheng);
  const float d = std::max({Data().GetMapData().soldierTrainingLv * 5.0f, std::floor(beds * 0.25f), 8.0f});
  const double offered = Offered(kAd + "/Award/Text");
  EXPECT_GE(offered, std::floor(2 + 0.9 * d));
  EXPECT_LE(offered, std::floor(5 + 1.2 * d));
  ASSERT_TRUE(driver_->Click(kAd + "/AdBtn"));
  Settle();
  EXPECT_EQ(buses, std::vector<int32_t>{static_cast<int32_t>(offered)});
  EXPECT_EQ(Plays(AdType::AddSoldier), 0) << "the soldier offer is not counted";
  EXPECT_EQ(Refusals(AdType::AddSoldier), 0);
}

// ---- Double income ----

TEST_F(AcademyAdOffers, DoubleIncomeAddsItsQuarterHourUpToTheCapAndDiamondsEveryThirdAd) {
  Boot();
  struct Step {
    int32_t before, after;
  };
  const float diamonds = Data().GetDiamond();
  // The first three ads of the day: from nothing, just below the cap, one second above it.
  int32_t ads = 0;
  for (const Step& s : {Step{0, 900}, Step{6300, 7200}, Step{6301, 7200}}) {
    SCOPED_TRACE(s.before);
    AdLoaded();
    Data().SetDoubleIncomeTime(s.before);
    EventManager::OnPopUI.BroadCastEvent("DoubleIncome");
    driver_->WaitSeconds(0.5f);
    ASSERT_TRUE(Up(kDouble));
    ASSERT_TRUE(driver_->Click(kDouble + "/AdBtn")) << driver_->lastError();
    driver_->WaitSeconds(1);
    ++ads;
    EXPECT_NEAR(Data().GetDoubleIncomeTime(), s.after, 2) << "less the second or so the clock counted";
    EXPECT_EQ(Data().GetMapData().doubleIncomeAdTimes, ads);
    ASSERT_TRUE(driver_->Click(kDouble + "/CloseBtn"));
    driver_->WaitSeconds(0.5f);
  }
  Settle();
  EXPECT_FLOAT_EQ(Data().GetDiamond() - diamonds, 50) << "the third ad's diamonds";
  EXPECT_EQ(driver_->TextOf(kDouble + "/Remaining"), "当日剩余观看次数：18");

  // The day's last ads: from 21 on the button stays off.
  Data().GetMapData().doubleIncomeAdTimes = 20;
  AdLoaded();
  EventManager::OnPopUI.BroadCastEvent("DoubleIncome");
  driver_->WaitSeconds(0.5f);
  ASSERT_TRUE(driver_->Click(kDouble + "/AdBtn"));
  Settle();
  EXPECT_FLOAT_EQ(Data().GetDiamond() - diamonds, 100) << "the 21st ad gives diamonds too";
  EXPECT_FALSE(driver_->IsInteractable(kDouble + "/AdBtn"));
  EXPECT_EQ(driver_->TextOf(kDouble + "/Remaining"), "当日剩余观看次数：0");

  // A new calendar day starts the count again.
  ASSERT_TRUE(driver_->Click(kDouble + "/CloseBtn"));
  driver_->WaitSeconds(0.5f);
  NextDay();
  AdLoaded();
  EventManager::OnPopUI.BroadCastEvent("DoubleIncome");
  driver_->WaitSeconds(0.5f);
  EXPECT_EQ(Data().GetMapData().doubleIncomeAdTimes, 0);
  EXPECT_TRUE(driver_->IsInteractable(kDouble + "/AdBtn"));
  EXPECT_EQ(driver_->TextOf(kDouble + "/Remaining"), "当日剩余观看次数：21");
}

TEST_F(AcademyAdOffers, TheHeadUpDisplaysDoubleIncomeButtonOpensTheOfferAndShowsItsCountdown) {
  Boot();
  AdLoaded();
  const std::string button = "UICanvas/MainUI/Left/Btn_DoubleIncome";
  ASSERT_TRUE(driver_->Click(button)) << driver_->lastError();
  driver_->WaitSeconds(0.5f);
  ASSERT_TRUE(Up(kDouble));
  ASSERT_TRUE(driver_->Click(kDouble + "/AdBtn")) << driver_->lastError();
  driver_->WaitSeconds(1);
  EXPECT_NEAR(Data().GetDoubleIncomeTime(), 900, 2);
  ASSERT_TRUE(driver_->Click(kDouble + "/CloseBtn"));
  Settle();
  EXPECT_FALSE(Up(kDouble));
  // The button shows the time left, second by second.
  ASSERT_TRUE(driver_->IsVisible(button + "/Time"));
  EXPECT_EQ(driver_->TextOf(button + "/Time"), DoubleIncome::TimeFormat(Data().GetDoubleIncomeTime()));
}

TEST_F(AcademyAdOffers, DoubleIncomeRunsDownWithThePopUpClosedAndStopsWhileTheClockIsPaused) {
  Boot();
  std::vector<std::string> shown;
  Subscription heard = EventManager::OnShowDoubleIncomeTime.Subscribe(
      Callback<std::string>::Bind(&shown, [&shown](const std::string& text) { shown.push_back(text); }));
  Data().SetDoubleIncomeTime(62);
  driver_->WaitSeconds(10);
  EXPECT_NEAR(Data().GetDoubleIncomeTime(), 52, 1);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), DoubleIncome::TimeFormat(Data().GetDoubleIncomeTime()));
  TimeManager::GetInstance()->SetTimePause(true);
  const int32_t paused = Data().GetDoubleIncomeTime();
  driver_->WaitSeconds(10);
  EXPECT_EQ(Data().GetDoubleIncomeTime(), paused);
  TimeManager::GetInstance()->SetTimePause(false);
  EventCounter<> earn(EventManager::OnEarnChanged);
  driver_->WaitSeconds(60);
  EXPECT_EQ(Data().GetDoubleIncomeTime(), 0);
  EXPECT_EQ(shown.back(), "") << "the head-up display hears that it ran out";
  EXPECT_GE(earn.count, 1) << "the hourly earning is no longer doubled";
}

TEST(DoubleIncomeTimeFormat, ShowsSecondsMinutesOrHours) {
  struct Case {
    int64_t seconds;
    const char* text;
  };
  for (const Case& c :
       {Case{0, ""}, Case{-5, ""}, Case{59, "59<Size=16>秒</Size>"},
        Case{60, "01<Size=16>分</Size>00<Size=16>秒</Size>"}, Case{61, "01<Size=16>分</Size>01<Size=16>秒</Size>"},
        Case{3600, "01<Size=16>小时</Size>00<Size=16>分</Size>"},
        Case{3661, "01<Size=16>小时</Size>01<Size=16>分</Size>"}})
    EXPECT_EQ(DoubleIncome::TimeFormat(c.seconds), c.text) << c.seconds;
}

// ---- Skipping the night ----

TEST_F(AcademyAdOffers, SkippingTheNightRunsEveryHourTo530AndPaysOnce) {
  Boot();
  TimeManager& time = *TimeManager::GetInstance();
  time.SetHourAndMinute(2, 30);
  std::vector<int32_t> hours;
  Subscription heard = EventManager::OnCheckBusiness.Subscribe(
      Callback<>::Bind(&hours, [&hours, &time] { hours.push_back(time.GetCurrentHour()); }));
  EventManager::OnPopUI.BroadCastEvent("NightToDay");
  driver_->WaitSeconds(0.5f);
  ASSERT_TRUE(Up(kNight));
  const double offered = Offered(kNight + "/Award/Text");
  ASSERT_GT(offered, 0);
  ASSERT_TRUE(driver_->Click(kNight + "/AdBtn")) << driver_->lastError();
  ASSERT_TRUE(driver_->WaitUntil([&time] { return !time.IsSkipping() && time.GetCurrentHour() == 5; }, 600));
  EXPECT_EQ(time.GetCurrentMinute(), 30);
  EXPECT_EQ(hours, (std::vector<int32_t>{3, 4, 5})) << "each skipped hour takes the hourly step";
  Settle();
  EXPECT_FALSE(Up(kNight));
  EXPECT_NEAR(paid_, offered, 1);
  EXPECT_EQ(effects_, 1);
}

TEST_F(AcademyAdOffers, AFailedNightAdClosesTheOfferAndLeavesClockAndMoney) {
  UseAds(platform::AdMode::Fail);
  Boot();
  TimeManager& time = *TimeManager::GetInstance();
  time.SetHourAndMinute(1, 30);
  time.SetTimePause(true);  // the minutes stand still, so the clock shows what the offer did
  EventManager::OnPopUI.BroadCastEvent("NightToDay");
  driver_->WaitSeconds(0.5f);
  ASSERT_TRUE(driver_->Click(kNight + "/AdBtn")) << driver_->lastError();
  Settle();
  EXPECT_FALSE(Up(kNight));
  EXPECT_EQ(time.GetCurrentHour(), 1);
  EXPECT_EQ(time.GetCurrentMinute(), 30);
  EXPECT_EQ(effects_, 0);
}

// ---- The seven-day login ----

TEST_F(AcademyAdOffers, SevenDaysOfLoginsPayEachDayOnceAcrossARestart) {
  const int64_t first = engine::TicksFromDate(2026, 1, 1, 9);
  Boot(first);
  // The clock stands, so no hour's own money comes between a claim and its count.
  TimeManager::GetInstance()->SetTimePause(true);
  const std::vector<SevenLoginConfig> rows = GameConfigManager::instance().SevenDayLoginConfigs;
  ASSERT_EQ(rows.size(), 7u);
  for (int day = 0; day < 7; ++day) {
    SCOPED_TRACE(day);
    if (day == 3) {
      Restart(first + day * 24 * 3600 * engine::kTicksPerSecond);
      TimeManager::GetInstance()->SetTimePause(true);
    } else if (day > 0) {
      NextDay();
    }
    AdLoaded();
    EventManager::OnPopUI.BroadCastEvent("SevenLogin");
    driver_->WaitSeconds(0.5f);
    ASSERT_TRUE(Up(kLogin));
    EXPECT_TRUE(driver_->IsVisible(kLogin + "/Days/" + std::to_string(day) + "/Image_Outline"));
    if (day > 0) {
      EXPECT_TRUE(driver_->IsVisible(kLogin + "/Days/" + std::to_string(day - 1) + "/G_Tick"));
    }
    const double money = Data().GetMoney();
    const float diamonds = Data().GetDiamond();
    // Every other day the ad doubles it.
    const bool ad = day % 2 == 1;
    const int times = ad ? 2 : 1;
    ASSERT_TRUE(driver_->Click(kLogin + (ad ? "/AdGetBtn" : "/GetBtn"))) << driver_->lastError();
    // The claim is saved at once: the day and the reward are in the save before the effect has run.
    driver_->WaitFrames(30);
    EXPECT_EQ(Data().GetData().loginDays, day + 1);
    EXPECT_FALSE(driver_->IsInteractable(kLogin + "/GetBtn"));
    const SevenLoginConfig& row = rows[static_cast<size_t>(day)];
    if (row.rewardType == 0) {
      EXPECT_DOUBLE_EQ(Data().GetMoney() - money, row.count * times);
    } else if (row.rewardType == 1) {
      EXPECT_FLOAT_EQ(Data().GetDiamond() - diamonds, static_cast<float>(row.count * times));
    }
    Settle();
    EXPECT_FALSE(Up(kLogin));
    // Open again the same day: nothing more to claim.
    EventManager::OnPopUI.BroadCastEvent("SevenLogin");
    driver_->WaitSeconds(0.5f);
    EXPECT_FALSE(driver_->IsInteractable(kLogin + "/GetBtn"));
    EXPECT_FALSE(driver_->IsInteractable(kLogin + "/AdGetBtn"));
    EXPECT_EQ(Data().GetData().loginDays, day + 1);
    PopUpManager::GetInstance()->GETPopUI("SevenLogin")->Hide(true);
  }
}

TEST_F(AcademyAdOffers, AFailedLoginAdPaysNothingAndLeavesTheClaimOpen) {
  UseAds(platform::AdMode::Fail);
  Boot();
  TimeManager::GetInstance()->SetTimePause(true);
  EventManager::OnPopUI.BroadCastEvent("SevenLogin");
  driver_->WaitSeconds(0.5f);
  const double money = Data().GetMoney();
  ASSERT_TRUE(driver_->Click(kLogin + "/AdGetBtn")) << driver_->lastError();
  Settle();
  EXPECT_EQ(Data().GetMoney(), money);
  EXPECT_EQ(Data().GetData().loginDays, 0);
  EXPECT_TRUE(Up(kLogin));
  EXPECT_TRUE(driver_->IsInteractable(kLogin + "/GetBtn"));
  ASSERT_TRUE(driver_->Click(kLogin + "/GetBtn"));
  driver_->WaitFrames(30);
  EXPECT_DOUBLE_EQ(Data().GetMoney() - money, GameConfigManager::instance().SevenDayLoginConfigs[0].count);
}

TEST_F(AcademyAdOffers, ASaveFromBeforeTheClaimDateWasKeptLoadsAndPaysItsNextDay) {
  Boot();
  ASSERT_TRUE(Data().SaveGame());
  engine::Json old = engine::Json::parse(*engine::Storage::Save().Load(GameDataManager::kSaveKey));
  ASSERT_TRUE(old.contains("loginRewardDate"));
  old.erase("loginRewardDate");
  old["loginDays"] = 2;
  driver_.reset();
  world_.reset();
  ASSERT_TRUE(NewGame(ACADEMY_ASSETS_DIR));
  engine::Storage::Save().Save(GameDataManager::kSaveKey, old.dump());
  GameDataManager::LoadInstance();
  Boot();
  TimeManager::GetInstance()->SetTimePause(true);
  EXPECT_EQ(Data().GetData().loginDays, 2);
  EXPECT_EQ(Data().GetData().loginRewardDate, "");
  EventManager::OnPopUI.BroadCastEvent("SevenLogin");
  driver_->WaitSeconds(0.5f);
  EXPECT_TRUE(driver_->IsVisible(kLogin + "/Days/2/Image_Outline"));
  const float diamonds = Data().GetDiamond();
  ASSERT_TRUE(driver_->Click(kLogin + "/GetBtn")) << driver_->lastError();
  driver_->WaitFrames(30);
  EXPECT_FLOAT_EQ(Data().GetDiamond() - diamonds,
                  static_cast<float>(GameConfigManager::instance().SevenDayLoginConfigs[2].count));
  EXPECT_EQ(Data().GetData().loginDays, 3);
  EXPECT_FALSE(Data().GetData().loginRewardDate.empty());
}

// ---- The ad visitors ----

TEST_F(AcademyAdOffers, TheCarArrivesIsTappedPaysLeavesAndComesBackAfterItsCoolDown) {
  Boot();
  AdsCar* car = AdsManager::GetInstance()->adsCar();
  ASSERT_NE(car, nullptr) << "the academy places the car";
  using State = AdsBehaviourBase::VisitState;
  EventCounter<AdType> arrivals(EventManager::OnAdsArrive);
  // The first visit after the template's wait (20 s) and the drive up.
  ASSERT_TRUE(driver_->WaitUntil([car] { return car->visitState() == State::Present; }, 60 * 40));
  EXPECT_GE(arrivals.count, 1);
  // A tap on the car where it stands on the screen.
  engine::Transform* body = car->transform();
  EventManager::OnCameraFocus.BroadCastEvent(body->position(), CameraCtrlTypes::FocusPos::Center, false);
  ASSERT_TRUE(driver_->WaitUntil([] { return !CameraCtrl::GetInstance()->IsFocus(); }, 600));
  driver_->WaitFrames(2);
  const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(body->position() + engine::Vector3{0, 1, 0});
  driver_->TapAt({p.x, p.y});
  driver_->WaitSeconds(0.5f);
  ASSERT_TRUE(Up(kAd));
  EXPECT_EQ(PopUpManager::GetInstance()->GETPopUI("AD")->GetComponent<AD>()->page(), 2);
  // A second tap opens nothing more: the car's collider went off with the first.
  driver_->TapAt({p.x, p.y});
  const double offered = Offered(kAd + "/Award/Text");
  ASSERT_TRUE(driver_->Click(kAd + "/AdBtn")) << driver_->lastError();
  Settle();
  EXPECT_NEAR(paid_, offered, 1);
  EXPECT_EQ(effects_, 1);
  EXPECT_EQ(Plays(AdType::Right_AD_Money_2), 1);
  EXPECT_NE(car->visitState(), State::Present) << "the closed offer sent it away";
  ASSERT_TRUE(driver_->WaitUntil([car] { return car->visitState() == State::Away; }, 60 * 10));
  // The next visit waits the slot's cool-down (60 s at one play), then it drives up again.
  driver_->WaitSeconds(50);
  EXPECT_EQ(car->visitState(), State::Away);
  ASSERT_TRUE(driver_->WaitUntil([car] { return car->visitState() == State::Present; }, 60 * 30));
}
