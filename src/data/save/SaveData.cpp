/*
 * Binds each record of the save tree to its JSON form by listing the members that are read and
 * written under their own names. Records come after those they contain, from ItemData up to
 * SaveData, whose lists and dictionaries use the bindings above it.
 */
#include "data/save/SaveData.h"

#include "engine/Json.h"

// A member added to a record must also be added to its list here to take part in the save.
ENGINE_JSON_DEFINE(ItemData, id, Lv)
ENGINE_JSON_DEFINE(RoomData, id, isBuilt, items)
ENGINE_JSON_DEFINE(BuildingData, id, isBuilt, rooms, workers)
ENGINE_JSON_DEFINE(TaskData, id, value)
ENGINE_JSON_DEFINE(StudentData, registerUid, property, sex)
ENGINE_JSON_DEFINE(SoldierData, id, junYingId, trainingValue)
ENGINE_JSON_DEFINE(RubbishData, pointId, rubbishType)
ENGINE_JSON_DEFINE(CardData, curChip, curLv)
ENGINE_JSON_DEFINE(CardBoxData, curAdCount, curTimer, curTimerIndex)
ENGINE_JSON_DEFINE(LevelDesData, isSelect, isFinished, KeepVaule, ZhengfuMoney)
ENGINE_JSON_DEFINE(AdData, lastOpenDate, playAdCount, refuseAdCount)
ENGINE_JSON_DEFINE(MapData, id, money, merit, population, isUnLocked, graduationNum, buildings, tasks, taskCompletedIds,
                   achievements, achievementCompletedIds, doubleIncomeTime, doubleIncomeAdTimes, doubleIncomeDate,
                   offLineTime, offLineHour, soldierTrainingLv, students, soldiers, offLineSecond, rubbishPointsDic,
                   lvSoldierNumDic)
ENGINE_JSON_DEFINE(SaveData, diamond, money, offLineTime, offLineHour, guideStepId, completeGuideIds, maps, CardSaveDic,
                   CardBoxSaveDic, LevelSaveList, lastOpenCardDate, lastLoginDate, loginDays, AdDataDic,
                   loginRewardDate)
