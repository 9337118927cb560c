#pragma once
// The analytics client against a loopback HTTPS server: a new game, the server's address and its CA file
// in the settings, and a pump that runs frames until the client's requests have come back.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "data/game_data_fixture.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/Web.h"
#include "framework/TimeUtil.h"
#include "loopback_server.h"
#include "services/NetworkManager.h"
#include "services/UserBehavior.h"

namespace analytics_test {

// Eight hours east of UTC, so local and UTC times differ.
inline constexpr int64_t kOffset = 8 * 3600 * engine::kTicksPerSecond;

class AnalyticsTest : public game_data_test::GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    NewGame();
    ASSERT_TRUE(server.running());
    auto clock = std::make_unique<engine::ManualClock>(engine::TicksFromDate(2024, 3, 1, 0, 0, 0), kOffset);
    world_.SetClock(std::move(clock));
    engine::Settings& settings = engine::Settings::Instance();
    settings.Clear();
    settings.Set(engine::Settings::kServerBase, server.base());
    settings.Set(engine::Settings::kCaFile, ca.pemFile().string());
    UserBehavior::State = UserBehavior::UserState::UnKown;
    UserBehavior::IsNetWorkeSwitch = false;
  }
  void TearDown() override {
    server.Release();
    engine::Settings::Instance().Clear();
    TimeUtil::ServerTime = 0;
    UserBehavior::State = UserBehavior::UserState::UnKown;
    GameDataTest::TearDown();
  }

  // The client, made from the settings as they are now.
  NetworkManager* Network() { return NetworkManager::GetInstance(); }

  // Runs frames until done holds; false when it still does not after 10 s (a bounded wait on the server).
  bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      world_.Tick(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Runs frames until every request of the client has come back and its routine has read it.
  bool Settle() {
    NetworkManager* network = Network();
    if (!PumpUntil([network] { return network->client()->inFlight() == 0 && network->adClient()->inFlight() == 0; }))
      return false;
    world_.Tick(1.0f / 60);
    world_.Tick(1.0f / 60);
    return true;
  }

  loopback::TestCa ca{"academy test CA"};
  loopback::LoopbackServer server{ca};
};

}  // namespace analytics_test
