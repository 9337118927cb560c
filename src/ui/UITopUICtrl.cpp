#include "ui/UITopUICtrl.h"

#include <algorithm>
#include <cmath>

#include "data/GameDataManager.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "simulation/TimeManager.h"

namespace {

// "#ffffff" for a star still to earn, "#FFBE24" for an earned one, both opaque.
constexpr engine::Color kStarToEarn{1, 1, 1, 1};
constexpr engine::Color kStarEarned{0xFF / 255.0f, 0xBE / 255.0f, 0x24 / 255.0f, 1};

// Whole numbers, halves to even (the default rounding mode).
float RoundEven(double v) { return static_cast<float>(std::nearbyint(v)); }

float Now() { return static_cast<float>(engine::World::Current().time().time); }

void ShowNumber(engine::Text* text, float value) {
  if (text) text->SetText(Global::serializeNumber(value, false));
}

}  // namespace

void UITopUICtrl::Awake() {
  UIViewCtrlBase::Awake();
  AutoRelease(EventManager::OnEarnChanged.Subscribe(this, &UITopUICtrl::OnEarnChanged));
  AutoRelease(EventManager::OnMoneyChanged.Subscribe(this, &UITopUICtrl::OnMoneyChanged));
  AutoRelease(EventManager::OnDiamondChanged.Subscribe(this, &UITopUICtrl::OnDiamondChanged));
  AutoRelease(EventManager::OnMeritChanged.Subscribe(this, &UITopUICtrl::OnMeritChanged));
  AutoRelease(EventManager::OnMapStarChange.Subscribe(this, &UITopUICtrl::OnMapStarChange));
  AutoRelease(EventManager::OnResetUI.Subscribe(this, &UITopUICtrl::ResetUI));
  AutoRelease(EventManager::OnShowMainUI.Subscribe(this, &UITopUICtrl::OnShowMain));
}

void UITopUICtrl::Start() { ResetUI(); }

void UITopUICtrl::ResetUI() {
  OnMoneyChanged();
  _showMoney = _curMoney;
  OnEarnChanged();
  _showEarn = _curEarn;
  OnDiamondChanged();
  _showDiamond = _curDiamond;
  OnMeritChanged();
  _showMerit = _curMerit;
  _changeMoneyTimer = _changeEarnTimer = _changeDiamondTimer = _changeMeritTimer = 0;
  ShowNumber(MoneyText.Get(), _showMoney);
  ShowNumber(EarnText.Get(), _showEarn);
  ShowNumber(DiamondText.Get(), _showDiamond);
  ShowNumber(MeritText.Get(), _showMerit);
  OnMapStarChange();
}

void UITopUICtrl::OnEarnChanged() {
  if (!TimeManager::HasInstance()) return;
  double sheshi = 0, sushe = 0, fund = 0;
  const double earn = TimeManager::GetInstance()->GetSumEarn(sheshi, sushe, fund);
  _curEarn = static_cast<float>(earn - GameDataManager::instance().GetSumCost());
}

void UITopUICtrl::OnMoneyChanged() {
  _curMoney = RoundEven(GameDataManager::instance().GetMoney());
  EventManager::OnShowBuildingRedPoint.BroadCastEvent();
}

void UITopUICtrl::OnDiamondChanged() { _curDiamond = GameDataManager::instance().GetDiamond(); }

void UITopUICtrl::OnMeritChanged() { _curMerit = RoundEven(GameDataManager::instance().GetMapData().merit); }

void UITopUICtrl::OnMapStarChange() {
  const float stars = GameDataManager::instance().GetStarByMap(static_cast<int32_t>(Global::curMapID()));
  const float whole = std::floor(stars);
  // The bar runs from 0 to 1: the fraction itself.
  if (engine::ProgressBar* bar = StarProgress.Get()) bar->SetValue(stars - whole);
  DisplayStar(static_cast<int>(whole));
}

void UITopUICtrl::DisplayStar(int count) {
  for (auto& star : StarList)
    if (engine::Image* image = star.Get()) image->color = kStarToEarn;
  for (int i = 0; i < count && i < static_cast<int>(StarList.size()); ++i)
    if (engine::Image* image = StarList[static_cast<size_t>(i)].Get()) image->color = kStarEarned;
}

void UITopUICtrl::OnShowMain(bool b) {
  if (b)
    Show(UIOpenScreenParameterBase{});
  else
    Hide();
}

void UITopUICtrl::RunCounter(float& shown, float target, float& timer, engine::Text* text, float settleStep) {
  // A target finer than the counter's precision (an earning of 15.9375 shown as 15.9) is reached once
  // the shown number stands on it settled; else the run would start again from the settled number,
  // round away from it and flicker for ever.
  const float settled = static_cast<float>(std::nearbyint(static_cast<double>(target) / settleStep) * settleStep);
  if (std::fabs(shown - target) > 0.01f && shown != settled) {
    if (timer == 0) timer = Now();
    const float t = std::clamp(Now() - timer, 0.0f, 1.0f);
    // A second into the run the shown number is the target itself: rounded to a whole number a
    // fractional target (the earning) would never be reached and the run would never end.
    shown = t >= 1 ? target : RoundEven(shown + (target - shown) * t);
    ShowNumber(text, shown);
  } else if (timer != 0) {
    // The run has reached its target: settle on it.
    shown = settled;
    ShowNumber(text, shown);
    timer = 0;
  }
}

void UITopUICtrl::Update() {
  RunCounter(_showMoney, _curMoney, _changeMoneyTimer, MoneyText.Get(), 1);
  RunCounter(_showEarn, _curEarn, _changeEarnTimer, EarnText.Get(), 0.1f);
  RunCounter(_showDiamond, _curDiamond, _changeDiamondTimer, DiamondText.Get(), 1);
  RunCounter(_showMerit, _curMerit, _changeMeritTimer, MeritText.Get(), 1);
}
