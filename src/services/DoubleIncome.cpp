/*
 * Runs the pop-up that gives double-income time for watched ads, with diamonds after every
 * RewardNeedTimes of them. WatchAd raises _awaiting and hands this object to the ad manager, whose
 * WatchSuccess or WatchFailed call ends the wait. The remaining time and the day's count live in
 * GameDataManager, and the display is rebuilt from there after each change. ShowAdCount can switch
 * the ad button off at the daily limit, so code that enables the button must respect that limit.
 */
#include "services/DoubleIncome.h"

#include <fmt/format.h>

#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "framework/HexColor.h"
#include "framework/TextManager.h"
#include "framework/TimeUtil.h"
#include "services/AdManager.h"
#include "services/UserBehavior.h"
#include "types/WorldHooks.h"

namespace {

constexpr int32_t kDoubleTimeAdType = 1;
constexpr const char* kSegmentOff = "#3DB5E6";
constexpr const char* kSegmentOn = "#F8D64E";

void SetText(const engine::Weak<engine::Text>& field, const std::string& text) {
  if (engine::Text* t = field.Get()) t->SetText(text);
}

bool AdReady() { return AdManager::HasInstance() && AdManager::GetInstance()->IsRewardLoaded(); }

}  // namespace

// Shows at most two units: 45 gives 45 seconds, 125 gives 02 minutes 05 seconds, and 3725 gives 01
// hour 02 minutes with the last 5 seconds dropped. Zero or less gives an empty text.
std::string DoubleIncome::TimeFormat(int64_t seconds) {
  if (seconds <= 0) return "";
  if (seconds < 60) return fmt::format("{}<Size=16>秒</Size>", seconds);
  if (seconds < 3600) return fmt::format("{:02}<Size=16>分</Size>{:02}<Size=16>秒</Size>", seconds / 60, seconds % 60);
  return fmt::format("{:02}<Size=16>小时</Size>{:02}<Size=16>分</Size>", seconds / 3600, seconds % 3600 / 60);
}

void DoubleIncome::Awake() {
  AdEvent = EventManager::OnAdLoaded.Subscribe(this, &DoubleIncome::OnAdLoaded);
  // Off until a load message or the next opening of the pop-up finds an ad ready.
  if (engine::Button* ad = adBtn.Get()) ad->interactable = false;
  AutoRelease(EventManager::OnResetUI.Subscribe(this, &DoubleIncome::OnReset));
  AutoRelease(EventManager::OnShowDoubleIncomeTime.Subscribe(this, &DoubleIncome::RefreshTime));
  // The listeners hold a weak reference, so a click or show event that comes after this component
  // is gone does nothing.
  engine::Weak<DoubleIncome> self(this);
  if (engine::Button* ad = adBtn.Get())
    ad->onClick.AddListener([self] {
      if (DoubleIncome* p = self.Get()) p->WatchAd();
    });
  if (engine::Button* close = closeBtn.Get())
    close->onClick.AddListener([self] {
      if (DoubleIncome* p = self.Get()) p->OnClose();
    });
  _popup = GetComponent<engine::UIPopup>();
  if (engine::UIPopup* popup = _popup.Get())
    popup->onShowStarted.AddListener([self] {
      if (DoubleIncome* p = self.Get()) p->OnShow();
    });
}

void DoubleIncome::Start() {
  SetUp();
  isBegin = true;
}

void DoubleIncome::OnReset() {
  engine::LogInfo("doubleIncome 执行reset");
  SetUp();
}

void DoubleIncome::OnAdLoaded(bool isLoad) {
  engine::LogInfo("接收到广告加载消息{}", isLoad ? "True" : "False");
  // An ad that loads while another is still being watched leaves the button off; the end of that
  // watch decides about it again.
  if (engine::Button* ad = adBtn.Get()) ad->interactable = isLoad && !_awaiting;
  // The day's limit holds the button off whatever loads.
  if (isLoad) ShowAdCount();
}

void DoubleIncome::SetUp() {
  const TextManager& texts = TextManager::instance();
  SetText(titleText, texts.GetString(curDomain.title));
  SetText(watchAdDescText, texts.GetString(curDomain.watchAdDesc));
  if (engine::Image* image = icon.Get()) image->sprite = curDomain.sp;
  ShowTime(true);
  SetText(maxAddTimeText, Global::FormatTextFromTextID("text_21", TimeUtil::TimeFormatToMin(kMaxSeconds)));
}

void DoubleIncome::SetPercent(float value) {
  _percent = value;
  if (engine::ProgressBar* bar = leftTimeProgressor.Get()) bar->SetValue(value);
}

void DoubleIncome::ShowTime(bool isInit) {
  curTime_ = GameDataManager::instance().GetDoubleIncomeTime();
  if (isInit) {
    engine::LogInfo("双倍收益  剩余时间{}", curTime_);
    EventManager::OnShowDoubleIncomeTime.BroadCastEvent(TimeFormat(curTime_));
  }
  // RefreshTime also listens to the event above, but that is sent only with isInit, so the direct
  // call is needed after a watched ad.
  RefreshTime("");
  EventManager::OnEarnChanged.BroadCastEvent();
}

// Ignores the text it receives and reads the stored time again, so the bar and label follow the
// store whatever the sender passed.
void DoubleIncome::RefreshTime(const std::string&) {
  curTime_ = GameDataManager::instance().GetDoubleIncomeTime();
  if (curTime_ <= 0) {
    SetText(leftTimeText, "0");
    SetPercent(0);
    return;
  }
  SetPercent(static_cast<float>(curTime_) / static_cast<float>(kMaxSeconds));
  SetText(leftTimeText, TimeUtil::TimeFormatToMinSeconds(curTime_, true));
}

