#pragma once
// Global settings that the native bridge and the analytics client fill in, the game's tuning
// constants, and the small price, ad and litter formulas.
#include <cstdint>
#include <string>

#include "engine/JsonFwd.h"
#include "engine/Math.h"
#include "types/Enums.h"

class Config {
 public:
  // ---- Settings ----

  // A rewarded-ad request shows no ad and counts as watched; the ad offers log their sums.
  inline static bool DEBUG = false;
  // Distribution channel, replaced at start by the native bridge's channel.
  inline static std::string Channel = "unknow";
  // User id, replaced at start by the native bridge's user id.
  inline static std::string UID;
  // Product code sent to the analytics server.
  inline static std::string Pkg = "korvane";
  // Code id from the analytics server's answer; empty until it arrives.
  inline static std::string CodeId;
  // Seconds between attempts to load a rewarded ad while none is ready.
  inline static int Ad_ReLoad_Interval = 30;
  // Set by the offline-profit pop-up, cleared when the ad pop-up closes.
  inline static bool isFirstLogin = false;
  // Price growth factor per further building of an id (see GetBuidlingCost).
  inline static engine::OrderedDict<BuildingID, float> buildingCostDic = [] {
    engine::OrderedDict<BuildingID, float> dic;
    dic.Insert(BuildingID::Canteen, 1.0f);
    dic.Insert(BuildingID::Clinic, 20.0f);
    dic.Insert(BuildingID::Dormitory, 10.0f);
    dic.Insert(BuildingID::Shop, 2.5f);
    return dic;
  }();
  // Height above a character of its world-following interface elements.
  inline static engine::Vector3 ROLE_OFFSET{0, 6, 0};
  // Most students one student bus brings.
  inline static int BUS_MAX_NUM = 24;
  // Values carried by the ad reports.
  inline static float AdCD = 0;
  inline static double AdReward = 0;
  inline static int StayAdTime = 0;
  inline static int64_t OpenAdWindowTimestamp = 0;
  inline static int64_t CloseAdWindowTimestamp = 0;
  // Number of litter kinds a dormitory picks from.
  inline static int RubbishTypeCounts = 10;
  // Multiplier of the students' hourly cleanliness decay; see RefreshRubbishFactor.
  inline static float RubbishFactor = 1;

  // The dormitory supervisor's daily activities, rows of SuGuanSchedule in this order.
  enum class SuGuanAction : int32_t {
    GetUp = 0,  // 5:00 to 6:00
    DaSao = 1,  // sweeping, 6:00 to 8:00
    Sleep = 2,  // 23:00 to 5:00, across midnight
  };
  // Start and end hour of each SuGuanAction.
  inline static int SuGuanSchedule[3][2] = {{5, 6}, {6, 8}, {23, 5}};

  // ---- Constants ----

  static constexpr int MAP_MAX_STAR_NUM = 5;
  static constexpr int STUDENT_PORPERTY_INIT = 140;  // start of a new student's four needs
  static constexpr int STUDENT_PORPERTY_MAX = 200;   // cap of a student value
  // Coefficients of money formulas are doubles, as money is: 0.08 as a float is 0.0799999982, which
  // would shave a little off every amount it scales.
  static constexpr double FUND = 5;                   // hourly fund per registered student
  static constexpr double OFFLINE_EARN_COEFF = 0.08;  // share of the hourly earning per offline hour
  static constexpr int REWARD_DOUBLE_INCOME_TIME = 900;
  static constexpr int MAX_DOUBLE_INCOME_TIME = 7200;
  static constexpr float REALSECOND_GAMEMINUTE = 0.5f;  // real seconds per game minute
  static constexpr double STUDENT_BIYE_MONEY = 500;
  // Bounds of the ad offer's random factor, drawn as a float and formed with the stars in single
  // precision.
  static constexpr float AD_MIN_NORMAL = 2.8f;
  static constexpr float AD_MAX_NORMAL = 3.5f;
  static constexpr float AD_MIN_GOOD = 3.8f;
  static constexpr float AD_MAX_GOOD = 4.5f;
  static constexpr int MAX_OFFLINETIME = 3600;  // cap of counted offline seconds
  static constexpr double GUIDE_TRIGGER_MONEY_CONDITION = 5000;
  static constexpr int GUIDE_TRIGGER_MONEY_TASK_ID = 33;
  static constexpr int CREATE_RUBBISH_CD = 30;
  static constexpr int CLEAR_BASE_CD = 15;
  static constexpr float ROLE_RADIUS = 0.5f;
  static constexpr float BUFF_GOOD_THRESHOLD = 0.8f;
  static constexpr float BUFF_BAD_THRESHOLD = 0.2f;
  static constexpr double STUDENT_RUXUE_MONEY = 100;
  static constexpr int TASK_MAX_NUM = 1;
  static constexpr int ACHIEVEMENT_MAX_NUM = 3;
  static constexpr float SPECIAL_GOOD_PROB = 40;
  static constexpr float SPECIAL_BAD_PROB = 100;
  static constexpr float DIALOG_SHOW_DURATION = 5;
  static constexpr int SPECIAL_GOOD_BUFF_TIME = 600;
  static constexpr int SPECIAL_INTERVAL = 60;
  static constexpr int GUIDE_MAX_SOLDIER = 5;
  static constexpr int AD_CD_INTERVAL_MIN = 45;
  static constexpr int AD_CD_INTERVAL_MAX = 55;
  static constexpr int MAX_SOLDIER_NUM = 200;
  static constexpr int Timeout = 1;

  // ---- Formulas ----

  // Price of the bIdx-th building of an id: the table cost, times the id's growth factor to the
  // power bIdx when it has one, times the card cost factor for buildings. A building id without a
  // table row costs 0, with an error log.
  static float GetBuidlingCost(BuildingID bId, int bIdx);
  // Price of a further bedroom: 5^b × 1500 × (idx + 1) + 2.75^(idx − 1) × price × 5^b − 3000 for
  // the idx-th bedroom of the building with index b; never below 0.
  static float GetSuShePrice(float price, int idx, int buildIdx);
  // Ad cool-down: baseCd + floor(min(count, 100) / canShu2) × canShu3. A step of 0 (or one that is
  // not a finite positive number) falls back to the default parameters, with a log line.
  static float GetCurAdCd(int count, int baseCd, float canShu2, float canShu3);
  // Ad reward factor: 1 + min(refuseCount, 10)^canShu5 × canShu4, rounded to two decimals.
  static float GetCurAdReward(int refuseCount, float canShu4, float canShu5);
  // RubbishFactor = 1 + count^0.625 × 0.035, rounded to two decimals.
  static void RefreshRubbishFactor(int count);
  // SuGuanSchedule[action][index]; 0 with an error log outside the table.
  static int SuGuanTime(int action, int index);
  // The current map.
  static MapID sceneId();

  // The five numbers of an ad slot's parameter text "base,step,stepSeconds,coefficient,exponent".
  struct AdParameters {
    int baseCd = 60;
    float canShu2 = 10;  // plays per cool-down step
    float canShu3 = 5;   // seconds added per step
    float canShu4 = 0.1f;
    float canShu5 = 0.5f;
  };
  // The parameters of the text; the defaults above, with a log line, when the text is not five
  // comma-separated numbers or its step is not a positive number.
  static AdParameters ParseAdParameters(const std::string& text);
};
