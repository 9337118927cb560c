#pragma once
// Every configuration table of the game: 31 JSON arrays under "Config/", loaded and indexed in one
// pass on first use and only read afterwards. Every map iterates in file order, because several
// users take the first matching row.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/config/ActionConfig.h"
#include "data/config/BuildingConfig.h"
#include "data/config/CardConfig.h"
#include "data/config/DialogBubbleConfig.h"
#include "data/config/EventConfig.h"
#include "data/config/GuideConfig.h"
#include "data/config/HeroConfig.h"
#include "data/config/ItemConfig.h"
#include "data/config/LevelDesConfig.h"
#include "data/config/MapConfig.h"
#include "data/config/MeshNameConfig.h"
#include "data/config/RoleConfig.h"
#include "data/config/RoomCondition.h"
#include "data/config/RoomConfig.h"
#include "data/config/ScheduleConfig.h"
#include "data/config/SevenLoginConfig.h"
#include "data/config/SoldierConfig.h"
#include "data/config/SpecialConfig.h"
#include "data/config/TaskConfig.h"
#include "data/config/TextConfig.h"
#include "data/config/TipsConfig.h"
#include "data/config/TroopsConfig.h"
#include "engine/JsonFwd.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/SingletonBase.h"
#include "types/Enums.h"
#include "types/GoodsConfig.h"
#include "types/LoadFlag.h"
#include "types/SpecialAwardType.h"
#include "types/WorldHooks.h"

// The tables, kept apart from the manager so that a load starts from empty ones. The member names
// are those of the record types, so the types are written with "::" here.
struct GameConfigTables {
  engine::OrderedDict<int32_t, ::ActionConfig> ActionConfig;
  engine::OrderedDict<int32_t, ::MeshNameConfig> MeshConfig;
  engine::OrderedDict<int32_t, ::RoomConfig> RoomConfig;
  // A repeated id keeps the first row.
  engine::OrderedDict<int32_t, ::ItemConfig> ItemConfig;
  engine::OrderedDict<BuildingID, ::BuildingConfig> BuildingConfig;
  // Map id to the map's activities by schedule type.
  engine::OrderedDict<MapID, engine::OrderedDict<ScheduleType, ::ActivitySchedule>> MapSchedule;
  engine::OrderedDict<RoleID, ::RoleConfig> RoleConfig;
  engine::OrderedDict<MapID, ::MapConfig> MapConfig;
  // Map id to the map's tasks by task id.
  engine::OrderedDict<MapID, engine::OrderedDict<int32_t, ::TaskConfig>> MapTaskConfig;
  engine::OrderedDict<int32_t, ::GuideConfig> GuideConfig;
  engine::OrderedDict<int32_t, ::TipsConfig> TipsConfig;
  engine::OrderedDict<RoomID, ::EventConfig> EventConfig;
  engine::OrderedDict<RoomType, ::RoomCondition> StudentActivity;
  engine::OrderedDict<int32_t, ::CardConfig> CardConfigDic;
  // The battle levels as read, and by ID.
  std::vector<::LevelDesConfig> m_LeveDesConfig;
  engine::OrderedDict<int32_t, ::LevelDesConfig> m_LevelDesConfigDic;
  engine::OrderedDict<int32_t, ::CardBoxConfig> CardBoxConfigDic;
  // Declared beside the box map and never filled; the box table lives in CardBoxConfigDic.
  std::vector<::CardBoxConfig> m_cardBoxConfig;
  std::vector<::SevenLoginConfig> SevenDayLoginConfigs;
  std::vector<::GoodSpecialConfig> GoodSpecialConfig;
  std::vector<::BadSpecialConfig> BadSpecialConfig;
  std::vector<::DialogBubbleConfig> DialogBubbleConfig;
  std::vector<::TextConfig> TextConfigs;
  // Item id to its level rows in file order: element n is level n + 1.
  engine::OrderedDict<ItemID, std::vector<::ItemDataConfig>> ItemDataConfigDic;
  engine::OrderedDict<int32_t, ::SoldierTraining> SoldierTrainingDic;
  std::vector<::JunYingUnlockInfo> JunYingUnlockInfoList;
  // Map id to the map's achievements by task id.
  engine::OrderedDict<MapID, engine::OrderedDict<int32_t, ::TaskConfig>> MapAchievementDic;
  engine::OrderedDict<int32_t, ::HeroConfig> mHeroDataDic;
  engine::OrderedDict<int32_t, ::HeroUpgradeConfig> mHeroUpgradeDic;
  engine::OrderedDict<int32_t, ::HeroStarConfig> mHeroStarDic;
  // Keyed by the talent type (0 life, 1 attack, 2 morale), not by the row id.
  engine::OrderedDict<int32_t, ::HeroTalentConfig> mHeroTalenDic;
  engine::OrderedDict<int32_t, ::GoodsConfig> GoodsConfigDic;
  engine::OrderedDict<int32_t, ::TroopsConfig> TroopsConfigDic;
};

