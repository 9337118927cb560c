// The desktop advertising provider as the phone's library: its classes in the bridge, its answers from
// threads of its own, its modes and settings, and the advertisement overlay driven as a player would.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/GameState.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "engine/ui/UiDriver.h"
#include "platform/AdOverlay.h"
#include "platform/AndroidBridge.h"
#include "platform/DesktopAds.h"

namespace {

using platform::AdMode;
using platform::DesktopAdOptions;
using platform::DesktopAds;

// A listener of the phone side that notes each call with the thread it came on.
class RecordingListener : public platform::AndroidProxy {
 public:
  // The interface name tells the bridge which listener this object plays; the interstitial test
  // passes another one.
  explicit RecordingListener(const char* interfaceName = platform::kRewardListenerInterface)
      : platform::AndroidProxy(interfaceName) {}
  // Runs on the provider's threads while the test thread may be reading, hence the lock around
  // both lists. A call is kept as its method and arguments joined by blanks, for example
  // "onRewardedVideoAdFailed 3 no advertisement to show".
  platform::AndroidValue Invoke(const std::string& method, const platform::AndroidArgs& args) override {
    std::string call = method;
    for (const platform::AndroidValue& a : args) call += " " + platform::ValueAs<std::string>(a);
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(call);
    threads_.push_back(std::this_thread::get_id());
    return {};
  }
  // Returns a copy, because a reference would be read after the lock is released.
  std::vector<std::string> calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
  }
  // Also true when no call has come, so the tests compare the list of calls as well.
  bool AllOffThread(std::thread::id main) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const std::thread::id& id : threads_)
      if (id == main) return false;
    return true;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
  std::vector<std::thread::id> threads_;
};

class DesktopAdsTest : public ::testing::Test {
 protected:
  // A failed ASSERT in here keeps the test body from running, so the tests may use the manager
  // without checking it. The last Reset follows the setup's own calls into the bridge, which must
  // not mix with what a test counts.
  void SetUp() override {
    ResetGameState(ACADEMY_ASSETS_DIR);
    ASSERT_TRUE(GameConfigManager::instance().Load());  // the overlay's texts
    Use(AdMode::Instant, 0);
    manager = platform::ValueAs<std::shared_ptr<platform::AndroidObject>>(
        platform::android::CallStatic(platform::kAdManagerClass, "getInstance"));
    ASSERT_NE(manager, nullptr);
    activity = platform::android::GetStatic(platform::kPlayerActivityClass, "currentActivity");
    ads().Reset();
  }
  void TearDown() override { ads().Reset(); }

  static DesktopAds& ads() { return DesktopAds::Instance(); }
  // Tests call this again after SetUp and go on with the manager they already have. With a load
  // time of 0 they expect the answer by the time the load call returns, although it arrives on
  // another thread.
  void Use(AdMode mode, float loadSeconds, float adSeconds = 5) {
    DesktopAdOptions options;
    options.mode = mode;
    options.loadSeconds = loadSeconds;
    options.adSeconds = adSeconds;
    DesktopAds::Install(options).Reset();
  }
  void Load(const std::shared_ptr<RecordingListener>& listener) { manager->Call("loadRewardAd", {activity, listener}); }
  void Show(const std::string& position) { manager->Call("showRewardAd", {position}); }
  bool Ready() { return platform::ValueAs<bool>(manager->Call("isRewardReady")); }