void DoubleIncome::OnShow() {
  // Set before ShowAdCount below, which may switch the button off again when no views are left
  // today.
  if (engine::Button* ad = adBtn.Get()) ad->interactable = !_awaiting && AdReady();
  RefreshTime("");
  ShowAdCount();
}

// The count and its date belong to the current map's data. While the day is unknown both stay as
// they are; on a new day the date is stored with the zero, so later calls that day keep the count.
void DoubleIncome::ResetDayCount() {
  const int64_t now = TimeUtil::DayClock();
  if (!TimeUtil::IsKnownDay(now)) return;
  MapData& map = GameDataManager::instance().GetMapData();
  if (!TimeUtil::IsNewDay(map.doubleIncomeDate, now)) return;
  map.doubleIncomeDate = TimeUtil::ShortDate(now);
  map.doubleIncomeAdTimes = 0;
}

// Lights the first segments up to lit and colours the rest as off, so 0 turns the whole row off.
void DoubleIncome::ColourSegments(int32_t lit) {
  for (size_t i = 0; i < JinduList.size(); ++i)
    if (engine::Image* segment = JinduList[i].Get())
      segment->color = hex_color::Of(static_cast<int32_t>(i) < lit ? kSegmentOn : kSegmentOff);
}

void DoubleIncome::ShowAdCount() {
  ResetDayCount();
  SetText(desText, Global::CompositeFormat("累计观看 <color=#01D77C>{0}次</color> 获得额外钻石",
                                           {std::to_string(RewardNeedTimes)}));
  const int32_t n = GameDataManager::instance().GetMapData().doubleIncomeAdTimes;
  // Stops at 0 even when the stored count is above the daily total.
  const int32_t left = n < OneDayTotalTimes + 1 ? OneDayTotalTimes - n : 0;
  SetText(remainingText, Global::CompositeFormat("当日剩余观看次数：{0}", {std::to_string(std::max(left, 0))}));
  if (left <= 0)
    if (engine::Button* ad = adBtn.Get()) ad->interactable = false;
  // With RewardNeedTimes at 3, a count of 4 gives k = 1: the text 1/3, a third of the bar and one
  // lit segment. A count of 3 gives k = 0: the text 0/3 and an empty bar, but three lit segments.
  // A count of 0 lights none.
  const int32_t k = n % RewardNeedTimes;
  SetText(countText, fmt::format("{}/{}", k, RewardNeedTimes));
  if (engine::ProgressBar* bar = adTimesProgress.Get())
    bar->SetValue(static_cast<float>(k) / static_cast<float>(RewardNeedTimes));
  // The segments of the ads toward the next diamonds are lit; all three right after a reward.
  ColourSegments(k == 0 && n > 0 ? RewardNeedTimes : k);
  // Comes last so that it overrides the full row when the day's final ad also completes a reward.
  if (n >= OneDayTotalTimes) ColourSegments(0);
}

void DoubleIncome::WatchAd() {
  if (_awaiting || !AdManager::HasInstance()) return;
  // Must be raised before the ad is requested, because WatchSuccess and WatchFailed ignore a call
  // that finds it down. It also turns away a second tap while the ad runs.
  _awaiting = true;
  if (engine::Button* ad = adBtn.Get()) ad->interactable = false;
  AdManager::GetInstance()->ShowRewardAd(kAdPosition, this);
}

void DoubleIncome::WatchSuccess() {
  if (!_awaiting) return;
  // Lowering the flag first means a repeated success call for the same ad grants nothing more.
  _awaiting = false;
  GameDataManager& data = GameDataManager::instance();
  // The time, up to what the store holds.
  if (data.GetDoubleIncomeTime() + kSecondsPerAd > kMaxSeconds)
    data.SetDoubleIncomeTime(kMaxSeconds);
  else
    data.AddDoubleIncomeTime(kSecondsPerAd);
  ShowTime(false);
  // The day's count, and the diamonds of every third ad.
  ResetDayCount();
  MapData& map = data.GetMapData();
  map.doubleIncomeAdTimes += 1;
  if (map.doubleIncomeAdTimes % RewardNeedTimes == 0) {
    engine::Weak<DoubleIncome> self(this);
    // The diamonds are added when the effect calls back, and that does not depend on this pop-up
    // still existing; only the recolouring does.
    WorldHooks::Current().DoPlayRewardEffect(RewardEffect::Diamond, [self] {
      GameDataManager::instance().AddDiamond(RewardDomainCount);
      if (DoubleIncome* p = self.Get()) p->ColourSegments(0);
    });
  }
  ShowAdCount();
  // Runs after ShowAdCount and tests the limit itself, so a button just switched off for the day
  // is not enabled again.
  if (engine::Button* ad = adBtn.Get())
    if (map.doubleIncomeAdTimes < OneDayTotalTimes) ad->interactable = AdReady();
  UserBehavior::instance().AppendWatchAdBehavior(kDoubleTimeAdType);
}

void DoubleIncome::WatchFailed() {
  if (!_awaiting) return;
  _awaiting = false;
  // A failed ad adds neither time nor count. ShowAdCount follows so that the daily limit can still
  // switch the button off.
  if (engine::Button* ad = adBtn.Get()) ad->interactable = AdReady();
  ShowAdCount();
}

// Closing leaves _awaiting alone, so an ad still running can deliver its reward after the pop-up
// is hidden.
void DoubleIncome::OnClose() {
  if (engine::UIPopup* popup = _popup.Get()) popup->Hide();
  UserBehavior::instance().AppendCloseAdUIBehavior(kDoubleTimeAdType);
}

ENGINE_JSON_DEFINE(DoubleIncome::DoubleIncomeDomain, title, tip, sp, watchAdDesc)
