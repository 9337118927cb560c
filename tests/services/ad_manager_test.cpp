// The rewarded-ad manager against the desktop provider, whose callbacks come from threads of its own:
// the whole road of a watched ad, every way an ad can fail, the one answer per request, the reload
// timer, the phone side's messages and the start-up announcement.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/GameState.h"
#include "data/Config.h"
#include "desktop_ads_fixture.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/UiDriver.h"
#include "framework/EventManager.h"
#include "platform/AdOverlay.h"
#include "services/AdManager.h"
#include "services/IRewardAdCallBack.h"

namespace {

using platform::AdMode;

struct Requester : IRewardAdCallBack {
  int successes = 0;
  int failures = 0;
  std::thread::id thread;
  float volume = -1;  // the listener volume when the answer came
  void Note() {
    thread = std::this_thread::get_id();
    volume = engine::AudioListener::volume;
  }
  void WatchSuccess() override {
    ++successes;
    Note();
  }
  void WatchFailed() override {
    ++failures;
    Note();
  }
  int answers() const { return successes + failures; }
};

// A requester that is a scene component, so it can be destroyed before its answer arrives.
struct PopUpRequester : engine::Component, IRewardAdCallBack {
  static inline int answers = 0;
  void WatchSuccess() override { ++answers; }
  void WatchFailed() override { ++answers; }
};

struct LoadedEvents {
  int count = 0;
  std::thread::id thread;
  void OnAdLoaded(bool isLoad) {
    if (isLoad) ++count;
    thread = std::this_thread::get_id();
  }
};

class AdManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState(ACADEMY_ASSETS_DIR);
    Config::DEBUG = false;
    engine::AudioListener::volume = 1;
    UseAds(AdMode::Instant);
    manager = AdManager::GetInstance();
  }
  void TearDown() override {
    Config::DEBUG = false;
    engine::AudioListener::volume = 1;
  }
  static platform::DesktopAds& ads() { return platform::DesktopAds::Instance(); }
  // Frames of 0.1 s until the requester is answered, at most `seconds`; the seconds it took.
  float SecondsToAnswer(const Requester& r, float seconds) {
    float waited = 0;
    while (r.answers() == 0 && waited < seconds) {
      world.Tick(0.1f);
      waited += 0.1f;
    }
    return waited;
  }

  engine::World world;
  AdManager* manager = nullptr;
  const std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace

// Load, show in the window's overlay, count down, close, and the success 0.2 s after the close; then
// the next load 30 s later.
TEST_F(AdManagerTest, AWatchedAdPaysItsRequesterOnTheMainThread02SecondsAfterTheClose) {
  ASSERT_TRUE(GameConfigManager::instance().Load());
  UseAds(AdMode::Overlay, 3600, 2);
  LoadedEvents events;
  auto subscription = EventManager::OnAdLoaded.Subscribe(&events, &LoadedEvents::OnAdLoaded);
  engine::LogCapture capture;
  manager->LoadRewardAd();
  world.Tick(0.1f);
  EXPECT_FALSE(manager->IsRewardLoaded()) << "still loading";
  ads().ReleaseLoads();
  ads().WaitIdle();  // the provider's thread has made its call: it waits for the next frame
  EXPECT_FALSE(manager->IsRewardLoaded());
  world.Tick(0.1f);
  EXPECT_TRUE(manager->IsRewardLoaded());
  EXPECT_EQ(events.count, 1);
  EXPECT_EQ(events.thread, mainThread);

  Requester requester;
  manager->ShowRewardAd("4", &requester);
  EXPECT_EQ(ads().shownPositions(), (std::vector<std::string>{"4"}));
  engine::UiDriver ui(world, 0.1f);
  ui.WaitFrames(1);
  EXPECT_EQ(engine::AudioListener::volume, 0) << "muted while the ad plays";
  EXPECT_TRUE(manager->IsShowing());
  const std::string close = std::string(platform::AdOverlay::kName) + "/" + platform::AdOverlay::kCloseButtonPath;
  EXPECT_FALSE(ui.Click(close)) << "the countdown has not run";
  ui.WaitSeconds(2);
  ASSERT_TRUE(ui.Click(close)) << ui.lastError();
  ui.WaitFrames(2);  // the close arrives, then 0.1 s
  EXPECT_EQ(requester.answers(), 0);
  ui.WaitFrames(1);  // 0.2 s after the frame of the close
  EXPECT_EQ(requester.successes, 1);
  EXPECT_EQ(requester.failures, 0);
  EXPECT_EQ(requester.thread, mainThread);
  EXPECT_EQ(requester.volume, 1) << "the sound is back with the answer";
  EXPECT_FALSE(manager->IsShowing());
  EXPECT_FALSE(manager->IsRewardLoaded()) << "the shown ad is used up";
  ui.WaitSeconds(5);
  EXPECT_EQ(requester.answers(), 1);
  EXPECT_EQ(capture.Count("Reward_CallBack_Total"), 1u);

  // The next load goes out 30 s of game time after the ad stopped being ready, at its close (the
  // frame after the click): 5.3 s have passed since.
  const int loads = ads().loadRequests();
  ui.WaitSeconds(24.5f);
  EXPECT_EQ(ads().loadRequests(), loads);
  ui.WaitSeconds(0.4f);
  EXPECT_EQ(ads().loadRequests(), loads + 1);
  subscription.Release();
}

