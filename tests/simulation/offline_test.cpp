// Time away and the offline profit: the saved moment, the hour moved on by the time away (once), the
// pop-up's offer with its cap, the pay after the money effect, twice for an ad, and once per absence.
#include <gtest/gtest.h>

#include <filesystem>

#include "clock_fixture.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "engine/ui/UiDriver.h"
#include "progression/GuideManager.h"
#include "simulation/CameraCtrl.h"
#include "ui/OfflineProfit.h"
#include "ui/PopUpManager.h"

namespace sim_test {
namespace {

const int64_t kLeft = engine::TicksFromDate(2026, 3, 1, 10);

class OfflineTest : public ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    std::filesystem::create_directories(root_ / "Prefabs/UI/Popups");
    std::filesystem::copy_file(std::filesystem::path(ACADEMY_ASSETS_DIR) / "Prefabs/UI/Popups/OfflineProfit.json",
                               root_ / "Prefabs/UI/Popups/OfflineProfit.json");
    auto clock = std::make_unique<engine::ManualClock>(kLeft);
    clock_ = clock.get();
    world.SetClock(std::move(clock));
    GuideManager::IsStart = true;
    GameDataManager::instance().GetData().guideStepId = 99;  // past the first guide step
    PopUpManager::GetInstance();
  }

  // The player left at kLeft with the clock at hour, and comes back seconds later.
  void LeftAt(int32_t hour, double seconds) {
    GameDataManager& data = GameDataManager::instance();
    data.SetOfflineHour(Global::curMapID(), hour);
    data.SetOfflineTime(TimeManager::MomentText(kLeft));
    clock_->Set(kLeft);
    clock_->Advance(seconds);
  }

  // The offline check as a map-scene start runs it, and the frames it takes.
  void CheckOffline() {
    Clock().StartCheckOffline(false);
    Frame();
  }

  engine::UIPopup* OfflinePopUp() { return PopUpManager::GetInstance()->GETPopUI("OfflineProfit"); }

  engine::ManualClock* clock_ = nullptr;
  engine::UiDriver driver{world, 1.0f / 60};
};

}  // namespace

TEST_F(OfflineTest, AMomentIsSavedWithItsTopBitSetAndReadsBackAsItsUtcTicks) {
  const std::string text = TimeManager::MomentText(kLeft);
  EXPECT_EQ(text[0], '-');
  EXPECT_EQ(TimeManager::ParseMoment(text), kLeft);
  for (const char* bad : {"", "12345", "2026/3/1 10:00:00", "-x"}) EXPECT_FALSE(TimeManager::ParseMoment(bad)) << bad;
}

struct AwayCase {
  const char* what;
  double away;
  int32_t hourBefore;
  int32_t hourAfter;
  bool popUp;
};

class OfflineAwayTest : public OfflineTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(OfflineAwayTest, TheTimeAwayMovesTheHourOnceAndOffersTheProfitFromFiveMinutes) {
  const AwayCase& c = GetParam();
  GameDataManager::instance().GetMapData().doubleIncomeTime = 1000;
  LeftAt(c.hourBefore, c.away);
  // A cold start: the clock sets the hour as it is made, and the scene's offline check again.
  TimeManager& clock = Clock();
  EXPECT_EQ(clock.Hour(), c.hourAfter) << "the clock as it is made";
  CheckOffline();
  EXPECT_EQ(clock.Hour(), c.hourAfter) << "the offline check counts from the same hour left";
  EXPECT_TRUE(TimeManager::IsCheckedOffline);
  EXPECT_EQ(!OfflinePopUp()->IsHidden(), c.popUp);
  EXPECT_EQ(GameDataManager::instance().GetMapData().doubleIncomeTime, std::max(0, 1000 - static_cast<int>(c.away)))
      << "the double income runs down by the exact seconds";
}

INSTANTIATE_TEST_SUITE_P(Away, OfflineAwayTest,
                         ::testing::Values(AwayCase{"4 min 59 s: nothing", 299, 8, 8, false},
                                           AwayCase{"10 minutes: 20 game hours on, once", 600, 8, 4, true},
                                           AwayCase{"3 hours", 3 * 3600, 8, 8, true}),
                         [](const ::testing::TestParamInfo<AwayCase>& i) {
                           return std::to_string(static_cast<int>(i.param.away)) + "s";
                         });

