#pragma once
// The double-income pop-up "DoubleIncome": each watched rewarded ad (position "1") adds 900 s of
// doubled hourly income to the current map, up to 7200 s in store; every third ad of a day also gives
// 50 diamonds; 21 ads a day count. The day's count belongs to the map (doubleIncomeAdTimes, of the day
// doubleIncomeDate) and starts again on a new calendar day of the daily resets' clock.
//
// The time counts down in the game clock's manager (TimeManager::CountDownDoubleIncome), whether or
// not this pop-up is open; the pop-up shows what is left whenever the clock announces a second, and
// announces the time itself when it is set up and on OnResetUI, so the head-up display has it from
// the start.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/FEvent.h"
#include "framework/UIFEventAutoRelease.h"
#include "services/IRewardAdCallBack.h"

class DoubleIncome : public UIFEventAutoRelease, public IRewardAdCallBack {
 public:
  static constexpr int32_t OneDayTotalTimes = 21;   // ads a day
  static constexpr int32_t RewardNeedTimes = 3;     // ads per diamond reward
  static constexpr int32_t RewardDomainCount = 50;  // diamonds per reward
  static constexpr int32_t kSecondsPerAd = 900;
  static constexpr int32_t kMaxSeconds = 7200;
  static constexpr const char* kAdPosition = "1";

  // Texts and icon of the pop-up (text keys and a sprite).
  struct DoubleIncomeDomain {
    std::string title, tip, sp, watchAdDesc;
  };

  DoubleIncomeDomain curDomain;
  engine::Weak<engine::Text> titleText, watchAdDescText, leftTimeText, maxAddTimeText, desText, remainingText,
      countText;
  engine::Weak<engine::Image> icon;
  engine::Weak<engine::ProgressBar> leftTimeProgressor, adTimesProgress;
  engine::Weak<engine::Button> adBtn, closeBtn;
  std::vector<engine::Weak<engine::Image>> JinduList;  // the three segments of the diamond progress

  // The display text of a remaining time for the head-up display: empty at 0 or less, seconds below a
  // minute, minutes and seconds below an hour, hours and minutes from an hour on.
  static std::string TimeFormat(int64_t seconds);

  void Awake() override;
  // The first frame's set-up.
  void Start() override;

  void OnShow();
  void OnClose();
  void WatchAd();
  // 900 s more (at most 7200 s in store), the day's ad counted, every third one with 50 diamonds.
  void WatchSuccess() override;
  void WatchFailed() override;
  void OnAdLoaded(bool isLoad);

  float percent() const { return _percent; }
  int32_t curTime() const { return curTime_; }

 private:
  // Titles, icon, the time announced, the maximum.
  void SetUp();
  void OnReset();
  // The remaining time shown; isInit also announces it.
  void ShowTime(bool isInit);
  // The time shown as the clock last counted it.
  void RefreshTime(const std::string& announced);
  // A new day starts the day's count again.
  void ResetDayCount();
  void ShowAdCount();
  void SetPercent(float value);
  void ColourSegments(int32_t lit);

  Subscription AdEvent;
  engine::Weak<engine::UIPopup> _popup;
  int32_t curTime_ = 0;
  float _percent = 0;
  bool isBegin = false;
  bool _awaiting = false;  // an ad was requested and its answer has not come
};

ENGINE_JSON_DECLARE(DoubleIncome::DoubleIncomeDomain)
