/*
 * Runs the card box panel: fills one view per box, keeps the diamond, advertisement and free
 * buttons current, and opens a box once it is paid for or claimed. OnShow prepares the save
 * records and the configuration copy; UpdateButton, UpdateAdBtn and ShowFreeBox then replace the
 * listener of the button they handle, as they run many times. Each way of getting a box calls
 * Open, which stores the drawn cards in _opened, and then PlayAnimation, which leads to OpenUI,
 * where those cards are broadcast. Open therefore has to come before PlayAnimation.
 */
#include "progression/CardBox.h"

#include <fmt/format.h>

#include <cmath>

#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "engine/tween/Tweens.h"
#include "framework/EventManager.h"
#include "progression/CardOpening.h"
#include "progression/CardPanels.h"
#include "progression/CardSystem.h"
#include "services/AdManager.h"
#include "services/UserBehavior.h"
#include "types/WorldHooks.h"

namespace {

using card_panels::Find;

constexpr int32_t kBoxAdTypeBase = 10;  // box kinds 0 to 2 are the ad slots Box1 10 to Box3 12

// Serves both the displayed balance and the affordability test, so the two agree: 99.6 would show
// as 100 and enable a button costing 100. Exact halves go to the even number in the default
// rounding mode, 2.5 to 2.
int32_t RoundedDiamonds() {
  return static_cast<int32_t>(std::nearbyint(static_cast<double>(GameDataManager::instance().GetDiamond())));
}

// A reference into the live save data: what is written through it goes out with the next save.
CardBoxData& Record(int32_t boxId) { return GameDataManager::instance().GetData().CardBoxSaveDic[boxId]; }

void EnableIf(engine::Component* c, bool on) {
  if (c) c->SetEnabled(on);
}

}  // namespace

void CardBoxMessage::WatchSuccess() {
  // The action counts and saves the view before the behaviour record is made; adType was set by
  // the button press that started the advertisement.
  if (action) action();
  UserBehavior::instance().AppendWatchAdBehavior(adType);
}

void CardBoxMessage::WatchFailed() {
  if (error) error();
}

void CardBox::Awake() {
  _popup = GetComponent<engine::UIPopup>();
  engine::Weak<CardBox> self(this);
  if (engine::Button* close = mCloseBtn.Get())
    close->onClick.AddListener([self] {
      CardBox* box = self.Get();
      if (!box) return;
      EventManager::OnShowCardUI.BroadCastEvent(0, "");
      if (engine::UIPopup* popup = box->_popup.Get()) popup->Hide();
    });
  if (engine::UIPopup* popup = _popup.Get())
    popup->onShowStarted.AddListener([self] {
      if (CardBox* box = self.Get()) box->OnShow();
    });
  AutoRelease(EventManager::OnCardRedPointShow.Subscribe(this, &CardBox::OnCardRedPointShow));
}

// Positions count from 0 in child order. Null comes back for a position without a view, and
// ButtonOf hands that null on to Find, which has to accept it.
engine::Transform* CardBox::BoxView(int32_t position) const {
  engine::RectTransform* parent = mParent.Get();
  if (!parent || position < 0 || position >= parent->transform()->childCount()) return nullptr;
  return parent->transform()->GetChild(position);
}

engine::Button* CardBox::ButtonOf(int32_t position, const char* path) const {
  return Find<engine::Button>(BoxView(position), path);
}

