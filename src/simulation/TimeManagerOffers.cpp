// What the clock does for the ad offers: skipping ahead hour by hour, and the double income's
// countdown.
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "framework/EventManager.h"
#include "services/DoubleIncome.h"
#include "simulation/TimeManager.h"

// ---- Skipping ahead ----

bool TimeManager::SkipTo(int32_t hour, int32_t minuteOfHour) {
  if (_skipTo || _isPause) return false;
  if (hour < 0 || hour >= kHoursPerDay || minuteOfHour < 0 || minuteOfHour >= kMinutesPerHour) return false;
  // Only forward within the day: the clock never runs back, nor round a whole day.
  if (std::pair(_hour, minute) >= std::pair(hour, minuteOfHour)) return false;
  engine::LogInfo("跳过时间 {:02}:{:02} -> {:02}:{:02}", _hour, minute, hour, minuteOfHour);
  _skipTo = std::pair(hour, minuteOfHour);
  SkipStep();
  return true;
}

void TimeManager::SkipStep() {
  if (!_skipTo) return;
  // Each hour's students take their hourly step before the next hour comes.
  if (IsCheckStudentProperty) return;
  const auto [hour, minuteOfHour] = *_skipTo;
  if (_hour != hour) {
    HourlyStep();
    return;
  }
  minute = minuteOfHour;
  timer = 0;
  _skipTo.reset();
  updateBusinessDic();
}

// ---- Double income ----

void TimeManager::CountDownDoubleIncome(float deltaTime) {
  GameDataManager& data = GameDataManager::instance();
  if (data.GetDoubleIncomeTime() <= 0) {
    _doubleIncomeTimer = 0;
    return;
  }
  _doubleIncomeTimer += deltaTime;
  if (_doubleIncomeTimer < 1) return;
  _doubleIncomeTimer -= 1;
  const int32_t left = data.ReduceDoubleIncomeTime(1);
  EventManager::OnShowDoubleIncomeTime.BroadCastEvent(DoubleIncome::TimeFormat(left));
  // The hourly earning the top bar shows is no longer doubled.
  if (left <= 0) EventManager::OnEarnChanged.BroadCastEvent();
}