  engine::World world;
  std::shared_ptr<platform::AndroidObject> manager;
  platform::AndroidValue activity;
  // Taken while the fixture is built, on the thread that runs the test body.
  const std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace

TEST(DesktopAdOptionsTest, SettingsChooseTheModeAndTimesAndBadValuesKeepTheDefaults) {
  engine::Settings settings;
  // The flag picks the mode used when ad_mode is not set: the overlay for true, the instant answer
  // for false. A valid setting wins over it, as "none" does further down.
  EXPECT_EQ(DesktopAdOptions::FromSettings(settings, true).mode, AdMode::Overlay);
  EXPECT_EQ(DesktopAdOptions::FromSettings(settings, false).mode, AdMode::Instant);
  EXPECT_FLOAT_EQ(DesktopAdOptions::FromSettings(settings, true).adSeconds, 5);
  EXPECT_FLOAT_EQ(DesktopAdOptions::FromSettings(settings, true).loadSeconds, 1);

  // Blanks around the name and a capital letter do not matter.
  settings.Set("ad_mode", " Fail ");
  settings.Set("ad_seconds", "12.5");
  // Zero is a valid time, unlike the negative one among the bad values.
  settings.Set("ad_load_seconds", "0");
  DesktopAdOptions set = DesktopAdOptions::FromSettings(settings, true);
  EXPECT_EQ(set.mode, AdMode::Fail);
  EXPECT_FLOAT_EQ(set.adSeconds, 12.5f);
  EXPECT_FLOAT_EQ(set.loadSeconds, 0);
  settings.Set("ad_mode", "none");
  EXPECT_EQ(DesktopAdOptions::FromSettings(settings, false).mode, AdMode::None);

  struct Case {
    const char* key;
    const char* value;
  };
  // A negative time, a trailing unit, a time above the range and a text that is no number are
  // treated alike: the default stays and one log line names the key.
  for (const Case& bad : {Case{"ad_mode", "sometimes"}, Case{"ad_seconds", "-1"}, Case{"ad_seconds", "5s"},
                          Case{"ad_load_seconds", "601"}, Case{"ad_load_seconds", "nan"}}) {
    SCOPED_TRACE(std::string(bad.key) + " = " + bad.value);
    // Fresh settings for each case, so one bad value cannot affect the next.
    engine::Settings s;
    s.Set(bad.key, bad.value);
    engine::LogCapture capture;
    const DesktopAdOptions o = DesktopAdOptions::FromSettings(s, true);
    EXPECT_EQ(o.mode, AdMode::Overlay);
    EXPECT_FLOAT_EQ(o.adSeconds, 5);
    EXPECT_FLOAT_EQ(o.loadSeconds, 1);
    EXPECT_EQ(capture.Count(bad.key), 1u);
  }
}

TEST_F(DesktopAdsTest, ALoadAnswersFromTheProvidersThreadOnceItsTimeHasPassed) {
  Use(AdMode::Overlay, 3600);  // never passes by itself within the test
  auto listener = std::make_shared<RecordingListener>();
  Load(listener);
  EXPECT_FALSE(Ready());
  EXPECT_TRUE(listener->calls().empty());
  // Ends the hour's wait at once. WaitIdle must follow before the checks, since the answer comes
  // from another thread and might not be there yet.
  ads().ReleaseLoads();
  ads().WaitIdle();
  EXPECT_TRUE(Ready());
  EXPECT_EQ(listener->calls(), (std::vector<std::string>{"onRewardedVideoAdLoaded"}));
  EXPECT_TRUE(listener->AllOffThread(mainThread));
  EXPECT_EQ(ads().loadRequests(), 1);
}

TEST_F(DesktopAdsTest, EachModeAnswersAShowInTheLibrarysOrderFromItsOwnThread) {
  struct Case {
    AdMode mode;
    std::vector<std::string> calls;
  };
  // The last entry of each list answers the second show. In the instant mode the load gives one
  // call, the first show four, and the second show a failure because the ad is spent. Without ads
  // the load itself fails, so both shows do.
  const Case cases[] = {
      {AdMode::Instant,
       {"onRewardedVideoAdLoaded", "onRewardedVideoAdPlayStart", "onReward", "onRewardedVideoAdPlayEnd",
        "onRewardedVideoAdClosed", "onRewardedVideoAdPlayFailed"}},
      {AdMode::Fail, {"onRewardedVideoAdLoaded", "onRewardedVideoAdPlayFailed", "onRewardedVideoAdPlayFailed"}},
      {AdMode::None,
       {"onRewardedVideoAdFailed 3 no advertisement to show", "onRewardedVideoAdPlayFailed",
        "onRewardedVideoAdPlayFailed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::AdModeName(c.mode));
    Use(c.mode, 0);
    auto listener = std::make_shared<RecordingListener>();
    Load(listener);
    EXPECT_EQ(Ready(), c.mode != AdMode::None);
    Show("5");
    Show("6");  // the first show used the ad up
    EXPECT_FALSE(Ready());
    EXPECT_EQ(listener->calls(), c.calls);
    EXPECT_TRUE(listener->AllOffThread(mainThread));
    // A position is noted even when its show fails.
    EXPECT_EQ(ads().shownPositions(), (std::vector<std::string>{"5", "6"}));
  }
}

TEST_F(DesktopAdsTest, TheLibrarysOtherCallsAnswerAsTheGameExpects) {
  EXPECT_FALSE(platform::ValueAs<bool>(manager->Call("isInterReady")));
  auto inter = std::make_shared<RecordingListener>(platform::kInterListenerInterface);
  manager->Call("loadInterAd", {activity, inter});
  // The listener hears code 3 and the message before the load call returns, so no wait is needed.
  EXPECT_EQ(inter->calls(),
            (std::vector<std::string>{"onInterstitialAdLoadFail 3 no interstitial advertisements here"}));
  manager->Call("showInterAd");
  platform::android::CallStatic(platform::kGameSdkClass, "setDebug", {true});
  // Entries with an arrow are answers to the listener, the others are calls from the game. The
  // show adds no answer.
  EXPECT_EQ(ads().calls(), (std::vector<std::string>{"isInterReady", "loadInterAd", "-> onInterstitialAdLoadFail",
                                                     "showInterAd", "setDebug true"}));
  // A method or class that does not exist is an error the caller hears of, not a crash.
  engine::LogCapture capture;
  // The empty alternative of the value means that nothing came back.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(manager->Call("playBanner")));
  EXPECT_EQ(platform::android::NewObject("com.example.Missing"), nullptr);
  EXPECT_EQ(capture.Count("has no method playBanner"), 1u);
  EXPECT_EQ(capture.Count("No class com.example.Missing"), 1u);
}

TEST_F(DesktopAdsTest, TheOverlayCountsDownThenItsCloseButtonPays) {
  // Loads at once and plays for 3 seconds, short enough to step through in quarter-second frames.
  Use(AdMode::Overlay, 0, 3);
  auto listener = std::make_shared<RecordingListener>();
  Load(listener);
  Show("4");
  engine::UiDriver ui(world, 0.25f);
  // The overlay is looked up after a frame has run, not straight after the show call.
  ui.WaitFrames(1);
  const std::string root = platform::AdOverlay::kName;
  for (const char* path : platform::AdOverlay::kPaths) EXPECT_NE(ui.Find(root + "/" + path), nullptr) << path;
  EXPECT_TRUE(ui.IsVisible(root + "/Panel/Title/Text"));
  EXPECT_EQ(ui.TextOf(root + "/Panel/Title/Text"), "广告");
  EXPECT_EQ(ui.TextOf(root + "/Panel/Countdown"), "3");
  EXPECT_FALSE(ui.IsInteractable(root + "/Panel/CloseBtn"));
  EXPECT_FALSE(ui.Click(root + "/Panel/CloseBtn")) << "closed before its time";
  // Starting pays nothing: the reward is still missing here and arrives with the click on the
  // close button.
  EXPECT_EQ(listener->calls(), (std::vector<std::string>{"onRewardedVideoAdLoaded", "onRewardedVideoAdPlayStart"}));

  ui.WaitSeconds(1.5f);
  EXPECT_EQ(ui.TextOf(root + "/Panel/Countdown"), "1");
  EXPECT_FALSE(ui.IsInteractable(root + "/Panel/CloseBtn"));
  ui.WaitSeconds(1.0f);
  EXPECT_TRUE(ui.IsInteractable(root + "/Panel/CloseBtn"));
  EXPECT_TRUE(ui.IsVisible(root + "/Panel/Done"));
  EXPECT_FALSE(ui.IsVisible(root + "/Panel/SkipBtn"));
  // The rest depends on this click, so a failure ends the test and prints the driver's reason.
  ASSERT_TRUE(ui.Click(root + "/Panel/CloseBtn")) << ui.lastError();
  ui.WaitFrames(1);
  EXPECT_EQ(ui.Find(root), nullptr) << "the overlay is gone";
  // The reward comes before the end of play and the closing, the same order as in the instant
  // mode.
  EXPECT_EQ(listener->calls(),
            (std::vector<std::string>{"onRewardedVideoAdLoaded", "onRewardedVideoAdPlayStart", "onReward",
                                      "onRewardedVideoAdPlayEnd", "onRewardedVideoAdClosed"}));
  EXPECT_TRUE(listener->AllOffThread(mainThread));
}

TEST_F(DesktopAdsTest, SkippingTheOverlayClosesItWithoutReward) {
  // With 30 seconds to play and one waited, the countdown cannot have finished when the skip
  // button is clicked.
  Use(AdMode::Overlay, 0, 30);
  auto listener = std::make_shared<RecordingListener>();
  Load(listener);
  Show("3");
  engine::UiDriver ui(world);
  ui.WaitSeconds(1);
  ASSERT_TRUE(ui.Click(std::string(platform::AdOverlay::kName) + "/Panel/SkipBtn")) << ui.lastError();
  ui.WaitFrames(1);
  EXPECT_EQ(ui.Find(platform::AdOverlay::kName), nullptr);
  // Neither the reward nor the end of play is reported, so a listener has to take a closing
  // without a reward before it as a skipped ad.
  EXPECT_EQ(listener->calls(), (std::vector<std::string>{"onRewardedVideoAdLoaded", "onRewardedVideoAdPlayStart",
                                                         "onRewardedVideoAdClosed"}));
}
