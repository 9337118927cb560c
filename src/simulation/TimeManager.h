#pragma once
// The game clock, kept across scene loads: one game minute for every 0.5 s of frame time, so a game
// hour lasts 30 s. Each new game hour runs the hourly step: the business table, the students' hourly
// needs (one student per frame), the hour's money, the doors, the barracks guide and a save. The same
// per-frame handler counts the player's online time for the behaviour uploads and offers skipping the
// night. The clock also holds the current map's activity schedules: when each activity is open, when
// the rooms it governs are in business, and which business window is in force this hour per room type.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/OrderedDict.h"
#include "engine/Routine.h"
#include "framework/MonoSingleton.h"
#include "types/Enums.h"
#include "types/LoadFlag.h"
#include "types/Timeline.h"

class TimeManager : public MonoSingleton<TimeManager> {
 public:
  using ScheduleType = ::ScheduleType;

  using Timeline = ::Timeline;

  // Set once the hour has been set from the saved hour (StartCheckOffline); cleared by ResetManager.
  inline static LoadFlag IsInit;
  // The offline check of this run has finished.
  inline static bool IsCheckedOffline = false;

  // Real seconds gathered toward the next game minute.
  float timer = 0;
  // The current game minute, 0-59.
  int32_t minute = 0;
  // The hourly needs walk is under way; the game manager holds back arrivals and removals meanwhile.
  bool IsCheckStudentProperty = false;
  // Cool-down of the lack-money ad offer, counted down here.
  float LackMoneyTimer = 0;
  // Play time over all runs, in seconds; kept in the preference "OnlineTime".
  float OnlineTime = 0;
  // The net amount settled at the previous hour.
  double preEarn = 0;

  // The open window and the business windows of each schedule of the loaded map, in table order.
  engine::OrderedDict<ScheduleType, Timeline> OpenTimeDic;
  engine::OrderedDict<ScheduleType, std::vector<Timeline>> BusinessTimeDic;

  static constexpr int32_t kMinutesPerHour = 60;
  static constexpr int32_t kHoursPerDay = 24;
  // The preference of the play time over all runs.
  static constexpr const char* kOnlineTimeKey = "OnlineTime";
  // The preference of the saved moment whose offline profit has been paid.
  static constexpr const char* kPaidMomentKey = "OfflineProfitPaid";
  // Name of the doors' animation parameter.
  static constexpr const char* Opening = "Opening";
  // Whole-hour window text "start~end" of the schedule table.
  static constexpr char kWindowSeparator = '~';

  // ---- The clock ----

  // Creation: the empty schedule tables, the saved online time and the hour from the saved hour.
  void Init() override;
  // The per-frame step (see the .cpp).
  void Update() override;

  int32_t Hour() const { return _hour; }
  // Sets the hour and stores it as the current map's saved hour, so that the save always holds the clock.
  void SetHour(int32_t hour);
  int32_t GetCurrentHour() const { return _hour; }
  int32_t GetCurrentMinute() const { return minute; }
  // Sets the stored hour and the minute, and rebuilds the business table (the skip-the-night offer).
  void SetHourAndMinute(int32_t hour, int32_t minute);
  // Sets the hour only: not stored, no table rebuild (the battle scene runs at noon).
  void SetHourImmediate(int32_t hour) { _hour = hour; }
  // While paused the frame time still drains the timer but adds no minutes.
  void SetTimePause(bool isPause) { _isPause = isPause; }
  bool IsPause() const { return _isPause; }
  // Real seconds of that many game hours.
  static float GetRealTimeByGameHour(float hours);
  // Going to battle: stops this manager's routines, saves the time data and clears IsInit.
  void ResetManager();
  // Saves what the clock keeps across runs and uploads the behaviour log.
  void SaveTimeData();
  // Stores the device clock's moment as the one the time away counts from (saved with the next save).
  static void StoreLeavingMoment();
  // The debug panel's hour jump: the hour step at once for every student, without log or save. Past
  // 23 the hour becomes 0, not the remainder.
  void DebugAddHour(int32_t hours);
  // The hourly needs walk: one registered student per frame, then the red-dot event.
  engine::Routine CheckStudentProperty();

  // ---- Skipping ahead (the skip-the-night offer) ----