class GameConfigManager : public SingletonBase<GameConfigManager>, public GameConfigTables {
 public:
  // Loads every table from the resource root (Load).
  void Init() override;

  // Loads and indexes all tables from the current resource root, replacing what was loaded before.
  // A missing table, a table that is not a JSON array of its records, or a repeated key (in any
  // table but the item table) stops loading: every table is left empty, IsInit stays false and
  // LoadError names the table (and the key). True and IsInit set when everything loaded.
  bool Load();
  // Loads every table from the current resource root into the process-wide manager, creating it first
  // without a load of its own when there is none, so the program's start reads the tables once.
  static GameConfigManager& LoadInstance();
  // Why the last load stopped; none after a complete load.
  const std::optional<std::string>& LoadError() const { return _loadError; }

  // The rows of the JSON array at a resource path, in file order. Keys a record lacks are ignored,
  // keys missing from a row leave the field empty. None, with a log line naming the table and the
  // reason in error when given, when the resource is missing or is not such an array.
  // Defined for the record types of the tables.
  template <class T>
  static std::optional<std::vector<T>> loadJson(const std::string& path, std::string* error = nullptr);

  // ---- The current map's tables (Global::curMapID at the moment of the call) ----

  // Schedule type to activity. A map without schedules gives an empty map with an error log.
  const engine::OrderedDict<ScheduleType, ::ActivitySchedule>& ActivitySchedule() const;
  // Task id to task.
  const engine::OrderedDict<int32_t, ::TaskConfig>& TaskConfig() const;
  // Task id to achievement.
  const engine::OrderedDict<int32_t, ::TaskConfig>& AchievementDic() const;

  // ---- Lookups over several tables ----

  // The current map's first activity, in file order, that drives the room's type. roomId 0 is the
  // building's first room (with a warning when the building does not have exactly one room). An
  // empty record (id 0) when no activity drives it, or when the building or room is not configured
  // (with an error log).
  ::ActivitySchedule GetScheduleByBuildingId(int32_t buildingID, int32_t roomId) const;

  // Seconds one use of a world item takes: the time of its own level row plus the current-level
  // time of every bought item of its room that lists it in interactID.
  float GetItemCheckTime(const ItemInRoom& item) const;
  // The same for the world item at a packed uid, divided by its building's time buff. 0 with an
  // error log when the world holds no such item.
  float GetItemCheckTime(uint32_t ItemUid) const;
  // The same over saved records at a chosen level (level 0 or less reads level 1): the room
  // record's other items (by identity, so itemData is an element of roomData.items) that are bought
  // and list itemData's id add the time of their current level.
  template <class TItemData, class TRoomData>
  requires requires(const TItemData& i, const TRoomData& r) {
    i.id;
    i.Lv;
    r.items.begin();
  }
  float GetItemCheckTime(const TItemData& itemData, const TRoomData& roomData, int32_t returnLv) const {
    std::vector<ItemLevel> others;
    for (const auto& other : roomData.items)
      if (&other != &itemData) others.push_back(ItemLevel{static_cast<int32_t>(other.id), other.Lv});
    return UseTime(static_cast<int32_t>(itemData.id), returnLv > 0 ? returnLv - 1 : 0, others);
  }

  // Speed factor of the time buff for the room or item at a packed uid: the building's BuffValue
  // while it is buffed with TimeBuff, else 1. A uid that names no room (a building) gives 1.
  float TimeAddition(uint32_t roomUid) const;

