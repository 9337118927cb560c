// The clock itself: the per-frame step, the hourly step, the students' hourly needs walk, the debug
// hour jump and the start-up hour.
#include "simulation/TimeManager.h"

#include <algorithm>
#include <cmath>

#include "data/Config.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "progression/CardSystem.h"
#include "progression/GuideManager.h"
#include "services/UserBehavior.h"
#include "simulation/AudioManager.h"
#include "simulation/GameManager.h"
#include "simulation/RoleRoster.h"
#include "simulation/Spawner.h"
#include "types/WorldHooks.h"

namespace {

// The night offer shows at half past the hours up to 4 and is withdrawn from 6 on.
constexpr int32_t kLastNightHour = 4;
constexpr int32_t kNightOfferMinute = 30;
// From this minute of hours 6, 12 and 18 the music turns to the next part of the day.
constexpr int32_t kMusicSwitchMinute = 50;
constexpr int32_t kFirstDayHour = 5;
// The barracks guide is offered at this hour until it has been completed.
constexpr int32_t kBarracksGuideHour = 8;

// The roster's live students, in order of arrival; none without the academy's manager.
std::vector<Character*> Students() {
  GameManager* gm = GameManager::GetInstance();
  return gm ? gm->RoleDic().Of(RoleID::XueSheng) : std::vector<Character*>{};
}

}  // namespace

// ---- Set-up and the hour ----

void TimeManager::Init() {
  OpenTimeDic.Clear();
  BusinessTimeDic.Clear();
  _impactRoomTypes.Clear();
  ClearBusiness();
  _curMapID = MapID::Default;
  _isAddHour = true;
  ReadOnlineTime();
  StartCheckOffline(true);
}

void TimeManager::ReadOnlineTime() { OnlineTime = engine::Storage::Prefs().GetFloat(kOnlineTimeKey, 0); }

void TimeManager::SetHour(int32_t hour) {
  _hour = hour;
  GameDataManager::instance().SetOfflineHour(Global::curMapID(), hour);
}

void TimeManager::SetHourAndMinute(int32_t hour, int32_t minuteOfHour) {
  SetHour(hour);
  minute = minuteOfHour;
  updateBusinessDic();
}

float TimeManager::GetRealTimeByGameHour(float hours) {
  return hours * static_cast<float>(kMinutesPerHour) * Config::REALSECOND_GAMEMINUTE;
}

void TimeManager::ResetManager() {
  StopAllRoutines();
  // The needs walk stopped with the routines; the game manager must not wait for it.
  IsCheckStudentProperty = false;
  _skipTo.reset();
  SaveTimeData();
  IsInit = false;
}

// ---- The per-frame step ----

bool TimeManager::IsBehaviorUploadDue(float onlineTime) {
  // nearbyint rounds halves to even in the default rounding mode.
  const double r = std::nearbyint(static_cast<double>(onlineTime));
  if (!(r > 0)) return false;
  const double every = onlineTime < 300 ? 30 : 300;
  return std::fmod(r, every) == 0;
}

void TimeManager::Update() {
  const float dt = engine::World::Current().time().deltaTime;
  OnlineTime += dt;
  if (IsBehaviorUploadDue(OnlineTime)) UserBehavior::instance().SendData();
  if (!Global::IsLoadDone()) return;

  if (LackMoneyTimer > 0)
    LackMoneyTimer -= dt;
  else
    LackMoneyTimer = 0;

  if (!_isPause) CountDownDoubleIncome(dt);

  if (_skipTo) {
    // A skip moves the clock by whole hours; the minutes wait for it.
    SkipStep();
  } else {
    // At most one minute per frame; the rest of a long frame carries over to the next frames.
    timer += dt;
    if (timer >= Config::REALSECOND_GAMEMINUTE) {
      timer -= Config::REALSECOND_GAMEMINUTE;
      if (!_isPause) ++minute;
    }
    if (minute == kMinutesPerHour) HourlyStep();
  }

  if (_hour <= kLastNightHour && minute == kNightOfferMinute)
    EventManager::OnNightToDay.BroadCastEvent(true);
  else if (_hour > kFirstDayHour)
    EventManager::OnNightToDay.BroadCastEvent(false);

  // The day and night music: the last ten minutes of hours 6 and 12 bring the day's track, of hour 18
  // the night's; the battle music is left alone. A call for the track already playing does nothing.
  if (minute >= kMusicSwitchMinute && AudioManager::HasInstance()) {
    AudioManager* audio = AudioManager::GetInstance();
    if (audio->CurMusicName() != AudioManager::MusicName::BeiZhan) {
      if (_hour == 6 || _hour == 12)
        audio->PlayMusic(AudioManager::MusicName::BaiTian, true, true);
      else if (_hour == 18)
        audio->PlayMusic(AudioManager::MusicName::HeiYe, true, true);
    }
  }

  CardSystem::SaveTimeSinceStart();
}

