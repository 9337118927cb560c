#pragma once
// Identifier enumerations shared by every subsystem. Saved records and configuration tables hold
// their numbers; a number without a named member is still a valid value.
#include <cstdint>

// Kinds of building (ids 1 to 26).
enum class BuildingID : int32_t {
  Dormitory = 3,
  Canteen = 4,
  Teaching = 5,
  Clinic = 6,
  Shop = 8,
  Lu_Tank = 16,
};

// Kinds of person. EveryOne marks a spot that anybody may use.
enum class RoleID : int32_t {
  EveryOne = 0,
  XueSheng = 1,
  KuaiDiYuan = 2,
  GuiTaiYuan = 3,
  ShouYinYuan = 4,
  LaoShi = 5,
  YiSheng = 6,
  ChuShi = 7,
  SuGuan = 8,
  DaFan = 9,
  XiaoZhang = 10,
  DengJiYuan = 11,
  TuShuGuan = 12,
  Soldier = 13,
  Swim = 14,
};

enum class CurrencyType : int32_t {
  None = 0,
  Money = 1,
  Diamond = 2,
  Merit = 3,
};

// Ad slots; the decimal text of a number is its rewarded-ad position and its daily-counter key.
enum class AdType : int32_t {
  Default = 0,
  DoubleTime = 1,
  Right_AD_Money_2 = 2,
  LackMoney = 3,
  Right_AD_Money_1 = 4,
  OffLineAward = 5,
  SkipNight = 6,
  Box1 = 10,
  Box2 = 11,
  Box3 = 12,
  SevenLogin = 13,
  AddSoldier = 14,
  Battle = 15,
  LevelTimeDown = 16,
};

// A student's values (Clean to Study) and a soldier's training value; Default names none.
enum class StudentPropertyName : int32_t {
  Default = -1,
  Clean = 0,
  Satiety = 1,
  Mood = 2,
  Health = 3,
  Study = 4,
  Training = 5,
};
