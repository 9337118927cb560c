/*
 * Runs the live requests to the analytics server as routines that send, wait for the reply and
 * then act on it. Init comes first: it fills Config::Channel and Config::UID, which the request
 * records copy, and opens the clients; without a usable client the requests take their offline
 * path. A reply must show no transport error and status 200 before its body is used. The server
 * time then lands in TimeUtil::ServerTime, the key-values reply sets the player's state and its
 * stored decision, and an accepted behaviour upload is handed back to its caller through a
 * callback.
 */
#include "services/NetworkManager.h"

#include <charconv>
#include <utility>

#include "data/Config.h"
#include "data/GameDataManager.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/Web.h"
#include "engine/World.h"
#include "framework/Global.h"
#include "framework/TimeUtil.h"
#include "platform/NativeBridge.h"
#include "services/NativeBridgeManager.h"
#include "services/NetworkReplies.h"
#include "services/UserBehavior.h"

namespace {

constexpr const char* kIsNewUserKey = "IsNewUser";
constexpr int32_t kFirstGuideStep = 1;

// Covers both a client that does not exist before Init and one whose server address is empty or
// unusable.
bool Configured(const engine::WebClient* client) { return client && client->configured(); }

// The online key-values' switch: the text of "keyValue" → "userBehaviorSwitch" as an integer, "0" when the
// reply has no "keyValue". None, with a log line, for a reply that is not of that form.
std::optional<int32_t> ReadBehaviorSwitch(const std::string& body) {
  const std::optional<engine::Json> reply = network_replies::ParseObject(body, "PostOnlineKV");
  if (!reply) return std::nullopt;
  std::string text = "0";
  if (const auto kv = reply->find("keyValue"); kv != reply->end()) {
    // Stays null when keyValue is no object or lacks the switch, which sends both cases to the
    // warning below instead of the default "0".
    const engine::Json* value = nullptr;
    if (kv->is_object())
      if (const auto it = kv->find("userBehaviorSwitch"); it != kv->end()) value = &*it;
    // The switch may come as text or as a bare integer: "1" and 1 both end as the text 1 and share
    // the parsing below, while true or 1.5 is refused.
    if (value && value->is_string())
      text = value->get<std::string>();
    else if (value && value->is_number_integer())
      text = value->dump();
    else {
      engine::LogWarning("PostOnlineKV: the reply's keyValue has no userBehaviorSwitch text");
      return std::nullopt;
    }
  }
  engine::LogInfo("kv:{}", engine::CutForLog(text, 32));
  int32_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be the number: "1x" stops the parser before the end, an empty text or
  // one beyond 32 bits sets ec, and each gives none.
  if (ec != std::errc() || ptr != text.data() + text.size()) {
    engine::LogWarning("PostOnlineKV: userBehaviorSwitch is not an integer");
    return std::nullopt;
  }
  return value;
}

// Sets the player's state from the switch and the stored decision.
void ApplyBehaviorSwitch(int32_t behaviorSwitch) {
  using State = UserBehavior::UserState;
  // Here UserBehavior is the global one that holds the player's state; inside the members of
  // NetworkManager the same name means the upload body.
  UserBehavior::IsNetWorkeSwitch = behaviorSwitch == 1;
  engine::Prefs& prefs = engine::Storage::Prefs();
  // Any value but 1 makes the player old, and stores it: a later launch with the switch at 1 finds
  // Old and keeps it.
  if (!UserBehavior::IsNetWorkeSwitch) {
    UserBehavior::State = State::Old;
    prefs.SetInt(kIsNewUserKey, static_cast<int>(State::Old));
    return;
  }
  int stored = prefs.GetInt(kIsNewUserKey, 0);
  // A stored New or Old is kept, so a new player stays new after leaving the first guide step.
  // Only a missing or unknown number is decided again: guide step 1 gives New, step 2 gives Old.
  if (stored != static_cast<int>(State::New) && stored != static_cast<int>(State::Old)) {
    if (stored != 0) engine::LogWarning("{} = {} is no player state; it is decided again", kIsNewUserKey, stored);
    stored = GameDataManager::instance().GetGuideStepId() == kFirstGuideStep ? static_cast<int>(State::New)
                                                                             : static_cast<int>(State::Old);
    prefs.SetInt(kIsNewUserKey, stored);
  }
  UserBehavior::State = static_cast<State>(stored);
}

}  // namespace

