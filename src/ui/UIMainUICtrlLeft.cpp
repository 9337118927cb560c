// The head-up display's moving parts: the earnings bars that rise into a stack at the top left and
// slide away, the left banners with their countdowns, and the advertisement buttons at the right edge
// with their cool-downs.
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneBuilder.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "framework/TextManager.h"
#include "framework/TimeUtil.h"
#include "services/AdsManager.h"
#include "services/NativeBridgeManager.h"
#include "services/UserBehavior.h"
#include "simulation/AudioManager.h"
#include "ui/UIColor.h"
#include "ui/UIMainUICtrl.h"
#include "ui/UIPaths.h"

namespace {

// The x a banner's sliding part starts from and returns to; its resting place on screen is x 0.
constexpr float kBannerOut = -200;
constexpr float kBannerIn = 0.6f;
constexpr float kBannerOutTime = 0.4f;
constexpr float kBarRise = 0.5f;
// Multiplied by the bar's index, so the bar at index 3 starts its rise 0.3 seconds after it is
// shown.
constexpr float kBarRiseDelay = 0.1f;
constexpr float kBarRest = 2;
constexpr float kBarOut = -400;
constexpr float kBarOutTime = 0.5f;

// A null root and a path that is not found both give null, so a caller needs just one check.
engine::GameObject* ChildOf(engine::GameObject* go, const char* path) {
  engine::Transform* t = go ? go->transform()->Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}

template <typename C>
C* ComponentAt(engine::GameObject* go, const char* path) {
  engine::GameObject* child = ChildOf(go, path);
  return child ? child->GetComponent<C>() : nullptr;
}

// Skips the call when the object's own flag already has that value, so repeated refreshes do not
// switch it again.
void SetActive(engine::GameObject* go, bool active) {
  if (go && go->activeSelf() != active) go->SetActive(active);
}

}  // namespace

// ---- Earnings bars ----

void UIMainUICtrl::OnShowEarnUI(CurrencyType type, float num, const std::string& des) {
  if (num == 0) return;
  // Looked up before the pool is touched, so a missing group does not cost a pooled bar.
  engine::GameObject* group = ChildOf(gameObject(), ui_paths::kMainEarnGroup);
  if (!group) return;
  std::shared_ptr<EarnBarInfo> info;
  if (!earnPool.empty()) {
    info = earnPool.front();
    earnPool.pop_front();
  }
  // A pooled entry whose object has been destroyed is dropped here and replaced by a new bar.
  if (!info || !info->bar) {
    engine::GameObject* bar = EarnTemplate.empty() ? nullptr : engine::Instantiate(EarnTemplate, group->transform());
    if (!bar) {
      engine::LogWarning("UIMainUICtrl: no earnings bar from \"{}\"", EarnTemplate);
      return;
    }
    info = std::make_shared<EarnBarInfo>();
    info->bar = bar;
  }
  engine::GameObject* bar = info->bar.Get();
  SetActive(bar, true);
  earnList.push_back(info);
  // Taken after the push, so the first bar in an empty list gets index 0.
  const int32_t idx = static_cast<int32_t>(earnList.size()) - 1;
  const auto* groupRect = group->GetComponent<engine::RectTransform>();
  // Until the group has been laid out its rect is not used and sizeDelta stands in; without a
  // RectTransform the height counts as 0.
  const float height = !groupRect ? 0 : groupRect->laidOut() ? groupRect->rect().height : groupRect->sizeDelta().y;
  // Must come before earnBarAni, which sets only the end of the rise and relies on the bar already
  // being at its start.
  resetEarnBarAni(info, idx, height);
  const bool merit = type == CurrencyType::Merit;
  SetActive(ChildOf(bar, ui_paths::kEarnBarMeritImg), merit);
  SetActive(ChildOf(bar, ui_paths::kEarnBarMoneyImg), !merit);
  auto* number = ComponentAt<engine::Text>(bar, ui_paths::kEarnBarNum);
  auto* text = ComponentAt<engine::Text>(bar, ui_paths::kEarnBarDes);
  if (text) text->SetText(TextManager::instance().GetString(des));
  if (num > 0) {
    if (number) {
      // The plus sign is added by hand for a gain; the cost branch below shows the serialized
      // number as it comes.
      std::string shown = "+";
      shown += Global::serializeNumber(num, false);
      number->SetText(shown);
    }
    earnBarAni(info, idx, UIColor(UIElement::EarnBg_Earn));
    if (AudioManager::HasInstance())
      AudioManager::GetInstance()->PlaySound(AudioManager::SoundName::JieSuanHao, bar->transform(), false, false);
  } else {
    if (number) number->SetText(Global::serializeNumber(num, false));
    earnBarAni(info, idx, UIColor(UIElement::EarnBg_Cost));
  }
}

