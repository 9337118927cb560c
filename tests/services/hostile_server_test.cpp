// The analytics client against servers that misbehave: each request ends with one clear log line while
// frames go on, the next request still goes out, and a request in flight when the game quits neither ends
// the process nor holds it up.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "data/game_data_fixture.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "loopback_server.h"
#include "services/NetworkManager.h"
#include "services/UserBehavior.h"

namespace {

using loopback::HostileServer;
using Mode = HostileServer::Mode;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

class HostileServerTest : public game_data_test::GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    NewGame();
    world_.SetClock(std::make_unique<engine::ManualClock>(engine::TicksFromDate(2024, 3, 1, 0, 0, 0)));
    engine::Settings::Instance().Clear();
  }
  void TearDown() override {
    engine::Settings::Instance().Clear();
    GameDataTest::TearDown();
  }

  // The client's settings: the server, its CA and the time-outs in seconds.
  void Configure(const HostileServer& server, const char* connectTimeout, const char* readTimeout) {
    engine::Settings& settings = engine::Settings::Instance();
    settings.Set(engine::Settings::kServerBase, server.base());
    settings.Set(engine::Settings::kCaFile, ca.pemFile().string());
    settings.Set(engine::Settings::kConnectTimeout, connectTimeout);
    settings.Set(engine::Settings::kReadTimeout, readTimeout);
  }

  // The game's client made anew from the settings as they are now (the one before goes, as at quit).
  NetworkManager* FreshNetwork() {
    if (NetworkManager::HasInstance()) world_.DestroyImmediate(NetworkManager::GetInstance()->gameObject());
    return NetworkManager::GetInstance();
  }

  // Runs frames until done holds; false when it still does not after 10 s.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto start = Clock::now();
    while (!done()) {
      if (SecondsSince(start) > 10) return false;
      world_.Tick(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  loopback::TestCa ca{"academy hostile test CA"};
};

// "127.0.0.1:port" of the server, as the client's lines name it.
std::string Where(const HostileServer& server) { return server.base().substr(std::string("https://").size()); }

struct HostileCase {
  const char* what;
  Mode mode;
  bool answered;
  // What the one line says, after "GetServerTime: " and the server's place where it is named.
  std::function<std::string(const std::string& where)> line;
};

const std::vector<HostileCase>& HostileCases() {
  static const std::vector<HostileCase> cases = {
      {"a good reply, closed without a goodbye", Mode::Answer, true, nullptr},
      {"reset after the handshake", Mode::ResetAfterTls, false,
       [](const std::string& where) { return "the connection to " + where + " broke"; }},
      {"a server that never answers", Mode::Hang, false,
       [](const std::string& where) { return "read time-out: nothing received from " + where + " for 0.4 s"; }},
      {"trickled headers", Mode::TrickleHeaders, false,
       [](const std::string& where) { return "deadline: no complete reply from " + where + " within 0.8 s"; }},
      {"a trickled body", Mode::TrickleBody, false,
       [](const std::string& where) { return "deadline: no complete reply from " + where + " within 0.8 s"; }},
      {"a huge reply", Mode::HugeReply, false,
       [](const std::string& where) { return "the reply of " + where + " is larger than 1048576 bytes"; }},
      {"no TLS at all", Mode::NoTls, false,
       [](const std::string& where) {
         return "connect time-out: the TLS handshake with " + where + " was not done within 0.4 s";
       }},
  };
  return cases;
}

}  // namespace

TEST_F(HostileServerTest, EachRequestEndsWithOneClearLineWhileFramesGoOnAndTheNextOneGoesOut) {
  for (const HostileCase& c : HostileCases()) {
    SCOPED_TRACE(c.what);
    HostileServer server(ca, c.mode);
    ASSERT_TRUE(server.bound());
    server.Start();
    // Each read waits 0.4 s at most, the whole request 0.8 s; the trickles come every 50 ms.
    Configure(server, "0.4", "0.4");
    NetworkManager* network = FreshNetwork();
    engine::LogCapture capture;
    int answers = 0, failures = 0;
    network->GetServerTime([&] { ++answers; }, [&] { ++failures; });
    ASSERT_TRUE(PumpUntil([&] { return !network->IsGettingNetWork; }));
    EXPECT_EQ(answers, c.answered ? 1 : 0);
    EXPECT_EQ(failures, c.answered ? 0 : 1);
    const size_t lines = capture.Count("GetServerTime:");
    if (c.answered) {
      EXPECT_EQ(lines, 0u);
    } else {
      EXPECT_EQ(lines, 1u);
      EXPECT_TRUE(capture.Contains("GetServerTime: " + c.line(Where(server))))
          << ::testing::PrintToString(capture.Lines());
    }

    // The heartbeat's next request is not held back, and the client going away cuts it at once.
    network->GetServerTime(nullptr, nullptr);
    EXPECT_TRUE(network->IsGettingNetWork);
    ASSERT_TRUE(PumpUntil([&] { return server.connections() == 2; }));
    const auto quit = Clock::now();
    FreshNetwork();
    EXPECT_LT(SecondsSince(quit), 1.0);
  }
}

TEST_F(HostileServerTest, ARequestInFlightAtQuitNeitherEndsNorHoldsUpTheProcess) {
  // The child carries a copy of the storage; an in-memory one shares no file with this process.
  engine::Storage::InitInMemory();
  constexpr int kOwnExitCode = 42;
  for (const HostileCase& c : HostileCases()) {
    SCOPED_TRACE(c.what);
    HostileServer server(ca, c.mode);
    ASSERT_TRUE(server.bound());
    // The usual time-outs: the quit must not wait for any of them.
    Configure(server, "5", "10");
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    // The server's threads start after the fork, so the child has none of them.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(report[0]);
      NetworkManager* network = NetworkManager::GetInstance();
      network->GetServerTime(nullptr, nullptr);
      network->PostOnlineKV();
      UserBehavior::instance().AppendWatchAdBehavior(4);
      UserBehavior::instance().SendData();
      // Frames for a while, so that every request is in its stage of the server's misbehaviour.
      const auto start = Clock::now();
      while (SecondsSince(start) < 0.2) {
        world_.Tick(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      const auto quit = Clock::now();
      world_.Quit();
      world_.DestroyImmediate(network->gameObject());
      const auto millis = static_cast<int64_t>(SecondsSince(quit) * 1000);
      if (::write(report[1], &millis, sizeof millis) != static_cast<ssize_t>(sizeof millis)) ::_exit(3);
      ::_exit(kOwnExitCode);
    }
    ::close(report[1]);
    server.Start();
    int64_t millis = -1;
    const ssize_t got = ::read(report[0], &millis, sizeof millis);
    ::close(report[0]);
    int status = 0;
    pid_t waited = 0;
    const auto start = Clock::now();
    while ((waited = ::waitpid(child, &status, WNOHANG)) == 0 && SecondsSince(start) < 10)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (waited == 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      ADD_FAILURE() << "the child did not end";
      continue;
    }
    ASSERT_EQ(waited, child);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), kOwnExitCode);
    }
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof millis));
    EXPECT_LT(millis, 1000) << "the quit waited for a request";
  }
}
