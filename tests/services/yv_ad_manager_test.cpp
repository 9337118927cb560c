// The advertising library's wrapper: the calls it makes by class and method name, and its listener
// proxies, whose calls from the phone side's threads reach the game's listeners on the main thread.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "desktop_ads_fixture.h"
#include "engine/World.h"
#include "platform/AndroidBridge.h"
#include "services/YVAdManager.h"

namespace {

using platform::AdMode;

// Drives the wrapper against the desktop advertising provider and compares two records: the
// provider's ordered log of calls in both directions, and what the listeners hear afterwards. A
// listener call is queued when the library makes it and runs in a later World::Tick, so the tests
// check that the recorders are empty before the tick and complete after it. The reward recorder
// also keeps the id of the thread its latest call ran on, which shows that delivery happens on the
// ticking thread. Other cases take away the library, the listener or the world, and expect
// silence.
struct RecordingListener : YVGame::IRewardListener {
  std::vector<std::string> calls;
  std::thread::id thread;
  void Note(std::string call) {
    calls.push_back(std::move(call));
    thread = std::this_thread::get_id();
  }
  void onRewardedVideoAdLoaded() override { Note("loaded"); }
  // The brackets keep the two arguments apart, so an empty, merged or swapped code and message
  // would show in the recorded text.
  void onRewardedVideoAdFailed(std::string code, std::string message) override {
    Note("failed [" + code + "] [" + message + "]");
  }
  void onRewardedVideoAdPlayStart() override { Note("start"); }
  void onRewardedVideoAdPlayEnd() override { Note("end"); }
  void onRewardedVideoAdPlayFailed() override { Note("playFailed"); }
  void onRewardedVideoAdClosed() override { Note("closed"); }
  void onRewardedVideoAdPlayClicked() override { Note("clicked"); }
  void onReward() override { Note("reward"); }
};

// Being a component as well ties the listener's life to a GameObject, so a test can destroy it
// while a proxy made for it still exists.
struct ComponentListener : engine::Component, RecordingListener {};

// Just the two load results are recorded; the empty overrides mean a call to one of them passes
// unnoticed here.
struct InterListener : YVGame::IInterListener {
  std::vector<std::string> calls;
  void onInterstitialAdLoaded() override { calls.push_back("loaded"); }
  void onInterstitialAdLoadFail(std::string code, std::string message) override {
    calls.push_back("loadFail " + code + " " + message);
  }
  void onInterstitialAdClicked() override {}
  void onInterstitialAdShow() override {}
  void onInterstitialAdClose() override {}
  void onInterstitialAdVideoStart() override {}
  void onInterstitialAdVideoEnd() override {}
  void onInterstitialAdVideoError() override {}
};

}  // namespace

TEST(YVAdManagerTest, ObtainsTheLibrarysObjectOnceAndMakesTheCallsByName) {
  engine::World world;
  YVAdManager& one = YVAdManager::GetInstance();
  EXPECT_EQ(&YVAdManager::GetInstance(), &one);
  ASSERT_TRUE(one.HasLibrary());
  platform::DesktopAds& ads = UseAds(AdMode::Instant);

  YVAdManager wrapper;  // made now, against the provider's classes
  RecordingListener listener;
  wrapper.LoadRewardAd(&listener);
  wrapper.ShowRewardAd("13");
  EXPECT_FALSE(wrapper.IsRewardReady());
  InterListener inter;
  wrapper.LoadInterAd(&inter);
  EXPECT_FALSE(wrapper.IsInterReady());
  wrapper.ShowInterAd();
  YVAdManager::SetDebug(true);
  // Entries with an arrow are the library calling back. Each stands directly after the call that
  // caused it, because the provider in this mode answers before that call returns.
  const std::vector<std::string> expected = {"new com.yurvan.AdManager",
                                             "getInstance",
                                             "loadRewardAd",
                                             "-> onRewardedVideoAdLoaded",
                                             "showRewardAd 13",
                                             "-> onRewardedVideoAdPlayStart",
                                             "-> onReward",
                                             "-> onRewardedVideoAdPlayEnd",
                                             "-> onRewardedVideoAdClosed",
                                             "isRewardReady",
                                             "loadInterAd",
                                             "-> onInterstitialAdLoadFail",
                                             "isInterReady",
                                             "showInterAd",
                                             "setDebug true"};
  std::vector<std::string> calls = ads.calls();
  // The activity is read once per process, whichever test asked first.
  std::erase(calls, "currentActivity");
  EXPECT_EQ(calls, expected);
  EXPECT_TRUE(listener.calls.empty()) << "not before the next frame";
  world.Tick(0.016f);
  // One tick delivers all five queued calls, in the order the library made them, with the reward
  // ahead of the end and the close.
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"loaded", "start", "reward", "end", "closed"}));
  EXPECT_EQ(listener.thread, std::this_thread::get_id());
  EXPECT_EQ(inter.calls, (std::vector<std::string>{"loadFail 3 no interstitial advertisements here"}));
}