NetworkManager::~NetworkManager() = default;

void NetworkManager::Init() {
  MonoSingleton<NetworkManager>::Init();
  // Both values are read from the bridge once and kept in Config; the record builders below take
  // them from there.
  Config::Channel = NativeBridgeManager::getChannel();
  Config::UID = GETAppInfoUid();

  engine::MainThreadQueue& queue = engine::World::Current().mainThread();
  const engine::WebOptions options = engine::WebOptions::FromSettings();
  client_ = std::make_unique<engine::WebClient>(queue, options);
  // The ad client differs from the general one only in its two timeouts, so the copy is changed
  // after client_ has been made from the untouched options.
  engine::WebOptions adOptions = options;
  adOptions.connectTimeoutSeconds = Config::Timeout;
  adOptions.readTimeoutSeconds = Config::Timeout;
  adClient_ = std::make_unique<engine::WebClient>(queue, adOptions);
  // An empty address is a valid choice and only noted; an address that is set but unusable is
  // logged as an error. Both leave the game running offline.
  if (options.serverBase.empty())
    engine::LogInfo(
        "No analytics server is set (server_base): nothing is sent and the server time follows the "
        "device clock");
  else if (!client_->configured())
    engine::LogError(
        "The analytics server address (server_base) is not an https address with a host: nothing is "
        "sent and the server time follows the device clock");
}

std::string NetworkManager::GETAppInfoUid() { return NativeBridgeManager::GetUserId(); }

NetworkManager::AppInfo NetworkManager::MakeAppInfo() {
  AppInfo info;
  info.pkg = Config::Pkg;
  info.chn = Config::Channel;
  info.ver = Global::ApplicationVersion;
  info.uid = Config::UID;
  info.dev = platform::DeviceModel();
  info.os = platform::OperatingSystem();
  info.deviceId = NativeBridgeManager::GetDeviceID();
  info.imei = NativeBridgeManager::GetImei();
  info.androidId = NativeBridgeManager::GetAndroidID();
  // Read at the time of the call, so a record names the map that is current when the request is
  // made.
  info.sceneId = static_cast<int32_t>(Global::curMapID());
  info.oaid = NativeBridgeManager::GetOaid();
  info.sig = NativeBridgeManager::GetSign();
  return info;
}

NetworkManager::UserBehaviorAppInfo NetworkManager::MakeUserBehaviorAppInfo() {
  return {Config::Pkg, Config::Channel, Global::ApplicationVersion, Config::UID};
}

void NetworkManager::GetServerTime(std::function<void()> cb, std::function<void()> error) {
  // A caller that comes while a request is running gets no callback at all, so it must not wait
  // for one.
  if (IsGettingNetWork) return;
  IsGettingNetWork = true;
  StartRoutine(ServerTimeRequest(std::move(cb), std::move(error)));
}

engine::Routine NetworkManager::ServerTimeRequest(std::function<void()> cb, std::function<void()> error) {
  if (!Configured(client_.get())) {
    // No server: the device's clock stands in, so the daily resets still come.
    co_await engine::NextFrame();
    // After the one-frame wait cb never runs inside the caller's own call to GetServerTime, just
    // as with a real request.
    IsGettingNetWork = false;
    TimeUtil::ServerTime = TimeUtil::LongTimeStampToDateTime(engine::World::Current().clock().UnixMilliseconds());
    if (cb) cb();
    co_return;
  }
  const auto reply = client_->Send(engine::WebMethod::Get, "/game/time/latest");
  co_await engine::WaitForReply(reply);
  // Cleared before the outcome is examined, so every exit below leaves it false and a callback may
  // itself start the next request.
  IsGettingNetWork = false;
  const engine::WebResponse& response = reply->response();
  if (!response.error.empty()) {
    engine::LogWarning("GetServerTime: {}", response.error);
    if (error) error();
    co_return;
  }
  if (response.status != 200) {
    engine::LogInfo("GetServerTime: status {}", response.status);
    if (error) error();
    co_return;
  }
  // None means an unreadable reply and goes to error; a reply without a time gives 0, which counts
  // as success and is stored as Unix time 0.
  const std::optional<int64_t> time = network_replies::ReadServerTime(response.body);
  if (!time) {
    if (error) error();
    co_return;
  }
  TimeUtil::ServerTime = TimeUtil::LongTimeStampToDateTime(*time);
  if (cb) cb();
}

