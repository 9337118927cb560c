#pragma once
// The player's saved state: one record tree rooted in SaveData, stored as the JSON text of the tree under
// the save key "SaveData". The initial save "Config/initSaveConfig" has the same format. Member names are
// the JSON keys; -1 and the empty text in the constructor values mean "absent" and are filled from the
// initial save when a game is loaded. Money is a double in memory so that small incomes are not lost once
// the amount grows large; it is written as a JSON number like every other value.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"

struct ItemData {
  int32_t id = -1;
  int32_t Lv = -1;  // bought level; 0 = not bought
};
ENGINE_JSON_DECLARE(ItemData)

struct RoomData {
  int32_t id = -1;
  int32_t isBuilt = -1;
  std::vector<ItemData> items;
};
ENGINE_JSON_DECLARE(RoomData)

struct BuildingData {
  int32_t id = -1;
  int32_t isBuilt = -1;
  std::vector<RoomData> rooms;
  std::vector<int32_t> workers;  // one RoleID number per filled staff position, in hiring order
};
ENGINE_JSON_DECLARE(BuildingData)

struct TaskData {
  int32_t id = -1;
  int32_t value = -1;
};
ENGINE_JSON_DECLARE(TaskData)

struct StudentData {
  uint32_t registerUid = 0;     // packed place identifier of the student's bed
  std::vector<float> property;  // indexed by StudentPropertyName number
  int32_t sex = 0;
};
ENGINE_JSON_DECLARE(StudentData)

struct SoldierData {
  int32_t id = 0;
  int32_t junYingId = 0;
  float trainingValue = 0;
};
ENGINE_JSON_DECLARE(SoldierData)

struct RubbishData {
  std::string pointId;
  int32_t rubbishType = 0;
};
ENGINE_JSON_DECLARE(RubbishData)

struct CardData {
  int32_t curChip = 0;
  int32_t curLv = 0;
};
ENGINE_JSON_DECLARE(CardData)

struct CardBoxData {
  int32_t curAdCount = 0;
  int32_t curTimer = 0;
  int32_t curTimerIndex = 0;
};
ENGINE_JSON_DECLARE(CardBoxData)

struct LevelDesData {
  bool isSelect = false;
  bool isFinished = false;
  int32_t KeepVaule = 0;
  int32_t ZhengfuMoney = 0;
};
ENGINE_JSON_DECLARE(LevelDesData)

struct AdData {
  std::string lastOpenDate;
  int32_t playAdCount = 0;
  int32_t refuseAdCount = 0;
};
ENGINE_JSON_DECLARE(AdData)

struct MapData {
  int32_t id = -1;
  double money = -1;  // earlier format; moved into SaveData.money at load
  float merit = -1;
  float population = -1;
  int32_t isUnLocked = -1;
  int32_t graduationNum = -1;
  std::vector<BuildingData> buildings;
  std::vector<TaskData> tasks;
  std::vector<int32_t> taskCompletedIds;
  std::vector<TaskData> achievements;
  std::vector<int32_t> achievementCompletedIds;
  int32_t doubleIncomeTime = -1;  // seconds
  int32_t doubleIncomeAdTimes = 0;
  std::string doubleIncomeDate;
  std::string offLineTime;  // earlier format; read once by the migration
  int32_t offLineHour = -1;
  int32_t soldierTrainingLv = 1;
  std::vector<StudentData> students;
  std::vector<SoldierData> soldiers;
  int64_t offLineSecond = 0;
  engine::OrderedDict<std::string, std::vector<RubbishData>> rubbishPointsDic;
  engine::OrderedDict<int32_t, int32_t> lvSoldierNumDic;
};
ENGINE_JSON_DECLARE(MapData)

struct SaveData {
  float diamond = -1;
  double money = -1;
  std::string offLineTime;
  int32_t offLineHour = 0;
  int32_t guideStepId = -1;
  std::vector<int32_t> completeGuideIds;
  std::vector<MapData> maps;
  engine::OrderedDict<int32_t, CardData> CardSaveDic;
  engine::OrderedDict<int32_t, CardBoxData> CardBoxSaveDic;
  std::vector<LevelDesData> LevelSaveList;
  std::string lastOpenCardDate;
  std::string lastLoginDate;
  int32_t loginDays = 0;
  engine::OrderedDict<int32_t, AdData> AdDataDic;
  // Short date of the day the last seven-day login reward was claimed; empty before the first.
  std::string loginRewardDate;
};
ENGINE_JSON_DECLARE(SaveData)

namespace engine {
// Students, soldiers and rubbish are known by their fields, not by their place in their lists: one that
// cannot be read is dropped rather than kept as an empty record.
template <>
inline constexpr bool kJsonDropsUnreadable<StudentData> = true;
template <>
inline constexpr bool kJsonDropsUnreadable<SoldierData> = true;
template <>
inline constexpr bool kJsonDropsUnreadable<RubbishData> = true;
}  // namespace engine
