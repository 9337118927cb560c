#pragma once
// Owner of the player's saved state for the whole run: loads the stored game (or starts a new one from
// the initial save "Config/initSaveConfig"), brings an older stored game up to the current format,
// indexes the current map's building slots, rooms and item slots, and writes the whole tree back on
// SaveGame. The other subsystems reach the saved world only through here; every lookup hands out the
// live records of the tree, so a change through a returned record is a change of the saved state,
// stored at the next SaveGame. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/save/SaveData.h"
#include "engine/JsonFwd.h"
#include "framework/SingletonBase.h"
#include "types/Enums.h"
#include "types/LoadFlag.h"

struct RoleConfig;
struct ItemDataConfig;
struct ItemConfig;

// What one use of an item, or a room's items together, add to a student's or soldier's values: the
// amount per property, in the order the properties were first met.
using ItemPropertyValues = engine::OrderedDict<StudentPropertyName, float>;

class GameDataManager : public SingletonBase<GameDataManager> {
 public:
  // The save-file key of the saved tree.
  static constexpr const char* kSaveKey = "SaveData";
  // The initial save's resource path.
  static constexpr const char* kInitSavePath = "Config/initSaveConfig";

  // ---- Loading, migrating and saving ----

  // Reads the initial save, loads the stored game or starts a new one, migrates an older format,
  // builds the indexes and sets IsInit. Starts from scratch on every call. A stored text that cannot
  // be read is kept under a backup key and the game starts from the initial save; so is a stored text
  // that loading replaces (it has no map) or cuts down (lists longer than the initial save's), with a
  // log line naming what is dropped. An initial save that cannot be read stops the load (IsInit stays
  // false, nothing is written).
  void Init() override;
  // The initial save as read from its resource; none, with a log line, when it is missing or unreadable.
  static std::optional<SaveData> LoadInitialSave();
  // Stores the JSON text of the tree under "SaveData". False (with a log line) when the store refused
  // it, or when a stored text that the load could not use in full (damaged, or cut down) could not be
  // kept aside, so it must not be overwritten.
  bool SaveGame();
  // Forgets the stored game and starts a new one from the initial save (the debug panel's reset).
  void Clear();
  // Nothing to do: Init loads.
  void LoadGame() {}
  // The root record, for the owners of whole sub-trees (cards, card boxes, battle levels, ad
  // counters, login dates, completed guides).
  SaveData& GetData() { return _data; }

  // Loads the stored game into the process-wide manager: creates it (without an Init of its own) when it
  // does not exist yet, else loads again, so each start of the program in one process, and each test
  // that sets up its own storage, reads the save anew.
  static GameDataManager& LoadInstance();

  // Root values that a stored text lacks or holds as null, for those whose constructor value could
  // also be a stored one (money may well be -1 after spending).
  struct AbsentRootValues {
    bool money = false;
  };
  // What the stored text lacks; nothing for a text that is not a JSON object.
  static AbsentRootValues FindAbsentRootValues(std::string_view storedText);

  // Fills a loaded game from the initial save: absent values (-1, empty text, and the root values
  // marked in absent) take the initial save's, and the map, building, room and item lists take the
  // initial save's length, keeping the loaded entries at the positions both have. Used by Init when
  // the loaded game has a map. Returns what the cut lists dropped, one text per list cut
  // ("maps 3→2", "map 1: buildings 23→19", "map 1 building 0: rooms 4→3"); empty when none was.
  static std::vector<std::string> MergeSave(SaveData& data, const SaveData& initSave, AbsentRootValues absent);
  // The same with no root value marked absent.
  static std::vector<std::string> MergeSave(SaveData& data, const SaveData& initSave) {
    return MergeSave(data, initSave, AbsentRootValues{});
  }
  // Values of a loaded game that no play produces, each logged: money beyond what the format holds is
  // refused (marked absent, so the initial save's is taken), diamonds below 0 become 0, a built or
  // unlocked flag other than 0 and 1 counts as not built (the map's as absent), a level below 0 as not
  // bought, and a student's values are brought into 0 to the cap (one that could not be read takes the
  // start value). Used by Init before the merge; returns one text per repair.
  static std::vector<std::string> RepairStoredValues(SaveData& data, AbsentRootValues& absent);
  // Item levels above the rows of the item table are set to its top level, logged once per item id; the
  // ids cut. Used by Init after the merge, once the stored text is kept aside.
  static std::vector<std::string> CutLevelsToTheItemTable(SaveData& data);