// Every way an ad ends without its reward answers WatchFailed once, 0.2 s after the ad is over (after
// the start watchdog for an ad that never starts), with the sound back.
TEST_F(AdManagerTest, EveryFailedAdAnswersWatchFailedOnce) {
  struct Case {
    const char* name;
    AdMode mode;
    bool load;
    float seconds;  // from the request to the answer, in frames of 0.1 s
  };
  const Case cases[] = {
      {"the play fails", AdMode::Fail, true, 0.3f},
      {"no ad was ever loaded", AdMode::None, true, 0.3f},
      {"the library never starts the ad", AdMode::Instant, false, AdManager::kShowStartTimeout + 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseAds(c.mode);
    if (c.load) manager->LoadRewardAd();
    world.Tick(0.1f);
    Requester requester;
    manager->ShowRewardAd("3", &requester);
    const float waited = SecondsToAnswer(requester, 20);
    EXPECT_EQ(requester.failures, 1);
    EXPECT_EQ(requester.successes, 0);
    EXPECT_NEAR(waited, c.seconds, 0.15f);
    EXPECT_EQ(engine::AudioListener::volume, 1);
    for (int i = 0; i < 50; ++i) world.Tick(0.1f);
    EXPECT_EQ(requester.answers(), 1);
  }
}

TEST_F(AdManagerTest, SkippingTheOverlayAnswersWatchFailed) {
  ASSERT_TRUE(GameConfigManager::instance().Load());
  UseAds(AdMode::Overlay, 0, 30);
  manager->LoadRewardAd();
  world.Tick(0.1f);
  Requester requester;
  manager->ShowRewardAd("2", &requester);
  engine::UiDriver ui(world, 0.1f);
  ui.WaitSeconds(1);
  ASSERT_TRUE(ui.Click(std::string(platform::AdOverlay::kName) + "/" + platform::AdOverlay::kSkipButtonPath))
      << ui.lastError();
  ui.WaitSeconds(1);
  EXPECT_EQ(requester.failures, 1);
  EXPECT_EQ(requester.successes, 0);
  EXPECT_EQ(engine::AudioListener::volume, 1);
}

TEST_F(AdManagerTest, ASecondRequestWhileOneIsUnderWayIsRefusedAndTheFirstGoesOn) {
  UseAds(AdMode::None);  // the first request waits for its start watchdog
  Requester first, second;
  manager->ShowRewardAd("4", &first);
  manager->ShowRewardAd("3", &second);
  world.Tick(0.1f);
  EXPECT_EQ(second.failures, 1);
  EXPECT_EQ(second.thread, mainThread);
  EXPECT_EQ(first.answers(), 0);
  EXPECT_EQ(ads().shownPositions(), (std::vector<std::string>{"4"})) << "the refused request reaches no ad";
  SecondsToAnswer(first, 20);
  EXPECT_EQ(first.failures, 1);
  EXPECT_EQ(second.answers(), 1);
  // Once answered, the next request is served again.
  UseAds(AdMode::Instant);
  manager->LoadRewardAd();
  Requester third;
  manager->ShowRewardAd("4", &third);
  SecondsToAnswer(third, 2);
  EXPECT_EQ(third.successes, 1);
}

TEST_F(AdManagerTest, ARequesterGoneBeforeItsAnswerIsNotCalled) {
  PopUpRequester::answers = 0;
  engine::GameObject* popUp = engine::GameObject::Create("AD");
  auto* component = popUp->AddComponent<PopUpRequester>();
  manager->LoadRewardAd();
  manager->ShowRewardAd("4", component);
  world.Tick(0.1f);
  engine::Destroy(popUp);
  for (int i = 0; i < 5; ++i) world.Tick(0.1f);
  EXPECT_EQ(PopUpRequester::answers, 0);
  EXPECT_EQ(engine::AudioListener::volume, 1);

  auto plain = std::make_unique<Requester>();
  manager->LoadRewardAd();
  manager->ShowRewardAd("4", plain.get());
  plain.reset();
  for (int i = 0; i < 5; ++i) world.Tick(0.1f);  // ASan reports a call to the deleted requester
  EXPECT_FALSE(manager->IsShowing());
}

TEST_F(AdManagerTest, ADebugBuildWithTheDebugSwitchPaysWithoutAnAd) {
#ifdef NDEBUG
  GTEST_SKIP() << "a release build always shows the ad";
#endif
  Config::DEBUG = true;
  Requester requester;
  manager->ShowRewardAd("6", &requester);
  EXPECT_TRUE(ads().shownPositions().empty());
  EXPECT_EQ(engine::AudioListener::volume, 0);
  world.Tick(0.1f);
  world.Tick(0.1f);
  EXPECT_EQ(requester.answers(), 0);
  world.Tick(0.1f);
  EXPECT_EQ(requester.successes, 1);
  EXPECT_EQ(requester.volume, 1);
}

TEST_F(AdManagerTest, ReloadsEvery30SecondsOfGameTimeOnlyWhileNoAdIsReady) {
  UseAds(AdMode::None);  // every load fails
  for (int i = 0; i < 29; ++i) world.Tick(1.0f);
  EXPECT_EQ(ads().loadRequests(), 0);
  world.Tick(1.0f);
  EXPECT_EQ(ads().loadRequests(), 1);
  for (int i = 0; i < 30; ++i) world.Tick(1.0f);
  EXPECT_EQ(ads().loadRequests(), 2);
  EXPECT_FALSE(manager->IsRewardLoaded());

  ads().SetOptions(platform::DesktopAdOptions{});  // instant: the next load succeeds
  for (int i = 0; i < 30; ++i) world.Tick(1.0f);
  EXPECT_EQ(ads().loadRequests(), 3);
  world.Tick(1.0f);
  EXPECT_TRUE(manager->IsRewardLoaded());
  for (int i = 0; i < 90; ++i) world.Tick(1.0f);
  EXPECT_EQ(ads().loadRequests(), 3);
}

// The phone side's message codes, sent from another thread, take effect at the next frame: "4" ends
// the showing and loads at once, a "1" arriving after it but within 0.2 s still pays.
TEST_F(AdManagerTest, MessagesFromAnyThreadReachTheMainThreadAtTheNextFrame) {
  UseAds(AdMode::Instant);  // no load asked for: the show itself reaches nobody
  Requester requester;
  manager->ShowRewardAd("1", &requester);
  world.Tick(0.1f);
  std::thread([this] { manager->NativeToVelnOnThread("4"); }).join();
  EXPECT_EQ(ads().loadRequests(), 0) << "not before the next frame";
  world.Tick(0.1f);
  EXPECT_EQ(ads().loadRequests(), 1);
  std::thread([this] { manager->NativeToVelnOnThread("1"); }).join();
  world.Tick(0.1f);  // 0.1 s after the close, with the reward
  EXPECT_EQ(requester.answers(), 0);
  world.Tick(0.1f);
  EXPECT_EQ(requester.successes, 1);

  engine::LogCapture capture;
  std::thread([this] {
    manager->NativeToVelnOnThread("3");
    manager->NativeToVelnOnThread("9");
  }).join();
  manager->NativeToVeln("hello");
  world.Tick(0.1f);
  EXPECT_EQ(capture.Count("rewardVideoAd error"), 1u);
  EXPECT_EQ(capture.Count("Native to Veln, msg = hello"), 1u);
}

// A new player's first ad offer is announced once, when the running guide reaches step 3.
TEST_F(AdManagerTest, TheFirstOfferIsAnnouncedOnceWhenTheGuideReachesStep3) {
  ASSERT_TRUE(NewGame(ACADEMY_ASSETS_DIR));
  GameManager::IsInit = TimeManager::IsInit = AudioManager::IsInit = EffectManager::IsInit = true;
  GameConfigManager::IsInit = true;
  bool guideRuns = true;
  WorldHooks::Current().IsGuideRunning = [&guideRuns] { return guideRuns; };
  std::vector<AdType> arrived;
  auto subscription = EventManager::OnAdsArrive.Subscribe(
      Callback<AdType>::Bind(&world, [&arrived](AdType type) { arrived.push_back(type); }));
  struct Case {
    const char* name;
    bool running;
    int32_t step;
    int32_t laterStep;
    size_t announced;
  };
  const Case cases[] = {
      {"the guide reaches step 3", true, 2, 3, 1},
      {"no guide runs", false, 3, 3, 0},
      {"the guide is past step 3", true, 4, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    arrived.clear();
    guideRuns = c.running;
    GameDataManager::instance().SetGuideStepId(c.step);
    AdManager::DestroyInstance();
    world.Tick(0.1f);
    AdManager::GetInstance();
    for (int i = 0; i < 20; ++i) world.Tick(0.1f);
    GameDataManager::instance().SetGuideStepId(c.laterStep);
    for (int i = 0; i < 50; ++i) world.Tick(0.1f);
    EXPECT_EQ(arrived.size(), c.announced);
    for (AdType type : arrived) EXPECT_EQ(type, AdType::Right_AD_Money_1);
  }
  subscription.Release();
}
