/*
 * Drives NetworkManager against a loopback HTTPS server and checks what the game can see of each
 * request: callbacks, static state such as TimeUtil::ServerTime and UserBehavior::State, stored
 * preferences and log lines. Requests finish on later frames, so a test sets the reply, starts the
 * request, pumps frames until the busy flag drops or everything settles, and only then reads the
 * results. Settings have to be in place before Network() is called, because the manager is set up
 * from them. The server adds each request to one list for the whole test, so the counts and
 * indexes used on it include the requests of earlier steps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analytics_fixture.h"
#include "data/Config.h"
#include "data/GameDataManager.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "framework/TimeUtil.h"
#include "services/NativeBridgeManager.h"
#include "services/NetworkManager.h"
#include "services/UserBehavior.h"

namespace {

using analytics_test::AnalyticsTest;
using analytics_test::kOffset;
using loopback::LoopbackServer;

// Counts the answers and keeps the last value, so a test can tell one answer from none or several.
struct Listener : NetworkManager::IDataListener {
  int calls = 0;
  float value = 0;
  void getData(float v) override {
    ++calls;
    value = v;
  }
  // Left empty on purpose: an answer through failure leaves calls at 0, and the check for one call
  // then fails.
  void failure(float) override {}
};

// Replies are looked up by exactly these paths, without a query; a path with no reply set answers
// 404, which a test would see as a failed request.
constexpr const char* kTimePath = "/game/time/latest";
constexpr const char* kKvPath = "/report/online/kv";
constexpr const char* kBehaviorPath = "/report/user/behavior/report";

// The local date-time of a Unix millisecond stamp under the test clock's offset.
int64_t Local(int64_t unixMs) { return engine::kUnixEpochTicks + kOffset + unixMs * engine::kTicksPerMillisecond; }

}  // namespace

// The channel is set before Network(), since set-up is what copies it to Config. The user id is
// compared with the bridge's own answer, and its length of 32 rules out that both are merely
// empty.
TEST_F(AnalyticsTest, SetUpTakesChannelAndUserFromTheNativeBridge) {
  engine::Settings::Instance().Set("channel", "store");
  Network();
  EXPECT_EQ(Config::Channel, "store");
  EXPECT_EQ(Config::UID, NativeBridgeManager::GetUserId());
  EXPECT_EQ(Config::UID.size(), 32u);
}

// One manager runs through the whole table, so a case also shows that the failure before it did
// not leave the busy flag set. A missing time counts as success with the epoch, while a time of
// the wrong type, such as text or a fraction, counts as failure.
TEST_F(AnalyticsTest, ServerTimeRepliesSetTheTimeOrFail) {
  struct Case {
    const char* what;
    int status;
    std::string body;
    bool success;
    int64_t serverTime;  // when it succeeds
  };
  const int64_t stamp = 1709280000123;  // 2024-03-01 08:00:00.123 UTC
  // Local(0) is the epoch moved by the clock's offset, not zero ticks. The last body pads its text
  // with 2 << 20 = 2,097,152 characters to go beyond the size limit; it is valid JSON, so only its
  // size can make it fail.
  const Case cases[] = {
      {"milliseconds in data.time", 200, R"({"data":{"time":1709280000123},"code":0})", true, Local(stamp)},
      {"no data: the epoch", 200, R"({"code":0})", true, Local(0)},
      {"no time: the epoch", 200, R"({"data":{}})", true, Local(0)},
      {"status 500", 500, R"({"data":{"time":1709280000123}})", false, 0},
      {"status 204", 204, "", false, 0},
      {"garbage", 200, "<html>busy</html>", false, 0},
      {"not an object", 200, "[1,2,3]", false, 0},
      {"time as text", 200, R"({"data":{"time":"soon"}})", false, 0},
      {"time with a fraction", 200, R"({"data":{"time":1.5}})", false, 0},
      {"data not an object", 200, R"({"data":7})", false, 0},
      {"empty body", 200, "", false, 0},
      {"a body beyond the size limit", 200, R"({"pad":")" + std::string(2 << 20, 'x') + R"("})", false, 0},
  };
  NetworkManager* network = Network();
  engine::LogCapture capture;
  for (const Case& c : cases) {
    server.SetReply(kTimePath, {c.status, c.body});
    // A marker no reply produces: a failed request has to leave it at 42, so a failure that writes
    // zero or the epoch is noticed.
    TimeUtil::ServerTime = 42;
    int successes = 0, errors = 0;
    network->GetServerTime([&] { ++successes; }, [&] { ++errors; });
    // The callbacks write to locals of this pass, so the request must have ended before the pass
    // does; ASSERT stops the test if it has not.
    ASSERT_TRUE(PumpUntil([&] { return !network->IsGettingNetWork; })) << c.what;
    EXPECT_EQ(successes, c.success ? 1 : 0) << c.what;
    EXPECT_EQ(errors, c.success ? 0 : 1) << c.what;
    EXPECT_EQ(TimeUtil::ServerTime, c.success ? c.serverTime : 42) << c.what;
    // The capture covers all cases, but 500 and 204 each occur once in the table, so a matching
    // line can't come from an earlier case.
    if (c.status != 200) {
      EXPECT_TRUE(capture.Contains("GetServerTime: status " + std::to_string(c.status))) << c.what;
    }
  }
  const auto received = server.received();
  ASSERT_FALSE(received.empty());
  EXPECT_EQ(received[0].method, "GET");
  EXPECT_EQ(received[0].path, kTimePath);
}

// Holds the reply to keep a request running for as long as the test likes, then shows that frames
// go on and that a second request is dropped rather than queued.
TEST_F(AnalyticsTest, ASlowServerBlocksNoFrameAndOneServerTimeRequestRunsAtATime) {
  server.SetReply(kTimePath, {200, R"({"data":{"time":1709280000123}})", /*hold=*/true});
  NetworkManager* network = Network();
  int first = 0, second = 0;
  // Failure adds 100, so the final value tells the outcomes apart: 1 is one success, 100 one
  // failure, 101 both.
  network->GetServerTime([&] { ++first; }, [&] { first += 100; });
  ASSERT_TRUE(network->IsGettingNetWork);
  // Both callbacks raise the same counter, so second == 0 at the end proves that neither of them
  // ran.
  network->GetServerTime([&] { ++second; }, [&] { ++second; });  // one is running: ignored
  // Waits until the request has arrived, so that the frames below are counted while the server
  // really is holding a reply.
  ASSERT_TRUE(PumpUntil([&] { return server.received().size() == 1; }));
  const int64_t frames = world_.time().frameCount;
  for (int i = 0; i < 30; ++i) world_.Tick(1.0f / 60);  // the server holds its reply; frames go on
  EXPECT_EQ(world_.time().frameCount, frames + 30);
  EXPECT_TRUE(network->IsGettingNetWork);
  EXPECT_EQ(first, 0);

  server.Release();
  // The callbacks arrive while frames are pumped, not inside Release, so the counters are read
  // only after this wait.
  ASSERT_TRUE(PumpUntil([&] { return !network->IsGettingNetWork; }));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(server.received().size(), 1u);
}