  // Set once the saved game has been loaded (or created) and indexed; cleared by Clear.
  inline static LoadFlag IsInit;

  // ---- Currencies (global money and diamonds, the current map's merit and population) ----
  // Spending trusts the caller to have checked the balance, except for diamonds, which never go
  // below 0. Each change is announced on the event bus; none saves.

  double GetMoney() const { return _data.money; }
  // money may be negative; the new money.
  double AddMoney(double money);
  void CostMoney(double cost);
  float GetDiamond() const { return _data.diamond; }
  float AddDiamond(float diamond);
  // Refused with a log line when the diamonds, rounded to the nearest whole number, are below cost.
  // Whether the diamonds were spent.
  bool CostDiamond(int32_t cost);
  // num may be negative; the map's new merit.
  float AddMerit(float num);
  float CostMerit(float num);
  float GetPopulation();
  float AddPopulation(float population);
  void CostPopulation(float cost);

  // ---- Maps ----

  // The current map's record (Global::curMapID). A current map that is not saved is logged and
  // gives a placeholder record that nothing keeps.
  MapData& GetMapData();
  // That map's record; for a map that is not saved, a placeholder record (all values absent) that
  // nothing keeps, so writes to it are lost. The placeholder is reset on every such call.
  MapData& GetMapData(MapID mapID);

  // ---- Building slots of the current map ----

  // The slots of that building id in save order (the position is the building index); an empty list
  // with an error log when the map has none.
  std::vector<BuildingData*> GetBuildingsData(BuildingID bid);
  // The slots of every id of the list that the map has, joined in list order (an id repeated in the
  // list is taken once); an empty list with a warning when it has none of them.
  std::vector<BuildingData*> GetBuildingsData(const std::vector<int32_t>& bids);
  // The bidx-th slot of that building id. A slot that does not exist is logged and gives a
  // placeholder record (id -1, isBuilt -1, no rooms), reset on every such call; never null.
  BuildingData& GetBuildingData(BuildingID bid, int32_t bidx);
  // The slot named by the building id and index of a packed place identifier.
  BuildingData& GetBuildingData(uint32_t uid);
  // The same for a caller that asks for one slot again and again and keeps the place its building id
  // was found at between calls (any number at first): as exact as the lookup (OrderedDict::FindAt).
  BuildingData& GetBuildingData(uint32_t uid, std::size_t& place);
  // The record's position among the slots of its building id; -1 when it is not one of them.
  int32_t GetBuildingIndex(const BuildingData& data);
  // The position of that slot in the map's whole building list; -1 for a slot that does not exist.
  int32_t GetBuildingSaveIdx(BuildingID bid, int32_t bidx);
  // True at the first built slot of that id. isHaveWork tells whether a slot visited up to there
  // (all slots when none is built) has staff.
  bool IsBuildingBuilt(BuildingID bid, bool& isHaveWork);
  // Staff positions filled over the built slots of that id.
  int32_t GetBuildingWorkerNum(BuildingID bid);

  // ---- Rooms and item slots of the current map ----

  // Built rooms of that id in that building slot.
  int32_t GetBuiltRoomNumInBuilding(BuildingID bId, int32_t bIdx, RoomID rId);
  // Every room of that id on the map, built or not.
  std::vector<RoomData*> GetRoomDatas(RoomID rId);
  // The rIdx-th room of that building slot; null with an error log when there is none.
  RoomData* GetRoomData(BuildingID bId, int32_t bIdx, int32_t rIdx);
  RoomData* GetRoomData(uint32_t uid);
  // Every item slot of that id on the map, bought or not.
  std::vector<ItemData*> GetItemDatas(ItemID iId);
  // The iIdx-th slot of that room; null with an error log when the room or the slot does not exist.
  ItemData* GetItemData(BuildingID bId, int32_t bIdx, int32_t rIdx, int32_t iIdx);
  // The slot named by a packed place identifier (callers pass the uid of an existing slot; another
  // uid is logged and gives null).
  ItemData* GetItemData(uint32_t uid);