  // Moves the clock forward to hour:minute of the same day through the hourly step: one hour a frame,
  // each once the students' hourly walk of the hour before has ended, so the hours' money, the doors
  // and the characters see every hour; then the minute is set. The clock's own minutes stand still
  // meanwhile. False, leaving the clock alone, when that time is not ahead of the clock today, the
  // clock is paused or a skip is under way.
  bool SkipTo(int32_t hour, int32_t minute);
  bool IsSkipping() const { return _skipTo.has_value(); }

  // ---- Double income ----

  // The double-income time counts down here, one second for every second of frame time while the
  // current map has some left and the clock runs (not while the clock or the game is paused), whether
  // or not its pop-up is open. Each second lowers every map's time, tells the head-up display the
  // time left, and when it runs out the hourly earning changes back.
  void CountDownDoubleIncome(float deltaTime);
  // Loads the schedules when the current map changed, then sets the hour from the saved hour and the
  // time away (isInit) or starts the offline check; sets IsInit.
  void StartCheckOffline(bool isInit);

  // ---- Time away ----

  enum class TimeType : int32_t { Hour = 0, Minute = 1, Second = 2 };
  // The text a moment is saved as: the decimal text of the 64-bit value with its top bit set and the
  // moment's UTC ticks (100 ns since 0001-01-01) in its low 62 bits.
  static std::string MomentText(int64_t utcTicks);
  // The UTC ticks of a saved moment; none when the text is not such a value.
  static std::optional<int64_t> ParseMoment(std::string_view text);
  // Whole units of time away since the saved moment, measured on the UTC clock: 0 (logged) when no
  // moment is saved, when it cannot be read (it is replaced at the next save) or lies in the future
  // (the clock was moved back); under 5 minutes 0 too, unless doubleIncomeUse asks for the exact
  // whole seconds.
  int32_t GetOfflineTimeToInt(TimeType type, bool doubleIncomeUse) const;
  // The same without the 5-minute rule (the chapter cool-down).
  int32_t GetOfflineCdTimeToInt(TimeType type, bool doubleIncomeUse) const;
  // Shortens the remaining double income by the whole seconds away.
  void ResetDoubleIncomeTime();
  // The offline check: the hour moved on by the time away, the offline profit offered, the doors, the
  // normal music, the double income shortened.
  engine::Routine CheckOffline();
  // Whether the offline profit of the saved moment has been paid already; marks it paid.
  bool IsOfflineProfitPaid() const;
  void MarkOfflineProfitPaid();

  void OnApplicationPause(bool isPause) override;
  void OnApplicationQuit() override;
  // Whether the per-frame online time (seconds) calls for a behaviour upload on this frame: its nearest
  // whole second (halves to even) r is above 0 and a multiple of 30 below 300 s, of 300 from then on.
  static bool IsBehaviorUploadDue(float onlineTime);

  // ---- Schedules ----

  // Reads the current map's schedule table into the windows (every call reloads).
  void LoadSchedules();
  // The map whose schedules are loaded; 0 until the first load.
  MapID CurMapID() const { return _curMapID; }
  // Whether the hour lies in the schedule's open window shifted by delay hours (the shifted bounds are
  // not wrapped: 23 + 1 stays 24). (0, 24) is open whatever the delay; Default is always open; a type
  // the table lacks is logged and closed.
  bool IsOpenedSchedule(ScheduleType type, int32_t delay) const;
  // The window rule on a given window for the current hour.
  bool IsBusiness(const Timeline& window) const { return window.Contains(_hour); }
  // The business window in force this hour for the room type (-1 when none); true when there is one.
  // Asked every frame by every student for its limited activities, so it is inline and the kinds the
  // game knows are read from a flat copy of the table.
  bool IsBusiness(RoomType type, int32_t& idx) const {
    if (const auto slot = KnownSlot(type); slot < _businessByKnownType.size()) {
      idx = _businessByKnownType[slot];
    } else {
      const int32_t* found = _businessDicByRoomType.Find(type);
      idx = found ? *found : -1;
    }
    return idx != -1;
  }
  // The same for the type of that room (logged, -1, when the room is not in the table).
  bool IsBusiness(RoomID roomID, int32_t& idx) const;
  // Moves at every change of any clock's business table (and with every new clock): while it and the
  // clock stand, IsBusiness(RoomType) gives the same answers.
  static uint64_t BusinessChanges() { return _businessChanges; }
  // Default always; a type without business windows is logged and false; otherwise whether one of
  // its windows holds the hour.
  bool IsBusinessSchedule(ScheduleType type) const;
  // Business test of a room kind; roomId 0 stands for the building's first room. Dormitories are
  // always in business; another kind follows the last schedule in table order that governs it, and a
  // kind no schedule governs is always in business.
  bool IsBusinessSchedule(BuildingID buildingID, int32_t roomId) const;
  // Rebuilds the per-room-type table of the business window in force this hour.
  void updateBusinessDic();
  // Opens or closes the door of every built room the schedules govern: open from an hour before the
  // open window to an hour after it, or while someone is inside.
  void CheckDoor();

