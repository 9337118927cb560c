// The card boxes' daily reset and the free box's countdown.
#include <fmt/format.h>

#include <string>

#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/EventManager.h"
#include "framework/TimeUtil.h"
#include "progression/CardSystem.h"

void CardSystem::RefreshBoxGetCounts() {
  SaveData& save = GameDataManager::instance().GetData();
  const int64_t now = TimeUtil::DayClock();
  const std::string today = TimeUtil::ShortDate(now);
  if (save.lastOpenCardDate.empty()) {
    save.lastOpenCardDate = today;
    engine::LogInfo("第一次打开卡牌  lastOpenCardDate 为空");
    return;
  }
  engine::LogInfo("------------卡牌存档日期------------- {}", save.lastOpenCardDate);
  // A saved text that is no date counts as another day, so the counters are not stuck on a damaged
  // value; a saved day after today (the clock was set back) is not a new day.
  if (!TimeUtil::IsNewDay(save.lastOpenCardDate, now)) return;
  engine::LogInfo("第二天刷新");
  for (auto& [id, box] : save.CardBoxSaveDic) {
    box.curTimer = 0;
    box.curTimerIndex = 0;
  }
  save.lastOpenCardDate = today;
  GameDataManager::instance().SaveGame();
}

void CardSystem::CreateBoxRecords() {
  auto& boxes = GameDataManager::instance().GetData().CardBoxSaveDic;
  if (!boxes.empty()) return;
  for (int32_t id = 1; id <= kFreeBoxId; ++id) boxes.Set(id, CardBoxData{});
}

void CardSystem::StartTimer() { _beginTimer = true; }

void CardSystem::StopTimer() { _beginTimer = false; }

void CardSystem::ResetTimer() {
  _beginTimer = false;
  _realTimer = 0;
  // Made whole and moved in: GCC's optimiser misreads the copy of a short literal into the static text.
  BoxFreeTime = std::string(1, '0');
}

void CardSystem::SaveTimeSinceStart() {
  if (!_beginTimer) return;
  _realTimer += engine::World::Current().time().unscaledDeltaTime;
  if (!(_realTimer > 1)) return;
  // One counted second per frame at most; a long frame is caught up over the next frames.
  _realTimer -= 1;
  CreateBoxRecords();
  auto& boxes = GameDataManager::instance().GetData().CardBoxSaveDic;
  // A dictionary kept from an older save may lack the free box; it starts counting from 0.
  boxes[kFreeBoxId].curTimer += 1;
  SetBoxFreeTime();
}

std::string CardSystem::FreeBoxCanGet(bool isInit) {
  const CardBoxConfig* config = GameConfigManager::instance().CardBoxConfigDic.Find(kFreeBoxId);
  CardBoxData* record = GameDataManager::instance().GetData().CardBoxSaveDic.Find(kFreeBoxId);
  // The content check refuses a box table without the free box; a save without its record has no
  // free box counted yet.
  if (config == nullptr || record == nullptr) {
    if (!isInit) StopTimer();
    return "";
  }
  if (record->curTimerIndex >= 0 && record->curTimerIndex < static_cast<int32_t>(config->time.size())) {
    const int32_t remaining = config->time[static_cast<size_t>(record->curTimerIndex)] - record->curTimer;
    if (remaining >= 1) return FormatTime(remaining);
    if (!isInit) StopTimer();
    return "00:00";  // a free box is ready
  }
  if (!isInit) StopTimer();
  return "";  // today's free boxes are used up
}

void CardSystem::SetBoxFreeTime() {
  const std::string text = FreeBoxCanGet(false);
  if (text == BoxFreeTime) return;
  BoxFreeTime = text;
  EventManager::OnCardRedPointShow.BroadCastEvent(text);
}

std::string CardSystem::FormatTime(int32_t seconds) {
  const int32_t h = (seconds / 3600) % 24;
  const int32_t m = (seconds / 60) % 60;
  const int32_t s = seconds % 60;
  if (h > 0) return fmt::format("{:02}:{:02}:{:02}", h, m, s);
  if (m > 0) return fmt::format("{:02}:{:02}", m, s);
  return fmt::format("00:{:02}", s);
}
