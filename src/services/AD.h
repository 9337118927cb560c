#pragma once
// The ad pop-up "AD": money on three pages and a bus of new soldiers on a fourth, paid for watching a
// rewarded ad. Opened through OnShowADUI(page, factor) (the pop-up manager sets the page, then shows
// it): by the head-up display's ad buttons, the purchase dialogs' lack-money offer and a tap on an ad
// visitor. Each showing picks one wording of its page at random and computes the reward.
//
// Counting (the slot's daily counters, AdsManager): a play counts when its ad was watched to the
// reward; an ad that fails, or the refusal of the offer, counts one refusal, at most one per showing.
// The lack-money page starts its offer's cool-down when it shows. However the pop-up closes (its
// buttons, a watched ad, the back key), OnAdsClose(slot) tells the head-up display and the visitors
// that the offer is over.
#include <cstdint>
#include <string>
#include <vector>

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
#include "types/Enums.h"

class AD : public engine::Component, public IRewardAdCallBack, public NetworkManager::IDataListener {
 public:
  // One wording of an offer (text keys).
  struct AdDesc {
    std::string tip;
    std::string desc;
    std::string watchAdDesc;
  };
  // One page of the pop-up.
  struct AdDomain {
    std::string title;
    std::vector<AdDesc> adDescList;
    std::string refuseDesc;  // text key of the refuse button's caption
    std::string sp;          // the page's icon
    float awardValue = 0;    // the reward, computed at each show
    AdType adsType = AdType::Default;
  };

  // Template fields.
  engine::Weak<engine::Text> titleText, desText, tipText, watchAdText, awardText;
  engine::Weak<engine::Text> refuseText;  // the refuse button's caption, from the page's refuseDesc
  engine::Weak<engine::Image> IconImg;
  engine::Weak<engine::GameObject> MoneyImgGo, SoldierImgGo;
  engine::Weak<engine::Button> adBtn, refuseBtn;
  std::vector<AdDomain> Domains;  // the pages, in page order
  AdDesc curDesc;
  float factor = 1;

  // Disables the ad button, binds the buttons and the show, listens for loaded ads.
  void Awake() override;

  // Chooses the page and the reward factor before a show. While the pop-up is up a request for
  // another offer is turned down (logged): the offer on screen stays what the buttons pay.
  void SetPage(int32_t page, float incomeFactor);
  int32_t page() const { return _page; }

  // Fills the page; runs each time the pop-up starts showing.
  void Show();
  // Hides the pop-up and ends its offer.
  void OnClose();
  // Refuses the offer: one refusal of the slot, then the close.
  void RefuseBtn();
  // Requests the ad (during the tutorial guide: pays at once without one).
  void WatchAd();

  // The ad was watched: the money pages pay their amount through the money effect, the soldier page
  // sends a bus of floor(awardValue) soldiers; the play is counted and the pop-up closes.
  void WatchSuccess() override;
  // No reward: one refusal of the slot (unless one was counted this showing); the pop-up stays open.
  void WatchFailed() override;

  // The reward amount is ready (or is the local amount after a failure).
  void getData(float value) override;
  void failure(float value) override;
  void OnAdLoaded(bool isLoad);

  // The page's record; none for a page outside the list.
  const AdDomain* CurrentDomain() const;

 private:
  AdDomain* Domain();
  void SetAward(float value);
  // Counts one refusal of the slot, once per showing.
  void CountRefusal();
  // The pop-up closed, however it closed.
  void OfferEnded();

  int32_t _page = 0;
  Subscription AdEvent;
  engine::Weak<engine::UIPopup> _popup;
  bool _awaiting = false;        // an ad was requested and its answer has not come
  bool _refusalCounted = false;  // this showing has counted its refusal
  bool _closing = false;         // OnClose is hiding the pop-up
  bool _offerOpen = false;       // shown and not yet ended
};

ENGINE_JSON_DECLARE(AD::AdDesc)
ENGINE_JSON_DECLARE(AD::AdDomain)