TEST(YVAdManagerTest, WithoutTheLibraryNothingIsCalled) {
  engine::World world;
  platform::DesktopAds& ads = UseAds(AdMode::Instant);
  // Holding the class here keeps it alive while it is unregistered, so the same object can be
  // registered again below.
  std::shared_ptr<platform::AndroidClass> library = platform::android::FindClass("com.yurvan.AdManager");
  platform::android::UnregisterClass("com.yurvan.AdManager");
  YVAdManager wrapper;
  // Put back at once for the tests that follow. The wrapper still reports no library, so the
  // lookup belongs to its construction and is not repeated later.
  platform::android::RegisterClass(library);
  EXPECT_FALSE(wrapper.HasLibrary());
  RecordingListener listener;
  wrapper.LoadRewardAd(&listener);
  wrapper.ShowRewardAd("5");
  EXPECT_FALSE(wrapper.IsRewardReady());
  EXPECT_FALSE(wrapper.IsInterReady());
  EXPECT_TRUE(ads.calls().empty());
  world.Tick(0.016f);
  EXPECT_TRUE(listener.calls.empty());
}

TEST(YVAdManagerTest, AProxyCallFromAnotherThreadReachesTheListenerWithItsArgumentsUnchanged) {
  engine::World world;
  RecordingListener listener;
  auto proxy = std::make_shared<YVAdManager::RewardedVideoAdCallback>(&listener);
  EXPECT_EQ(proxy->interfaceName(), "com.yurvan.IRewardListener");
  std::thread([proxy] {
    // The thread is joined before the list is checked, so an empty list means the calls are
    // waiting for a frame, not that the thread has yet to run.
    proxy->Invoke("onRewardedVideoAdFailed", {std::string("c"), std::string("m")});
    proxy->Invoke("onRewardedVideoAdPlayClicked", {});
  }).join();
  EXPECT_TRUE(listener.calls.empty());
  world.Tick(0.016f);
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"failed [c] [m]", "clicked"}));
  EXPECT_EQ(listener.thread, std::this_thread::get_id());
}

TEST(YVAdManagerTest, CallsAfterTheListenerOrItsWorldIsGoneAreDropped) {
  // Declared outside the block so that this proxy outlives the world it was made in.
  std::shared_ptr<YVAdManager::RewardedVideoAdCallback> late;
  RecordingListener plain;
  {
    engine::World world;
    engine::GameObject* go = engine::GameObject::Create("Listener");
    auto* component = go->AddComponent<ComponentListener>();
    auto proxy = std::make_shared<YVAdManager::RewardedVideoAdCallback>(component);
    engine::Destroy(go);
    world.Tick(0.016f);
    std::thread([proxy] { proxy->Invoke("onRewardedVideoAdLoaded", {}); }).join();
    world.Tick(0.016f);  // would reach a destroyed component; ASan reports if it does
    // Its listener stays alive to the end of the test, so the world is the one thing missing when
    // the call comes.
    late = std::make_shared<YVAdManager::RewardedVideoAdCallback>(&plain);
  }
  // Its world is gone: the call has no frame to run in.
  std::thread([late] { late->Invoke("onReward", {}); }).join();
  // A new world must not inherit a call that was made while there was none.
  engine::World next;
  next.Tick(0.016f);
  EXPECT_TRUE(plain.calls.empty());
}