// The reply is held and the read timeout is 0.3 seconds, so the timeout is what ends the request.
// It must count as an error and clear the busy flag, or no later request could start.
TEST_F(AnalyticsTest, ASilentServerTimesOutAndTheNextRequestGoesOut) {
  engine::Settings::Instance().Set(engine::Settings::kReadTimeout, "0.3");
  server.SetReply(kTimePath, {200, "{}", /*hold=*/true});  // never released during the test
  NetworkManager* network = Network();
  int errors = 0;
  network->GetServerTime(nullptr, [&] { ++errors; });
  ASSERT_TRUE(PumpUntil([&] { return !network->IsGettingNetWork; }));
  EXPECT_EQ(errors, 1);
  // Both callbacks may be null. This reply is held as well, so the request ends by its own
  // timeout, which the last wait sits out.
  network->GetServerTime(nullptr, nullptr);  // the heartbeat's next request is not held back
  EXPECT_TRUE(network->IsGettingNetWork);
  ASSERT_TRUE(PumpUntil([&] { return !network->IsGettingNetWork; }));
}

// Each case breaks one part of the verification: the issuer, the host name or the CA file. The
// request must fail with one log line giving that reason, and the server must see no request at
// all.
TEST_F(AnalyticsTest, AServerThatCannotBeVerifiedIsRefusedWithALineThatSaysWhy) {
  loopback::TestCa other("another CA");
  const std::string port = server.base().substr(server.base().rfind(':') + 1);
  const std::string missingCa = (std::filesystem::temp_directory_path() / "academy-no-such-ca.pem").string();
  struct Case {
    const char* what;
    std::string base, caFile, line;
  };
  const Case cases[] = {
      {"a certificate from another authority", server.base(), other.pemFile().string(),
       "the certificate of 127.0.0.1:" + port + " is not trusted: unable to get local issuer certificate"},
      {"a certificate for another host", "https://localhost:" + port, ca.pemFile().string(),
       "the certificate of localhost:" + port + " does not name the host localhost"},
      {"a CA file that cannot be read", server.base(), missingCa,
       "the CA file " + missingCa + " cannot be read (ca_file)"},
  };
  server.SetReply(kTimePath, {200, R"({"data":{"time":1709280000123}})"});
  for (const Case& c : cases) {
    engine::Settings::Instance().Set(engine::Settings::kServerBase, c.base);
    engine::Settings::Instance().Set(engine::Settings::kCaFile, c.caFile);
    // A manager from the case before would keep the address and CA file it was set up with. It is
    // destroyed at once so that Network() below makes one from the new settings; on the first pass
    // there may be none.
    if (NetworkManager::HasInstance()) world_.DestroyImmediate(NetworkManager::GetInstance()->gameObject());
    // A new capture for each case, so the count of one line below does not include lines of
    // earlier cases.
    engine::LogCapture capture;
    NetworkManager* network = Network();
    int successes = 0, errors = 0;
    network->GetServerTime([&] { ++successes; }, [&] { ++errors; });
    ASSERT_TRUE(PumpUntil([&] { return !network->IsGettingNetWork; })) << c.what;
    EXPECT_EQ(successes, 0) << c.what;
    EXPECT_EQ(errors, 1) << c.what;
    EXPECT_EQ(capture.Count("GetServerTime:"), 1u) << c.what;
    EXPECT_TRUE(capture.Contains("GetServerTime: " + c.line))
        << c.what << ": " << ::testing::PrintToString(capture.Lines());
  }
  EXPECT_TRUE(server.received().empty()) << "no request reaches an unverified server";
}

