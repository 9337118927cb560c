// JSON forms of the configuration records: one file for all the tables, so the JSON library is
// parsed once for them.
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
#include "engine/Json.h"
#include "engine/MathJson.h"

// Gives each table record its JSON form by naming the members that take part, matching the
// ENGINE_JSON_DECLARE that the record headers place after each struct. The names are the struct's
// own identifiers, so odd spellings such as openCLoseTime or isNeedZhaoMu have to stay in step
// with the headers. A member added to a struct must be added to its list here as well, since the
// list is separate from the struct and does not grow with it. Records nested in others have their
// own entry, placed ahead of the record that holds them, as with ItemEventConfig before
// EventConfig and PointConfig before ItemConfig.
ENGINE_JSON_DEFINE(ActionConfig, id, aniName, aniLoop, sound, soundPos, effect, effectPos)
ENGINE_JSON_DEFINE(BuildingConfig, id, name, des1, des2, cost, roomIds, properties)
ENGINE_JSON_DEFINE(CardConfig, id, maxLv, type, name, des, attributeIcon, attributeBase, attributeAdd, chipFactor,
                   probWeight, attributeType, targetData)
ENGINE_JSON_DEFINE(CardBoxConfig, id, type, name, costType, costCount, costAdCount, totalCount, xiYouCount, shiShiCount,
                   time, odds)
ENGINE_JSON_DEFINE(DialogBubbleConfig, id, roomType, propId, probit, dialogStrings)
ENGINE_JSON_DEFINE(ItemEventConfig, targetItemId, useCount, itemGetType, successTarget, failedTarget, conditionType,
                   headUIType, addValueType)
ENGINE_JSON_DEFINE(EventConfig, roomId, roomGetType, isHaveIdle, startTargetItemIds, events)
ENGINE_JSON_DEFINE(GuideStepConfig, guideType, data)
ENGINE_JSON_DEFINE(GuideConfig, id, steps)
ENGINE_JSON_DEFINE(HeroConfig, id, quality, name, desc, skillName, skillDesc, attrid, starattrid)
ENGINE_JSON_DEFINE(UpgradeData, level, experience, life, attack, morale, moralepro, moraleattack, troops)
ENGINE_JSON_DEFINE(HeroUpgradeConfig, id, upgradeData)
ENGINE_JSON_DEFINE(StarData, level, num, maxhpnum, maxhpper, attacknum, attackper, shiqinum, shiqiattacknum)
ENGINE_JSON_DEFINE(HeroStarConfig, id, data)
ENGINE_JSON_DEFINE(HeroTalentData, level, cost, dataper)
ENGINE_JSON_DEFINE(HeroTalentConfig, id, type, data)
ENGINE_JSON_DEFINE(PointConfig, RoleId, ActionName, WorkingObj, AfterObj)
ENGINE_JSON_DEFINE(ItemConfig, id, name, des, icon, fileName, points, interactID)
ENGINE_JSON_DEFINE(ItemDataConfig, itemID, valueIds, values, cost, time, price, interactID)
ENGINE_JSON_DEFINE(LevelDesConfig, ID, Blood, Attack, AbilityNum, HeroLevel, HeroIconPath, HeroCount, FirstRewardNum,
                   AgainRewardNum, isGarrison, GarrisonCount, GetGarrison, MaxGarrison, HeroChance, FirstHeroId,
                   AgainHeroId, SoldierLevel, SoldierCount, SoldierIcon)
ENGINE_JSON_DEFINE(MapConfig, id, name, des, needStar, unlockCost)
ENGINE_JSON_DEFINE(MeshNameConfig, id, markName, names)
ENGINE_JSON_DEFINE(RoleConfig, id, isNeedZhaoMu, name, des, guYongCost, hourCost, targetBuildIds, targetItemIds)
ENGINE_JSON_DEFINE(RoomCondition, roomType, priority, targetProperties, roomLimitType)
ENGINE_JSON_DEFINE(RoomConfig, id, type, name, des1, des2, cost, properties, itemIDs)
ENGINE_JSON_DEFINE(ActivitySchedule, id, name, des, impactRoomTypes, openCLoseTime, businessTime)
ENGINE_JSON_DEFINE(MapSchedule, id, schedule)
ENGINE_JSON_DEFINE(SevenLoginConfig, id, rewardType, rewardId, count)
ENGINE_JSON_DEFINE(SoldierTraining, lv, name, graduationValue, merit)
ENGINE_JSON_DEFINE(JunYingUnlockInfo, buildingId, unlockSoldierLv, unlockSoldierNum, targetTrainingLv)
ENGINE_JSON_DEFINE(SpecialDialogConfig, title, imageId, des, awardList, okBtnText, adBtnText)
ENGINE_JSON_DEFINE(GoodSpecialConfig, id, buildingIds, normal, success, fail)
ENGINE_JSON_DEFINE(BadSpecialConfig, id, roleID, roleCount, buildingId, roleActions, normal, success, fail)
ENGINE_JSON_DEFINE(TaskConfig, id, taskType, des, minDes, targetData, awardType, awardValue)
ENGINE_JSON_DEFINE(MapTaskConfig, id, tasks)
ENGINE_JSON_DEFINE(TextConfig, id, cn, en)
ENGINE_JSON_DEFINE(TipsConfig, id, tips)
ENGINE_JSON_DEFINE(TroopsData, level, cost, modellevel, hp, attack, peonum, battlelimit, des)
ENGINE_JSON_DEFINE(TroopsConfig, id, unlockbuilding, data)