// ---- The hourly step ----

void TimeManager::AdvanceHour(int32_t hours) {
  int32_t next = _hour + hours;
  if (next > kHoursPerDay - 1) {
    // A new day: the hour starts again at 0 (not at the remainder of a longer jump).
    next = 0;
    if (Spawner* spawner = Spawner::GetInstance()) spawner->ResetAfterDayIdx();
  } else if (next < 0) {
    next = 0;
  }
  SetHour(next);
}

void TimeManager::HourlyStep() {
  minute = 0;
  AdvanceHour(1);
  updateBusinessDic();
  IsCheckStudentProperty = true;
  StartRoutine(CheckStudentProperty());
  EventManager::OnCheckBusiness.BroadCastEvent();
  CheckEarn();
  CheckDoor();
  engine::LogInfo("当前时间 hour:{}", _hour);
  TriggerBarracksGuide();
  // Every save carries the moment it was made: after a crash or a kill the time away counts from the last
  // save, not from the last pause, so the time played since is not paid again as offline profit.
  StoreLeavingMoment();
  GameDataManager::instance().SaveGame();
}

void TimeManager::DebugAddHour(int32_t hours) {
  minute = 0;
  AdvanceHour(hours);
  updateBusinessDic();
  // Every registered student's hourly needs and activity ranking, all in this frame.
  if (GameManager::GetInstance()) {
    const WorldHooks& hooks = WorldHooks::Current();
    for (Character* role : Students())
      if (hooks.StudentHourStep) hooks.StudentHourStep(role);
  }
  EventManager::OnCheckBusiness.BroadCastEvent();
  CheckEarn();
  CheckDoor();
  TriggerBarracksGuide();
}

void TimeManager::TriggerBarracksGuide() {
  if (_hour != kBarracksGuideHour) return;
  if (GuideManager::HasInstance() && GuideManager::GetInstance()->IsRunning) return;
  const std::vector<int32_t>& completed = GameDataManager::instance().GetData().completeGuideIds;
  const auto barracks = static_cast<int32_t>(GuideManager::GuideId::JunYing);
  if (std::find(completed.begin(), completed.end(), barracks) != completed.end()) return;
  GuideManager::GetInstance()->TriggerGuideInGame(barracks);
}

engine::Routine TimeManager::CheckStudentProperty() {
  // The game manager's roster of live students; a roster with nobody counts as no students at all.
  engine::Weak<GameManager> manager = GameManager::GetInstance();
  if (!manager || Students().empty()) {
    IsCheckStudentProperty = false;
    co_return;
  }
  // While the walk runs no student joins and nobody leaves the roster, so the index stays valid; the
  // length is read afresh at each step all the same.
  for (size_t i = 0;; ++i) {
    if (!manager) break;
    const std::vector<Character*> students = Students();
    if (i >= students.size()) break;
    // Unregistered entries are passed over in the same frame; one registered student per frame.
    const WorldHooks& hooks = WorldHooks::Current();
    if (!hooks.StudentHourStep || !hooks.StudentHourStep(students[i])) continue;
    co_await engine::EndOfFrame();
  }
  EventManager::OnShowPropertyRedPoint.BroadCastEvent();
  IsCheckStudentProperty = false;
}
