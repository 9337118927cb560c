#pragma once
// The offline profit pop-up "OfflineProfit": what the academy earned while the player was away (at most
// an hour plus the card bonuses), paid when the player closes it, twice for a watched rewarded ad; then,
// on a new day, the seven-day login. One absence is paid once: shown again for the same saved moment it
// offers nothing until a new moment is saved.
#include <string>

#include "engine/Component.h"
#include "engine/JsonFwd.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/FEvent.h"
#include "services/IRewardAdCallBack.h"
#include "services/NetworkManager.h"

// What the pop-up shows beside the money: the third button's amount and an icon with its description.
struct OfflineProfitDomain {
  std::string leftMoney, earnMoney, tribleProfit, iconDesc;  // text keys
  std::string icon;                                          // sprite
  std::string iconAdd;                                       // shown as it is
  int32_t maxHour = 0;
  std::string leaveTime;
};
ENGINE_JSON_DECLARE(OfflineProfitDomain)

class OfflineProfit : public engine::Component, public IRewardAdCallBack, public NetworkManager::IDataListener {
 public:
  // Text keys shown in their fields when the pop-up is made.
  std::string welcomeStr, continueStr, doubleBtnDescStr, tribleBtnDescStr, doubleTipStr, offlineExcuteTipStr;
  engine::Weak<engine::Text> welcomeText, continueText, doubleBtnDescText, tribleBtnDescText, doubleTipText,
      offlineExcuteTipText;
  OfflineProfitDomain offlineProfitDomain;
  // Filled at each showing; the time away and its cap go to leaveTimeText.
  engine::Weak<engine::Text> leaveTimeText, offlineTipText, offlineProfitText, tribleBtnCountText, addIconDesc,
      addIconCount, doubleEarnText, maxTimeTipText;
  engine::Weak<engine::Image> addIcon;
  engine::Weak<engine::Button> adBtn;
  engine::Weak<engine::Button> closeBtn;

  void Awake() override;
  // Fills the pop-up for the time away; runs when the pop-up starts showing.
  void Show();
  // Pays the income (after the money effect) and hides the pop-up.
  void OnClose();
  void WatchAd();
  void WatchSuccess() override;
  void WatchFailed() override {}
  void getData(float value) override;
  void failure(float value) override;
  void OnAdLoaded(bool loaded);
  // On a day the player has not logged in yet, the seven-day login pop-up.
  static void ShowSevenDayLogin();

  float offlineIncome() const { return _offlineIncome; }

 private:
  void ShowIncome();

  engine::Weak<engine::UIPopup> _popup;
  float _offlineIncome = 0;
  Subscription AdEvent;
};
