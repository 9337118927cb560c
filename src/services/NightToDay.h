#pragma once
// The skip-the-night pop-up "NightToDay": for a rewarded ad (position "6") the night is skipped to 5:30
// and an amount of money is paid. The clock gets there through its hourly step, once for each hour
// it skips (the hours' money, the doors and the characters see every hour), not by a jump.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/FEvent.h"
#include "services/IRewardAdCallBack.h"
#include "services/NetworkManager.h"

class NightToDay : public engine::Component, public IRewardAdCallBack, public NetworkManager::IDataListener {
 public:
  static constexpr int32_t kDayHour = 5;
  static constexpr int32_t kDayMinute = 30;
  static constexpr const char* kAdPosition = "6";

  // Text keys of the four captions, and the captions.
  std::string tiaoGuoStr, guanKanStr, buLeStr, maShangStr;
  engine::Weak<engine::Text> tiaoGuoText, guanKanText, buLeText, maShangText;
  engine::Weak<engine::Text> money;  // the offered amount
  engine::Weak<engine::Button> adBtn, closeBtn;

  void Awake() override;
  // The captions and the amount without the card factor.
  void Start() override;

  // The amount with the card factor, and the ad button.
  void OnShow();
  void OnClose();
  // Requests the ad; during the tutorial guide only closes.
  void WatchAd();
  // The clock to 5:30 through the hours between, the money through the money effect, the close.
  void WatchSuccess() override;
  // Closes; nothing changes.
  void WatchFailed() override;
  void getData(float value) override;
  void failure(float value) override;
  void OnAdLoaded(bool isLoad);

  float income() const { return _income; }

 private:
  void SetIncome(float value);

  float _income = 0;
  Subscription AdEvent;
  engine::Weak<engine::UIPopup> _popup;
  bool _awaiting = false;  // an ad was requested and its answer has not come
};