void NetworkManager::PostOnlineKV() { StartRoutine(OnlineKVRequest()); }

engine::Routine NetworkManager::OnlineKVRequest() {
  // Without a server the player's state stays unknown for this launch, as after a failed request.
  if (!Configured(client_.get())) co_return;
  engine::Json body = engine::Json::object();
  body["appInfo"] = MakeAppInfo();
  const auto reply = client_->Send(engine::WebMethod::Post, "/report/online/kv", engine::ToJsonText(body));
  co_await engine::WaitForReply(reply);
  const engine::WebResponse& response = reply->response();
  if (!response.error.empty()) {
    engine::LogWarning("PostOnlineKV: {}", response.error);
    co_return;
  }
  if (response.status != 200) {
    engine::LogInfo("PostOnlineKV: status {}", response.status);
    co_return;
  }
  engine::LogDebug("OnlineKv 发送成功:{}", engine::CutForLog(response.body));
  // An unreadable switch changes neither the state nor the stored decision, the same as a failed
  // request.
  if (const std::optional<int32_t> behaviorSwitch = ReadBehaviorSwitch(response.body))
    ApplyBehaviorSwitch(*behaviorSwitch);
}

void NetworkManager::PostUserBehavior(std::vector<UserBehaviorData> list,
                                      std::function<void(const std::vector<UserBehaviorData>&)> successCallback) {
  // Raised here but not tested, unlike the flag in GetServerTime: a caller that wants one upload
  // at a time has to look at it first.
  IsPostingUserBehavior = true;
  StartRoutine(UserBehaviorRequest(std::move(list), std::move(successCallback)));
}

engine::Routine NetworkManager::UserBehaviorRequest(
    std::vector<UserBehaviorData> list, std::function<void(const std::vector<UserBehaviorData>&)> successCallback) {
  if (!Configured(client_.get())) {
    // Nowhere to send to: the log keeps its records (up to its limit).
    co_await engine::NextFrame();
    IsPostingUserBehavior = false;
    co_return;
  }
  // The list is copied into the body, not moved, because the callback needs the same records after
  // the reply.
  const UserBehavior body{MakeUserBehaviorAppInfo(), list};
  const auto reply = client_->Send(engine::WebMethod::Post, "/report/user/behavior/report", engine::ToJsonText(body));
  co_await engine::WaitForReply(reply);
  IsPostingUserBehavior = false;
  const engine::WebResponse& response = reply->response();
  if (!response.error.empty()) {
    engine::LogWarning("PostUserBehavior: {}", response.error);
    co_return;
  }
  if (response.status != 200) {
    engine::LogInfo("PostUserBehavior: status {}", response.status);
    co_return;
  }
  engine::LogDebug("玩家行为 发送成功:{}", engine::CutForLog(response.body));
  // Reached only with status 200. After a failure the callback stays silent, so the caller knows
  // to keep its records.
  if (successCallback) successCallback(list);
}

void NetworkManager::PostGetGameData(int32_t /*loc*/, float value, IDataListener* listener) {
  StartRoutine(GameDataRequest(value, listener));
}

engine::Routine NetworkManager::GameDataRequest(float value, IDataListener* listener) {
  // The amount comes back unchanged and without a wait. The routine holds a plain pointer, so the
  // listener must live until it has run; null is allowed and ignored.
  if (listener) listener->getData(value);
  co_return;
}

// JSON forms of the live records.
ENGINE_JSON_DEFINE(NetworkManager::AppInfo, pkg, chn, ver, uid, dev, os, deviceId, imei, androidId, sceneId, oaid, sig)
ENGINE_JSON_DEFINE(NetworkManager::UserBehaviorAppInfo, pkg, chn, ver, uid)
ENGINE_JSON_DEFINE(NetworkManager::UserBehaviorData, timestamp, onlineTime, behaviorType, dataStr)
ENGINE_JSON_DEFINE(NetworkManager::UserBehavior, appInfo, behaviorInfo)