  // ---- Staff of the current map ----

  // Positions filled by that role over the built slots of the buildings it works in.
  int32_t GetWorkerNumById(RoleID roleId);
  // Over the built slots of the buildings the role works in: how many there are, the positions the
  // role fills, the positions its items offer (work points of bought items in rooms that are not
  // unbuilt), and the role's hourly wages. All four start at 0.
  void GetBuildingAboutWorkers(const RoleConfig& config, int32_t& builtBuildingCount, int32_t& curWorker,
                               int32_t& sumWorker, double& sumCost);

  // ---- Total item level of the current map (behind its stars) ----
  // Each adds to the total, holds it within 0 and the map's maximum, and broadcasts OnMapStarChange.
  // An item's level counts at most as its number of level rows, as the load counts it.

  // The levels of the bought items in the built rooms of that building slot (a building bought).
  void ChangeTotalLv(BuildingID bId, int32_t bIdx);
  // The levels of the bought items of that room, built or not (a room bought).
  void ChangeTotalLv(BuildingID bId, int32_t bIdx, int32_t rIdx);
  void ChangeTotalLv(int32_t add);
  // The summed item levels of the map's built rooms, and the most they can reach; 0 for a map that
  // is not saved.
  int32_t MapTotalLv(int32_t mapId) const;
  int32_t MapTotalMaxLv(int32_t mapId) const;

  // ---- Students, soldiers, guide and offline time ----

  // Stores the values and sex of the student registered at that bed, appending a record for a new one.
  void UpdateStudentData(uint32_t registerUid, std::vector<float> property, int32_t sex);
  // Removes the first student registered at that bed; nothing when there is none.
  void RemoveStudent(uint32_t registerUid);
  // Sets the training value of the current map's soldier with that id (logged when there is none).
  void UpdateSoldierData(int32_t id, float trainingValue);
  // Removes the current map's first soldier with that id (a graduate); nothing when there is none.
  void RemoveSoldierData(int32_t id);
  int32_t GetGuideStepId() const { return _data.guideStepId; }
  void SetGuideStepId(int32_t stepId) { _data.guideStepId = stepId; }
  const std::string& GetOfflineTime() const { return _data.offLineTime; }
  void SetOfflineTime(std::string time) { _data.offLineTime = std::move(time); }
  int32_t GetOfflineHour(MapID mapID);
  void SetOfflineHour(MapID mapID, int32_t hour);
  // The positions 0 to 3 (Clean, Satiety, Mood, Health), in order, whose average over the current
  // map's students is below 100; empty when none is or there are no students.
  std::vector<int32_t> GetMinProperty();

  // ---- Economy (money per game hour; none of these changes money) ----

  // Sum of the hourly price of the current level row of every bought item of the room; the room's
  // own state is not looked at. A bought item without level rows earns 0 (logged).
  double GetRoomEarn(const RoomData& roomData);
  // GetRoomEarn over the built rooms of the building.
  double GetBuildEarn(const BuildingData& buildingData);
  // The same with each room's earning scaled by its card and building-buff factor.
  double GetBuildEarnMulCardCoefficient(const BuildingData& buildingData);
  // Hourly wages of the hired staff (kinds that need recruiting) in the current map's built slots.
  double GetSumCost();
  // Money for that many real seconds away: 8 % of the hourly earnings of all unlocked maps per whole
  // game hour, times the offline card factor, held within 1 and a random cap of 42500 to 52500.
  double GetOfflineIncome(int32_t second);
  // Money of a rewarded-ad offer; 25 draws in 99 (and every first offer) make a good one.
  int32_t GetAdIncome(bool isFirst);
  // The map's stars, 0 to 5 and fractional, growing with every item level bought; 0 (logged) for a
  // map that is not saved.
  float GetStarByMap(int32_t mapID);
  // The whole stars of the saved maps whose id is below mapId.
  float GetTotalStar(int32_t mapId);
  // Marks the map unlocked; a map that is not saved gets its record first (the initial save's record
  // of it, or an empty one). Neither broadcasts nor saves.
  void UnLockMap(int32_t configID);