// Puts the bar below its final place by exactly the group's height. With a height of 300 and a
// step of, say, 60, index 2 starts at -420 and later rises to -120. Setting x to 0 also undoes the
// slide to kBarOut of a bar from the pool.
void UIMainUICtrl::resetEarnBarAni(const std::shared_ptr<EarnBarInfo>& info, int32_t idx, float parentHeight) {
  auto* rect = info->bar ? info->bar->GetComponent<engine::RectTransform>() : nullptr;
  if (rect) rect->SetAnchoredPosition({0, -parentHeight - static_cast<float>(idx) * kEarnBarStep});
  info->isMoved = false;
}

// Runs the bar's whole life: rise, rest of two seconds, slide out to the left, return to the pool.
// The index fixes the delay and the height of the rise; Restack corrects the height if bars above
// leave meanwhile.
void UIMainUICtrl::earnBarAni(const std::shared_ptr<EarnBarInfo>& info, int32_t idx, const char* colorHex) {
  engine::GameObject* bar = info->bar.Get();
  auto* rect = bar ? bar->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  if (auto* image = bar->GetComponent<engine::Image>()) image->color = ui_color::FromHex(colorHex);
  engine::Weak<UIMainUICtrl> self(this);
  // The tween is stored in the info itself, so a strong capture here could make the two keep each
  // other alive.
  std::weak_ptr<EarnBarInfo> weakInfo = info;
  info->tweenPosY = engine::tween::DOAnchorPosY(rect, static_cast<float>(idx) * -kEarnBarStep, kBarRise)
                        .SetDelay(static_cast<float>(idx) * kBarRiseDelay)
                        .OnComplete([self, weakInfo] {
                          std::shared_ptr<EarnBarInfo> bar = weakInfo.lock();
                          UIMainUICtrl* ctrl = self.Get();
                          auto* rt = bar && bar->bar ? bar->bar->GetComponent<engine::RectTransform>() : nullptr;
                          if (!ctrl || !rt) return;
                          // From now on Restack must start a new tween for this bar, as the rise
                          // it would otherwise redirect is over.
                          bar->isMoved = true;
                          // The leaving sequence holds the bar from the moment it leaves the list until
                          // it is back in the pool.
                          engine::tween::Sequence()
                              .AppendInterval(kBarRest)
                              .AppendCallback([self, bar] {
                                if (UIMainUICtrl* c = self.Get()) {
                                  // The bar leaves the list before it slides away, so the bars
                                  // below close the gap during the slide.
                                  std::erase(c->earnList, bar);
                                  c->Restack();
                                }
                              })
                              .Append(engine::tween::DOAnchorPosX(rt, kBarOut, kBarOutTime))
                              .SetEase(engine::Ease::InSine)
                              .SetTarget(rt)
                              .OnComplete([self, bar] {
                                // Locals first: stopping the bar's tweens ends this sequence too.
                                UIMainUICtrl* c = self.Get();
                                std::shared_ptr<EarnBarInfo> pooled = bar;
                                if (!c || !pooled->bar) return;
                                // A move started by Restack may still be running; left alive, it
                                // could shift the bar after its next use.
                                if (auto* r = pooled->bar->GetComponent<engine::RectTransform>())
                                  engine::tween::KillTweensOf(r);
                                // Switched off before it is pooled; OnShowEarnUI switches it on
                                // again.
                                pooled->bar->SetActive(false);
                                c->earnPool.push_back(std::move(pooled));
                              });
                        });
}

