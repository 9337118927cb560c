#pragma once
// The room drawer: the items of a room as selectable slots, the selected item's figures, and the buy
// button that raises an item by one level.
#include <cstdint>

#include "types/Enums.h"
#include "ui/UIDrawerCtrlBase.h"

class UILvUpPanelCtrl : public UIDrawerCtrlBase {
 public:
  // Subscribes the drawer's handlers.
  void Awake() override;

  // Opens the room's drawer at the item (OnShowBagUI and OnShowTaskBagUI).
  void OnShowBagUI(BuildingID bId, int32_t bIdx, int32_t rIdx, int32_t iIdx);
  // Buys the next level of the selected item when the money suffices, then OnItemLevelUp.
  void OnCostBtnCallBack();

  // Set once the drawer has built its slots; counted in the loading progress.
  inline static bool IsInit = false;
};
