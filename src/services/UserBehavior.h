#pragma once
// The log of notable player actions for the analytics server. Every appended record is stored at once
// with the whole log in the preference "PlayerBehavior", so records survive until an upload has
// reached the server. The log keeps at most the setting "behavior_log_limit" records (2000 when not
// set): beyond, the oldest are dropped, so the preference cannot grow without bound while no server
// takes them. Also holds the player's state (new or old) set by the online key-values.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/SingletonBase.h"
#include "services/NetworkManager.h"
#include "types/Enums.h"

class UserBehavior : public SingletonBase<UserBehavior> {
 public:
  enum class UserState : int32_t {
    UnKown = 0,
    New = 1,
    Old = 2,
  };

  // A record's behaviorType.
  enum class UserBehaviorType : int32_t {
    FirstUpload = 0,
    UnlockMap = 1,
    BuyBuilding = 2,
    BuyRoom = 3,
    LvUpItem = 4,
    OpenAdUI = 5,
    CloseAdUI = 6,
    WatchAd = 7,
    GetTaskAward = 8,
    GetCardBox = 9,
    CostDiamond = 10,
    SpecialEvent = 11,
  };

  // Reads the stored log; a fresh install starts it with one FirstUpload record.
  void Init() override;

  // The map id.
  void AppendUnlockMapBehavior(int32_t mapID);
  // "{0}|{1}|{2}": map id, building id, building index.
  void AppendBuyBuildingBehavior(BuildingID buildingId, int32_t buildingIdx);
  // "{0}|{1}|{2}|{3}|{4}": map id, building id, building index, room id, room index.
  void AppendBuyRoomBehavior(BuildingID buildingId, int32_t buildingIdx, RoomID roomId, int32_t roomIdx);
  // "{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}": map id, building id and index, room id and index, item id and
  // index, the item's new level.
  void AppendLvUpItemBehavior(BuildingID buildingId, int32_t buildingIdx, RoomID roomId, int32_t roomIdx, ItemID itemId,
                              int32_t itemIdx, int32_t itemLv);
  // An ad offer of that slot was opened, refused (closed), or watched and paid out.
  void AppendOpenAdUIBehavior(int32_t adType);
  void AppendCloseAdUIBehavior(int32_t adType);
  void AppendWatchAdBehavior(int32_t adType);
  // The task id of a claimed task.
  void AppendGetTaskAwardBehavior(int32_t taskId);
  // A free card box was taken.
  void AppendGetCardBoxBehavior();
  // The diamonds spent.
  void AppendCostDiamondBehavior(int32_t cost);
  // The special event's state number.
  void AppendSpecialEventBehavior(int32_t eventState);

  // Appends one record stamped with the current UTC time and the online time, and stores the log.
  void appendData(UserBehaviorType type, const std::string& dataStr);
  // Stores the whole log in the preference "PlayerBehavior".
  void SaveData();
  // Uploads the log unless an upload is running or the log is empty; in a debug build the log is
  // emptied instead. Records that reached the server leave the log; those appended meanwhile stay.
  void SendData();

  const std::vector<NetworkManager::UserBehaviorData>& dataList() const { return _dataList; }

  inline static UserState State = UserState::UnKown;
  inline static bool IsNetWorkeSwitch = false;

  static constexpr const char* kPrefKey = "PlayerBehavior";
  static constexpr size_t kDefaultLimit = 2000;

  // The most records the log keeps (read at set-up).
  size_t limit() const { return _limit; }

 private:
  void RemoveUploaded(const std::vector<NetworkManager::UserBehaviorData>& uploaded);
  // Drops the oldest records beyond the limit; the first time in a run with a log line.
  void Trim();

  std::vector<NetworkManager::UserBehaviorData> _dataList;
  size_t _limit = kDefaultLimit;
  bool _dropReported = false;
};