// The preference holds 1 for a new player and 2 for an old one; absent, 0 and 7 all count as
// undecided. With the switch on, an undecided player at guide step 1 becomes new and stores 1, at
// step 4 old and stores 2, while a stored 1 wins even at step 9. Switch off or no keyValue makes
// the player old whatever was stored. A reply that can't be used changes neither the state nor the
// preference.
TEST_F(AnalyticsTest, OnlineKeyValuesDecideNewOrOldPlayers) {
  using State = UserBehavior::UserState;
  struct Case {
    const char* what;
    int status;
    const char* body;
    int storedBefore;  // "IsNewUser"; -1: absent
    int guideStep;
    State state;
    int storedAfter;  // -1: absent
  };
  const Case cases[] = {
      {"switch on, undecided, first guide step", 200, R"({"keyValue":{"userBehaviorSwitch":1}})", -1, 1, State::New, 1},
      {"switch on as text, undecided, later step", 200, R"({"keyValue":{"userBehaviorSwitch":"1"}})", 0, 4, State::Old,
       2},
      {"switch on, stored new stays new", 200, R"({"keyValue":{"userBehaviorSwitch":1}})", 1, 9, State::New, 1},
      {"switch on, a damaged stored state is decided again", 200, R"({"keyValue":{"userBehaviorSwitch":1}})", 7, 1,
       State::New, 1},
      {"switch off", 200, R"({"keyValue":{"userBehaviorSwitch":0}})", 1, 1, State::Old, 2},
      {"no keyValue: old", 200, R"({"code":0})", -1, 1, State::Old, 2},
      {"switch not an integer", 200, R"({"keyValue":{"userBehaviorSwitch":"yes"}})", 1, 1, State::UnKown, 1},
      {"keyValue without the switch", 200, R"({"keyValue":{}})", -1, 1, State::UnKown, -1},
      {"garbage", 200, "{{{", -1, 1, State::UnKown, -1},
      {"status 500", 500, R"({"keyValue":{"userBehaviorSwitch":1}})", -1, 1, State::UnKown, -1},
  };
  engine::Prefs& prefs = engine::Storage::Prefs();
  NetworkManager* network = Network();
  for (const Case& c : cases) {
    // The state is static and outlives a case, so it is set back to see whether this reply decided
    // anything.
    UserBehavior::State = State::UnKown;
    // Deleted first, so that -1 in the table really means an absent key and not the value of the
    // case before.
    prefs.DeleteKey("IsNewUser");
    if (c.storedBefore >= 0) prefs.SetInt("IsNewUser", c.storedBefore);
    GameDataManager::instance().GetData().guideStepId = c.guideStep;
    server.SetReply(kKvPath, {c.status, c.body});
    network->PostOnlineKV();
    ASSERT_TRUE(Settle()) << c.what;
    EXPECT_EQ(UserBehavior::State, c.state) << c.what;
    // HasKey is asked first, so an absent key shows as -1 and can't be mistaken for a stored 0.
    EXPECT_EQ(prefs.HasKey("IsNewUser") ? prefs.GetInt("IsNewUser") : -1, c.storedAfter) << c.what;
  }
  // One request per case, those with a decided player included: a stored state does not save the
  // question to the server.
  ASSERT_EQ(server.received().size(), std::size(cases));
}

