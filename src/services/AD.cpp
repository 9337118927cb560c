/*
 * Runs a pop-up that offers a reward for watching an ad. SetPage picks the offer, the pop-up's
 * show event runs Show to fill in texts and award, and the offer ends in a watched ad, a refusal
 * or a hide by other means, all of which reach OfferEnded. The flag _offerOpen spans one offer,
 * _awaiting spans one requested ad, _refusalCounted limits an offer to one counted refusal, and
 * _closing marks a hide that OnClose started. The amount paid is the awardValue kept in the
 * current domain, so it must be set before the player watches.
 */
#include "services/AD.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/Config.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "framework/TextManager.h"
#include "services/AdManager.h"
#include "services/AdsManager.h"
#include "services/NativeBridgeManager.h"
#include "services/UserBehavior.h"
#include "types/WorldHooks.h"

namespace {

constexpr const char* kRewardSound = "LingQuJiangLi";

void SetText(const engine::Weak<engine::Text>& field, const std::string& text) {
  if (engine::Text* t = field.Get()) t->SetText(text);
}

// "+" and the amount without decimals; appended rather than prefixed, which GCC 12 at -O3 mistakes for
// an overlapping copy.
std::string Plus(float amount) {
  std::string text = "+";
  text += Global::serializeNumber(amount, false);
  return text;
}

// Without an ad manager no ad counts as ready.
bool AdReady() { return AdManager::HasInstance() && AdManager::GetInstance()->IsRewardLoaded(); }

}  // namespace

void AD::Awake() {
  AdEvent = EventManager::OnAdLoaded.Subscribe(this, &AD::OnAdLoaded);
  engine::Weak<AD> self(this);
  if (engine::Button* ad = adBtn.Get()) {
    // Stays off until Show or OnAdLoaded finds that an ad can be played.
    ad->interactable = false;
    ad->onClick.AddListener([self] {
      if (AD* p = self.Get()) p->WatchAd();
    });
  }
  if (engine::Button* refuse = refuseBtn.Get()) {
    refuse->onClick.AddListener([self] {
      if (AD* p = self.Get()) p->RefuseBtn();
    });
  }
  _popup = GetComponent<engine::UIPopup>();
  if (engine::UIPopup* popup = _popup.Get()) {
    popup->onShowStarted.AddListener([self] {
      if (AD* p = self.Get()) p->Show();
    });
    // The back key hides the pop-up without its buttons: that is a refusal too.
    popup->onHideStarted.AddListener([self] {
      AD* p = self.Get();
      // Hiding from OnClose also raises this event; _closing keeps that from being counted and
      // reported as a refusal. With no offer open there is nothing left to end.
      if (!p || p->_closing || !p->_offerOpen) return;
      p->CountRefusal();
      if (const AdDomain* domain = p->CurrentDomain())
        UserBehavior::instance().AppendCloseAdUIBehavior(static_cast<int32_t>(domain->adsType));
      p->OfferEnded();
    });
  }
}

void AD::OnAdLoaded(bool isLoad) {
  // An ad that loads while another is awaited must not turn the button back on.
  if (engine::Button* ad = adBtn.Get()) ad->interactable = isLoad && !_awaiting;
}

void AD::SetPage(int32_t page, float incomeFactor) {
  // An open offer keeps its page and factor, so its award and slot cannot change under the player.
  // The same page may be set again, which updates the factor.
  if (_offerOpen && page != _page) {
    engine::LogInfo("AD: page {} is up; the request for page {} waits for its close", _page, page);
    return;
  }
  factor = incomeFactor;
  _page = page;
}

const AD::AdDomain* AD::CurrentDomain() const {
  // The sign is tested before the cast, because a negative page would turn into a huge index. Null
  // means no valid page.
  if (_page < 0 || static_cast<size_t>(_page) >= Domains.size()) return nullptr;
  return &Domains[static_cast<size_t>(_page)];
}

// Writable form of the same lookup, used to store awardValue; the cast is sound because this
// method is itself non-const.
AD::AdDomain* AD::Domain() { return const_cast<AdDomain*>(CurrentDomain()); }

