// Time away: the moment saved when the player leaves, the hour moved on by the time away when they come
// back, and the offline check that offers the offline profit.
#include <cmath>
#include <cstdint>
#include <limits>

#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "framework/TextParse.h"
#include "progression/GuideManager.h"
#include "services/UserBehavior.h"
#include "simulation/AudioManager.h"
#include "simulation/CameraCtrl.h"
#include "simulation/GameManager.h"
#include "simulation/TimeManager.h"

namespace {

// Marks a number as a saved moment: MomentText sets this bit and ParseMoment refuses any number
// without it.
constexpr uint64_t kMomentFlag = uint64_t{1} << 63;
// The low 62 bits carry the ticks, so bit 62 is lost on saving and the flag in bit 63 never mixes
// with the value.
constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;
constexpr double kMinimumAwaySeconds = 5 * 60;
constexpr float kGuideWait = 0.5f;
// A new player's first guide step starts the academy at nine in the morning.
constexpr int32_t kFirstGuideStep = 1;
constexpr int32_t kFirstGuideHour = 9;

}  // namespace

// Printed as signed, so the set top bit makes the text a negative number: 5 ticks become
// "-9223372036854775803".
std::string TimeManager::MomentText(int64_t utcTicks) {
  const uint64_t bits = kMomentFlag | (static_cast<uint64_t>(utcTicks) & kTicksMask);
  return std::to_string(static_cast<int64_t>(bits));
}

// Undoes MomentText: "-9223372036854775803" gives 5 again, while a plain "5" lacks the flag and
// gives none.
std::optional<int64_t> TimeManager::ParseMoment(std::string_view text) {
  const std::optional<int64_t> value = text::ParseInt64(text);
  if (!value || (static_cast<uint64_t>(*value) & kMomentFlag) == 0) return std::nullopt;
  return static_cast<int64_t>(static_cast<uint64_t>(*value) & kTicksMask);
}

// None means there is no usable moment, which differs from 0 seconds away. logWhy changes only the
// logging, not the result.
std::optional<double> TimeManager::SecondsAway(bool logWhy) const {
  const std::string& saved = GameDataManager::instance().GetOfflineTime();
  if (saved.empty()) {
    if (logWhy) engine::LogInfo("第一次登陆，没有保存离线时间");
    return std::nullopt;
  }
  const std::optional<int64_t> then = ParseMoment(saved);
  if (!then) {
    // The next save writes a readable moment over it.
    if (logWhy) engine::LogWarning("the saved moment \"{}\" cannot be read: no time away", saved);
    return std::nullopt;
  }
  const int64_t now = engine::World::Current().deviceClock().UtcNowTicks();
  // Without this test a clock set back would give negative seconds, and HourAfterAway could then
  // yield a negative hour. Equal moments pass and give 0.
  if (now < *then) {
    if (logWhy) engine::LogWarning("the saved moment lies in the future (the clock was moved back): no time away");
    return std::nullopt;
  }
  return static_cast<double>(now - *then) / static_cast<double>(engine::kTicksPerSecond);
}

namespace {

// Any type other than Hour and Second counts as minutes: 3700 seconds are 61 minutes or 1 hour.
int32_t WholeUnits(double seconds, TimeManager::TimeType type) {
  double units = seconds / 60;
  if (type == TimeManager::TimeType::Hour) units = seconds / 3600;
  if (type == TimeManager::TimeType::Second) units = seconds;
  const double cut = std::trunc(units);
  // The limit is applied before the cast, because converting a double outside the int32_t range is
  // undefined.
  return cut >= std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(cut);
}

}  // namespace

// Absences under five minutes count as 0 here: 299 seconds give 0, 300 give 300 as seconds or 5 as
// minutes. With doubleIncomeUse both the minimum and the type are ignored, and the result is whole
// seconds.
int32_t TimeManager::GetOfflineTimeToInt(TimeType type, bool doubleIncomeUse) const {
  const std::optional<double> away = SecondsAway(true);
  if (!away) return 0;
  if (doubleIncomeUse) return WholeUnits(*away, TimeType::Second);
  if (*away < kMinimumAwaySeconds) {
    engine::LogInfo("离线时间少于5分钟，离线了{}秒", *away);
    return 0;
  }
  return WholeUnits(*away, type);
}

// Unlike GetOfflineTimeToInt it has no minimum, so 90 seconds away still count as 90.
int32_t TimeManager::GetOfflineCdTimeToInt(TimeType type, bool doubleIncomeUse) const {
  const std::optional<double> away = SecondsAway(true);
  if (!away) return 0;
  return WholeUnits(*away, doubleIncomeUse ? TimeType::Second : type);
}

// Leaving at 22 and staying away 100 seconds adds 200 / 60 = 3 hours, and 25 % 24 gives 1. The
// product comes before the division to keep half-minute steps, and in 64 bits so that long
// absences don't overflow. secondsAway must not be negative.
int32_t TimeManager::HourAfterAway(int32_t secondsAway) const {
  // The remembered hour wins over the stored one, so the init call and the CheckOffline after it
  // count from the same hour instead of adding the absence twice.
  const int32_t left =
      _hourWhenLeft.value_or(std::max(GameDataManager::instance().GetOfflineHour(Global::curMapID()), 0));
  // One game hour for every 30 real seconds away.
  return static_cast<int32_t>((static_cast<int64_t>(left) + 2 * static_cast<int64_t>(secondsAway) / kMinutesPerHour) %
                              kHoursPerDay);
}

