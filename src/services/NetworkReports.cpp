// The analytics client's report requests. Nothing in the game sends them yet; they use the server,
// the encoding and the success rule of the live requests.
#include <cstdio>
#include <utility>

#include "data/Config.h"
#include "data/GameDataManager.h"
#include "data/save/SaveData.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Web.h"
#include "engine/World.h"
#include "framework/Global.h"
#include "platform/NativeBridge.h"
#include "services/NativeBridgeManager.h"
#include "services/NetworkManager.h"
#include "services/NetworkReplies.h"

namespace {

// Works on any record with these six members, here CostInfo, AdInfo and CustomEvent. Only they are
// written, so the caller fills in the rest.
template <class Record>
void FillCommon(Record& record) {
  record.pkg = Config::Pkg;
  record.chn = Config::Channel;
  record.ver = Global::ApplicationVersion;
  record.uid = Config::UID;
  record.dev = platform::DeviceModel();
  record.os = platform::OperatingSystem();
}

int32_t CurrentMap() { return static_cast<int32_t>(Global::curMapID()); }

// Local time now as month/day/year hours:minutes:seconds, two digits each and a four-digit year.
std::string ReportTime() {
  // Taken from the device's local clock, not from TimeUtil::ServerTime, so the text depends on the
  // phone's time zone and setting.
  const engine::CivilTime t = engine::CivilFromTicks(engine::World::Current().clock().LocalNowTicks());
  char text[32];
  // Month 3, day 5, 14 hours, 7 minutes and 9 seconds give 03/05, the year and 14:07:09. That is
  // 19 characters and the terminator, well within the 32 of the buffer, which snprintf would not
  // overrun anyway.
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute, t.second);
  return text;
}

}  // namespace

// The map is not a parameter: it is read when the record is built, so build the record while the
// map it is about is still the current one.
NetworkManager::LevelData::LevelData(int32_t buildingIdx, int32_t roomIdx, int32_t itemIdx, int32_t levelType,
                                     int32_t level)
    : mapId(CurrentMap()),
      buildingId(buildingIdx),
      roomId(roomIdx),
      itemId(itemIdx),
      levelType(levelType),
      level(level) {}

// The shared path of the reports. The texts and the callback are taken by value because the
// routine outlives the call that started it, and references to a caller's temporaries would dangle
// after the first wait. Without a usable client it ends silently, and onSuccess is not called.
engine::Routine NetworkManager::ReportRequest(bool post, std::string path, std::string body, std::string successText,
                                              std::function<void(const std::string&)> onSuccess) {
  if (!client_ || !client_->configured()) co_return;
  // The body is given away here, while path is kept because the log lines after the wait still
  // name it.
  const auto reply = client_->Send(post ? engine::WebMethod::Post : engine::WebMethod::Get, path, std::move(body));
  co_await engine::WaitForReply(reply);
  const engine::WebResponse& response = reply->response();
  if (!response.error.empty()) {
    engine::LogWarning("{}: {}", path, response.error);
    co_return;
  }
  if (response.status != 200) {
    engine::LogInfo("{}: status {}", path, response.status);
    co_return;
  }
  if (!successText.empty()) engine::LogDebug("{}{}", successText, engine::CutForLog(response.body));
  // Only a reply with status 200 gets this far; its content is not checked here, so the callback
  // has to parse it itself.
  if (onSuccess) onSuccess(response.body);
}

void NetworkManager::PostData(int32_t /*type*/, int32_t /*opt*/) {}

void NetworkManager::PostAdConfig() {
  // The two empty arguments are the body, as a GET has none, and the success text, which turns the
  // success log line off.
  StartRoutine(ReportRequest(false, "/analyze/online/param?pkg=" + Config::Pkg + "&chn=ANDROID&ver=all", {}, {},
                             [](const std::string& body) {
                               // Leaves quietly on an empty reply, which ReadRecord would
                               // otherwise report with a warning.
                               if (body.empty()) return;
                               // The parameters are read and not used.
                               network_replies::ReadRecord<AdConfig>(body, "PostAdConfig");
                             }));
}

void NetworkManager::PostCost(int32_t type, int32_t opt) {
  CostInfo info;
  FillCommon(info);
  info.type = type;
  info.opt = opt;
  info.sceneId = CurrentMap();
  StartRoutine(ReportRequest(true, "/report/count/cost", engine::ToJsonText(info), "砖石 发送成功:", nullptr));
}

void NetworkManager::PostGameStart() {
  // The user id only in a short form that does not give it back.
  engine::LogInfo("uid={}", platform::ShortDigest(Config::UID));
  engine::LogInfo("channel={}", Config::Channel);
  // The app record is itself the whole body here, whereas the online key-values request wraps it
  // under "appInfo".
  StartRoutine(
      ReportRequest(true, "/report/count/start", engine::ToJsonText(MakeAppInfo()), "Start 发送成功:", nullptr));
}