// Moves each listed bar to the height of its present index. With a step of 60, when the first of
// three bars leaves, the others go from -60 and -120 to 0 and -60.
void UIMainUICtrl::Restack() {
  for (size_t i = 0; i < earnList.size(); ++i) {
    EarnBarInfo& info = *earnList[i];
    auto* rect = info.bar ? info.bar->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    const float y = static_cast<float>(i) * -kEarnBarStep;
    // A bar that is still rising gets a new end value instead of a second tween, since two tweens
    // on the same y would pull against each other.
    if (info.isMoved)
      engine::tween::DOAnchorPosY(rect, y, kBarRise);
    else
      info.tweenPosY.ChangeEndValue(y);
  }
}

// ---- Banners ----

engine::GameObject* UIMainUICtrl::BannerSlide(LeftUIName name) const {
  const auto at = static_cast<size_t>(name);
  engine::GameObject* banner = at < LeftGOs.size() ? LeftGOs[at].Get() : nullptr;
  if (!banner || banner->transform()->childCount() == 0) return nullptr;
  return banner->transform()->GetChild(0)->gameObject();
}

// Slides a banner in and starts its countdown. Names beyond either table, and banners whose object
// is gone, are ignored.
void UIMainUICtrl::OnLeftUIShow(LeftUIName name, int32_t second) {
  const auto at = static_cast<size_t>(name);
  engine::GameObject* banner = at < LeftGOs.size() ? LeftGOs[at].Get() : nullptr;
  if (!banner || at >= _banners.size()) return;
  Banner& state = _banners[at];
  // A banner that is up keeps its countdown; one that is sliding out is brought back in.
  if (banner->activeSelf() && !state.slidingOut) return;
  // The old tween must end first: a slide-out left running would work against the slide-in.
  state.slide.Kill();
  state.slidingOut = false;
  // Marks older countdowns as outdated. Without it, a banner hidden and shown again within a
  // second would have two routines counting it down.
  ++state.showing;
  banner->SetActive(true);
  engine::GameObject* slide = BannerSlide(name);
  if (auto* rect = slide ? slide->GetComponent<engine::RectTransform>() : nullptr) {
    rect->SetAnchoredPosition({kBannerOut, 0});
    state.slide = engine::tween::DOAnchorPosX(rect, 0, kBannerIn);
  }
  // The news banners open the running special event's dialog, which is not part of the game yet.
  StartRoutine(LeftUICutdown(name, second, state.showing));
}

// Counts down once a second and then hides the banner. A start of 3 shows 3, 2 and 1 and hides
// after three seconds; a start of 0 or less hides without waiting. The name must have passed the
// range checks of OnLeftUIShow, because the tables are indexed here without new ones.
engine::Routine UIMainUICtrl::LeftUICutdown(LeftUIName name, int32_t totalNum, uint32_t showing) {
  const auto at = static_cast<size_t>(name);
  engine::Text* text = ComponentAt<engine::Text>(BannerSlide(name), ui_paths::kBannerTimeText);
  // Held weakly because the label may be destroyed while the routine waits.
  engine::Weak<engine::Text> label(text);
  auto show = [&label](int32_t seconds) {
    if (engine::Text* t = label.Get()) {
      SetActive(t->gameObject(), true);
      t->SetText(TimeUtil::TimeFormatToMinSeconds(seconds, false));
    }
  };
  show(totalNum);
  while (true) {
    if (totalNum <= 0) {
      if (engine::Text* t = label.Get()) SetActive(t->gameObject(), false);
      OnLeftUIHide(name);
      co_return;
    }
    co_await engine::WaitSeconds(1);
    // A newer showing of the banner counts down by itself.
    if (_banners[at].showing != showing) co_return;
    --totalNum;
    show(totalNum);
    engine::GameObject* banner = LeftGOs[at].Get();
    // Ends the routine when the banner was hidden by someone else in the meantime.
    if (!banner || !banner->activeSelf() || _banners[at].slidingOut) co_return;
  }
}

