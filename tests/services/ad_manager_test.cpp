#include <gtest/gtest.h>

#include <thread>

#include "data/Config.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "fake_ad_bridge.h"
#include "framework/EventManager.h"
#include "services/AdManager.h"
#include "services/IRewardAdCallBack.h"
#include "services/YVAdManager.h"

namespace {

struct Requester : IRewardAdCallBack {
  int successes = 0;
  int failures = 0;
  std::thread::id thread;
  void WatchSuccess() override {
    ++successes;
    thread = std::this_thread::get_id();
  }
  void WatchFailed() override {
    ++failures;
    thread = std::this_thread::get_id();
  }
};

// A requester that is a scene component, so it can be destroyed before its result arrives.
struct PopUpRequester : engine::Component, IRewardAdCallBack {
  static inline int results = 0;
  void WatchSuccess() override { ++results; }
  void WatchFailed() override { ++results; }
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
    TestAdBridge().Reset();
    Config::DEBUG = false;
    manager = AdManager::GetInstance();
  }
  void TearDown() override { Config::DEBUG = false; }

  engine::World world;
  AdManager* manager = nullptr;
};

}  // namespace

TEST_F(AdManagerTest, BridgeCallbacksReachTheManagerOnTheMainThreadAtTheNextFrame) {
  LoadedEvents events;
  auto subscription = EventManager::OnAdLoaded.Subscribe(&events, &LoadedEvents::OnAdLoaded);
  manager->LoadRewardAd();
  ASSERT_EQ(TestAdBridge().loadRequests, 1);

  TestAdBridge().Loaded();  // from a worker thread
  EXPECT_FALSE(manager->IsRewardLoaded());
  EXPECT_EQ(events.count, 0);
  world.Tick(0.016f);
  EXPECT_TRUE(manager->IsRewardLoaded());
  EXPECT_EQ(events.count, 1);
  EXPECT_EQ(events.thread, std::this_thread::get_id());
  subscription.Release();
}

TEST_F(AdManagerTest, ResultArrivesOnTheMainThreadFromThe02SecondMarkAfterTheClose) {
  engine::LogCapture capture;
  Requester requester;
  manager->LoadRewardAd();
  TestAdBridge().Loaded();
  world.Tick(0.016f);

  manager->ShowRewardAd("5", &requester);
  EXPECT_EQ(TestAdBridge().shown, (std::vector<std::string>{"5"}));
  TestAdBridge().Watch(true);
  world.Tick(0.5f);  // the close arrives in this frame: never the result with it
  EXPECT_EQ(requester.successes, 0);
  world.Tick(0.1f);
  EXPECT_EQ(requester.successes, 0);
  world.Tick(0.1f);  // 0.2 s counted
  EXPECT_EQ(requester.successes, 1);
  EXPECT_EQ(requester.failures, 0);
  EXPECT_EQ(requester.thread, std::this_thread::get_id());
  for (int i = 0; i < 5; ++i) world.Tick(0.1f);
  EXPECT_EQ(requester.successes, 1);
  EXPECT_EQ(capture.Count("Reward_CallBack_Total"), 1u);
}

TEST_F(AdManagerTest, AnAdClosedWithoutRewardFails) {
  Requester requester;
  manager->LoadRewardAd();
  manager->ShowRewardAd("3", &requester);
  TestAdBridge().Watch(false);
  for (int i = 0; i < 4; ++i) world.Tick(0.1f);
  EXPECT_EQ(requester.failures, 1);
  EXPECT_EQ(requester.successes, 0);
}

TEST_F(AdManagerTest, DebugShowsNoAdAndCountsItWatched) {
  Config::DEBUG = true;
  Requester requester;
  manager->ShowRewardAd("6", &requester);
  EXPECT_TRUE(TestAdBridge().shown.empty());
  world.Tick(0.1f);
  world.Tick(0.1f);
  EXPECT_EQ(requester.successes, 0);
  world.Tick(0.1f);
  EXPECT_EQ(requester.successes, 1);
}

TEST_F(AdManagerTest, ReloadsEvery30SecondsOnlyWhileNoAdIsReady) {
  for (int i = 0; i < 29; ++i) world.Tick(1.0f);
  EXPECT_EQ(TestAdBridge().loadRequests, 0);
  world.Tick(1.0f);
  EXPECT_EQ(TestAdBridge().loadRequests, 1);
  for (int i = 0; i < 30; ++i) world.Tick(1.0f);
  EXPECT_EQ(TestAdBridge().loadRequests, 2);

  TestAdBridge().Loaded();
  for (int i = 0; i < 90; ++i) world.Tick(1.0f);
  EXPECT_EQ(TestAdBridge().loadRequests, 2);
}

TEST_F(AdManagerTest, ARequesterDestroyedBeforeItsResultIsNotCalled) {
  PopUpRequester::results = 0;
  engine::GameObject* popUp = engine::GameObject::Create("AD");
  auto* requester = popUp->AddComponent<PopUpRequester>();
  manager->LoadRewardAd();
  manager->ShowRewardAd("4", requester);
  TestAdBridge().Watch(true);
  world.Tick(0.016f);
  engine::Destroy(popUp);
  for (int i = 0; i < 5; ++i) world.Tick(0.1f);
  EXPECT_EQ(PopUpRequester::results, 0);
}

TEST(YVAdManagerTest, CallbacksForADestroyedListenerAreDropped) {
  TestAdBridge().Reset();
  engine::World world;
  AdManager* manager = AdManager::GetInstance();
  YVAdManager::GetInstance().LoadRewardAd(manager);
  AdManager::DestroyInstance();
  world.Tick(0.016f);
  TestAdBridge().Loaded();
  world.Tick(0.016f);  // would reach a destroyed manager; ASan reports if it does
  SUCCEED();
}