void CardBox::OnShow() {
  if (const WorldHooks& hooks = WorldHooks::Current(); hooks.LeaveBattleMusic) hooks.LeaveBattleMusic();
  // Comes first because the loop below reads each box's record.
  CardSystem::CreateBoxRecords();
  _cardBoxConfigs = GameConfigManager::instance().CardBoxConfigDic;
  engine::RectTransform* parent = mParent.Get();
  const int32_t views = parent ? parent->transform()->childCount() : 0;
  for (int32_t i = 0; i < views; ++i) {
    // Box ids start at 1 and views at 0, so view 3 shows box 4. The button updates find their view
    // by the box's type instead, so type has to equal id minus one.
    const CardBoxConfig* box = _cardBoxConfigs.Find(i + 1);
    if (!box) continue;
    engine::Transform* view = BoxView(i);
    card_panels::SetText(Find<engine::Text>(view, kBoxName), card_panels::Display(box->name));
    card_panels::SetText(Find<engine::Text>(view, kTotalCount), fmt::format("x{}", box->totalCount));
    card_panels::SetText(Find<engine::Text>(view, kXiYouCount), fmt::format("x{}", box->xiYouCount));
    card_panels::SetText(Find<engine::Text>(view, kShiShiCount), fmt::format("x{}", box->shiShiCount));
    UpdateButton(*box);
    const CardBoxData record = Record(box->id);
    UpdateAdBtn(*box, record.curAdCount, record.curTimerIndex);
  }
  // Has to follow the loop: ShowFreeBox does nothing until UpdateButton has stored the free box's
  // configuration.
  OnCardRedPointShow(CardSystem::FreeBoxCanGet(true));
}

void CardBox::UpdateButton(const CardBoxConfig& boxConfig) {
  // Refreshes the cost buttons of all three paid boxes, so a purchase of one also greys out others
  // that are no longer affordable.
  RefreshDiamond();
  // Type 3 is the free box: it has no cost button, and its configuration is kept for ShowFreeBox.
  if (boxConfig.type == 3) {
    _freeBoxConfig = boxConfig;
    return;
  }
  engine::Button* cost = ButtonOf(boxConfig.type, kCostButton);
  if (!cost) return;
  // Without this each refresh would add another listener, and one tap would pay several times.
  cost->onClick.RemoveAllListeners();
  engine::Weak<CardBox> self(this);
  const CardBoxConfig box = boxConfig;
  cost->onClick.AddListener([self, box] {
    CardBox* panel = self.Get();
    if (!panel) return;
    // A refused spend (too few diamonds) opens nothing.
    const bool paid = GameDataManager::instance().CostDiamond(box.costCount);
    if (paid) panel->Open(box);
    panel->UpdateButton(box);
    if (paid) panel->PlayAnimation(box);
  });
}

void CardBox::RefreshDiamond() {
  card_panels::SetText(mDiamondText.Get(), std::to_string(RoundedDiamonds()));
  RefreshAllCostButton();
}

void CardBox::RefreshAllCostButton() {
  engine::RectTransform* parent = mParent.Get();
  if (!parent) return;
  const int32_t diamonds = RoundedDiamonds();
  // Stops after three views because the fourth is the free box, which has no price.
  for (int32_t i = 0; i < parent->transform()->childCount() && i < 3; ++i) {
    const CardBoxConfig* box = _cardBoxConfigs.Find(i + 1);
    engine::Button* cost = box ? ButtonOf(i, kCostButton) : nullptr;
    if (!cost) continue;
    const bool affordable = box->costCount <= diamonds;
    cost->interactable = affordable;
    card_panels::SetText(Find<engine::Text>(cost->transform(), kLabel),
                         card_panels::Colored(affordable ? "#731400" : "#FFFFFF", std::to_string(box->costCount)));
    card_panels::SetMaterialBelow(cost->gameObject(), affordable ? "" : CardSystem::GRAY_MAT_PATH);
  }
}