// Slides the banner out and switches it off at the end. A banner that is off or already leaving is
// left alone, so repeated calls do no harm.
void UIMainUICtrl::OnLeftUIHide(LeftUIName name) {
  const auto at = static_cast<size_t>(name);
  engine::GameObject* banner = at < LeftGOs.size() ? LeftGOs[at].Get() : nullptr;
  if (!banner || !banner->activeSelf() || at >= _banners.size() || _banners[at].slidingOut) return;
  engine::GameObject* slide = BannerSlide(name);
  // Done at the start of the slide, so a tap on the leaving banner has no effect.
  if (auto* button = slide ? slide->GetComponent<engine::Button>() : nullptr) button->onClick.RemoveAllListeners();
  Banner& state = _banners[at];
  state.slide.Kill();
  auto* rect = slide ? slide->GetComponent<engine::RectTransform>() : nullptr;
  // With nothing to slide, the banner is switched off at once.
  if (!rect) {
    banner->SetActive(false);
    return;
  }
  state.slidingOut = true;
  engine::Weak<UIMainUICtrl> self(this);
  state.slide = engine::tween::DOAnchorPosX(rect, kBannerOut, kBannerOutTime).OnComplete([self, at] {
    UIMainUICtrl* c = self.Get();
    // OnLeftUIShow clears the flag when it brings the banner back, and then this completion must
    // not switch it off.
    if (!c || !c->_banners[at].slidingOut) return;
    c->_banners[at].slidingOut = false;
    if (engine::GameObject* b = c->LeftGOs[at].Get()) b->SetActive(false);
  });
}

// ---- Advertisement buttons ----

int32_t UIMainUICtrl::GetAdsBtnIndex(AdType type) { return AdsManager::GetAdsBtnIndex(type); }

// The index is the button's position among the children of the content object; one out of range is
// ignored.
void UIMainUICtrl::SetAdsBtnStatus(int32_t index, bool isOpen) {
  engine::GameObject* right = adsBtnContent.Get();
  if (!right || index < 0 || index >= right->transform()->childCount()) return;
  SetActive(right->transform()->GetChild(index)->gameObject(), isOpen);
}

// kTrackedAds and _ads run in parallel: the position of a type in the first is its slot in the
// second. An untracked type gives null.
UIMainUICtrl::AdState* UIMainUICtrl::Ad(AdType type) {
  for (size_t i = 0; i < kTrackedAds.size(); ++i)
    if (kTrackedAds[i] == type) return &_ads[i];
  return nullptr;
}

// An untracked type reports no cool-down.
float UIMainUICtrl::AdCoolDown(AdType type) const {
  for (size_t i = 0; i < kTrackedAds.size(); ++i)
    if (kTrackedAds[i] == type) return _ads[i].coolDown;
  return 0;
}

bool UIMainUICtrl::IsAdShowing(AdType type) const {
  for (size_t i = 0; i < kTrackedAds.size(); ++i)
    if (kTrackedAds[i] == type) return _ads[i].showing;
  return false;
}

void UIMainUICtrl::OnAdsArrive(AdType type) { SetAdsBtnStatus(GetAdsBtnIndex(type), true); }

// Ends the offer and draws a new cool-down between 45 and 55, with its timer back at 0. An
// untracked type has no such state, but its button is still hidden.
void UIMainUICtrl::OnAdsClose(AdType type) {
  if (AdState* ad = Ad(type)) {
    ad->showing = false;
    ad->coolDown = static_cast<float>(engine::World::Current().random().Range(45, 55));
    ad->timer = 0;
  }
  SetAdsBtnStatus(GetAdsBtnIndex(type), false);
}

// Turns the page into an advertisement type and announces the page with its reward factor.
// AddSoldier gets factor 0 without a query to the native bridge.
void UIMainUICtrl::ShowAD(int32_t page) {
  const AdType type = AdsManager::GetAdTypeByIndex(page);
  const auto slot = static_cast<int32_t>(type);
  const float factor = type == AdType::AddSoldier
                           ? 0.0f
                           : AdsManager::GetLocalAdRewardFactor(slot, NativeBridgeManager::GetAdParam(slot));
  EventManager::OnShowADUI.BroadCastEvent(page, factor);
  // Records the type's number, while the event above carries the page.
  UserBehavior::instance().AppendOpenAdUIBehavior(slot);
}
