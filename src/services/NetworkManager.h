#pragma once
// The client of the analytics server: the server time (the reference of every daily reset), the
// online key-values that decide whether the player counts as new or old, the upload of the
// player-behaviour log, a local reward-amount service, and report requests that nothing sends yet.
// Kept across scene loads.
//
// Requests go over HTTPS to the base address of the setting "server_base" (engine/Web.h): each runs on
// a worker thread and is awaited by a routine of this component, so frames go on meanwhile. Without a
// server nothing is sent (one log line at set-up): the server time follows the device's clock, the
// online key-values leave the player's state unknown and uploads keep the log as it is.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"
#include "engine/Routine.h"
#include "engine/Web.h"
#include "framework/MonoSingleton.h"
#include "services/AdReward.h"

struct SaveData;

class NetworkManager : public MonoSingleton<NetworkManager> {
 public:
  // Receiver of a reward amount.
  class IDataListener {
   public:
    virtual ~IDataListener() = default;
    // The amount is ready.
    virtual void getData(float value) = 0;
    // The amount could not be fetched; value is the local amount.
    virtual void failure(float value) = 0;
  };

  // ---- Records sent to the server (JSON keys are the field names, in this order) ----

  // The device and the player, sent with the online key-values and the reports.
  struct AppInfo {
    std::optional<std::string> pkg, chn, ver, uid, dev, os, deviceId, imei, androidId;
    int32_t sceneId = 0;
    std::optional<std::string> oaid, sig;
  };
  struct UserBehaviorAppInfo {
    std::optional<std::string> pkg, chn, ver, uid;
  };
  // One record of the player-behaviour log.
  struct UserBehaviorData {
    int64_t timestamp = 0;     // Unix milliseconds, UTC
    int32_t onlineTime = 0;    // seconds online
    int32_t behaviorType = 0;  // UserBehavior::UserBehaviorType
    std::string dataStr;

    bool operator==(const UserBehaviorData&) const = default;
  };
  // The body of a behaviour upload.
  struct UserBehavior {
    UserBehaviorAppInfo appInfo;
    std::vector<UserBehaviorData> behaviorInfo;
  };

  // Report records (NetworkReports.cpp).
  struct CostInfo {
    std::optional<std::string> pkg, chn, ver, uid, dev, os;
    int32_t type = 0, opt = 0, sceneId = 0;
  };
  struct AdInfo {
    int32_t loc = 0, type = 0, opt = 0, errorCode = 0;
    std::optional<std::string> pkg, chn, ver, uid, dev, os;
    int32_t plf = 0;
    std::optional<std::string> codeId;
    int32_t sceneId = 0;
    std::optional<std::string> sig, url;
  };
  struct AdData {
    std::optional<std::string> appId, codeId;
  };
  struct AdParam {
    int32_t busCode = 0;
    std::optional<std::string> busMsg;
    AdData data;
  };
  struct UserInfo {
    int32_t activeDate = 0, shareNum = 0, shareCount = 0, pass = 0, level = 0, guide = 0;
  };
  struct GameInfo {
    AppInfo appInfo;
    UserInfo userInfo;
    const SaveData* dataInfo = nullptr;  // written as the whole saved game, or null
    bool isFirstSend = false;
    int32_t sceneId = 0;
  };
  struct CustomEvent {
    std::optional<std::string> pkg, chn, ver, uid, dev, os, reportTime, key, value;
  };
  struct LevelData {
    int32_t mapId = 0, buildingId = 0, roomId = 0, itemId = 0, levelType = 0, level = 0;
    LevelData() = default;
    // mapId is the current map; the three places are save indexes (room and item -1 when not meant).
    LevelData(int32_t buildingIdx, int32_t roomIdx, int32_t itemIdx, int32_t levelType, int32_t level);
  };
  struct Param {
    std::optional<std::string> banner;
    int32_t check = 0;
    std::optional<std::string> nativeAds;
    int32_t time1 = 0, time2 = 0;
    std::optional<std::string> video, scene;
  };
  struct AdConfig {
    int32_t busCode = 0;
    std::optional<std::string> busMsg;
    Param param;
  };
  struct GameData {
    float value = 0;
  };
  struct GameParam {
    int32_t busCode = 0;
    std::optional<std::string> busMsg;
    GameData data;
  };
  struct GameValue {
    std::optional<std::string> pkg, chn, ver, uid, dev, os, deviceId, imei, androidId;
    int32_t sceneId = 0;
    std::optional<std::string> oaid, sig;
    int32_t loc = 0;
    float value = 0;
  };

