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

// Maps of the game; the member name also keys the per-map camera preferences.
enum class MapID : int32_t {
  Default = 0,
  Tavrin = 1,
};

// Kinds of room. A room number is its building's id × 100 + n.
enum class RoomID : int32_t {
  RegisterRoom = 201,
  BedRoom = 301,
};

// Kinds of item. An item number is its room's id × 100 + n. Lecterns are the members whose name
// begins with "JiangTai", classroom desks those beginning with "KeZhuo".
enum class ItemID : int32_t {
  BaoDaoDian = 20101,
  Chuang = 30101,
  MaTong_SS = 30213,
  MuYu_SS = 30214,
  JiangTai_Hai = 50101,
  KeZhuo_Hai = 50112,
  JiangTai_Lu = 50213,
  KeZhuo_Lu = 50214,
  JiangTai_Kong = 50317,
  KeZhuo_Kong = 50318,
  MaTong_JS = 50422,
  TanKeCheKu = 160101,
  TanKeWei = 160203,
};

// What a room is used for; decides its schedule, the activities students choose and its staffing.
enum class RoomType : int32_t {
  Default = 0,
  BanGongShi = 1,
  BaoDao = 2,
  SuShe = 3,
  ShiTangHC = 5,
  JiaoShi = 7,
  YiWuShi = 9,
  KuaiDi = 10,
  Shop = 11,
  TuShuGuan = 12,
  YouYongGuan = 13,
  LuJun = 15,
  HaiJun = 16,
  KongJun = 17,
};

// The daily activities of the clock's schedules; the clock names it TimeManager::ScheduleType.
enum class ScheduleType : int32_t {
  Default = 0,         // always open
  XiShu = 1,           // washing
  BaoDao = 2,          // registration
  ShuiJiao = 3,        // sleep
  ChiFan = 4,          // meals
  ShangKe = 5,         // classes
  GouWu = 6,           // shopping
  KuaiDi = 7,          // parcels
  YiSheng = 8,         // doctor
  ZiYouHuoDong = 9,    // free time
  TiYuHuoDong = 10,    // sports
  TuShuGuan = 11,      // library
  Swim = 12,           // swimming
};

// Kind of a special event.
enum class SpecialEventType : int32_t {
  Nothing = 0,
  Good = 1,
  Bad = 2,
};

// The three barracks.
enum class JunYingID : int32_t {
  Lu = 1,    // army
  Hai = 2,   // navy
  Kong = 3,  // air force
};
