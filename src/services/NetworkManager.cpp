#include "services/NetworkManager.h"

#include <utility>

#include "data/Config.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "services/NativeBridgeManager.h"

void NetworkManager::Init() {
  MonoSingleton<NetworkManager>::Init();
  Config::Channel = NativeBridgeManager::getChannel();
  Config::UID = GETAppInfoUid();
}

std::string NetworkManager::GETAppInfoUid() { return NativeBridgeManager::GetUserId(); }

void NetworkManager::GetServerTime(std::function<void()> cb, std::function<void()> error) {
  if (IsGettingNetWork) return;
  IsGettingNetWork = true;
  StartRoutine(ServerTimeRequest(std::move(cb), std::move(error)));
}

engine::Routine NetworkManager::ServerTimeRequest(std::function<void()> /*cb*/, std::function<void()> error) {
  // GET "/game/time/latest"; its "data" → "time" (Unix milliseconds) becomes TimeUtil::ServerTime
  // and cb runs. Without an HTTPS client the request fails on the next frame.
  co_await engine::NextFrame();
  IsGettingNetWork = false;
  engine::LogDebug("GetServerTime: no analytics client in this build");
  if (error) error();
}

void NetworkManager::PostOnlineKV() {
  // POST "/report/online/kv"; the answer's switch sets UserBehavior::State and the preference
  // "IsNewUser". Without an HTTPS client nothing is sent and the state stays UnKown.
  engine::LogWarning("PostOnlineKV: no analytics client in this build");
}

void NetworkManager::PostUserBehavior(std::vector<UserBehaviorData> list,
                                      std::function<void(const std::vector<UserBehaviorData>&)> successCallback) {
  IsPostingUserBehavior = true;
  StartRoutine(UserBehaviorRequest(std::move(list), std::move(successCallback)));
}

engine::Routine NetworkManager::UserBehaviorRequest(
    std::vector<UserBehaviorData> /*list*/,
    std::function<void(const std::vector<UserBehaviorData>&)> /*successCallback*/) {
  // POST "/report/user/behavior/report"; on status 200 successCallback(list). Without an HTTPS
  // client the upload fails on the next frame and the log keeps its records.
  co_await engine::NextFrame();
  IsPostingUserBehavior = false;
  engine::LogDebug("PostUserBehavior: no analytics client in this build");
}

void NetworkManager::PostGetGameData(int32_t /*loc*/, float value, IDataListener* listener) {
  StartRoutine(GameDataRequest(value, listener));
}

engine::Routine NetworkManager::GameDataRequest(float value, IDataListener* listener) {
  if (listener) listener->getData(value);
  co_return;
}

// JSON forms of the records of the header.
ENGINE_JSON_DEFINE(NetworkManager::UserBehaviorData, timestamp, onlineTime, behaviorType, dataStr)
