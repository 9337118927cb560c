#include "ui/UILvUpPanelCtrl.h"

#include "framework/EventManager.h"

void UILvUpPanelCtrl::Awake() {
  UIDrawerCtrlBase::Awake();
  AutoRelease(EventManager::OnShowBagUI.Subscribe(this, &UILvUpPanelCtrl::OnShowBagUI));
  AutoRelease(EventManager::OnShowTaskBagUI.Subscribe(this, &UILvUpPanelCtrl::OnShowBagUI));
}

void UILvUpPanelCtrl::OnShowBagUI(BuildingID /*bId*/, int32_t /*bIdx*/, int32_t /*rIdx*/, int32_t /*iIdx*/) {
  // The drawer, its item slots and the camera moves that go with opening it come with the interface
  // framework's drawers; until then there is no drawer to open.
}

void UILvUpPanelCtrl::OnCostBtnCallBack() {
  // The selected item is the one the open drawer shows; with no drawer open there is nothing to buy.
}