void AD::Show() {
  engine::LogInfo("-------OnShow     {}", factor);
  AdDomain* domain = Domain();
  if (!domain) return;
  const bool guide = WorldHooks::Current().GuideRunning();
  // A repeated show of an offer still open does not reset _refusalCounted, so the refusal is
  // counted once per offer, not once per show.
  if (!_offerOpen) {
    _offerOpen = true;
    _refusalCounted = false;
  }
  // While the guide runs the button works without a loaded ad, because WatchAd then pays without
  // playing one.
  if (engine::Button* ad = adBtn.Get()) ad->interactable = !_awaiting && (AdReady() || guide);
  const TextManager& texts = TextManager::instance();
  SetText(titleText, texts.GetString(domain->title));
  SetText(refuseText, texts.GetString(domain->refuseDesc));
  if (engine::Image* icon = IconImg.Get()) icon->sprite = domain->sp;
  if (domain->adDescList.empty()) return;
  engine::Random& random = engine::World::Current().random();
  curDesc = domain->adDescList[static_cast<size_t>(random.Range(0, static_cast<int>(domain->adDescList.size())))];
  SetText(tipText, texts.GetString(curDesc.tip));
  SetText(desText, texts.GetString(curDesc.desc));
  SetText(watchAdText, texts.GetString(curDesc.watchAdDesc));

  const auto slot = static_cast<int32_t>(domain->adsType);
  if (domain->adsType == AdType::AddSoldier) {
    if (engine::GameObject* money = MoneyImgGo.Get()) money->SetActive(false);
    if (engine::GameObject* soldier = SoldierImgGo.Get()) soldier->SetActive(true);
    const WorldHooks& hooks = WorldHooks::Current();
    const int32_t beds = hooks.GetItemPointAmount ? hooks.GetItemPointAmount(ItemID::Chuang, RoleID::XueSheng) : 0;
    const int32_t training = GameDataManager::instance().GetMapData().soldierTrainingLv;
    // The largest of three figures sets the base, with 8 as its lower limit. Training level 3 and
    // 100 beds give 15 and 25, so d is 25; with r1 at 1.1 and r2 at 4 the award is floor(4 + 27.5)
    // = 31.
    const float d = std::max({static_cast<float>(training * 5), std::floor(static_cast<float>(beds) * 0.25f), 8.0f});
    const float r1 = random.Range(0.9f, 1.2f);
    const int r2 = random.Range(2, 6);
    const float n = std::floor(static_cast<float>(r2) + r1 * d);
    SetText(awardText, "+" + std::to_string(static_cast<int64_t>(n)));
    // Stored as well as shown, since the payout reads awardValue and not the label.
    domain->awardValue = n;
    return;
  }
  // The same pop-up serves both kinds of offer, so each branch sets both pictures and undoes what
  // the other left.
  if (engine::GameObject* money = MoneyImgGo.Get()) money->SetActive(true);
  if (engine::GameObject* soldier = SoldierImgGo.Get()) soldier->SetActive(false);
  GameDataManager& data = GameDataManager::instance();
  const float card = WorldHooks::Current().CardInComeOf(CardInComeType::AD, slot);
  // The card multiplier applies either way; the factor given to SetPage counts only when
  // isFirstLogin is false.
  const float v = Config::isFirstLogin ? static_cast<float>(data.GetAdIncome(true)) * card
                                       : static_cast<float>(data.GetAdIncome(false)) * card * factor;
  // Passes this object along as the receiver. The label and awardValue of a money offer are set
  // through getData or failure, not here.
  NetworkManager::GetInstance()->PostGetGameData(slot, v, this);
  if (domain->adsType == AdType::LackMoney) {
    // The offer's cool-down starts with its showing; the play itself counts once its ad is watched.
    const float cd = AdsManager::GetLocalAdCd(slot, NativeBridgeManager::GetAdParam(slot), true);
    if (const WorldHooks& hooks = WorldHooks::Current(); hooks.SetLackMoneyTimer) hooks.SetLackMoneyTimer(cd);
  }
}

// Keeps the shown amount and the amount to be paid equal.
void AD::SetAward(float value) {
  SetText(awardText, Plus(value));
  if (AdDomain* domain = Domain()) domain->awardValue = value;
}

void AD::getData(float value) { SetAward(value); }

// A failed request still sets the award from the value it is given, so the offer has an amount.
void AD::failure(float value) { SetAward(value); }

