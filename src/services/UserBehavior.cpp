#include "services/UserBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "framework/Global.h"
#include "simulation/TimeManager.h"

namespace {

int32_t MapNumber() { return static_cast<int32_t>(Global::curMapID()); }

}  // namespace

void UserBehavior::Init() {
  engine::Prefs& prefs = engine::Storage::Prefs();
  const std::string stored = prefs.GetString(kPrefKey, "");
  _dataList.clear();
  if (stored.empty()) {
    appendData(UserBehaviorType::FirstUpload, "");
    return;
  }
  if (auto list = engine::FromJsonText<std::vector<NetworkManager::UserBehaviorData>>(stored)) {
    _dataList = std::move(*list);
    return;
  }
  // An unreadable log starts again empty; its text is kept beside it rather than lost unread.
  engine::LogWarning("PlayerBehavior cannot be read; kept under {}.backup, starting an empty log", kPrefKey);
  prefs.SetString(std::string(kPrefKey) + ".backup", stored);
  prefs.SetString(kPrefKey, "");
}

void UserBehavior::AppendBuyBuildingBehavior(BuildingID buildingId, int32_t buildingIdx) {
  appendData(UserBehaviorType::BuyBuilding,
             Global::CompositeFormat("{0}|{1}|{2}",
                                     {std::to_string(MapNumber()), std::to_string(static_cast<int32_t>(buildingId)),
                                      std::to_string(buildingIdx)}));
}

void UserBehavior::AppendBuyRoomBehavior(BuildingID buildingId, int32_t buildingIdx, RoomID roomId, int32_t roomIdx) {
  appendData(UserBehaviorType::BuyRoom,
             Global::CompositeFormat(
                 "{0}|{1}|{2}|{3}|{4}",
                 {std::to_string(MapNumber()), std::to_string(static_cast<int32_t>(buildingId)),
                  std::to_string(buildingIdx), std::to_string(static_cast<int32_t>(roomId)), std::to_string(roomIdx)}));
}

void UserBehavior::AppendLvUpItemBehavior(BuildingID buildingId, int32_t buildingIdx, RoomID roomId, int32_t roomIdx,
                                          ItemID itemId, int32_t itemIdx, int32_t itemLv) {
  appendData(UserBehaviorType::LvUpItem,
             Global::CompositeFormat(
                 "{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}",
                 {std::to_string(MapNumber()), std::to_string(static_cast<int32_t>(buildingId)),
                  std::to_string(buildingIdx), std::to_string(static_cast<int32_t>(roomId)), std::to_string(roomIdx),
                  std::to_string(static_cast<int32_t>(itemId)), std::to_string(itemIdx), std::to_string(itemLv)}));
}

void UserBehavior::AppendCostDiamondBehavior(int32_t cost) {
  appendData(UserBehaviorType::CostDiamond, std::to_string(cost));
}

void UserBehavior::AppendWatchAdBehavior(int32_t adType) {
  appendData(UserBehaviorType::WatchAd, std::to_string(adType));
}

void UserBehavior::appendData(UserBehaviorType type, const std::string& dataStr) {
  NetworkManager::UserBehaviorData record;
  record.timestamp = engine::World::Current().clock().UnixMilliseconds();
  // The clock's online time in whole seconds (halves to even); the stored one before the clock exists.
  const float online = TimeManager::HasInstance() ? TimeManager::GetInstance()->OnlineTime
                                                  : engine::Storage::Prefs().GetFloat("OnlineTime", 0);
  record.onlineTime = static_cast<int32_t>(std::nearbyint(online));
  record.behaviorType = static_cast<int32_t>(type);
  record.dataStr = dataStr;
  _dataList.push_back(std::move(record));
  SaveData();
}

void UserBehavior::SaveData() { engine::Storage::Prefs().SetString(kPrefKey, engine::ToJsonText(_dataList)); }

void UserBehavior::SendData() {
  if (Global::IsDebug()) {
    _dataList.clear();
    SaveData();
    return;
  }
  NetworkManager* network = NetworkManager::GetInstance();
  if (network->IsPostingUserBehavior) return;
  if (_dataList.empty()) return;
  network->PostUserBehavior(_dataList, [](const std::vector<NetworkManager::UserBehaviorData>& uploaded) {
    UserBehavior::instance().RemoveUploaded(uploaded);
  });
}

void UserBehavior::RemoveUploaded(const std::vector<NetworkManager::UserBehaviorData>& uploaded) {
  std::erase_if(_dataList, [&uploaded](const NetworkManager::UserBehaviorData& record) {
    return std::find(uploaded.begin(), uploaded.end(), record) != uploaded.end();
  });
  SaveData();
}
