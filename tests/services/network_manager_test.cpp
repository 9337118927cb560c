#include <gtest/gtest.h>

#include "data/Config.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "services/NetworkManager.h"

namespace {

struct Listener : NetworkManager::IDataListener {
  int calls = 0;
  float value = 0;
  void getData(float v) override {
    ++calls;
    value = v;
  }
  void failure(float) override {}
};

}  // namespace

TEST(NetworkManagerTest, SetUpTakesChannelAndUserFromTheNativeBridge) {
  engine::Settings::Instance().Set("channel", "store");
  engine::Settings::Instance().Set("user_id", "u-7");
  engine::World world;
  NetworkManager::GetInstance();
  EXPECT_EQ(Config::Channel, "store");
  EXPECT_EQ(Config::UID, "u-7");
  engine::Settings::Instance().Clear();
}

TEST(NetworkManagerTest, OnlyOneServerTimeRequestAtATimeAndItFailsOnTheNextFrame) {
  engine::World world;
  NetworkManager* network = NetworkManager::GetInstance();
  int firstErrors = 0;
  int secondErrors = 0;
  int successes = 0;
  network->GetServerTime([&] { ++successes; }, [&] { ++firstErrors; });
  EXPECT_TRUE(network->IsGettingNetWork);
  network->GetServerTime([&] { ++successes; }, [&] { ++secondErrors; });  // one is running: ignored
  EXPECT_EQ(firstErrors, 0);                                              // not before the next frame

  world.Tick(0.016f);
  EXPECT_EQ(firstErrors, 1);
  EXPECT_FALSE(network->IsGettingNetWork);
  world.Tick(0.016f);
  EXPECT_EQ(secondErrors, 0);
  EXPECT_EQ(successes, 0);

  network->GetServerTime(nullptr, nullptr);  // the heartbeat passes no callbacks
  EXPECT_TRUE(network->IsGettingNetWork);
  world.Tick(0.016f);
  EXPECT_FALSE(network->IsGettingNetWork);
  network->GetServerTime(nullptr, [&] { ++secondErrors; });  // a new request once the last ended
  world.Tick(0.016f);
  EXPECT_EQ(secondErrors, 1);
}

TEST(NetworkManagerTest, RewardAmountIsAnsweredAtOnceWithTheCallersValue) {
  engine::World world;
  NetworkManager* network = NetworkManager::GetInstance();
  Listener listener;
  network->PostGetGameData(5, 1234.5f, &listener);
  EXPECT_EQ(listener.calls, 1);
  EXPECT_FLOAT_EQ(listener.value, 1234.5f);
  network->PostGetGameData(5, 1.0f, nullptr);  // no listener: nothing to tell
}