TEST_F(OfflineTest, AFirstGuideStepStartsTheDayAtNineAndAFutureOrUnreadableMomentIsNoTimeAway) {
  GameDataManager::instance().GetData().guideStepId = 1;
  LeftAt(15, 3600);
  Clock();
  CheckOffline();
  EXPECT_EQ(Clock().Hour(), 9);

  engine::LogCapture log;
  LeftAt(15, -600);  // the device clock moved back
  EXPECT_EQ(Clock().GetOfflineTimeToInt(TimeManager::TimeType::Second, false), 0);
  EXPECT_TRUE(log.Contains("future"));
  GameDataManager::instance().SetOfflineTime("yesterday");
  EXPECT_EQ(Clock().GetOfflineTimeToInt(TimeManager::TimeType::Second, false), 0);
  EXPECT_TRUE(log.Contains("cannot be read"));
  Clock().SaveTimeData();
  EXPECT_TRUE(TimeManager::ParseMoment(GameDataManager::instance().GetOfflineTime())) << "replaced at the save";
}

TEST_F(OfflineTest, ThePopUpCapsThePaidTimePaysAfterTheMoneyEffectAndOnlyOncePerAbsence) {
  LeftAt(8, 3 * 3600);
  Clock();
  CheckOffline();
  engine::UIPopup* popup = OfflinePopUp();
  ASSERT_NE(popup, nullptr);
  OfflineProfit* offer = popup->GetComponent<OfflineProfit>();
  ASSERT_NE(offer, nullptr);
  driver.WaitFrames(20);
  // Away 3 hours: the tip names the 3 hours and the cap of 1 hour; one hour is paid.
  EXPECT_EQ(driver.TextOf("PopupCanvas/OfflineProfit/Panel/LeaveTime"),
            Global::FormatTextFromTextID("text_26", TimeUtil::TimeFormat(3 * 3600), 1.0));
  const float offered = offer->offlineIncome();
  EXPECT_GT(offered, 0);
  const double before = GameDataManager::instance().GetMoney();
  ASSERT_TRUE(driver.Click("PopupCanvas/OfflineProfit/Panel/Claim")) << driver.lastError();
  driver.WaitFrames(120);
  EXPECT_NEAR(GameDataManager::instance().GetMoney(), before + offered, 1e-3);
  EXPECT_TRUE(popup->IsHidden());

  // Shown again for the same absence (the head-up display can open it): nothing more.
  EventManager::OnPopUI.BroadCastEvent("OfflineProfit");
  driver.WaitFrames(20);
  EXPECT_EQ(offer->offlineIncome(), 0);
  offer->OnClose();
  driver.WaitFrames(120);
  EXPECT_NEAR(GameDataManager::instance().GetMoney(), before + offered, 1e-3);

  // A new absence after a pause is offered again; a watched ad doubles what is paid.
  const int32_t hourAtPause = Clock().Hour();
  Clock().OnApplicationPause(true);
  clock_->Advance(600);
  Clock().OnApplicationPause(false);
  driver.WaitFrames(20);
  EXPECT_EQ(Clock().Hour(), (hourAtPause + 20) % 24) << "ten minutes on resume: 20 game hours";
  EXPECT_FALSE(popup->IsHidden());
  const float second = offer->offlineIncome();
  EXPECT_GT(second, 0);
  const double beforeAd = GameDataManager::instance().GetMoney();
  offer->WatchSuccess();
  driver.WaitFrames(120);
  EXPECT_NEAR(GameDataManager::instance().GetMoney(), beforeAd + 2 * second, 1e-3);
}

TEST_F(OfflineTest, SavingTheTimeDataWritesTheCameraPerMapTheOnlineTimeAndTheMoment) {
  EXPECT_EQ(CameraCtrl::PrefKey(CameraCtrl::kPrefX, 1), "CameraX-Tavrin");
  EXPECT_EQ(CameraCtrl::PrefKey(CameraCtrl::kPrefZoom, 77), "CameraZoom-77");
  Clock().OnlineTime = 42;
  clock_->Set(kLeft + 5 * engine::kTicksPerSecond);
  Clock().SaveTimeData();
  EXPECT_EQ(TimeManager::ParseMoment(GameDataManager::instance().GetOfflineTime()),
            kLeft + 5 * engine::kTicksPerSecond);
  EXPECT_FLOAT_EQ(engine::Storage::Prefs().GetFloat(TimeManager::kOnlineTimeKey, 0), 42);
}