// Checks the request body field by field, then that the user id, the signing key and the body
// itself stay out of the log.
TEST_F(AnalyticsTest, OnlineKeyValuesSendTheAppInfoAndLogNoIdentifier) {
  engine::Settings::Instance().Set(engine::Settings::kSigningKey, "secret-key");
  server.SetReply(kKvPath, {200, R"({"keyValue":{"userBehaviorSwitch":1}})"});
  engine::LogCapture capture;
  NetworkManager* network = Network();
  network->PostOnlineKV();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(UserBehavior::IsNetWorkeSwitch);

  const auto received = server.received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].contentType, "application/json");
  const auto body = engine::Json::parse(received[0].body);
  ASSERT_TRUE(body.contains("appInfo"));
  const auto& info = body["appInfo"];
  // The order is part of the check: the expected list is not alphabetical, so the JSON object has
  // to keep its keys as they were added.
  std::vector<std::string> keys;
  for (auto it = info.begin(); it != info.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"pkg", "chn", "ver", "uid", "dev", "os", "deviceId", "imei", "androidId",
                                            "sceneId", "oaid", "sig"}));
  EXPECT_EQ(info["pkg"], "korvane");
  EXPECT_EQ(info["chn"], "unknow");
  EXPECT_EQ(info["uid"], Config::UID);
  EXPECT_EQ(info["deviceId"], Config::UID);
  EXPECT_EQ(info["imei"], "");
  EXPECT_EQ(info["sceneId"], 1);
  EXPECT_EQ(info["sig"], NativeBridgeManager::GetSign());
  EXPECT_EQ(info["sig"].get<std::string>().size(), 64u);

  // The success line and the switch value must be there first; otherwise a silent log would pass
  // the search for identifiers below.
  EXPECT_TRUE(capture.Contains("OnlineKv 发送成功:"));
  EXPECT_TRUE(capture.Contains("kv:1"));
  for (const std::string& line : capture.Lines()) {
    EXPECT_EQ(line.find(Config::UID), std::string::npos) << line;
    EXPECT_EQ(line.find("secret-key"), std::string::npos) << line;
    EXPECT_EQ(line.find("appInfo"), std::string::npos) << line;
  }
}

// An upload takes the records present when it starts. Success removes just those, failure removes
// none, and the stored preference follows the list.
TEST_F(AnalyticsTest, BehaviourUploadsRemoveWhatReachedTheServerAndKeepTheRest) {
  UserBehavior& log = UserBehavior::instance();
  log.AppendWatchAdBehavior(4);
  const size_t before = log.dataList().size();
  NetworkManager* network = Network();

  // A failed upload keeps every record.
  server.SetReply(kBehaviorPath, {500, ""});
  log.SendData();
  ASSERT_TRUE(PumpUntil([&] { return !network->IsPostingUserBehavior; }));
  EXPECT_EQ(log.dataList().size(), before);

  // A record appended while an upload runs stays for the next one.
  server.SetReply(kBehaviorPath, {200, R"({"code":0})", /*hold=*/true});
  log.SendData();
  // The failed upload was request 1, so 2 means the new one has arrived and its records are fixed
  // before another is appended.
  ASSERT_TRUE(PumpUntil([&] { return server.received().size() == 2; }));
  log.SendData();  // one upload at a time
  log.AppendCostDiamondBehavior(15);
  // A copy, because the finished upload takes records out of the list and would leave a reference
  // dangling.
  const auto appended = log.dataList().back();
  server.Release();
  ASSERT_TRUE(PumpUntil([&] { return !network->IsPostingUserBehavior; }));
  // The list held before + 1 records during the upload; the before records that were sent are gone
  // and the late one is left.
  ASSERT_EQ(log.dataList().size(), 1u);
  EXPECT_EQ(log.dataList()[0], appended);
  EXPECT_EQ(engine::Storage::Prefs().GetString(UserBehavior::kPrefKey), engine::ToJsonText(log.dataList()));

  const auto received = server.received();
  ASSERT_EQ(received.size(), 2u);
  const auto body = engine::Json::parse(received[1].body);
  // Compared as text, so the order of the four keys counts as well as their values.
  EXPECT_EQ(
      body["appInfo"].dump(),
      engine::Json(
          {{"pkg", "korvane"}, {"chn", Config::Channel}, {"ver", Global::ApplicationVersion}, {"uid", Config::UID}})
          .dump());
  // Exactly the earlier records were sent. The last of them is the watched ad from the start of
  // the test, type 7 with slot "4", not the diamond record appended meanwhile.
  ASSERT_EQ(body["behaviorInfo"].size(), before);
  EXPECT_EQ(body["behaviorInfo"].back()["dataStr"], "4");
  EXPECT_EQ(body["behaviorInfo"].back()["behaviorType"], 7);
}