// The button has three states. With two advertisements needed and three claims allowed, counts (1,
// 0) show the picture and "1/2", (2, 0) show "领取", and (0, 3) show a grey "明日可领" that cannot be
// tapped.
void CardBox::UpdateAdBtn(const CardBoxConfig& boxConfig, int32_t curAdCount, int32_t curAdGetCount) {
  if (boxConfig.type == 3) return;
  engine::Button* button = ButtonOf(boxConfig.type, kAdButton);
  if (!button) return;
  const bool enough = curAdCount >= boxConfig.costAdCount;
  // For these boxes the first entry of time is the number of claims allowed; without entries the
  // button counts as used up from the start.
  const int32_t claims = boxConfig.time.empty() ? 0 : boxConfig.time[0];
  const bool left = curAdGetCount < claims;
  engine::Transform* t = button->transform();
  if (auto* label = Find<engine::Text>(t, kLabel)) {
    label->SetEnabled(enough || !left);
    label->SetText(left ? "领取" : "明日可领");
  }
  EnableIf(Find<engine::Image>(t, kImage), left && !enough);
  if (auto* labelAd = Find<engine::Text>(t, kLabelAd)) {
    labelAd->SetEnabled(left && !enough);
    labelAd->SetText(fmt::format("免费\n{}/{}", curAdCount, boxConfig.costAdCount));
  }
  if (auto* own = button->gameObject()->GetComponent<engine::Image>())
    own->material = left ? "" : CardSystem::GRAY_MAT_PATH;
  button->interactable = left;

  button->onClick.RemoveAllListeners();
  engine::Weak<CardBox> self(this);
  engine::Weak<engine::Button> weakButton(button);
  const CardBoxConfig box = boxConfig;
  // The counts are captured as they stand now; a view or a claim calls UpdateAdBtn again, which
  // replaces this listener with one holding the new counts.
  button->onClick.AddListener([self, weakButton, box, curAdCount, curAdGetCount] {
    CardBox* panel = self.Get();
    engine::Button* b = weakButton.Get();
    if (!panel || !b) return;
    // Locked at once against a second tap. UpdateAdBtn sets it anew after a claim or a view, and
    // the error callback unlocks it after a failed advertisement.
    b->interactable = false;
    if (curAdCount >= box.costAdCount) {
      // Views beyond the price carry over: three watched at a price of two leave one towards the
      // next claim.
      const int32_t watched = curAdCount - box.costAdCount;
      CardBoxData& record = Record(box.id);
      record.curAdCount = watched;
      record.curTimerIndex = curAdGetCount + 1;
      engine::LogInfo("----------------22222222-----------{}", curAdGetCount);
      // The claim and the box's cards are saved together.
      panel->Open(box);
      panel->PlayAnimation(box);
      panel->UpdateAdBtn(box, watched, curAdGetCount + 1);
      return;
    }
    // The component receives the outcome of the advertisement. It is looked up from the button
    // through its parents, and its type and both callbacks are set before ShowRewardAd, so they
    // are in place when the answer comes.
    CardBoxMessage* message = b->gameObject()->GetComponentInParent<CardBoxMessage>();
    if (!message) {
      engine::LogError("卡包{}的广告按钮上没有CardBoxMessage", box.id);
      b->interactable = true;
      return;
    }
    message->adType = box.type + kBoxAdTypeBase;
    message->action = [self, box] {
      CardBox* p = self.Get();
      // Reads the record anew and counts the view even if the panel is gone by now; just the
      // redrawing depends on the panel.
      CardBoxData& record = Record(box.id);
      record.curAdCount += 1;
      if (p) p->UpdateAdBtn(box, record.curAdCount, record.curTimerIndex);
      GameDataManager::instance().SaveGame();
    };
    message->error = [weakButton] {
      if (engine::Button* again = weakButton.Get()) again->interactable = true;
    };
    AdManager::GetInstance()->ShowRewardAd(std::to_string(message->adType), message);
  });
}

void CardBox::OnCardRedPointShow(const std::string& time) {
  if (auto* dot = Find<engine::GameObject>(BoxView(3), kRedPoint)) {
    const bool ready = time == "00:00";
    if (dot->activeSelf() != ready) dot->SetActive(ready);
  }
  ShowFreeBox(time);
}

