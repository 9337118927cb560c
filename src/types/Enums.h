#pragma once
// Identifier enumerations shared by every subsystem. Saved records and configuration tables hold
// their numbers; a number without a named member is still a valid value.
#include <cstdint>

// Kinds of building (ids 1 to 26). The army camps are 11 to 16, the navy's 19 to 22 and the air force's 23
// to 26; a number without a member is still a valid building id.
enum class BuildingID : int32_t {
  GuangChang = 1,
  BaoDaoChu = 2,
  Dormitory = 3,
  Canteen = 4,
  Teaching = 5,
  Clinic = 6,
  Shop = 8,
  TiYuChang = 9,
  TuShuGuan = 10,
  Lu_JunYing = 11,
  Lu_PaoBing = 12,
  Lu_Tank = 16,
  YouYongGuan = 17,
  KuaiDiZhan = 18,
  Hai_JunYing = 19,
  Kong_JunYing = 23,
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

// The member name of a kind of person (as log lines and template names spell it); "" for a number that
// names no member.
constexpr const char* ToString(RoleID id) {
  constexpr const char* kNames[] = {"EveryOne",  "XueSheng",   "KuaiDiYuan", "GuiTaiYuan", "ShouYinYuan",
                                    "LaoShi",    "YiSheng",    "ChuShi",     "SuGuan",     "DaFan",
                                    "XiaoZhang", "DengJiYuan", "TuShuGuan",  "Soldier",    "Swim"};
  const auto n = static_cast<int32_t>(id);
  return n >= 0 && n < static_cast<int32_t>(sizeof(kNames) / sizeof(kNames[0])) ? kNames[n] : "";
}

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
  Norvale = 2,
  Kestmoor = 3,
  Ardhaven = 4,
};

// Kinds of room. A room number is its building's id × 100 + n.
enum class RoomID : int32_t {
  GuangChangRoom = 101,
  RegisterRoom = 201,
  BedRoom = 301,
  XiShuJian = 302,
  SuGuanShi = 303,
  ShiTang = 401,
  ShiTang2 = 402,
  JiaoShi_Hai = 501,
  JiaoShi_Lu = 502,
  JiaoShi_Kong = 503,
  CeSuo_JS = 504,
  BanGongShi_JS = 505,
  YiWuShi = 601,
  ChaoShi = 801,
  CaoChang = 901,
  JianShenFang = 902,
  YueLanShi = 1001,
  JunYing_Lu = 1101,
  PaoBingChang = 1201,
  CheKu = 1601,
  BaChang = 1602,
  YouYongChi = 1701,
  KuaiDiShi = 1801,
  JunYing_Hai = 1901,
  JunYing_Kong = 2301,
};

// Kinds of item. An item number is its room's id × 100 + n, n counting on through the building's rooms.
// Lecterns are the members whose name begins with "JiangTai", classroom desks those beginning with "KeZhuo".
enum class ItemID : int32_t {
  PenQuan = 10101,
  ChangYi = 10102,
  QiGan = 10103,
  GongGaoLan = 10104,
  BaoDaoDian = 20101,
  DengHouYi = 20102,
  YinShuiJi_BD = 20103,
  Chuang = 30101,
  ShuZhuo = 30102,
  YiGui = 30103,
  KongTiao = 30104,
  TaiDeng = 30105,
  MaTong_SS = 30213,
  MuYu_SS = 30214,
  XiShouChi_SS = 30215,
  XiShouChi_SG = 30316,
  MaTong_SG = 30317,
  SuGuanChuang = 30318,
  GuangBo = 30319,
  RanQiZao = 40101,
  DaFanTai = 40102,
  CanZhuo = 40103,
  YinLiaoJi = 40104,
  KaoXiang = 40205,
  DaFanTai_2 = 40206,
  CanZhuo_2 = 40207,
  GuoZhiJi = 40208,
  JiangTai_Hai = 50101,
  HeiBan_Hai = 50102,
  ChuanMo = 50103,
  KeZhuo_Hai = 50112,
  JiangTai_Lu = 50213,
  KeZhuo_Lu = 50214,
  HeiBan_Lu = 50215,
  TanKeMo = 50216,
  JiangTai_Kong = 50317,
  KeZhuo_Kong = 50318,
  HeiBan_Kong = 50319,
  FeiJiMo = 50320,
  MoNiCang = 50321,
  MaTong_JS = 50422,
  XiaoBianChi = 50423,
  XiShouTai_JS = 50424,
  BanGongZhuo = 50525,
  ShuGui_JS = 50526,
  KaFeiJi = 50527,
  ZhenLiaoTai = 60101,
  BingChuang = 60102,
  YaoGui = 60103,
  ShuYeJia = 60104,
  HuoJia_CS = 80101,
  ShouYinTai = 80102,
  FanMaiJi = 80103,
  BingGui = 80104,
  PaoDao = 90101,
  LanQiuJia = 90102,
  DanGang = 90103,
  PaoBuJi = 90204,
  ShaDai = 90205,
  DiaoHuan = 90206,
  JieShuTai = 100101,
  ShuJia = 100102,
  YueDuZhuo = 100103,
  DianNaoZhuo = 100104,
  ZhangAiPao = 110101,
  BaZi = 110102,
  PanPaWang = 110103,
  PaoTai = 120101,
  DanYaoXiang = 120102,
  GuanCeTa = 120103,
  TanKeCheKu = 160101,
  WeiXiuTai = 160102,
  TanKeWei = 160203,
  BaBan = 160204,
  JianPiaoKou = 170101,
  YongDao = 170102,
  TiaoShuiTai = 170103,
  LinYu_YY = 170104,
  QuJianTai = 180101,
  HuoJia_KD = 180102,
  KuaiDiGui = 180103,
  JianQiao = 190101,
  JiuShengTing = 190102,
  LeiDaTai = 190103,
  FeiXingMoNiQi = 230101,
  ZhuanYi = 230102,
  TiaoSanTa = 230103,
};

// What a room is used for; decides its schedule, the activities students choose and its staffing.
enum class RoomType : int32_t {
  Default = 0,       // no room
  BanGongShi = 1,    // staff office
  BaoDao = 2,        // registration
  SuShe = 3,         // bedroom
  XiShu = 4,         // washroom
  ShiTangHC = 5,     // dining hall
  CeSuo = 6,         // toilets
  JiaoShi = 7,       // classroom
  GuangChang = 8,    // square
  YiWuShi = 9,       // clinic
  KuaiDi = 10,       // parcel station
  Shop = 11,         // shop
  TuShuGuan = 12,    // library
  YouYongGuan = 13,  // swimming pool
  TiYuChang = 14,    // sports
  LuJun = 15,        // army training
  HaiJun = 16,       // navy training
  KongJun = 17,      // air force training
  SuGuanShi = 18,    // dormitory supervisor's room
};

// The daily activities of the clock's schedules; the clock names it TimeManager::ScheduleType.
enum class ScheduleType : int32_t {
  Default = 0,       // always open
  XiShu = 1,         // washing
  BaoDao = 2,        // registration
  ShuiJiao = 3,      // sleep
  ChiFan = 4,        // meals
  ShangKe = 5,       // classes
  GouWu = 6,         // shopping
  KuaiDi = 7,        // parcels
  YiSheng = 8,       // doctor
  ZiYouHuoDong = 9,  // free time
  TiYuHuoDong = 10,  // sports
  TuShuGuan = 11,    // library
  Swim = 12,         // swimming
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