// With isInit the hour is moved at once, with no offer and no change to the double income.
// Otherwise CheckOffline does the full work once the guide has started.
void TimeManager::StartCheckOffline(bool isInit) {
  // The business table is built from the loaded schedules, so those of a new map must be in place
  // before the hour is applied.
  if (_curMapID != Global::curMapID()) LoadSchedules();
  if (isInit) {
    _hourWhenLeft = std::max(GameDataManager::instance().GetOfflineHour(Global::curMapID()), 0);
    SetHour(HourAfterAway(GetOfflineTimeToInt(TimeType::Second, false)));
    minute = 0;
    updateBusinessDic();
  } else {
    StartRoutine(CheckOffline());
  }
  IsInit = true;
}

// The order matters: the hour is settled first, since the business table and the doors are worked
// out from it. The saved moment is only read here, so every step measures from the same departure.
engine::Routine TimeManager::CheckOffline() {
  while (!GuideManager::IsStart) co_await engine::WaitSeconds(kGuideWait);
  const int32_t away = GetOfflineTimeToInt(TimeType::Second, false);
  SetHour(HourAfterAway(away));
  // The time away is counted now; a later check counts from the hour the player leaves next.
  _hourWhenLeft.reset();
  engine::LogInfo("{} + 离线时间为:{}", _hour, away);
  // Comes after the time away is applied, so it overrides that hour, and before the table is
  // rebuilt, so the table sees nine o'clock.
  if (GameDataManager::instance().GetGuideStepId() == kFirstGuideStep) SetHour(kFirstGuideHour);
  updateBusinessDic();
  const bool guideRunning = GuideManager::HasInstance() && GuideManager::GetInstance()->IsRunning;
  // away is 0 below five minutes, so short breaks bring no offer, and a running guide isn't
  // interrupted by one.
  if (away != 0 && !guideRunning) EventManager::OnPopUI.BroadCastEvent("OfflineProfit");
  // While this is false, OnApplicationPause doesn't save, so a pause can't overwrite the moment
  // still to be counted.
  IsCheckedOffline = true;
  CheckDoor();
  if (AudioManager::HasInstance()) {
    AudioManager* audio = AudioManager::GetInstance();
    if (audio->CurMusicName() != AudioManager::MusicName::BeiZhan) audio->PlayNormalBackgroundMusic();
  }
  // Reads the saved moment again without the five-minute minimum, so short breaks use up double
  // income too.
  ResetDoubleIncomeTime();
  EventManager::OnCheckBusiness.BroadCastEvent();
}

// When no time away can be told, the reduction is 0.
void TimeManager::ResetDoubleIncomeTime() {
  GameDataManager::instance().ReduceDoubleIncomeTime(GetOfflineCdTimeToInt(TimeType::Second, true));
}

// The paid mark is a copy of the leaving moment, so storing a new moment makes the next profit
// payable without clearing anything. With no saved moment the answer is no.
bool TimeManager::IsOfflineProfitPaid() const {
  const std::string& saved = GameDataManager::instance().GetOfflineTime();
  return !saved.empty() && engine::Storage::Prefs().GetString(kPaidMomentKey, "") == saved;
}

// Must run before StoreLeavingMoment replaces the moment, or the mark would land on the next
// absence.
void TimeManager::MarkOfflineProfitPaid() {
  engine::Storage::Prefs().SetString(kPaidMomentKey, GameDataManager::instance().GetOfflineTime());
}

void TimeManager::SaveTimeData() {
  // The camera, the clock and the game reach the disk together.
  engine::StorageTransaction transaction;
  // Without a manager or camera only the view is skipped; the clock and the game are still saved.
  if (GameManager* gm = GameManager::GetInstance())
    if (engine::Camera* camera = gm->MainCamera.Get()) {
      const int32_t map = static_cast<int32_t>(Global::curMapID());
      const engine::Vector3 p = camera->transform()->position();
      engine::Storage::Prefs().SetFloat(CameraCtrl::PrefKey(CameraCtrl::kPrefX, map), p.x);
      engine::Storage::Prefs().SetFloat(CameraCtrl::PrefKey(CameraCtrl::kPrefZ, map), p.z);
      engine::Storage::Prefs().SetFloat(CameraCtrl::PrefKey(CameraCtrl::kPrefZoom, map), camera->orthographicSize);
    }
  engine::Storage::Prefs().SetFloat(kOnlineTimeKey, OnlineTime);
  // The moment and the hour belong together: HourAfterAway adds the time since this moment to the
  // hour kept on the next line. Both are set before the game is saved.
  StoreLeavingMoment();
  _hourWhenLeft = _hour;
  GameDataManager::instance().SaveGame();
  UserBehavior::instance().SendData();
  transaction.Commit();
}

void TimeManager::StoreLeavingMoment() {
  // Uses the same device clock that SecondsAway reads, so the difference of the two is the time
  // away.
  GameDataManager::instance().SetOfflineTime(MomentText(engine::World::Current().deviceClock().UtcNowTicks()));
}

// _isAddHour lets one return start one check: leaving clears it, the first call after that sets it
// and starts CheckOffline, and further calls start none until the next saved pause.
void TimeManager::OnApplicationPause(bool isPause) {
  if (isPause && IsCheckedOffline) {
    _isAddHour = false;
    SaveTimeData();
    return;
  }
  if (!_isAddHour) {
    _isAddHour = true;
    StartRoutine(CheckOffline());
  }
  if (!isPause) UserBehavior::instance().SendData();
}

void TimeManager::OnApplicationQuit() {
  SaveTimeData();
  UserBehavior::instance().SendData();
}
