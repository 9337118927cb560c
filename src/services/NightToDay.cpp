/*
 * Drives a pop-up that trades a rewarded ad for money and the end of the night. OnShow sends the
 * offered amount with a request, and getData or failure brings back the value that SetIncome
 * stores and displays. A click then leads through WatchAd to WatchSuccess or WatchFailed. These
 * share _awaiting, which is set before the ad is requested, keeps the button off and lets one
 * answer through.
 */
#include "services/NightToDay.h"

#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "framework/TextManager.h"
#include "services/AdManager.h"
#include "services/UserBehavior.h"
#include "types/WorldHooks.h"

namespace {

constexpr int32_t kSkipNightAdType = 6;
constexpr const char* kRewardSound = "LingQuJiangLi";

void SetText(const engine::Weak<engine::Text>& field, const std::string& text) {
  if (engine::Text* t = field.Get()) t->SetText(text);
}

bool AdReady() { return AdManager::HasInstance() && AdManager::GetInstance()->IsRewardLoaded(); }

}  // namespace

void NightToDay::Awake() {
  AdEvent = EventManager::OnAdLoaded.Subscribe(this, &NightToDay::OnAdLoaded);
  // The listeners hold a weak handle instead of this, so a click after the component is destroyed
  // does nothing.
  engine::Weak<NightToDay> self(this);
  if (engine::Button* ad = adBtn.Get()) {
    ad->interactable = false;
    ad->onClick.AddListener([self] {
      if (NightToDay* p = self.Get()) p->WatchAd();
    });
  }
  if (engine::Button* close = closeBtn.Get())
    close->onClick.AddListener([self] {
      if (NightToDay* p = self.Get()) p->OnClose();
    });
  _popup = GetComponent<engine::UIPopup>();
  if (engine::UIPopup* popup = _popup.Get())
    popup->onShowStarted.AddListener([self] {
      if (NightToDay* p = self.Get()) p->OnShow();
    });
}

void NightToDay::Start() {
  const TextManager& texts = TextManager::instance();
  SetText(tiaoGuoText, texts.GetString(tiaoGuoStr));
  SetText(guanKanText, texts.GetString(guanKanStr));
  SetText(buLeText, texts.GetString(buLeStr));
  SetText(maShangText, texts.GetString(maShangStr));
  SetIncome(static_cast<float>(GameDataManager::instance().GetAdIncome(false)));
}

void NightToDay::OnAdLoaded(bool isLoad) {
  // A load report during a running request must not turn the button on again.
  if (engine::Button* ad = adBtn.Get()) ad->interactable = isLoad && !_awaiting;
}

void NightToDay::SetIncome(float value) {
  _income = value;
  std::string text = "+";
  text += Global::serializeNumber(value, false);
  SetText(money, text);
}

void NightToDay::OnShow() {
  const float a = static_cast<float>(GameDataManager::instance().GetAdIncome(false));
  const float f = WorldHooks::Current().CardInComeOf(CardInComeType::AD, kSkipNightAdType);
  // The product is the local offer: a base of 200 with a factor of 1.5 is sent as 300.
  NetworkManager::GetInstance()->PostGetGameData(kSkipNightAdType, f * a, this);
  if (engine::Button* ad = adBtn.Get()) ad->interactable = !_awaiting && AdReady();
}

void NightToDay::getData(float value) { SetIncome(value); }

void NightToDay::failure(float value) { SetIncome(value); }

void NightToDay::WatchAd() {
  if (_awaiting) return;
  if (WorldHooks::Current().GuideRunning()) {
    OnClose();
    return;
  }
  // Leaving before _awaiting is set matters: no answer would come to clear it.
  if (!AdManager::HasInstance()) return;
  // Set before the request, so that an answer given inside ShowRewardAd still passes the check in
  // WatchSuccess.
  _awaiting = true;
  if (engine::Button* ad = adBtn.Get()) ad->interactable = false;
  AdManager::GetInstance()->ShowRewardAd(kAdPosition, this);
}

void NightToDay::WatchSuccess() {
  // A repeated answer stops here, which keeps the money from being paid twice.
  if (!_awaiting) return;
  _awaiting = false;
  const WorldHooks& hooks = WorldHooks::Current();
  // A missing hook and a refused skip are both only logged; the payment follows either way.
  if (!hooks.SkipClockTo || !hooks.SkipClockTo(kDayHour, kDayMinute))
    engine::LogInfo("NightToDay: the clock is not before {}:{} of the night; it stays", kDayHour, kDayMinute);
  hooks.DoPlaySound(kRewardSound, nullptr, false);
  // The effect's callback gets a copy, so it needs neither this object nor a later _income.
  const float income = _income;
  hooks.DoPlayRewardEffect(RewardEffect::Money, [income] { GameDataManager::instance().AddMoney(income); });
  OnClose();
  UserBehavior::instance().AppendWatchAdBehavior(kSkipNightAdType);
}

void NightToDay::WatchFailed() {
  if (!_awaiting) return;
  _awaiting = false;
  OnClose();
}

void NightToDay::OnClose() {
  EventManager::OnNightToDay.BroadCastEvent(false);
  if (engine::UIPopup* popup = _popup.Get()) popup->Hide();
}