void NetworkManager::PostGameData(bool isFirstSend, bool isSendSave) {
  GameInfo info;
  info.appInfo = MakeAppInfo();
  // A borrowed pointer into the live save, used only until the JSON below is built; the request
  // carries the finished text, so later changes to the save do not reach it.
  info.dataInfo = isSendSave ? &GameDataManager::instance().GetData() : nullptr;
  info.isFirstSend = isFirstSend;
  info.sceneId = CurrentMap();
  // Put together by hand because the save hangs on a pointer: it is written out in full when
  // present and as an explicit null when isSendSave is false, so the key is there either way.
  engine::Json json = engine::Json::object();
  json["appInfo"] = info.appInfo;
  json["userInfo"] = info.userInfo;
  json["dataInfo"] = info.dataInfo ? engine::Json(*info.dataInfo) : engine::Json(nullptr);
  json["isFirstSend"] = info.isFirstSend;
  json["sceneId"] = info.sceneId;
  StartRoutine(ReportRequest(true, "/report/count/data", engine::ToJsonText(json), {}, nullptr));
}

void NetworkManager::PostAdData(int32_t loc, int32_t type, int32_t opt, int32_t errorCode, int32_t plf,
                                const std::string& codeId) {
  engine::LogInfo("上报ttAd{}", codeId);
  AdInfo info;
  FillCommon(info);
  info.loc = loc;
  info.type = type;
  info.opt = opt;
  info.errorCode = errorCode;
  info.plf = plf;
  info.codeId = codeId;
  info.sceneId = CurrentMap();
  info.sig = NativeBridgeManager::GetSign();
  info.url = NativeBridgeManager::GetUrl();
  StartRoutine(ReportRequest(
      true, "/report/count/adv", engine::ToJsonText(info), "广告数据 发送成功:", [](const std::string& body) {
        const std::optional<AdParam> reply = network_replies::ReadRecord<AdParam>(body, "PostAdData");
        // The configured id is replaced only by a real one: an unreadable reply, a missing codeId
        // or an empty one leaves Config::CodeId as it was.
        if (!reply || !reply->data.codeId || reply->data.codeId->empty()) return;
        Config::CodeId = *reply->data.codeId;
        engine::LogInfo("codeId:{}", engine::CutForLog(Config::CodeId, 64));
      }));
}

void NetworkManager::PostCustomEvent(const LevelData& levelData) {
  CustomEvent event;
  FillCommon(event);
  event.reportTime = ReportTime();
  event.key = "school_level";
  // The level record becomes JSON text inside a string field, so it is encoded twice: building 2
  // at level 5 is sent as a quoted text holding "buildingId":2 and "level":5 with their quotes
  // escaped, and the receiver has to parse value once more.
  event.value = engine::ToJsonText(levelData);
  StartRoutine(ReportRequest(true, "/report/event/report", engine::ToJsonText(event), "自定义事件 发送成功:", nullptr));
}

// The member names listed here are the JSON keys, so renaming a member changes what is sent or
// read. A new member must be added to its list to take part. GameInfo has no entry because
// PostGameData writes its keys itself.
ENGINE_JSON_DEFINE(NetworkManager::CostInfo, pkg, chn, ver, uid, dev, os, type, opt, sceneId)
ENGINE_JSON_DEFINE(NetworkManager::AdInfo, loc, type, opt, errorCode, pkg, chn, ver, uid, dev, os, plf, codeId, sceneId,
                   sig, url)
ENGINE_JSON_DEFINE(NetworkManager::AdData, appId, codeId)
ENGINE_JSON_DEFINE(NetworkManager::AdParam, busCode, busMsg, data)
ENGINE_JSON_DEFINE(NetworkManager::UserInfo, activeDate, shareNum, shareCount, pass, level, guide)
ENGINE_JSON_DEFINE(NetworkManager::CustomEvent, pkg, chn, ver, uid, dev, os, reportTime, key, value)
ENGINE_JSON_DEFINE(NetworkManager::LevelData, mapId, buildingId, roomId, itemId, levelType, level)
ENGINE_JSON_DEFINE(NetworkManager::Param, banner, check, nativeAds, time1, time2, video, scene)
ENGINE_JSON_DEFINE(NetworkManager::AdConfig, busCode, busMsg, param)
ENGINE_JSON_DEFINE(NetworkManager::GameData, value)
ENGINE_JSON_DEFINE(NetworkManager::GameParam, busCode, busMsg, data)
ENGINE_JSON_DEFINE(NetworkManager::GameValue, pkg, chn, ver, uid, dev, os, deviceId, imei, androidId, sceneId, oaid,
                   sig, loc, value)
