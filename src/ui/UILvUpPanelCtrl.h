#pragma once
// The room drawer: it slides in when the player taps a bought room and lists the room's items as
// selectable slots; the selected item's level, price, effects and next-level gains, the room's totals,
// and the buy button that raises the item by one level. A second tab shows the building's recruitable
// staff with hire and dismiss buttons; a strip shows the current task and pays its reward.
//
// Purchases are one step (ui/Purchase.h): the money is spent, the world's building raises the level
// through OnItemLevelUp and the game is saved together.
//
// Rows of the room totals (under GeneralPropertyBg) and of the selected item (under ChildPropertyBg)
// are the objects named after a UIStudentProperty member, each with a child "Text".
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/config/RoomConfig.h"
#include "data/save/SaveData.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/OrderedDict.h"
#include "engine/Routine.h"
#include "types/Enums.h"
#include "types/LoadFlag.h"
#include "ui/UIDrawerCtrlBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ProgressBar;
class ScrollRect;
class Text;
class Toggle;
class Transform;
}  // namespace engine
struct ItemDataConfig;
struct TaskConfig;

class UILvUpPanelCtrl : public UIDrawerCtrlBase {
 public:
  // The panel's fixed colours.
  enum class UIElement : int32_t {
    Bg = 0,
    TitleBg = 1,
    ItemBg_NoBuilt = 2,
    ItemBg_Built = 3,
    ItemBg_Checked = 4,
    ItemIcon_NoBuilt = 5,
    ItemIcon_Built = 6,
    ItemIcon_Checked = 7,
  };
  static constexpr std::array<const char*, 8> UIColor = {"#485D78", "#FFFFFF", "#2A334B", "#7787ab",
                                                         "#FFFFFF", "#626985", "#a1afd7", "#2670CE"};
  static engine::Color ColorOf(UIElement element);

  // The rows of the property lists.
  enum class UIStudentProperty : int32_t {
    Default = 0,
    Money = 1,
    Time = 2,
    Clean = 3,
    Mood = 4,
    Food = 5,
    Study = 6,
    Trainning = 7,
    Health = 8,
  };
  // The member of that name; none for another name.
  static std::optional<UIStudentProperty> ParseProperty(std::string_view name);

  // What the staff tab shows: the building's recruitable staff kind and its places.
  struct LvUpStaffDomain {
    int32_t id = 0;  // RoleID; 0 when there is none
    std::string staffName, staffDesc;
    std::string staffIcon, staffGreyIcon;  // sprites
    int32_t totalStaffNum = 0;             // work places
    int32_t curStaffNum = 0;               // hired
    float buildBtnMoney = 0;               // hiring price
    float staffMoney = 0;                  // wage per game hour, negative
    std::string totalMoney;                // staffMoney times curStaffNum
  };

  // Set once the drawer has built its slots; counted in the loading progress; never cleared.
  inline static LoadFlag IsInit;

  // ---- Set in the prefab ----
  engine::Weak<engine::Image> BgImg, TitleBgImg;
  engine::Weak<engine::Text> GeneralTitle;
  engine::Weak<engine::ProgressBar> GeneralProgress;  // the room's level progress
  engine::Weak<engine::GameObject> GeneralPropertyBg;
  engine::Weak<engine::Image> ChildIcon;
  engine::Weak<engine::Text> ChildLv, ChildTitle, ChildDes;
  engine::Weak<engine::GameObject> ChildPropertyBg;
  engine::Weak<engine::Button> CostButton;
  engine::Weak<engine::GameObject> doneImg;
  engine::Weak<engine::Text> ChildBtnFuncName, ChildBtnCost;
  engine::Weak<engine::ScrollRect> BuildScroll;
  engine::Weak<engine::GameObject> ChildPanel;  // the slots' parent, with their toggle group
  std::string slotTemplate;                     // prefab of one slot
  engine::Weak<engine::GameObject> LeftBtn, RightBtn;
  engine::Weak<engine::Button> CloseBtn;
  // Staff tab.
  engine::Weak<engine::Button> buildTagBtn, staffTagBtn;
  engine::Weak<engine::Text> buildTagText, staffTagText;
  engine::Weak<engine::Image> buildTagImg, staffTagImg;
  engine::Weak<engine::GameObject> buildContent, staffContent;
  engine::Weak<engine::Button> GuYongButton, JieGuButton;
  engine::Weak<engine::Image> staffIcon;
  engine::Weak<engine::Text> staffTypeNameText, staffDesc, buildMoneyText, curStaffNumText, staffMoneyText,
      totalMoneyText, fireBtnDescText, buildBtnDescText, totalTipText;
  engine::Weak<engine::Transform> staffIconListContent;
  engine::Color activeBgColor{1, 1, 1, 1}, activeTextColor{0, 0, 0, 1};
  engine::Color inactiveBgColor{0.5f, 0.5f, 0.5f, 1}, inactiveTextColor{1, 1, 1, 1};
  std::string buildTitle, staffNumTitle, fireBtnDesc, buildBtnDesc, totalTip;  // text keys
  // Task strip.
  engine::Weak<engine::Button> leftTaskButton;
  engine::Weak<engine::Image> tastProcess;
  std::vector<engine::Weak<engine::Text>> taskUITexts;