// Clearing the settings removes the server address. Requests for the time then succeed from the
// device clock, and uploads end without losing a record.
TEST_F(AnalyticsTest, WithoutAServerNothingIsSentAndTheServerTimeIsTheDeviceClock) {
  engine::Settings::Instance().Clear();
  engine::LogCapture capture;
  NetworkManager* network = Network();
  EXPECT_EQ(capture.Count("No analytics server"), 1u);

  int successes = 0;
  // Even without a server the answer waits for the next frame: the flag is set right after the
  // call and cleared by one tick, so callers see the same order of events as with a server.
  for (int beat = 0; beat < 3; ++beat) {
    network->GetServerTime([&] { ++successes; }, nullptr);
    EXPECT_TRUE(network->IsGettingNetWork);
    world_.Tick(1.0f / 60);
    EXPECT_FALSE(network->IsGettingNetWork);
  }
  EXPECT_EQ(successes, 3);
  // An exact comparison works because the ticks above do not move the test clock.
  EXPECT_EQ(TimeUtil::ServerTime, engine::TicksFromDate(2024, 3, 1, 0, 0, 0) + kOffset);

  network->PostOnlineKV();
  UserBehavior& log = UserBehavior::instance();
  const size_t records = log.dataList().size();
  log.SendData();
  world_.Tick(1.0f / 60);
  world_.Tick(1.0f / 60);
  EXPECT_FALSE(network->IsPostingUserBehavior);
  EXPECT_EQ(log.dataList().size(), records);
  EXPECT_EQ(UserBehavior::State, UserBehavior::UserState::UnKown);
  EXPECT_TRUE(server.received().empty());
  EXPECT_EQ(capture.Count("No analytics server"), 1u) << "one line at set-up, none per request";
}

// A plain http address is refused at set-up and leaves the client unconfigured, so there is
// nothing to pump here.
TEST_F(AnalyticsTest, AnAddressThatIsNotHttpsSendsNothing) {
  engine::Settings::Instance().Set(engine::Settings::kServerBase, "http://127.0.0.1:1");
  engine::LogCapture capture;
  NetworkManager* network = Network();
  EXPECT_TRUE(capture.Contains("not an https address"));
  EXPECT_FALSE(network->client()->configured());
}

TEST(WebAddressTest, OnlyHttpsAddressesWithAHostAreUsable) {
  struct Case {
    const char* base;
    bool usable;
    const char* host;
    int port;
    const char* prefix;
  };
  const Case cases[] = {
      {"https://stats.example", true, "stats.example", 443, ""},
      {"https://127.0.0.1:8443/", true, "127.0.0.1", 8443, ""},
      {"https://stats.example:9000/api/v1/", true, "stats.example", 9000, "/api/v1"},
      {"https://[::1]:9000", true, "::1", 9000, ""},
      {"http://stats.example", false, "", 0, ""},
      {"https://", false, "", 0, ""},
      {"https://stats.example:", false, "", 0, ""},
      {"https://stats.example:99999", false, "", 0, ""},
      {"https://user@stats.example", false, "", 0, ""},
      {"stats.example", false, "", 0, ""},
  };
  for (const Case& c : cases) {
    const auto address = engine::WebAddress::Parse(c.base);
    ASSERT_EQ(address.has_value(), c.usable) << c.base;
    // A refused address has no parts to compare; the host, port and prefix in those rows are only
    // fillers.
    if (!address) continue;
    EXPECT_EQ(address->host, c.host) << c.base;
    EXPECT_EQ(address->port, c.port) << c.base;
    EXPECT_EQ(address->prefix, c.prefix) << c.base;
  }
}

// The listener is called inside PostGetGameData, so the checks follow without a tick. The amount
// is the caller's own and no request is made.
TEST_F(AnalyticsTest, RewardAmountIsAnsweredAtOnceWithTheCallersValue) {
  NetworkManager* network = Network();
  Listener listener;
  network->PostGetGameData(5, 1234.5f, &listener);
  EXPECT_EQ(listener.calls, 1);
  EXPECT_FLOAT_EQ(listener.value, 1234.5f);
  network->PostGetGameData(5, 1.0f, nullptr);  // no listener: nothing to tell
  EXPECT_TRUE(server.received().empty());
}