void AD::WatchAd() {
  const AdDomain* domain = CurrentDomain();
  // Refuses a second request while one is pending, and a click after the offer has ended.
  if (!domain || _awaiting || !_offerOpen) return;
  if (WorldHooks::Current().GuideRunning()) {
    // The tutorial shows the offer without an ad: the reward comes at once.
    const float award = domain->awardValue;
    if (domain->adsType == AdType::AddSoldier) {
      if (const WorldHooks& hooks = WorldHooks::Current(); hooks.CreateSoldierBus)
        hooks.CreateSoldierBus(static_cast<int32_t>(std::floor(award)));
    } else {
      // The award is captured by value, so the callback does not depend on this pop-up or its
      // domain.
      WorldHooks::Current().DoPlayRewardEffect(RewardEffect::Money,
                                               [award] { GameDataManager::instance().AddMoney(award); });
    }
    OnClose();
    return;
  }
  if (!AdManager::HasInstance()) return;
  // Set before the request goes out: WatchSuccess and WatchFailed ignore calls while it is false,
  // so a result delivered during ShowRewardAd would otherwise be lost.
  _awaiting = true;
  if (engine::Button* ad = adBtn.Get()) ad->interactable = false;
  AdManager::GetInstance()->ShowRewardAd(std::to_string(static_cast<int32_t>(domain->adsType)), this);
}

void AD::WatchSuccess() {
  // Clearing the flag at once means a repeated success report pays nothing.
  if (!_awaiting) return;
  _awaiting = false;
  const AdDomain* domain = CurrentDomain();
  if (!domain) return;
  // Type and award are copied before OnClose, whose broadcast runs other code that may pick
  // another page.
  const AdType type = domain->adsType;
  const float award = domain->awardValue;
  if (type == AdType::AddSoldier) {
    engine::LogInfo("获得士兵");
    // Outside the academy there is no spawner and the reward brings no bus.
    if (const WorldHooks& hooks = WorldHooks::Current(); hooks.CreateSoldierBus)
      hooks.CreateSoldierBus(static_cast<int32_t>(std::floor(award)));
  } else {
    const auto slot = static_cast<int32_t>(type);
    AdsManager::GetLocalAdCd(slot, NativeBridgeManager::GetAdParam(slot), false);
    WorldHooks::Current().DoPlaySound(kRewardSound, nullptr, false);
    WorldHooks::Current().DoPlayRewardEffect(RewardEffect::Money,
                                             [award] { GameDataManager::instance().AddMoney(award); });
  }
  OnClose();
  UserBehavior::instance().AppendWatchAdBehavior(static_cast<int32_t>(type));
}

// A failed ad leaves the offer open, so the player can try again if another ad is ready. It counts
// as a refusal, and refusing afterwards does not count a second time.
void AD::WatchFailed() {
  if (!_awaiting) return;
  _awaiting = false;
  if (_offerOpen) CountRefusal();
  if (engine::Button* ad = adBtn.Get()) ad->interactable = _offerOpen && AdReady();
}

void AD::CountRefusal() {
  const AdDomain* domain = CurrentDomain();
  if (!domain || _refusalCounted) return;
  _refusalCounted = true;
  AdsManager::SaveRefuseCount(static_cast<int32_t>(domain->adsType));
}

void AD::RefuseBtn() {
  const AdDomain* domain = CurrentDomain();
  if (!_offerOpen) return;
  // Counted here because the hide listener does nothing while OnClose is hiding the pop-up.
  CountRefusal();
  OnClose();
  if (domain) UserBehavior::instance().AppendCloseAdUIBehavior(static_cast<int32_t>(domain->adsType));
}

void AD::OnClose() {
  if (!_offerOpen) return;
  // Raised only around Hide, so the listener leaves the ending to this method and OfferEnded runs
  // once.
  _closing = true;
  if (engine::UIPopup* popup = _popup.Get()) popup->Hide();
  _closing = false;
  OfferEnded();
}

void AD::OfferEnded() {
  // Cleared before the broadcast, so a subscriber that calls SetPage in answer can already choose
  // another page. Clearing isFirstLogin makes following money offers use the other income and the
  // factor.
  _offerOpen = false;
  const AdDomain* domain = CurrentDomain();
  Config::isFirstLogin = false;
  EventManager::OnAdsClose.BroadCastEvent(domain ? domain->adsType : AdType::Default);
}

ENGINE_JSON_DEFINE(AD::AdDesc, tip, desc, watchAdDesc)
ENGINE_JSON_DEFINE(AD::AdDomain, title, adDescList, refuseDesc, sp, awardValue, adsType)
