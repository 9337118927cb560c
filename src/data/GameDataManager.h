#pragma once
// Owner of the player's saved state for the whole run: loads the stored game (or starts a new one from
// the initial save "Config/initSaveConfig"), brings an older stored game up to the current format,
// indexes the current map's building slots, rooms and item slots, and writes the whole tree back on
// SaveGame. The other subsystems reach the saved world only through here; every lookup hands out the
// live records of the tree, so a change through a returned record is a change of the saved state,
// stored at the next SaveGame. Main thread only.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/Enums.h"
#include "data/save/SaveData.h"
#include "engine/Json.h"
#include "framework/SingletonBase.h"

struct RoleConfig;

class GameDataManager : public SingletonBase<GameDataManager> {
 public:
  // The save-file key of the saved tree.
  static constexpr const char* kSaveKey = "SaveData";
  // The initial save's resource path.
  static constexpr const char* kInitSavePath = "Config/initSaveConfig";

  // ---- Loading, migrating and saving ----

  // Reads the initial save, loads the stored game or starts a new one, migrates an older format,
  // builds the indexes and sets IsInit. Starts from scratch on every call. A stored text that cannot
  // be read is kept under a backup key and the game starts from the initial save; an initial save
  // that cannot be read stops the load (IsInit stays false, nothing is written).
  void Init() override;
  // Stores the JSON text of the tree under "SaveData". False (with a log line) when the store refused
  // it, or when a damaged stored text could not be kept aside at load, so it must not be overwritten.
  bool SaveGame();
  // Forgets the stored game and starts a new one from the initial save (the debug panel's reset).
  void Clear();
  // Nothing to do: Init loads.
  void LoadGame() {}
  // The root record, for the owners of whole sub-trees (cards, card boxes, battle levels, ad
  // counters, login dates, completed guides).
  SaveData& GetData() { return _data; }

  // Runs Init again on the process-wide manager, creating it first without an Init of its own when
  // it does not exist yet. For tests, which set up storage and assets before each load.
  static GameDataManager& ReloadForTests();

  // Fills a loaded game from the initial save: absent values (-1, empty text) take the initial
  // save's, and the map, building, room and item lists take the initial save's length, keeping the
  // loaded entries at the positions both have. Used by Init when the loaded game has a map.
  static void MergeSave(SaveData& data, const SaveData& initSave);

  // Set once the saved game has been loaded (or created) and indexed; cleared by Clear.
  inline static bool IsInit = false;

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
  void CostDiamond(int32_t cost);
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
  int32_t GetGuideStepId() const { return _data.guideStepId; }
  void SetGuideStepId(int32_t stepId) { _data.guideStepId = stepId; }
  const std::string& GetOfflineTime() const { return _data.offLineTime; }
  void SetOfflineTime(std::string time) { _data.offLineTime = std::move(time); }
  int32_t GetOfflineHour(MapID mapID);
  void SetOfflineHour(MapID mapID, int32_t hour);
  // The positions 0 to 3 (Clean, Satiety, Mood, Health), in order, whose average over the current
  // map's students is below 100; empty when none is or there are no students.
  std::vector<int32_t> GetMinProperty();

 private:
  // Steps of Init.
  void BuildMapTotals();
  void MigrateMoney();
  void MigrateOffLineTime();
  void BuildCurrentMapIndexes();
  // Sum of the levels of the bought items of a room.
  static int32_t RoomItemLevels(const RoomData& room);
  void AddTotalLv(int32_t add);

  SaveData _data;
  // True when a damaged stored text could not be kept aside: it must not be overwritten this run.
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
