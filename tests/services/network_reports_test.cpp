/*
 * Sends each kind of report through NetworkManager and the JV posting classes to the loopback
 * server, then checks method, path, body keys and the effect of the reply on Config and the log.
 * The tests are driven by tables: a case sends one request, waits with Settle and looks at the
 * newest entry of the server's list. That list grows through a whole test, so later checks pick
 * requests by position and depend on the order of the cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analytics_fixture.h"
#include "data/Config.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "platform/NativeBridge.h"
#include "services/AdReward.h"
#include "services/NetworkManager.h"
#include "services/PostData.h"

namespace {

using analytics_test::AnalyticsTest;

// Gives the keys in the object's own order, so comparing two lists checks the order of the fields
// and not just their presence.
std::vector<std::string> Keys(const engine::Json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

// The first six keys of several bodies, in the order they are sent. Game data and ad data place
// them differently and spell out their own lists.
const std::vector<std::string> kCommon = {"pkg", "chn", "ver", "uid", "dev", "os"};

// Takes the first list by value, so kCommon is not changed when the further keys are appended.
std::vector<std::string> With(std::vector<std::string> keys, const std::vector<std::string>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

}  // namespace

// Each case must cause exactly one request to its own path. Some replies also have an effect,
// which is checked after the loop.
TEST_F(AnalyticsTest, ReportsGoToTheirPathsWithTheirRecords) {
  struct Case {
    const char* what;
    std::function<void(NetworkManager&)> send;
    const char* method;
    const char* path;
    std::vector<std::string> keys;  // of the body; empty for a GET
    const char* logged;             // a line of the reply, or ""
  };
  // The order matters: the checks after the loop read game data as request 2 and the custom event
  // as request 4, counted from 0. A case inserted before them shifts both.
  const Case cases[] = {
      {"cost", [](NetworkManager& n) { n.PostCost(3, 1); }, "POST", "/report/count/cost",
       With(kCommon, {"type", "opt", "sceneId"}), "砖石 发送成功:"},
      {"start", [](NetworkManager& n) { n.PostGameStart(); }, "POST", "/report/count/start",
       With(kCommon, {"deviceId", "imei", "androidId", "sceneId", "oaid", "sig"}), "Start 发送成功:"},
      {"game data",
       [](NetworkManager& n) { n.PostGameData(true, true); },
       "POST",
       "/report/count/data",
       {"appInfo", "userInfo", "dataInfo", "isFirstSend", "sceneId"},
       ""},
      {"ad data",
       [](NetworkManager& n) { n.PostAdData(5, 1, 2, 0, 3, "c-1"); },
       "POST",
       "/report/count/adv",
       {"loc", "type", "opt", "errorCode", "pkg", "chn", "ver", "uid", "dev", "os", "plf", "codeId", "sceneId", "sig",
        "url"},
       "广告数据 发送成功:"},
      {"custom event", [](NetworkManager& n) { n.PostCustomEvent(NetworkManager::LevelData(0, 1, -1, 2, 5)); }, "POST",
       "/report/event/report", With(kCommon, {"reportTime", "key", "value"}), "自定义事件 发送成功:"},
      {"ad config", [](NetworkManager& n) { n.PostAdConfig(); }, "GET", "/analyze/online/param", {}, ""},
  };
  // All paths share one reply, so a case doesn't need its own; the code id in it is the one
  // checked in Config at the end.
  for (const Case& c : cases) server.SetReply(c.path, {200, R"({"busCode":0,"data":{"codeId":"c-9"}})"});
  engine::LogCapture capture;
  NetworkManager* network = Network();
  // If this did send something, the counts and positions below would be off by one.
  network->PostData(1, 2);  // sends nothing
  for (const Case& c : cases) {
    const size_t before = server.received().size();
    c.send(*network);
    ASSERT_TRUE(Settle()) << c.what;
    const auto received = server.received();
    ASSERT_EQ(received.size(), before + 1) << c.what;
    const auto& request = received.back();
    EXPECT_EQ(request.method, c.method) << c.what;
    EXPECT_EQ(request.path, c.path) << c.what;
    if (!c.keys.empty()) {
      EXPECT_EQ(request.contentType, "application/json") << c.what;
      EXPECT_EQ(Keys(engine::Json::parse(request.body)), c.keys) << c.what;
    }
    // Looks at the first character: an empty text means that no line is expected of this case.
    if (*c.logged) {
      EXPECT_TRUE(capture.Contains(c.logged)) << c.what;
    }
  }

  const auto received = server.received();
  const auto gameData = engine::Json::parse(received[2].body);
  EXPECT_TRUE(gameData["dataInfo"].contains("diamond")) << "the whole saved game";
  EXPECT_EQ(gameData["userInfo"].dump(),
            R"({"activeDate":0,"shareNum":0,"shareCount":0,"pass":0,"level":0,"guide":0})");
  EXPECT_EQ(Config::CodeId, "c-9") << "the ad data reply's code id";
  EXPECT_TRUE(capture.Contains("codeId:c-9"));
  const auto event = engine::Json::parse(received[4].body);
  EXPECT_EQ(event["key"], "school_level");
  EXPECT_EQ(event["reportTime"], "03/01/2024 08:00:00");
  // The value is itself JSON packed into a string, so it is compared as text. LevelData(0, 1, -1,
  // 2, 5) fills buildingId 0, roomId 1, itemId -1, levelType 2 and level 5; mapId is not among the
  // arguments.
  EXPECT_EQ(event["value"], R"({"mapId":1,"buildingId":0,"roomId":1,"itemId":-1,"levelType":2,"level":5})");
  // The log names the user by a short digest, and the loop below makes sure that the full id is in
  // no line.
  EXPECT_TRUE(capture.Contains("uid=" + platform::ShortDigest(Config::UID)));
  for (const std::string& line : capture.Lines()) EXPECT_EQ(line.find(Config::UID), std::string::npos) << line;
}

// Separates a bad answer from no answer. A reply with text that is unreadable or has another
// busCode calls back with -1 and stores -1; status 500 or an empty reply calls nothing and leaves
// the stored value alone.
TEST_F(AnalyticsTest, AdRecordRepliesSetTheirValuesOrMinusOne) {
  struct Case {
    const char* what;
    int status;
    const char* body;
    int calls;
    float value;  // of the callback and Config::AdCD
  };
  const Case cases[] = {
      {"busCode 0", 200, R"({"busCode":0,"busMsg":"ok","data":{"time":42.5}})", 1, 42.5f},
      {"another busCode", 200, R"({"busCode":3,"data":{"time":42.5}})", 1, -1},
      {"garbage", 200, "not json", 1, -1},
      {"status 500", 500, R"({"busCode":0,"data":{"time":42.5}})", 0, 7},
      {"empty reply", 200, "", 0, 7},
  };
  Network();  // made from the settings before the first request
  for (const Case& c : cases) {
    server.SetReply("/report/adv/behavior/report", {c.status, c.body});
    // A marker that differs from both 42.5 and -1, so an untouched value can be told from a
    // written one.
    Config::AdCD = 7;
    int calls = 0;
    float value = 0;
    JV::PostDataAdCD::Post(14, 2, [&](float v) {
      ++calls;
      value = v;
    });
    // The callback holds references to calls and value, so the request has to end within this
    // pass.
    ASSERT_TRUE(Settle()) << c.what;
    EXPECT_EQ(calls, c.calls) << c.what;
    EXPECT_FLOAT_EQ(Config::AdCD, c.value) << c.what;
    // Without a call, value is still its initial 0 and says nothing.
    if (calls) {
      EXPECT_FLOAT_EQ(value, c.value) << c.what;
    }
  }
  const auto cd = engine::Json::parse(server.received().front().body);
  // Here uid comes after os, unlike in kCommon, so the list is written out.
  EXPECT_EQ(Keys(cd), With({"pkg", "chn", "ver", "dev", "os", "uid"}, {"loc", "type", "stayTime", "sceneId"}));
  EXPECT_EQ(cd["loc"], 14);

  // The reward values: one parameter per key that has a local value.
  server.SetReply("/game/value/get", {200, R"({"busCode":0,"data":{"value":2.5}})"});
  JV::AdReward local;
  double reward = 0;
  // Four numbers are asked for but only three parameters are sent, as one of them has no local
  // value; it is left out rather than sent as zero.
  JV::PostDataAdReward::Post(3, {2, 3, 5, 1}, local, [&](double v) { reward = v; });
  ASSERT_TRUE(Settle());
  EXPECT_DOUBLE_EQ(reward, 2.5);
  EXPECT_DOUBLE_EQ(Config::AdReward, 2.5);
  // The newest request, since the list still holds those of the table above.
  const auto body = engine::Json::parse(server.received().back().body);
  EXPECT_EQ(body["paramList"].dump(),
            R"([{"key":"stayAdTime","value":0.0},{"key":"diamond","value":1.0},{"key":"money","value":1.0}])");
  EXPECT_EQ(body["loc"], 3);
}
