/*
 * Keeps player actions as a list of records, oldest first, and mirrors the whole list as JSON in
 * one preference. The Append methods turn their arguments into text and pass it to appendData,
 * which stamps, adds, trims and saves. SendData uploads the list, and RemoveUploaded later takes
 * out what was delivered, so records stay in the log while an upload runs. Init must come first:
 * an append before it would save over the stored log with a list that lacks the old records.
 */
#include "services/UserBehavior.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "framework/Global.h"
#include "types/WorldHooks.h"

namespace {

// Building, room and item records use the map that is current at the call, as their callers pass
// none; an unlock record uses the id it is given.
int32_t MapNumber() { return static_cast<int32_t>(Global::curMapID()); }

size_t LimitSetting() {
  const auto text = engine::Settings::Instance().Get(engine::Settings::kBehaviorLogLimit);
  // A setting that is absent or empty is normal and gets the default without a warning.
  if (!text || text->empty()) return UserBehavior::kDefaultLimit;
  size_t value = 0;
  auto [ptr, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  // The number must fill the whole text: "500" is taken, while "500x", "-5" and a value too large
  // for size_t fall back to the default. 0 is refused because Trim would then drop each record
  // just added.
  if (ec != std::errc() || ptr != text->data() + text->size() || value == 0) {
    engine::LogWarning("Setting {} = \"{}\" is not a number of records above 0; {} is used",
                       engine::Settings::kBehaviorLogLimit, *text, UserBehavior::kDefaultLimit);
    return UserBehavior::kDefaultLimit;
  }
  return value;
}

}  // namespace

void UserBehavior::Init() {
  engine::Prefs& prefs = engine::Storage::Prefs();
  const std::string stored = prefs.GetString(kPrefKey, "");
  _dataList.clear();
  // The limit has to be set before the first appendData below, which trims by it.
  _limit = LimitSetting();
  _dropReported = false;
  if (stored.empty()) {
    appendData(UserBehaviorType::FirstUpload, "");
    return;
  }
  if (auto list = engine::FromJsonText<std::vector<NetworkManager::UserBehaviorData>>(stored)) {
    _dataList = std::move(*list);
    // The limit may be lower than when the log was stored, so the list is cut on loading and saved
    // only if that changed it.
    if (_dataList.size() > _limit) {
      Trim();
      SaveData();
    }
    return;
  }
  // An unreadable log starts again empty; its text is kept beside it rather than lost unread.
  engine::LogWarning("PlayerBehavior cannot be read; kept under {}.backup, starting an empty log", kPrefKey);
  // The copy is written before the original is emptied. There is one backup key, so a later
  // unreadable log replaces an earlier copy.
  prefs.SetString(std::string(kPrefKey) + ".backup", stored);
  prefs.SetString(kPrefKey, "");
}

void UserBehavior::AppendUnlockMapBehavior(int32_t mapID) {
  appendData(UserBehaviorType::UnlockMap, std::to_string(mapID));
}

void UserBehavior::AppendBuyBuildingBehavior(BuildingID buildingId, int32_t buildingIdx) {
  // For example, index 0 of building 3 on map 1 becomes "1|3|0".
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

void UserBehavior::AppendOpenAdUIBehavior(int32_t adType) {
  appendData(UserBehaviorType::OpenAdUI, std::to_string(adType));
}

void UserBehavior::AppendCloseAdUIBehavior(int32_t adType) {
  appendData(UserBehaviorType::CloseAdUI, std::to_string(adType));
}

void UserBehavior::AppendWatchAdBehavior(int32_t adType) {
  appendData(UserBehaviorType::WatchAd, std::to_string(adType));
}

void UserBehavior::AppendGetTaskAwardBehavior(int32_t taskId) {
  appendData(UserBehaviorType::GetTaskAward, std::to_string(taskId));
}

void UserBehavior::AppendGetCardBoxBehavior() { appendData(UserBehaviorType::GetCardBox, ""); }

void UserBehavior::AppendCostDiamondBehavior(int32_t cost) {
  appendData(UserBehaviorType::CostDiamond, std::to_string(cost));
}

void UserBehavior::AppendSpecialEventBehavior(int32_t eventState) {
  appendData(UserBehaviorType::SpecialEvent, std::to_string(eventState));
}

void UserBehavior::appendData(UserBehaviorType type, const std::string& dataStr) {
  NetworkManager::UserBehaviorData record;
  record.timestamp = engine::World::Current().clock().UnixMilliseconds();
  // The clock's online time in whole seconds (halves to even); the stored one before the clock exists.
  const WorldHooks& hooks = WorldHooks::Current();
  // The stored time serves both when the hook is not set and when it returns no value; with
  // nothing stored the time is 0.
  const std::optional<float> clock = hooks.GetOnlineTime ? hooks.GetOnlineTime() : std::nullopt;
  const float online = clock ? *clock : engine::Storage::Prefs().GetFloat("OnlineTime", 0);
  // With the default rounding mode 62.5 becomes 62 and 63.5 becomes 64.
  record.onlineTime = static_cast<int32_t>(std::nearbyint(online));
  record.behaviorType = static_cast<int32_t>(type);
  record.dataStr = dataStr;
  _dataList.push_back(std::move(record));
  // Trimming after the push counts the new record too: at a limit of 2000 the 2001st record pushes
  // out the oldest one and stays itself.
  Trim();
  SaveData();
}

void UserBehavior::Trim() {
  // This return also protects the subtraction below, which is unsigned and would wrap for a list
  // shorter than the limit.
  if (_dataList.size() <= _limit) return;
  const size_t excess = _dataList.size() - _limit;
  if (!_dropReported) {
    engine::LogWarning(
        "PlayerBehavior holds its limit of {} records: the oldest are dropped until an upload "
        "empties it",
        _limit);
    // Without the flag a full log would warn on each append. Init and RemoveUploaded clear it.
    _dropReported = true;
  }
  _dataList.erase(_dataList.begin(), _dataList.begin() + static_cast<std::ptrdiff_t>(excess));
}

void UserBehavior::SaveData() { engine::Storage::Prefs().SetString(kPrefKey, engine::ToJsonText(_dataList)); }

void UserBehavior::SendData() {
  if (Global::IsDebug()) {
    _dataList.clear();
    SaveData();
    return;
  }
  NetworkManager* network = NetworkManager::GetInstance();
  // The records of a running upload are still in the list, so a second upload would send them
  // again.
  if (network->IsPostingUserBehavior) return;
  if (_dataList.empty()) return;
  network->PostUserBehavior(_dataList, [](const std::vector<NetworkManager::UserBehaviorData>& uploaded) {
    UserBehavior::instance().RemoveUploaded(uploaded);
  });
}

void UserBehavior::RemoveUploaded(const std::vector<NetworkManager::UserBehaviorData>& uploaded) {
  // Records are matched by value, not by position, because appends and trims during the upload can
  // shift the list.
  std::erase_if(_dataList, [&uploaded](const NetworkManager::UserBehaviorData& record) {
    return std::find(uploaded.begin(), uploaded.end(), record) != uploaded.end();
  });
  _dropReported = false;  // a log that fills up again says so again
  // Saved at once, so that a restart does not load and send the delivered records again.
  SaveData();
}