  // ---- The hourly economy ----

  // The current map's hourly income: its built dormitories' earnings plus the student fund, doubled
  // while double income runs, plus the garrison pay. sheshi, the facility income of the other built
  // buildings in business hours (three times for the canteen and the clinic), is reported but not
  // counted in the total.
  double GetSumEarn(double& sheshi, double& sushe, double& fund);
  // Settles the hour: income minus wages, scaled by the map's card factor, paid or spent; tells the
  // head-up display; credits the garrison merit.
  void CheckEarn();
  // Hourly dormitory and student-fund income over every saved map that is not locked: per map its
  // built dormitories' earnings (without card factors) plus card fund factor × 5 × (1 + 0.08 × the
  // current map's stars) × its saved students. Doubled when the maps' double-income times add up
  // to more than 0. Facility income and garrison pay are not part of it.
  static double GetSumEarnAllMap();

 private:
  // The hour's work shared by the hourly step and the debug jump once the hour is set: the business
  // table, the business broadcast, the money, the doors and the barracks guide.
  void RunHourChange();
  // The hour moves on by hours; past 23 it becomes 0 and the day's bus counter starts again.
  void AdvanceHour(int32_t hours);
  void HourlyStep();
  void TriggerBarracksGuide();
  void ReadOnlineTime();

  // Seconds away since the saved moment, exact (no 5-minute rule), and why none when there are none.
  std::optional<double> SecondsAway(bool logWhy) const;
  // The hour counted on from the hour that was saved when the player left, by the time away.
  int32_t HourAfterAway(int32_t secondsAway) const;

  // One step of a skip under way.
  void SkipStep();

  int32_t _hour = 0;
  // The time a skip moves the clock to (hour, minute); none while no skip is under way.
  std::optional<std::pair<int32_t, int32_t>> _skipTo;
  // Frame time gathered toward the next second of double income.
  float _doubleIncomeTimer = 0;
  // The hour saved when the player left, read once per time away: a cold start sets the hour from it
  // and the offline check counts from the same hour, so the time away moves the clock once.
  std::optional<int32_t> _hourWhenLeft;
  bool _isPause = false;
  // A resume has already been handled.
  bool _isAddHour = true;
  MapID _curMapID = MapID::Default;
  // The room types each schedule governs, in table order.
  engine::OrderedDict<ScheduleType, std::vector<RoomType>> _impactRoomTypes;
  engine::OrderedDict<RoomType, int32_t> _businessDicByRoomType;
  // The same table for the kinds 0 .. SuGuanShi, -1 where the table has no entry (which reads as -1
  // too). Written only with the table, through SetBusiness and ClearBusiness.
  std::array<int32_t, static_cast<size_t>(RoomType::SuGuanShi) + 1> _businessByKnownType = KnownBusinessNone();
  static constexpr std::array<int32_t, static_cast<size_t>(RoomType::SuGuanShi) + 1> KnownBusinessNone() {
    std::array<int32_t, static_cast<size_t>(RoomType::SuGuanShi) + 1> none{};
    none.fill(-1);
    return none;
  }
  static size_t KnownSlot(RoomType type) {
    const auto n = static_cast<int64_t>(type);
    return n >= 0 && n <= static_cast<int64_t>(RoomType::SuGuanShi) ? static_cast<size_t>(n) : SIZE_MAX;
  }
  void SetBusiness(RoomType type, int32_t idx);
  void ClearBusiness();
  inline static uint64_t _businessChanges = 0;
  // A new clock's empty table is a change from whatever a clock at its place held before.
  uint64_t _businessBorn = ++_businessChanges;
};
