#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "platform/AdBridge.h"
#include "platform/NativeBridge.h"

namespace {

// Records every callback with the thread it arrived on.
struct RecordingListener : platform::RewardListener {
  std::vector<std::string> calls;
  std::vector<std::thread::id> threads;
  void Note(std::string call) {
    calls.push_back(std::move(call));
    threads.push_back(std::this_thread::get_id());
  }
  void onRewardedVideoAdLoaded() override { Note("loaded"); }
  void onRewardedVideoAdFailed(const std::string& code, const std::string& message) override {
    Note("failed " + code + " " + message);
  }
  void onRewardedVideoAdPlayStart() override { Note("start"); }
  void onRewardedVideoAdPlayEnd() override { Note("end"); }
  void onRewardedVideoAdPlayFailed() override { Note("playFailed"); }
  void onRewardedVideoAdClosed() override { Note("closed"); }
  void onRewardedVideoAdPlayClicked() override { Note("clicked"); }
  void onReward() override { Note("reward"); }
};

}  // namespace

TEST(StandInAdBridgeTest, AnswersFromAnotherThreadInAFixedOrder) {
  platform::StandInAdBridge bridge;
  auto listener = std::make_shared<RecordingListener>();

  bridge.ShowRewardAd("5");  // nobody has asked for an ad yet: nothing to tell
  EXPECT_TRUE(listener->calls.empty());

  bridge.LoadRewardAd(listener);
  EXPECT_TRUE(bridge.IsRewardReady());
  bridge.ShowRewardAd("5");
  EXPECT_FALSE(bridge.IsRewardReady());  // the shown ad is used up
  bridge.ShowRewardAd("6");              // no ad loaded now

  const std::vector<std::string> expected = {"loaded", "start", "reward", "end", "closed", "playFailed"};
  EXPECT_EQ(listener->calls, expected);
  for (const auto& id : listener->threads) EXPECT_NE(id, std::this_thread::get_id());
  EXPECT_EQ(bridge.loadRequests(), 1);
  EXPECT_EQ(bridge.shownPositions(), (std::vector<std::string>{"5", "5", "6"}));
}

TEST(StandInAdBridgeTest, WithoutRewardingTheAdClosesWithoutReward) {
  platform::StandInAdBridge bridge;
  bridge.SetRewarding(false);
  auto listener = std::make_shared<RecordingListener>();
  bridge.LoadRewardAd(listener);
  bridge.ShowRewardAd("1");
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"loaded", "start", "end", "closed"}));
}

TEST(AdBridgeTest, TheProgramBridgeIsTheStandInUnlessReplaced) {
  auto original = platform::GetAdBridge();
  EXPECT_NE(std::dynamic_pointer_cast<platform::StandInAdBridge>(original), nullptr);
  EXPECT_EQ(platform::GetAdBridge(), original);
  auto replacement = std::make_shared<platform::StandInAdBridge>();
  platform::SetAdBridge(replacement);
  EXPECT_EQ(platform::GetAdBridge(), replacement);
  platform::SetAdBridge(original);
}

TEST(SettingsNativeBridgeTest, AnswersFromSettingsWithDefaults) {
  engine::Settings& settings = engine::Settings::Instance();
  settings.Clear();
  platform::SettingsNativeBridge bridge;
  EXPECT_EQ(bridge.getChannel(), "unknow");
  EXPECT_EQ(bridge.getUserId(), "");
  EXPECT_EQ(bridge.GetSign(), "");
  EXPECT_FALSE(bridge.IsDebug());

  settings.Set("channel", "store");
  settings.Set("user_id", "u-42");
  settings.Set("device_id", "dev");
  settings.Set("url", "https://example.invalid/x");
  settings.Set("debug", "true");
  EXPECT_EQ(bridge.getChannel(), "store");
  EXPECT_EQ(bridge.getUserId(), "u-42");
  EXPECT_EQ(bridge.getDeviceID(), "dev");
  EXPECT_EQ(bridge.GetUrl(), "https://example.invalid/x");
  EXPECT_TRUE(bridge.IsDebug());
  settings.Clear();
}

TEST(SettingsNativeBridgeTest, AnalyticsEventsGoToTheLog) {
  engine::LogCapture capture;
  platform::SettingsNativeBridge bridge;
  bridge.sendUmengEvent("Reward_CallBack_Total");
  EXPECT_TRUE(capture.Contains("Reward_CallBack_Total"));
}