  // Remaining double-income seconds of the current map.
  int32_t GetDoubleIncomeTime();
  // Adds to the current map's time (the caller caps it); the new value.
  int32_t AddDoubleIncomeTime(int32_t time);
  int32_t SetDoubleIncomeTime(int32_t time);
  // Lowers the time of every saved map by reduceTime, down to 0; the current map's new value.
  int32_t ReduceDoubleIncomeTime(int32_t reduceTime);

  // ---- Item property values (per property number) ----

  // What one use of the item gives: its own level row plus the rows of the bought items of the room
  // that support it (list its id in interactID); a supporting item that needs staff counts only
  // while a staff member works at it in position. Empty for an unbuilt room or an unbought item.
  ItemPropertyValues GetItemRealValue(const RoomData& roomData, const ItemData& itemData, uint32_t roomUid);
  // The same for the item slot that a packed item identifier names; empty when there is none.
  ItemPropertyValues GetItemRealValue(uint32_t itemUid);
  // Per-property sums of GetItemRealValue over the identifiers.
  ItemPropertyValues GetItemsRealValue(std::span<const uint32_t> itemUids);
  // The room's totals: every bought item's row weighted by the number of bought items of the room it
  // supports (1 when it supports none). A roomUid of 0 skips the staffing test.
  ItemPropertyValues GetRoomTotalItemValue(const RoomData& roomData, uint32_t roomUid);
  ItemPropertyValues GetRoomTotalItemValue(uint32_t RoomUid);

 private:
  // Steps of Init.
  void BuildMapTotals();
  void MigrateMoney();
  void MigrateOffLineTime();
  void BuildCurrentMapIndexes();
  // An item slot's level as the total counts it: within 0 and the item's number of level rows; 0 for
  // an item without level rows, which counts nowhere.
  static int32_t CountedLv(const ItemData& item);
  // Sum of the counted levels of the item slots of a room.
  static int32_t RoomItemLevels(const RoomData& room);
  void AddTotalLv(int32_t add);
  // The money of a good or a plain ad offer (two random draws).
  int32_t _GetAdIncome(bool isGood);
  // The current level row of a bought item (the last row for a level past the end); null, logged,
  // when the item has no level rows.
  static const ItemDataConfig* LevelRow(const ItemData& item);
  // An item needs staff when one of its points is for a staff kind. It is staffed when a staff member
  // of one of those kinds is working, in position, at a point of item slot itemIdx of the room.
  static bool NeedsStaff(const ItemConfig& config);
  bool IsStaffed(const ItemConfig& config, uint32_t roomUid, int32_t itemIdx) const;

  SaveData _data;
  // True when a damaged or cut-down stored text could not be kept aside: it must not be overwritten
  // this run.
  bool _saveHeld = false;

  // Every saved map by id, and per map id the summed item levels and their maximum.
  engine::OrderedDict<int32_t, MapData*> _mapData;
  engine::OrderedDict<int32_t, int32_t> _mapTotalLv;
  engine::OrderedDict<int32_t, int32_t> _mapTotalMaxLv;
  // The current map's building slots, rooms and item slots by id, each in save order. They point
  // into _data, whose map, building, room and item lists keep their length after the load.
  engine::OrderedDict<BuildingID, std::vector<BuildingData*>> _buildingDatas;
  engine::OrderedDict<RoomID, std::vector<RoomData*>> _roomDatas;
  engine::OrderedDict<ItemID, std::vector<ItemData*>> _itemDatas;

  // What the lookups hand out for records that do not exist.
  MapData _placeholderMap;
  BuildingData _placeholderBuilding;
};
