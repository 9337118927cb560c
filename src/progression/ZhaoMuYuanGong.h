#pragma once
// The staff recruitment pop-up "ZhaoMuYuanGong": one item per kind of staff that is hired by hand,
// with its hire price, wage, employed against work places and wage bill, and a footer with the totals.
// The pop-up only asks: hiring and dismissing are the staff service's (OnGuYong, OnJieGu), after which
// the items count again from the saved buildings, so what they show is always the academy's own.
#include <string>
#include <vector>

#include "data/config/RoleConfig.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/UIFEventAutoRelease.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
class UIPopup;
}  // namespace engine

class ZhaoMuYuanGong;

namespace zhaomu_paths {
// Under an item's hire button: the price label (its parent is hidden with it) and the button's word.
inline constexpr const char* kPrice = "Price/Text";
inline constexpr const char* kWord = "Content/WordText";
}  // namespace zhaomu_paths

class ZhaoMuItem : public engine::Component {
 public:
  std::string zongJiStr;
  engine::Weak<engine::Text> zongJiText;
  engine::Weak<engine::Image> Icon;
  engine::Weak<engine::Text> Name;
  engine::Weak<engine::Text> Des;
  // Its label (the price) is found below it; its child "Content/WordText" carries the word.
  engine::Weak<engine::Button> GuYongBtn;
  engine::Weak<engine::Button> JieGuBtn;
  engine::Weak<engine::Text> sumCountText;
  engine::Weak<engine::Text> oneCostText;
  engine::Weak<engine::Text> sumCostText;

  int32_t CurWorker = 0;
  int32_t SumWorker = 0;
  float SumCost = 0;
  RoleConfig Config;
  engine::Weak<ZhaoMuYuanGong> ParentPop;

  void Awake() override;
  void Init(const RoleConfig& config, ZhaoMuYuanGong* parentPop);
  // Reads the kind's figures from the saved buildings and redraws the item.
  void UpdateUI();
  void GuYong();
  void JieGu();
  void OnMoneyChanged() { UpdateUI(); }

 private:
  engine::Text* PriceLabel() const;
};

class ZhaoMuYuanGong : public UIFEventAutoRelease {
 public:
  std::string yuanGongStr;
  std::string zhiChuStr;
  engine::Weak<engine::Text> yuanGongText;
  engine::Weak<engine::Text> zhiChuText;
  engine::Weak<engine::Text> SumWorkersText;
  engine::Weak<engine::Text> SumCostText;
  engine::Weak<engine::Transform> ItemContent;
  engine::Weak<engine::Button> CloseBtn;
  // The prefab of one item.
  std::string itemTemplate;

  void Awake() override;
  // Lays out one item per recruitable kind, in table order.
  void OnShow();
  // The footer's totals over the items.
  void UpdateUI();
  // While the pop-up shows, every item redraws (the footer does not).
  void OnMoneyChanged();
  void Close();

  const std::vector<engine::Weak<ZhaoMuItem>>& Items() const { return _items; }

 private:
  std::vector<engine::Weak<ZhaoMuItem>> _items;
  engine::Weak<engine::UIPopup> _popup;
};
