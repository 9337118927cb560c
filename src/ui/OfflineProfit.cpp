/*
 * Fills the pop-up with the income for the time away each time it starts showing, and pays that
 * income when it closes. The amount travels in _offlineIncome: Show sets it, the answer to the
 * network request replaces it, a watched ad doubles it, and OnClose takes it and resets it to
 * zero. OnClose also marks the absence paid, so a further showing for it finds no time to pay for.
 * The payment and the seven-day login check share one callback, which the money effect runs when
 * it completes.
 */
#include "ui/OfflineProfit.h"

#include <cmath>

#include "data/Config.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "framework/TextManager.h"
#include "framework/TimeUtil.h"
#include "progression/CardSystem.h"
#include "services/AdManager.h"
#include "services/UserBehavior.h"
#include "simulation/AudioManager.h"
#include "simulation/EffectManager.h"
#include "simulation/TimeManager.h"

namespace {

constexpr const char* kOfflineAdPosition = "5";  // the offline award's ad slot
constexpr int32_t kOfflineAdType = 5;

void SetText(const engine::Weak<engine::Text>& field, const std::string& text) {
  if (engine::Text* t = field.Get()) t->SetText(text);
}

// Rounded to the given decimals, halves to the even digit.
double RoundEven(double value, int decimals) {
  // The value is scaled, rounded to a whole number and scaled back. With the default rounding
  // mode, 2.25 to one decimal becomes 22.5, then 22, then 2.2.
  const double scale = std::pow(10.0, decimals);
  return std::nearbyint(value * scale) / scale;
}

}  // namespace

void OfflineProfit::Awake() {
  const TextManager& texts = TextManager::instance();
  SetText(welcomeText, texts.GetString(welcomeStr));
  SetText(continueText, texts.GetString(continueStr));
  SetText(doubleBtnDescText, texts.GetString(doubleBtnDescStr));
  SetText(tribleBtnDescText, texts.GetString(tribleBtnDescStr));
  SetText(doubleTipText, texts.GetString(doubleTipStr));
  SetText(offlineExcuteTipText, texts.GetString(offlineExcuteTipStr));
  Config::isFirstLogin = true;
  // The handle is kept in a member because the subscription ends with it.
  AdEvent = EventManager::OnAdLoaded.Subscribe(this, &OfflineProfit::OnAdLoaded);
  if (engine::Button* ad = adBtn.Get()) {
    // The ad button stays off until Show or OnAdLoaded finds an ad ready.
    ad->interactable = false;
    engine::Weak<OfflineProfit> self(this);
    ad->onClick.AddListener([self] {
      if (OfflineProfit* p = self.Get()) p->WatchAd();
    });
  }
  if (engine::Button* close = closeBtn.Get()) {
    engine::Weak<OfflineProfit> self(this);
    close->onClick.AddListener([self] {
      if (OfflineProfit* p = self.Get()) p->OnClose();
    });
  }
  _popup = GetComponent<engine::UIPopup>();
  if (engine::UIPopup* popup = _popup.Get()) {
    engine::Weak<OfflineProfit> self(this);
    // Awake runs once while the pop-up can be shown many times, so the filling hangs on the start
    // of each showing.
    popup->onShowStarted.AddListener([self] {
      if (OfflineProfit* p = self.Get()) p->Show();
    });
  }
}

void OfflineProfit::OnAdLoaded(bool loaded) {
  if (engine::Button* ad = adBtn.Get()) ad->interactable = loaded;
}