  // Every staff kind, in table order, whose targetBuildIds hold the building id.
  std::vector<::RoleConfig> GetRoleConfigByBuildingID(BuildingID id) const;

  // The room's type; RoomType::Default with an error log when the room is not configured.
  RoomType GetRoomType(RoomID rid) const;
  RoomType GetRoomType(int32_t roomId) const { return GetRoomType(static_cast<RoomID>(roomId)); }
  // The same for a caller that asks for one room again and again and keeps the place the room was
  // found at between calls (any number at first): as exact as the lookup (OrderedDict::FindAt).
  RoomType GetRoomType(RoomID rid, std::size_t& place) const {
    if (const ::RoomConfig* room = RoomConfig.FindAt(static_cast<int32_t>(rid), place)) return room->type;
    return GetRoomType(rid);
  }

  // Installs the live world's answers for the uid lookups.

  // False until a load has completed.
  inline static LoadFlag IsInit;

  // Resource paths of the tables.
  std::string actionFile = "Config/actionConfig";
  std::string meshFile = "Config/meshConfig";
  std::string itemFile = "Config/itemConfig";
  std::string roomFile = "Config/roomConfig";
  std::string buildingFile = "Config/buildingConfig";
  std::string scheduleFile = "Config/schedule";
  std::string roleFile = "Config/roleConfig";
  std::string mapFile = "Config/mapConfig";
  std::string taskFile = "Config/taskConfig";
  std::string guideFile = "Config/guideConfig";
  std::string tipsFile = "Config/tipsConfig";
  std::string eventFile = "Config/eventConfig";
  std::string studentActivityFile = "Config/studentActivities";
  std::string cardFile = "Config/cardConfig";
  std::string cardBoxFile = "Config/cardBoxConfig";
  std::string sevenLoginFile = "Config/sevenLoginConfig";
  std::string goodSpecialConfigFile = "Config/goodSpecialConfig";
  std::string badSpecialConfigFile = "Config/badSpecialConfig";
  std::string dialogBubbleConfigFile = "Config/dialogBubbleConfig";
  std::string textFile = "Config/textConfig";
  std::string itemDataConfigFile = "Config/itemDataConfig";
  std::string LevelDesignConfigFile = "Config/LevelDesign";
  std::string soldierTrainingFile = "Config/soldierTraining";
  std::string junYingUnlockInfFile = "Config/junYingUnlockInfo";
  std::string achievementFile = "Config/achievement";
  std::string heroDataFile = "Config/heroDataConfig";
  std::string heroUpgradeFile = "Config/heroUpgradeConfig";
  std::string heroHeroTalentFile = "Config/HeroTalentConfig";
  std::string goodsConfigFile = "Config/goodsConfig";
  std::string heroStarFile = "Config/heroStarConfig";
  std::string troopsFile = "Config/SoldierLevelConfig";

 private:
  bool LoadTables();
  // Records the configuration error that stops loading; always false.
  bool Fail(std::string message);

  // Reads a table into a map under keyOf(row), refusing a repeated key.
  template <class K, class T, class KeyOf>
  bool LoadMap(const std::string& path, engine::OrderedDict<K, T>& map, KeyOf keyOf);
  template <class T>
  bool LoadList(const std::string& path, std::vector<T>& list);
  // A table of per-map blocks (schedules, tasks, achievements): map id to the block's rows by id.
  template <class Block, class K, class Row, class RowsOf>
  bool LoadPerMap(const std::string& path, engine::OrderedDict<MapID, engine::OrderedDict<K, Row>>& map, RowsOf rowsOf);
  bool LoadItems();
  bool LoadItemData();
  bool LoadLevelDesign();
  // Fails naming the first row whose targetData the task rules cannot read.
  bool CheckTaskRows(const std::string& path,
                     const engine::OrderedDict<MapID, engine::OrderedDict<int32_t, ::TaskConfig>>& map);

  // Time of item id at level row rowIndex plus the supporting items' times.
  float UseTime(int32_t id, int32_t rowIndex, std::span<const ItemLevel> others) const;

  std::optional<std::string> _loadError;
};
