#include "ui/UITopUICtrl.h"

#include "data/GameDataManager.h"
#include "framework/EventManager.h"
#include "simulation/TimeManager.h"

void UITopUICtrl::Awake() {
  UIViewCtrlBase::Awake();
  AutoRelease(EventManager::OnEarnChanged.Subscribe(this, &UITopUICtrl::OnEarnChanged));
}

void UITopUICtrl::OnEarnChanged() {
  if (!TimeManager::HasInstance()) return;
  double sheshi = 0, sushe = 0, fund = 0;
  const double earn = TimeManager::GetInstance()->GetSumEarn(sheshi, sushe, fund);
  _curEarn = static_cast<float>(earn - GameDataManager::instance().GetSumCost());
}