void CardBox::ShowFreeBox(const std::string& time) {
  // A broadcast that arrives before the first showing finds no free box yet and changes nothing.
  if (!_freeBoxConfig) return;
  engine::Button* button = ButtonOf(_freeBoxConfig->type, kAdButton);
  if (!button) return;
  // An empty time means no further claim today, "00:00" a box ready now, and any other text is the
  // wait: "04:30" is shown as "04:30后免费".
  if (time.empty()) {
    button->interactable = false;
    card_panels::SetText(mTimerText.Get(), "明日可领");
  } else if (time == "00:00") {
    button->interactable = true;
    card_panels::SetText(mTimerText.Get(), "");
  } else {
    card_panels::SetText(mTimerText.Get(), time + "后免费");
    button->interactable = false;
  }
  card_panels::SetMaterialBelow(button->gameObject(), button->interactable ? "" : CardSystem::GRAY_MAT_PATH);

  // Each time broadcast comes through here, so the old listener has to go before a new one is
  // added.
  button->onClick.RemoveAllListeners();
  engine::Weak<CardBox> self(this);
  engine::Weak<engine::Button> weakButton(button);
  const CardBoxConfig box = *_freeBoxConfig;
  button->onClick.AddListener([self, weakButton, box] {
    CardBox* panel = self.Get();
    if (!panel) return;
    engine::LogInfo("点击领取");
    if (engine::Button* b = weakButton.Get()) b->interactable = false;
    CardBoxData& record = Record(box.id);
    // Raised before the comparison, so it includes the present claim: with three entries in time,
    // the first and second claims start the timer again and the third does not.
    record.curTimerIndex += 1;
    if (record.curTimerIndex < static_cast<int32_t>(box.time.size())) CardSystem::StartTimer();
    record.curTimer = 0;
    // The claim and the box's cards are saved together.
    panel->Open(box);
    CardSystem::SetBoxFreeTime();
    panel->PlayAnimation(box);
    UserBehavior::instance().AppendGetCardBoxBehavior();
  });
}

// The cards are drawn here, ahead of the animation; _opened keeps them until OpenUI passes them
// on, and another Open replaces them.
void CardBox::Open(const CardBoxConfig& boxConfig) { _opened = CardOpening::Open(boxConfig); }

// Needs an Animator with an AniEventCallBack on the same object. The callback, not a timer here,
// shows the cards, so the animation delays their display but has no effect on what was drawn.
void CardBox::PlayAnimation(const CardBoxConfig& boxConfig) {
  engine::Animator* animator = mAnimator.Get();
  AniEventCallBack* callback = animator ? animator->gameObject()->GetComponent<AniEventCallBack>() : nullptr;
  if (!animator || !callback) {
    // Without its animation the box opens at once.
    OpenUI(boxConfig.id);
    return;
  }
  engine::Weak<CardBox> self(this);
  const int32_t id = boxConfig.id;
  callback->action = [self, id] {
    if (CardBox* box = self.Get()) box->OpenUI(id);
  };
  if (engine::Image* image = mAniImage.Get()) {
    image->SetEnabled(true);
    image->sprite = fmt::format("UI/Card/box_{}", id);
    // The box grows out of the view while the animation runs.
    image->transform()->SetLocalScale({0.4f, 0.4f, 1});
    // Grows from 0.4 to 1.1 over the length of the animation state, so both end together; one
    // second is used when the state's length is not known.
    engine::tween::DOScale(image->transform(), 1.1f,
                           animator->GetStateLength(fmt::format("CardBoxAni_{}", id)).value_or(1))
        .SetEase(engine::Ease::OutBack);
  }
  if (engine::Image* bg = mAniBg.Get()) {
    bg->SetEnabled(true);
    // While it takes raycasts, the background keeps taps from reaching the panel behind it; OpenUI
    // turns this off again.
    bg->SetRaycastTarget(true);
  }
  // Started last, once the callback, picture and background are in place.
  animator->Play(fmt::format("CardBoxAni_{}", id), 0.0f);
}

// The index is a box id, counted from 1, not a view position. An unknown id returns before
// anything is broadcast or hidden.
void CardBox::OpenUI(int32_t index) {
  if (!_cardBoxConfigs.Find(index)) return;
  EventManager::OnShowDrawCardsUI.BroadCastEvent("DrawCards", _opened);
  if (engine::Image* image = mAniImage.Get()) image->SetEnabled(false);
  if (engine::Image* bg = mAniBg.Get()) {
    bg->SetEnabled(false);
    bg->SetRaycastTarget(false);
  }
}