  ~NetworkManager() override;

  // Writes Config::Channel and Config::UID from the native bridge and opens the client of the server.
  void Init() override;

  // The native bridge's user id.
  static std::string GETAppInfoUid();

  // Fetches the server time into TimeUtil::ServerTime and calls cb, or calls error on failure;
  // either may be empty. While a request is running it does nothing (neither callback runs).
  void GetServerTime(std::function<void()> cb, std::function<void()> error);
  // Reports the online key-values; the answer sets UserBehavior::State and "IsNewUser".
  void PostOnlineKV();
  // Uploads behaviour records; successCallback receives the uploaded records once the server took them.
  void PostUserBehavior(std::vector<UserBehaviorData> list,
                        std::function<void(const std::vector<UserBehaviorData>&)> successCallback);
  // Reward-amount service: answers the caller's own amount through listener.getData.
  void PostGetGameData(int32_t loc, float value, IDataListener* listener);

  // ---- Reports (nothing sends them yet) ----
  void PostData(int32_t type, int32_t opt);
  void PostAdConfig();
  void PostCost(int32_t type, int32_t opt);
  void PostGameStart();
  void PostGameData(bool isFirstSend, bool isSendSave);
  void PostAdData(int32_t loc, int32_t type, int32_t opt, int32_t errorCode, int32_t plf, const std::string& codeId);
  void PostCustomEvent(const LevelData& levelData);

  // The records as sent.
  static AppInfo MakeAppInfo();
  static UserBehaviorAppInfo MakeUserBehaviorAppInfo();

  // The client of the server (requests of 1 s for the ad records); null before Init.
  engine::WebClient* client() const { return client_.get(); }
  engine::WebClient* adClient() const { return adClient_.get(); }

  JV::AdReward adRewardLocal;
  // A server-time request is running.
  bool IsGettingNetWork = false;
  // A behaviour upload is running.
  bool IsPostingUserBehavior = false;

 private:
  engine::Routine ServerTimeRequest(std::function<void()> cb, std::function<void()> error);
  engine::Routine OnlineKVRequest();
  engine::Routine UserBehaviorRequest(std::vector<UserBehaviorData> list,
                                      std::function<void(const std::vector<UserBehaviorData>&)> successCallback);
  engine::Routine GameDataRequest(float value, IDataListener* listener);
  // A report: POST (or GET without a body) to path; on success logs successText + the cut reply and
  // hands the reply to onSuccess.
  engine::Routine ReportRequest(bool post, std::string path, std::string body, std::string successText,
                                std::function<void(const std::string&)> onSuccess);

  std::unique_ptr<engine::WebClient> client_;
  std::unique_ptr<engine::WebClient> adClient_;
};

ENGINE_JSON_DECLARE(NetworkManager::AppInfo)
ENGINE_JSON_DECLARE(NetworkManager::UserBehaviorAppInfo)
ENGINE_JSON_DECLARE(NetworkManager::UserBehaviorData)
ENGINE_JSON_DECLARE(NetworkManager::UserBehavior)
ENGINE_JSON_DECLARE(NetworkManager::CostInfo)
ENGINE_JSON_DECLARE(NetworkManager::AdInfo)
ENGINE_JSON_DECLARE(NetworkManager::AdData)
ENGINE_JSON_DECLARE(NetworkManager::AdParam)
ENGINE_JSON_DECLARE(NetworkManager::UserInfo)
ENGINE_JSON_DECLARE(NetworkManager::CustomEvent)
ENGINE_JSON_DECLARE(NetworkManager::LevelData)
ENGINE_JSON_DECLARE(NetworkManager::Param)
ENGINE_JSON_DECLARE(NetworkManager::AdConfig)
ENGINE_JSON_DECLARE(NetworkManager::GameData)
ENGINE_JSON_DECLARE(NetworkManager::GameParam)
ENGINE_JSON_DECLARE(NetworkManager::GameValue)
