#pragma once
// The client of the analytics server: the server time (the reference of every daily reset), the
// online key-values, the upload of the player-behaviour log, and a local reward-amount service. Each
// request runs as a routine of this component on the main thread. Kept across scene loads.
//
// This build has no HTTPS client: a server-time request or an upload is started as a routine that
// fails on the next frame, and the online key-values are not sent.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"
#include "engine/Routine.h"
#include "framework/MonoSingleton.h"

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

  // One record of the player-behaviour log.
  struct UserBehaviorData {
    int64_t timestamp = 0;     // Unix milliseconds, UTC
    int32_t onlineTime = 0;    // seconds online
    int32_t behaviorType = 0;  // UserBehavior::UserBehaviorType
    std::string dataStr;

    bool operator==(const UserBehaviorData&) const = default;
  };

  // Writes Config::Channel and Config::UID from the native bridge.
  void Init() override;

  // The native bridge's user id.
  static std::string GETAppInfoUid();

  // Fetches the server time into TimeUtil::ServerTime and calls cb, or calls error on failure;
  // either may be empty. While a request is running it does nothing (neither callback runs).
  void GetServerTime(std::function<void()> cb, std::function<void()> error);
  // Reports the online key-values; the answer sets UserBehavior::State.
  void PostOnlineKV();
  // Uploads behaviour records; successCallback receives the uploaded records on success.
  void PostUserBehavior(std::vector<UserBehaviorData> list,
                        std::function<void(const std::vector<UserBehaviorData>&)> successCallback);
  // Reward-amount service: answers the caller's own amount at once through listener.getData.
  void PostGetGameData(int32_t loc, float value, IDataListener* listener);

  // A server-time request is running.
  bool IsGettingNetWork = false;
  // A behaviour upload is running.
  bool IsPostingUserBehavior = false;

 private:
  engine::Routine ServerTimeRequest(std::function<void()> cb, std::function<void()> error);
  engine::Routine UserBehaviorRequest(std::vector<UserBehaviorData> list,
                                      std::function<void(const std::vector<UserBehaviorData>&)> successCallback);
  engine::Routine GameDataRequest(float value, IDataListener* listener);
};

ENGINE_JSON_DECLARE(NetworkManager::UserBehaviorData)