void OfflineProfit::Show() {
  if (engine::Button* ad = adBtn.Get())
    ad->interactable = AdManager::HasInstance() && AdManager::GetInstance()->IsRewardLoaded();
  if (!TimeManager::HasInstance()) return;
  TimeManager* clock = TimeManager::GetInstance();
  // An absence already paid offers nothing until the player leaves again.
  const int32_t away =
      clock->IsOfflineProfitPaid() ? 0 : clock->GetOfflineTimeToInt(TimeManager::TimeType::Second, false);
  // Both parts are in seconds. With a cap of 5400, capHours is 1.5: an absence of 7200 seconds is
  // paid as 5400, one of 3000 is paid in full.
  const int32_t cap = Config::MAX_OFFLINETIME + CardSystem::GetAddOffLineTime();
  const double capHours = static_cast<double>(cap) / 3600.0;
  int32_t paid = away;
  if (cap < away) {
    SetText(leaveTimeText, Global::FormatTextFromTextID("text_26", TimeUtil::TimeFormat(away), RoundEven(capHours, 2)));
    paid = cap;
  } else {
    SetText(leaveTimeText, Global::FormatTextFromTextID("text_27", TimeUtil::TimeFormat(away)));
  }
  GameDataManager& data = GameDataManager::instance();
  if (paid > 0) {
    // The listener passed here gets the answer through getData or failure, and either one replaces
    // the amount on show.
    NetworkManager::GetInstance()->PostGetGameData(kOfflineAdType, static_cast<float>(data.GetOfflineIncome(paid)),
                                                   this);
    // The income holds a random cap, so the amount kept is drawn again here.
    _offlineIncome = static_cast<float>(data.GetOfflineIncome(paid));
  } else {
    _offlineIncome = 0;  // no time away, or an absence already paid: nothing to offer
  }
  SetText(offlineTipText, TextManager::instance().GetString("text_28"));
  ShowIncome();
  SetText(tribleBtnCountText, TextManager::instance().GetString(offlineProfitDomain.tribleProfit));
  if (engine::Image* icon = addIcon.Get()) icon->sprite = offlineProfitDomain.icon;
  SetText(addIconDesc, TextManager::instance().GetString(offlineProfitDomain.iconDesc));
  SetText(addIconCount, offlineProfitDomain.iconAdd);
  SetText(maxTimeTipText, Global::FormatTextFromTextID("text_29", RoundEven(capHours, 1)));
}

namespace {
// "+" and the amount; appended rather than prefixed, which GCC 12 at -O3 mistakes for an overlapping copy.
std::string Plus(float amount) {
  std::string text = "+";
  text += Global::serializeNumber(amount, false);
  return text;
}
}  // namespace

void OfflineProfit::ShowIncome() {
  SetText(offlineProfitText, Plus(_offlineIncome));
  // Previews what WatchSuccess would pay, so the factor here and the one there must stay equal.
  SetText(doubleEarnText, Plus(_offlineIncome * 2));
}

void OfflineProfit::getData(float value) {
  _offlineIncome = value;
  ShowIncome();
}

// The value handed over with a failure is taken as the income too, so the offer also stands
// without an answer.
void OfflineProfit::failure(float value) { getData(value); }

void OfflineProfit::WatchAd() {
  // Passing this brings the outcome back to WatchSuccess, while WatchFailed does nothing and
  // leaves the single income on offer.
  if (AdManager::HasInstance()) AdManager::GetInstance()->ShowRewardAd(kOfflineAdPosition, this);
}

void OfflineProfit::WatchSuccess() {
  // Doubling has to come before OnClose, which takes the amount and clears it: 500 becomes 1000
  // and is paid as 1000.
  _offlineIncome *= 2;
  OnClose();
  UserBehavior::instance().AppendWatchAdBehavior(kOfflineAdType);
}

void OfflineProfit::OnClose() {
  // The amount moves into a local and the field is cleared, so a second close finds zero to pay.
  // The callback holds its own copy and needs nothing from this component when it runs later.
  const double income = _offlineIncome;
  _offlineIncome = 0;
  // Marked before the effect has run, so the absence already counts as paid while the money is
  // still on its way.
  if (TimeManager::HasInstance()) TimeManager::GetInstance()->MarkOfflineProfitPaid();
  auto pay = [income] {
    if (income > 0) GameDataManager::instance().AddMoney(income);
    ShowSevenDayLogin();
  };
  engine::Transform* at = doubleEarnText ? doubleEarnText->transform() : transform();
  // The money effect delivers the pay when it completes (at once when it has no template).
  if (EffectManager* effects = EffectManager::GetInstance())
    effects->PlayParticle(EffectManager::ParticleName::UIMoney, at->position(), {}, {}, pay);
  else
    pay();
  if (AudioManager* audio = AudioManager::GetInstance())
    audio->PlaySound(AudioManager::SoundName::LingQuJiangLi, at, false, false);
  if (engine::UIPopup* popup = _popup.Get()) popup->Hide();
}

void OfflineProfit::ShowSevenDayLogin() {
  // Days are counted by the server's clock once it has answered, else by the device's.
  const int64_t now = TimeUtil::DayClock();
  SaveData& save = GameDataManager::instance().GetData();
  // With no date stored yet, the day counts as new.
  if (!save.lastLoginDate.empty() && !TimeUtil::IsNewDay(save.lastLoginDate, now)) return;
  // The date is set before the broadcast, so another call on the same day returns above; SaveGame
  // then keeps it.
  save.lastLoginDate = TimeUtil::ShortDate(now);
  EventManager::OnPopUI.BroadCastEvent("SevenLogin");
  GameDataManager::instance().SaveGame();
}

ENGINE_JSON_DEFINE(OfflineProfitDomain, leftMoney, earnMoney, tribleProfit, iconDesc, icon, iconAdd, maxHour, leaveTime)
