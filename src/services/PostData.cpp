/*
 * Builds ad records from Config, the native bridge and the current map, posts them as JSON, and
 * puts the number from the reply into a Config value and the caller's callback. Both kinds of
 * record share one coroutine template and differ in path, reply type, target and the small
 * function that picks the number out. The body text is made before the routine starts, so it is a
 * snapshot that later changes of map or settings don't touch. NetworkManager runs the routine and
 * lends its ad client, which is null before its Init, so a Post made earlier ends with -1.
 */
#include "services/PostData.h"

#include <utility>

#include "data/Config.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Web.h"
#include "framework/Global.h"
#include "platform/NativeBridge.h"
#include "services/NativeBridgeManager.h"
#include "services/NetworkManager.h"
#include "services/NetworkReplies.h"

namespace JV {

namespace {

int32_t CurrentMap() { return static_cast<int32_t>(Global::curMapID()); }

// The name of an AdRewardEnum member, and the value of the reward operation of that name when it has one.
struct RewardKey {
  const char* name;
  double (IAdReward::*value)();
};
// The cast is defined for every int32_t, as the enum's underlying type is fixed, so unknown
// numbers reach the default too. Key 3 gives "diamond" with its operation; keys 4 and 99 give
// none.
std::optional<RewardKey> KeyOf(int32_t key) {
  switch (static_cast<AdRewardEnum>(key)) {
    case AdRewardEnum::stayAdTime:
      return RewardKey{"stayAdTime", &IAdReward::stayAdTime};
    case AdRewardEnum::diamond:
      return RewardKey{"diamond", &IAdReward::diamond};
    case AdRewardEnum::money:
      return RewardKey{"money", &IAdReward::money};
    default:
      return std::nullopt;
  }
}

// One ad record request: Config value `target` and the callback get -1 on failure and the reply's value on
// success; a status other than 200 or an empty reply ends it without either.
template <class Reply, class Value>
engine::Routine AdRecordRequest(engine::WebClient* client, const char* request, std::string path, std::string body,
                                const char* successText, const char* valueText, Value (*read)(const Reply&),
                                Value& target, std::function<void(Value)> callback) {
  // Capturing by reference holds across the wait, because the lambda lives in the same coroutine
  // frame as the parameters. target refers to storage outside that frame and must outlive the
  // routine; the Config values passed below do.
  auto fail = [&] {
    target = -1;
    if (callback) callback(target);
  };
  if (!client || !client->configured()) {
    fail();
    co_return;
  }
  const auto reply = client->Send(engine::WebMethod::Post, path, std::move(body));
  // reply stays in the coroutine frame, which keeps the response referred to below alive. Requests
  // running at the same time share target, and the last to write it wins.
  co_await engine::WaitForReply(reply);
  const engine::WebResponse& response = reply->response();
  // Tested before the status: an error that came with an empty body would otherwise end in the
  // next branch, without the -1.
  if (!response.error.empty()) {
    engine::LogError("{}: {}", request, response.error);
    fail();
    co_return;
  }
  if (response.status != 200 || response.body.empty()) {
    engine::LogInfo("{}: status {}{}", request, response.status, response.body.empty() ? ", empty reply" : "");
    co_return;
  }
  engine::LogDebug("{}{}", successText, engine::CutForLog(response.body));
  // A reply with busCode 0 and a data.time of 30 leaves 30 in target and hands 30 to the callback;
  // busCode 1 gives -1 whatever data holds.
  const std::optional<Reply> param = network_replies::ReadRecord<Reply>(response.body, request);
  if (!param || param->busCode != 0) {
    fail();
    co_return;
  }
  target = read(*param);
  engine::LogInfo("{}{}", valueText, target);
  if (callback) callback(target);
}

}  // namespace

// uid is filled with the device id here, not with the bridge's user id.
PostDataBase::PostDataBase()
    : pkg(Config::Pkg),
      chn(NativeBridgeManager::getChannel()),
      ver(Global::ApplicationVersion),
      dev(platform::DeviceModel()),
      os(platform::OperatingSystem()),
      uid(NativeBridgeManager::GetDeviceID()),
      sceneId(CurrentMap()) {}

PostDataAdCD::PostDataAdCD(int32_t loc, int32_t type) : loc(loc), type(type), stayTime(Config::StayAdTime) {}

void PostDataAdCD::Post(int32_t loc, int32_t type, std::function<void(float)> callback) {
  NetworkManager* network = NetworkManager::GetInstance();
  // The template arguments are spelled out because a lambda converts to the function pointer only
  // when Reply and Value need no deduction. Value must match the Config value's type exactly,
  // since that binds to a non-const reference.
  network->StartRoutine(AdRecordRequest<AdParam, float>(
      network->adClient(), "PostDataAdCD", "/report/adv/behavior/report", engine::ToJsonText(PostDataAdCD(loc, type)),
      "广告CD数据 发送成功:", "AdCD:", [](const AdParam& p) { return p.data.time; }, Config::AdCD,
      std::move(callback)));
}

PostDataAdReward::PostDataAdReward(int32_t loc, std::vector<AdPostParam> paramList)
    : loc(loc), paramList(std::move(paramList)) {}

void PostDataAdReward::Post(int32_t loc, const std::vector<int32_t>& keys, IAdReward& adReward,
                            std::function<void(double)> callback) {
  std::vector<AdPostParam> paramList;
  for (int32_t key : keys) {
    const std::optional<RewardKey> reward = KeyOf(key);
    if (!reward) {
      engine::LogError("PostDataAdReward: reward key {} has no local value; left out", key);
      continue;
    }
    // The operation is called at once, so adReward need not outlive this call. With keys 2, 4, 5
    // the list becomes stayAdTime, money.
    const double value = (adReward.*(reward->value))();
    engine::LogError("{} 本地返回值：{}", reward->name, value);
    paramList.push_back({reward->name, value});
  }
  Post(loc, std::move(callback), std::move(paramList));
}

// The reversed parameter order tells this overload from the one taking keys, which ends here as
// well. An empty list is still sent.
void PostDataAdReward::Post(int32_t loc, std::function<void(double)> callback, std::vector<AdPostParam> paramList) {
  NetworkManager* network = NetworkManager::GetInstance();
  network->StartRoutine(AdRecordRequest<AdParam, double>(
      network->adClient(), "PostDataAdReward", "/game/value/get",
      engine::ToJsonText(PostDataAdReward(loc, std::move(paramList))), "广告Reward数据 发送成功:", "AdReward:",
      [](const AdParam& p) { return p.data.value; }, Config::AdReward, std::move(callback)));
}

// The ad records carry the base fields first, then their own.
void to_json(engine::Json& j, const PostDataAdCD& v) {
  // sceneId, though a base field, is listed last.
  j = engine::Json{{"pkg", v.pkg}, {"chn", v.chn}, {"ver", v.ver},   {"dev", v.dev},           {"os", v.os},
                   {"uid", v.uid}, {"loc", v.loc}, {"type", v.type}, {"stayTime", v.stayTime}, {"sceneId", v.sceneId}};
}
void write_json(engine::detail::JsonWriter& w, const PostDataAdCD& v) { w.Value(engine::Json(v)); }
// Restores only these four fields; pkg, chn, ver, dev, os and uid keep what the constructor took
// from the running device.
void from_json(const engine::Json& j, PostDataAdCD& v) {
  engine::detail::RequireObject(j);
  engine::detail::ReadField(j, "loc", v.loc);
  engine::detail::ReadField(j, "type", v.type);
  engine::detail::ReadField(j, "stayTime", v.stayTime);
  engine::detail::ReadField(j, "sceneId", v.sceneId);
}
void to_json(engine::Json& j, const PostDataAdReward& v) {
  j = engine::Json{{"pkg", v.pkg},        {"chn", v.chn}, {"ver", v.ver}, {"dev", v.dev},
                   {"os", v.os},          {"uid", v.uid}, {"loc", v.loc}, {"paramList", v.paramList},
                   {"sceneId", v.sceneId}};
}
void write_json(engine::detail::JsonWriter& w, const PostDataAdReward& v) { w.Value(engine::Json(v)); }
void from_json(const engine::Json& j, PostDataAdReward& v) {
  engine::detail::RequireObject(j);
  engine::detail::ReadField(j, "loc", v.loc);
  engine::detail::ReadField(j, "paramList", v.paramList);
  engine::detail::ReadField(j, "sceneId", v.sceneId);
}
ENGINE_JSON_DEFINE(PostDataAdCD::AdData, time)
ENGINE_JSON_DEFINE(PostDataAdCD::AdParam, busCode, busMsg, data)
ENGINE_JSON_DEFINE(PostDataAdReward::AdPostParam, key, value)
ENGINE_JSON_DEFINE(PostDataAdReward::AdData, value)
ENGINE_JSON_DEFINE(PostDataAdReward::AdParam, busCode, busMsg, data)

}  // namespace JV