  // ---- Life ----
  void Awake() override;
  void Update() override;
  void Hide(bool instantAction) override;

  // ---- Events ----
  void OnShowBagUICallBack(BuildingID bId, int32_t bIdx, int32_t rIdx, int32_t iIdx);
  void OnShowTaskUiCallBack(BuildingID bId, int32_t bIdx, int32_t rIdx, int32_t iIdx);
  void OnMoneyChanged();
  void OnRefreshTaskUI();

  // ---- Controls ----
  // Buys the selected item's next level.
  void OnCostBtnCallBack();
  // The previous / next bought room of the building.
  void LeftBtnCallBack();
  void RightBtnCallBack();
  void OnClickBuildTag() { SetTagStatus(true); }
  void OnClickStaffTag() { SetTagStatus(false); }
  void GuYong();
  void JieGu();
  void OnDelta(engine::Vector2 vec);

  // ---- Opening and the slots ----
  void ShowBag(BuildingID bId, int32_t bIdx, int32_t rIdx, int32_t iIdx, bool isSwitch);
  void UpdateUI();
  void OnItemToggle(engine::Toggle* toggle);

  // ---- Prices ----
  static float getNextItemCost(const ItemData& itemData, const std::vector<ItemDataConfig>& rows);
  // The card factor of the room's type for item levels, times 1.2 to the power (map id - 1).
  float AdditionCost() const;
  float AdditionProperty(StudentPropertyName name) const;

  // ---- Staff tab ----
  void InitTag();
  void SetTagStatus(bool isOpenBuildTag);
  void CreateStaffDomain(BuildingID bId, int32_t bIdx);
  void UpdateStaffDomain(const LvUpStaffDomain& domain);

  // ---- Task strip ----
  // True when the current task took over the opening of the drawer.
  bool ToTaskClick(BuildingID bId, int32_t bIdx, int32_t rIdx);
  // Completes the task and pays its reward after the reward effect.
  void GetEarn(const TaskConfig& config);

  // ---- State, for tests and the benchmark ----
  bool IsOpen() const;
  BuildingID curBId() const { return _curBId; }
  int32_t curBIdx() const { return _curBIdx; }
  int32_t curRIdx() const { return _curRIdx; }
  int32_t selectedItemIdx() const { return _selectedItemIdx; }
  const LvUpStaffDomain& curStaffDomain() const { return _curStaffDomain; }
  size_t slotCount() const { return _childGOs.size(); }
  bool isAutoScroll() const { return _isAutoScroll; }
  float targetScrollNormal() const { return _targetScrollNormal; }

 private:
  engine::Routine Init();
  engine::GameObject* MakeSlot();
  // The shown room's saved record, looked up anew (none when it does not exist).
  RoomData* CurRoomData() const;
  void focusCamera();
  void ShowItemNextLv();
  void HideItemNextLv();
  // The price of the selected item's next level; none at its top level or for a missing item.
  std::optional<float> SelectedPrice() const;
  void SetCostButtonState(float price);
  // The slot at index i: its badges, colours and icon.
  void FillSlot(size_t i, const ItemData& item, const std::vector<ItemDataConfig>& rows, double money);
  // The selected item's detail area; gains is the next-level gains table of this refresh.
  void FillDetail(const ItemData& item, const std::vector<ItemDataConfig>& rows,
                  engine::OrderedDict<UIStudentProperty, float>& gains);
  void FillRoomTotals(const engine::OrderedDict<UIStudentProperty, float>& gains, int32_t lvSum, int32_t maxSum);
  void SetLocks(const std::vector<int32_t>& interactID);
  void ComputeScrollTarget();
  // Steps from the current room by step (+1 or -1), wrapping, to a bought room; the room count at most.
  void SwitchRoom(int32_t step);
  void FillPropertyRows(engine::GameObject* parent,
                        engine::OrderedDict<UIStudentProperty, engine::Weak<engine::Text>>& rows);

  std::vector<engine::Weak<engine::GameObject>> _childGOs;
  BuildingID _curBId{};
  int32_t _curBIdx = 0;
  int32_t _curRIdx = 0;
  int32_t _selectedItemIdx = 0;
  ::RoomConfig _roomConfig;
  engine::OrderedDict<std::string, std::string> _icons;  // picture name -> sprite
  bool _isAutoScroll = false;
  float _Scrolltimer = 0;
  float _targetScrollNormal = 1;
  engine::OrderedDict<UIStudentProperty, engine::Weak<engine::Text>> _GeneralPropertyTexts, _ChildPropertyTexts;
  bool _isUpdateUI = false;
  bool _shown = false;  // a room has been shown since the drawer was made
  // Staff tab.
  BuildingID _staffBId{};
  int32_t _staffIdx = 0;
  LvUpStaffDomain _curStaffDomain;
};