TEST_F(OfflineTest, EveryHourlySaveCarriesItsMomentSoAKillCountsTheTimeAwayFromTheLastSave) {
  LeftAt(8, 0);
  AllReady();
  Clock();
  CheckOffline();
  // An hour of play on the clock and the device alike, then the game is killed: no pause, no quit.
  for (int minute = 0; minute < 60; ++minute) {
    clock_->Advance(0.5);
    Minutes(1);
  }
  ASSERT_EQ(Clock().Hour(), 9);
  const std::optional<std::string> saved = engine::Storage::Save().Load(GameDataManager::kSaveKey);
  ASSERT_TRUE(saved);
  const std::optional<SaveData> state = engine::FromJsonText<SaveData>(*saved);
  ASSERT_TRUE(state);
  EXPECT_EQ(TimeManager::ParseMoment(state->offLineTime), kLeft + 30 * engine::kTicksPerSecond)
      << "the hour's save holds the moment it was made";
  EXPECT_EQ(state->maps[0].offLineHour, 9);
}

TEST_F(OfflineTest, TheMomentOfLeavingIsTheDeviceClocksWhereTheWallClockRunsAhead) {
  // The headless runner's wall clock runs with the simulated time, ahead of the device's.
  auto device = std::make_unique<engine::ManualClock>(kLeft);
  engine::ManualClock* deviceClock = device.get();
  world.SetDeviceClock(std::move(device));
  clock_->Set(kLeft + 5040 * engine::kTicksPerSecond);
  Clock().SaveTimeData();
  EXPECT_EQ(TimeManager::ParseMoment(GameDataManager::instance().GetOfflineTime()), kLeft);
  // The next start, ten minutes later by the device: the time away is those ten minutes.
  deviceClock->Set(kLeft + 600 * engine::kTicksPerSecond);
  EXPECT_EQ(Clock().GetOfflineTimeToInt(TimeManager::TimeType::Second, false), 600);
  world.SetDeviceClock(nullptr);
}

TEST_F(OfflineTest, TheSevenDayLoginOpensOnceADayByTheServersDayOrTheDevicesWhileTheServerIsUnknown) {
  std::vector<std::string> opened;
  Subscription watch = EventManager::OnPopUI.Subscribe(
      Callback<std::string>::Bind(this, [&opened](const std::string& name) { opened.push_back(name); }));
  SaveData& save = GameDataManager::instance().GetData();
  constexpr int64_t kHour = 3600 * engine::kTicksPerSecond;
  // No server time yet: the device's day counts (the manual clock stands at kLeft, local offset 0).
  TimeUtil::ServerTime = 0;
  OfflineProfit::ShowSevenDayLogin();
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(save.lastLoginDate, "2026/3/1");
  OfflineProfit::ShowSevenDayLogin();  // a second start of the same day
  EXPECT_EQ(opened.size(), 1u);
  // The server's time counts once it is known: later the same day, then the next day.
  TimeUtil::ServerTime = engine::TicksFromDate(2026, 3, 1, 23);
  OfflineProfit::ShowSevenDayLogin();
  EXPECT_EQ(opened.size(), 1u);
  TimeUtil::ServerTime += 2 * kHour;
  OfflineProfit::ShowSevenDayLogin();
  EXPECT_EQ(opened, (std::vector<std::string>(2, "SevenLogin")));
  EXPECT_EQ(save.lastLoginDate, "2026/3/2");
  // A clock set back to an earlier day is no new day; the next day after the stored one is.
  TimeUtil::ServerTime = engine::TicksFromDate(2026, 2, 27, 9);
  OfflineProfit::ShowSevenDayLogin();
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(save.lastLoginDate, "2026/3/2");
  TimeUtil::ServerTime = engine::TicksFromDate(2026, 3, 3, 0, 1);
  OfflineProfit::ShowSevenDayLogin();
  EXPECT_EQ(opened.size(), 3u);
}

}  // namespace sim_test
