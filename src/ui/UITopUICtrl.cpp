#include "ui/UITopUICtrl.h"

#include "framework/EventManager.h"

void UITopUICtrl::Awake() {
  UIViewCtrlBase::Awake();
  AutoRelease(EventManager::OnEarnChanged.Subscribe(this, &UITopUICtrl::OnEarnChanged));
}

void UITopUICtrl::OnEarnChanged() {
  // _curEarn = TimeManager.GetSumEarn − GameDataManager.GetSumCost once the clock's income sum and
  // the wage sum exist; until then the shown earning stays as it is.
}
