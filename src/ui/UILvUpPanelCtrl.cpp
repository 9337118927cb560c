/*
 * Shows one room's items as toggle slots, prices the next level of the selected item and buys it.
 * ShowBag records the building, room and item indices, prepares the slots and raises _isUpdateUI;
 * the next Update selects the toggle, aims the camera and calls UpdateUI, which fills slots,
 * details and scroll target. A click on another slot reaches UpdateUI through OnItemToggle. Slots
 * are reused between rooms, and slot i stands for item i in both the room's row and its saved
 * data. SelectedPrice feeds both the buy button's state and the purchase.
 */
#include "ui/UILvUpPanelCtrl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneBuilder.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "framework/TextManager.h"
#include "framework/TextParse.h"
#include "progression/CardSystem.h"
#include "progression/GuideManager.h"
#include "simulation/GameManager.h"
#include "types/CameraCtrlTypes.h"
#include "ui/PopUpManager.h"
#include "ui/Purchase.h"
#include "ui/UIColor.h"
#include "ui/UIPaths.h"
#include "world/Building.h"
#include "world/Item.h"
#include "world/Room.h"

namespace {

// Init makes this many slots, one a frame, to spread the cost; ShowBag makes further ones when a
// room has more items.
constexpr int kSlotsMadeAhead = 10;
constexpr std::string_view kItemIconFolder = "Image/ItemIcon/";

engine::GameObject* Child(engine::GameObject* go, std::string_view path) {
  engine::Transform* t = go ? go->transform()->Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}

void SetChildActive(engine::GameObject* go, std::string_view path, bool active) {
  if (engine::GameObject* child = Child(go, path)) child->SetActive(active);
}

// Null while there is no game manager, so callers must test the result.
Item* SceneItem(BuildingID bId, int32_t bIdx, int32_t rIdx, int32_t iIdx) {
  GameManager* manager = GameManager::GetInstance();
  return manager ? manager->GetItem(bId, bIdx, rIdx, iIdx) : nullptr;
}

}  // namespace

// The element's number is the index into UIColor, so the two must keep the same order.
engine::Color UILvUpPanelCtrl::ColorOf(UIElement element) {
  return ui_color::FromHex(UIColor[static_cast<size_t>(element)]);
}

// The match is exact, case and spelling included, because the texts are compared with the names of
// scene objects; changing one here unbinds the row of that name.
std::optional<UILvUpPanelCtrl::UIStudentProperty> UILvUpPanelCtrl::ParseProperty(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, UIStudentProperty>, 9> kNames = {{
      {"Default", UIStudentProperty::Default},
      {"Money", UIStudentProperty::Money},
      {"Time", UIStudentProperty::Time},
      {"Clean", UIStudentProperty::Clean},
      {"Mood", UIStudentProperty::Mood},
      {"Food", UIStudentProperty::Food},
      {"Study", UIStudentProperty::Study},
      {"Trainning", UIStudentProperty::Trainning},
      {"Health", UIStudentProperty::Health},
  }};
  for (const auto& [text, member] : kNames)
    if (text == name) return member;
  return std::nullopt;
}

// ---- Creation ----

void UILvUpPanelCtrl::FillPropertyRows(engine::GameObject* parent,
                                       engine::OrderedDict<UIStudentProperty, engine::Weak<engine::Text>>& rows) {
  rows.Clear();
  if (!parent) return;
  // The parent and every active object below it, in hierarchy order.
  std::vector<engine::Transform*> stack{parent->transform()};
  while (!stack.empty()) {
    engine::Transform* t = stack.back();
    stack.pop_back();
    // Skips the object with everything below it, so a row that is inactive when Awake collects
    // them gets no entry.
    if (!t->gameObject()->activeInHierarchy()) continue;
    if (const std::optional<UIStudentProperty> member = ParseProperty(t->name());
        member && *member != UIStudentProperty::Default) {
      engine::Transform* label = t->Find(ui_paths::kPropertyRowText);
      if (auto* text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr) rows.Set(*member, text);
    }
    // The stack gives back the last one pushed first, so children go on from last to first: for A
    // and B, B is pushed, then A, and A is visited first.
    for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i));
  }
}

void UILvUpPanelCtrl::Awake() {
  // Must come first: it binds ctrlView, which the end of this method and the Init routine use.
  UIDrawerCtrlBase::Awake();
  // Maps the bare icon name to the full sprite name, so "Image/ItemIcon/bed" is found as "bed";
  // FillSlot looks icons up by the name in the item's row.
  for (const engine::SpriteInfo& sprite : engine::Sprites::All())
    if (std::string_view(sprite.name).starts_with(kItemIconFolder))
      _icons.Set(sprite.name.substr(kItemIconFolder.size()), sprite.name);
  FillPropertyRows(GeneralPropertyBg.Get(), _GeneralPropertyTexts);
  FillPropertyRows(ChildPropertyBg.Get(), _ChildPropertyTexts);
  InitTag();
  AutoRelease(EventManager::OnShowBagUI.Subscribe(this, &UILvUpPanelCtrl::OnShowBagUICallBack));
  AutoRelease(EventManager::OnShowTaskBagUI.Subscribe(this, &UILvUpPanelCtrl::OnShowTaskUiCallBack));
  AutoRelease(EventManager::OnMoneyChanged.Subscribe(this, &UILvUpPanelCtrl::OnMoneyChanged));
  AutoRelease(EventManager::OnRefreshTaskUI.Subscribe(this, &UILvUpPanelCtrl::OnRefreshTaskUI));

  // The controls; the buy button's click is bound with its look (EnableBtn / DisableBtn).
  engine::Weak<UILvUpPanelCtrl> self(this);
  // Clears the button before binding, so it carries one action; a missing button is passed over.
  auto bind = [self](engine::Button* button, void (UILvUpPanelCtrl::*action)()) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self, action] {
      if (UILvUpPanelCtrl* panel = self.Get()) (panel->*action)();
    });
  };
  bind(LeftBtn ? LeftBtn->GetComponent<engine::Button>() : nullptr, &UILvUpPanelCtrl::LeftBtnCallBack);
  bind(RightBtn ? RightBtn->GetComponent<engine::Button>() : nullptr, &UILvUpPanelCtrl::RightBtnCallBack);
  bind(buildTagBtn.Get(), &UILvUpPanelCtrl::OnClickBuildTag);
  bind(staffTagBtn.Get(), &UILvUpPanelCtrl::OnClickStaffTag);
  bind(GuYongButton.Get(), &UILvUpPanelCtrl::GuYong);
  bind(JieGuButton.Get(), &UILvUpPanelCtrl::JieGu);
  if (engine::Button* close = CloseBtn.Get()) {
    close->onClick.RemoveAllListeners();
    close->onClick.AddListener([self] {
      if (UILvUpPanelCtrl* panel = self.Get()) panel->Hide(false);
    });
  }

  StartRoutine(Init());
  if (engine::UIDrawer* drawer = ctrlView.Get()) {
    drawer->onHideFinished.RemoveAllListeners();
    // The guide is asked only once the academy has made it (with its canvas).
    drawer->onHideFinished.AddListener([] {
      // IsInit is set after Init's own instant hide has returned, so a hide reported during that
      // call starts no guide.
      if (IsInit && GuideManager::HasInstance())
        GuideManager::GetInstance()->TriggerGuideInGame(static_cast<int32_t>(GuideManager::GuideId::UpToStar));
    });
  }
}

// Appends the new slot to _childGOs, so its index is the list's former size. A failed creation
// appends nothing and returns null.
engine::GameObject* UILvUpPanelCtrl::MakeSlot() {
  engine::GameObject* parent = ChildPanel.Get();
  engine::GameObject* slot = parent ? engine::Instantiate(slotTemplate, parent->transform()) : nullptr;
  if (!slot) {
    engine::LogError("{}: no item slot from \"{}\"", name(), slotTemplate);
    return nullptr;
  }
  _childGOs.emplace_back(slot);
  return slot;
}

engine::Routine UILvUpPanelCtrl::Init() {
  for (int i = 0; i < kSlotsMadeAhead; ++i) {
    if (engine::GameObject* slot = MakeSlot()) slot->SetActive(false);
    co_await engine::EndOfFrame();
  }
  // The qualified calls bypass this class's Hide, which would broadcast the bag's closing and the
  // camera's recovery although nothing was opened.
  UIDrawerCtrlBase::Show(true);
  UIDrawerCtrlBase::Hide(true);
  IsInit = true;
}

// ---- Events ----

void UILvUpPanelCtrl::OnShowBagUICallBack(BuildingID bId, int32_t bIdx, int32_t rIdx, int32_t iIdx) {
  // True means the click was dealt with as a task click, so the bag is not shown. The task event
  // below goes to ShowBag without asking.
  if (ToTaskClick(bId, bIdx, rIdx)) return;
  ShowBag(bId, bIdx, rIdx, iIdx, false);
}

void UILvUpPanelCtrl::OnShowTaskUiCallBack(BuildingID bId, int32_t bIdx, int32_t rIdx, int32_t iIdx) {
  ShowBag(bId, bIdx, rIdx, iIdx, false);
}

bool UILvUpPanelCtrl::IsOpen() const {
  const engine::UIDrawer* drawer = ctrlView.Get();
  return drawer && drawer->IsOpen();
}

// Null until ShowBag has found a room. The room is looked up at each call instead of keeping a
// pointer into the saved data.
RoomData* UILvUpPanelCtrl::CurRoomData() const {
  if (!_shown) return nullptr;
  return GameDataManager::instance().GetRoomData(_curBId, _curBIdx, _curRIdx);
}

// ---- Opening ----

void UILvUpPanelCtrl::ShowBag(BuildingID bId, int32_t bIdx, int32_t rIdx, int32_t iIdx, bool isSwitch) {
  // Has to run before the indices below change, since it finds the item to switch off through the
  // old ones.
  HideItemNextLv();
  RoomData* room = GameDataManager::instance().GetRoomData(bId, bIdx, rIdx);
  if (!room) return;  // logged by the lookup
  _curBId = bId;
  _curBIdx = bIdx;
  _curRIdx = rIdx;
  _shown = true;
  // Switching stays within one building, so the arrows are decided only on a fresh opening. They
  // count all its rooms, bought or not.
  if (!isSwitch) {
    GameManager* manager = GameManager::GetInstance();
    Building* building = manager ? manager->GetBuilding(bId, bIdx) : nullptr;
    const bool several = building && building->rooms.size() > 1;
    if (LeftBtn) LeftBtn->SetActive(several);
    if (RightBtn) RightBtn->SetActive(several);
  }
  if (engine::Image* bg = BgImg.Get()) bg->color = ColorOf(UIElement::Bg);
  if (engine::Image* title = TitleBgImg.Get()) title->color = ColorOf(UIElement::TitleBg);
  const ::RoomConfig* config = GameConfigManager::instance().RoomConfig.Find(room->id);
  if (!config) {
    engine::LogError("roomConfig里没找到:{}", room->id);
    return;
  }
  _roomConfig = *config;
  if (engine::Text* title = GeneralTitle.Get()) title->SetText(TextManager::instance().GetString(_roomConfig.name));
  if (_roomConfig.itemIDs.empty()) return;

  const size_t count = _roomConfig.itemIDs.size();
  // Slots are turned off first because a former room may have used more: going from 10 items to 7
  // leaves slots 7 to 9 hidden.
  for (auto& slot : _childGOs)
    if (slot) slot->SetActive(false);
  engine::ToggleGroup* group = ChildPanel ? ChildPanel->GetComponent<engine::ToggleGroup>() : nullptr;
  engine::Weak<UILvUpPanelCtrl> self(this);
  for (size_t i = 0; i < count; ++i) {
    // Past the end of the list MakeSlot appends, so the new slot lands at index i: with 10 slots
    // and 12 items, slots 10 and 11 are made here.
    engine::GameObject* slot = i < _childGOs.size() ? _childGOs[i].Get() : MakeSlot();
    if (!slot) continue;
    slot->SetActive(true);
    SetChildActive(slot, ui_paths::kSlotLock, false);
    // The name carries the index; OnItemToggle parses it back to learn which item was chosen.
    slot->SetName(std::to_string(i));
    if (auto* toggle = slot->GetComponent<engine::Toggle>()) {
      if (group) toggle->SetGroup(group);
      engine::Weak<engine::Toggle> weakToggle(toggle);
      // A reused slot still has the listener of its last room; without this, listeners would pile
      // up with each opening.
      toggle->onValueChanged.RemoveAllListeners();
      toggle->onValueChanged.AddListener([self, weakToggle](bool on) {
        // The toggle that is switched off reports a change too; only the one switched on selects
        // an item.
        if (!on) return;
        if (UILvUpPanelCtrl* panel = self.Get()) panel->OnItemToggle(weakToggle.Get());
      });
      if (engine::Graphic* check = toggle->graphic.Get()) check->color = ColorOf(UIElement::ItemBg_Checked);
    }
  }
  _isUpdateUI = true;
  // The early return on an empty item list keeps the upper bound at 0 or more, as clamp requires.
  // With 5 items, -1 becomes 0 and 9 becomes 4.
  _selectedItemIdx = std::clamp(iIdx, 0, static_cast<int32_t>(count) - 1);
  CreateStaffDomain(_curBId, _curBIdx);
  if (engine::Text* text = staffTagText.Get())
    if (engine::GameObject* tab = text->gameObject()->parentObject()) tab->SetActive(_curStaffDomain.totalStaffNum > 0);
  // The camera's position is saved only when the panel goes from closed to open. Saving again
  // while it is open would store the view focused on an item, and Hide would recover to that.
  if (!isSwitch && !IsOpen()) EventManager::OnCameraSavePre.BroadCastEvent();
  SetTagStatus(true);
  Show(false);
}

// ---- Every frame ----

void UILvUpPanelCtrl::Update() {
  UIDrawerCtrlBase::Update();
  if (_isUpdateUI) {
    _isUpdateUI = false;
    // The index is already selected, so a listener fired by this finds nothing changed and
    // returns; the focus and the drawing below run once.
    if (static_cast<size_t>(_selectedItemIdx) < _childGOs.size())
      if (engine::GameObject* slot = _childGOs[static_cast<size_t>(_selectedItemIdx)].Get())
        if (auto* toggle = slot->GetComponent<engine::Toggle>()) toggle->SetIsOn(true);
    focusCamera();
    UpdateUI();
  }
  if (_isAutoScroll) {
    engine::ScrollRect* scroll = BuildScroll.Get();
    if (!scroll) {
      _isAutoScroll = false;
      return;
    }
    const float now = scroll->verticalNormalizedPosition();
    // Each frame covers a share of the remaining distance, and the share grows by 1.5 a second: at
    // a timer of 0.5, going from 1.0 to 0.6 moves to 0.8. After two thirds of a second the share
    // is 1 and the target is reached. Within 0.001 the position snaps to the target and the timer
    // is reset for the next scroll.
    if (std::fabs(now - _targetScrollNormal) > 0.001f) {
      _Scrolltimer += engine::World::Current().time().deltaTime * 1.5f;
      scroll->SetVerticalNormalizedPosition(now + (_targetScrollNormal - now) * std::min(_Scrolltimer, 1.0f));
    } else {
      scroll->SetVerticalNormalizedPosition(_targetScrollNormal);
      _isAutoScroll = false;
      _Scrolltimer = 0;
    }
  }
}

// ---- Selection ----

void UILvUpPanelCtrl::OnItemToggle(engine::Toggle* toggle) {
  if (!toggle) return;
  const std::optional<int32_t> index = text::ParseInt(toggle->name());
  // A name that is not a number, or the item already selected, changes nothing.
  if (!index || *index == _selectedItemIdx) return;
  // Comes before the new index is stored, so the effect is switched off on the item being left.
  HideItemNextLv();
  _selectedItemIdx = *index;
  focusCamera();
  UpdateUI();
}

// Aims at the item's own focus point when it has one, else at the item itself.
void UILvUpPanelCtrl::focusCamera() {
  if (Item* item = SceneItem(_curBId, _curBIdx, _curRIdx, _selectedItemIdx)) {
    engine::Transform* focus = item->FocusTransform ? item->FocusTransform.Get() : item->transform();
    EventManager::OnCameraFocus.BroadCastEvent(focus->position(), CameraCtrlTypes::FocusPos::UP, true);
  }
}

void UILvUpPanelCtrl::ShowItemNextLv() {
  if (Item* item = SceneItem(_curBId, _curBIdx, _curRIdx, _selectedItemIdx)) item->ShowNextLvEffect();
}

void UILvUpPanelCtrl::HideItemNextLv() {
  // Before the first room is shown the indices name no item.
  if (!_shown) return;
  if (Item* item = SceneItem(_curBId, _curBIdx, _curRIdx, _selectedItemIdx)) item->HideNextLvEffect();
}

// ---- The slots ----

void UILvUpPanelCtrl::FillSlot(size_t i, const ItemData& item, const std::vector<ItemDataConfig>& rows, double money) {
  engine::GameObject* slot = i < _childGOs.size() ? _childGOs[i].Get() : nullptr;
  if (!slot) return;
  const int32_t itemId = _roomConfig.itemIDs[i];
  auto* icon =
      Child(slot, ui_paths::kSlotIcon) ? Child(slot, ui_paths::kSlotIcon)->GetComponent<engine::Image>() : nullptr;
  if (const ::ItemConfig* config = GameConfigManager::instance().ItemConfig.Find(itemId)) {
    // An icon name without a sprite is logged, and the slot keeps the sprite it had.
    if (const std::string* sprite = _icons.Find(config->icon)) {
      if (icon) {
        icon->sprite = *sprite;
        icon->SetNativeSize();
      }
    } else {
      engine::LogWarning("{}缺少icon图片:{}", itemId, config->icon);
    }
  }
  // The slot may still show another item's badge, so all three go off before one is turned on.
  for (const char* badge : {ui_paths::kSlotMaxLv, ui_paths::kSlotNewItem, ui_paths::kSlotCanLvUp})
    SetChildActive(slot, badge, false);
  auto* toggle = slot->GetComponent<engine::Toggle>();
  engine::ColorBlock colors;
  // There is one row per level, and row n holds the cost of going from level n to n + 1. With 5
  // rows, level 5 is the top.
  const int32_t maxLv = static_cast<int32_t>(rows.size());
  if (item.Lv <= 0) {
    SetChildActive(slot, ui_paths::kSlotNewItem, true);
    colors.normalColor = colors.highlightedColor = colors.selectedColor = ColorOf(UIElement::ItemBg_NoBuilt);
    if (icon) icon->color = ColorOf(UIElement::ItemIcon_NoBuilt);
  } else {
    // The top-level badge is for the top level only; a level the money does not cover yet shows the
    // level badge in grey.
    const bool top = item.Lv >= maxLv;
    const char* badge = top ? ui_paths::kSlotMaxLv : ui_paths::kSlotCanLvUp;
    const char* badgeText = top ? ui_paths::kSlotMaxLvText : ui_paths::kSlotCanLvUpText;
    SetChildActive(slot, badge, true);
    if (engine::GameObject* text = Child(slot, badgeText))
      if (auto* label = text->GetComponent<engine::Text>()) label->SetText(std::to_string(item.Lv));
    if (!top)
      if (engine::GameObject* canLvUp = Child(slot, ui_paths::kSlotCanLvUp))
        if (auto* image = canLvUp->GetComponent<engine::Image>()) {
          const double price = static_cast<double>(getNextItemCost(item, rows) * AdditionCost());
          // Grey only when the price is above the money; an exact match can be bought, as in
          // SetCostButtonState.
          image->color = price > money ? ui_color::FromHex("86929F") : ui_color::FromHex("00C763");
        }
    colors.normalColor = colors.highlightedColor = colors.selectedColor = ColorOf(UIElement::ItemBg_Built);
    if (icon) icon->color = ColorOf(UIElement::ItemIcon_Built);
  }
  // Replaces the toggle's whole colour block, so the fields not set above take ColorBlock's
  // defaults.
  if (toggle) toggle->colors = colors;
}

void UILvUpPanelCtrl::UpdateUI() {
  RoomData* room = CurRoomData();
  if (!room) return;
  engine::OrderedDict<UIStudentProperty, float> gains;
  int32_t lvSum = 0, maxSum = 0;
  const double money = GameDataManager::instance().GetMoney();
  const auto& levels = GameConfigManager::instance().ItemDataConfigDic;
  // Stops at the shorter list, so a saved room with fewer items than its row is not read past its
  // end.
  for (size_t i = 0; i < _roomConfig.itemIDs.size() && i < room->items.size(); ++i) {
    const ItemData& item = room->items[i];
    const std::vector<ItemDataConfig>* rows = levels.Find(static_cast<ItemID>(_roomConfig.itemIDs[i]));
    if (!rows || rows->empty()) {
      engine::LogError("itemDataConfig里没找到:{}", _roomConfig.itemIDs[i]);
      continue;
    }
    FillSlot(i, item, *rows, money);
    // Items at level 2 of 5 and 0 of 3 add up to 2 of 8. A negative level counts as 0, and an item
    // without level rows counts in neither sum.
    maxSum += static_cast<int32_t>(rows->size());
    lvSum += std::max(item.Lv, 0);
    if (static_cast<int32_t>(i) != _selectedItemIdx) continue;
    engine::GameObject* slot = _childGOs[i].Get();
    engine::GameObject* iconObject = slot ? Child(slot, ui_paths::kSlotIcon) : nullptr;
    if (auto* icon = iconObject ? iconObject->GetComponent<engine::Image>() : nullptr) {
      // Overrides the built or unbuilt colour FillSlot has just set, so the order matters; the
      // icon of the item selected before got its plain colour back the same way.
      icon->color = ColorOf(UIElement::ItemIcon_Checked);
      if (engine::Image* big = ChildIcon.Get()) {
        big->sprite = icon->sprite;
        big->SetNativeSize();
      }
    }
    FillDetail(item, *rows, gains);
    const ::ItemConfig* config = GameConfigManager::instance().ItemConfig.Find(_roomConfig.itemIDs[i]);
    // An item without a row passes an empty list, which clears the locks left by the last
    // selection.
    SetLocks(config ? config->interactID : std::vector<int32_t>{});
    ComputeScrollTarget();
  }
  FillRoomTotals(gains, lvSum, maxSum);
}

// Goes over every slot of the room, so a lock is also taken off: only items named in interactID
// show one.
void UILvUpPanelCtrl::SetLocks(const std::vector<int32_t>& interactID) {
  for (size_t k = 0; k < _roomConfig.itemIDs.size() && k < _childGOs.size(); ++k) {
    const bool locked = !interactID.empty() &&
                        std::find(interactID.begin(), interactID.end(), _roomConfig.itemIDs[k]) != interactID.end();
    SetChildActive(_childGOs[k].Get(), ui_paths::kSlotLock, locked);
  }
}

void UILvUpPanelCtrl::ComputeScrollTarget() {
  engine::GameObject* content = ChildPanel.Get();
  auto* grid = content ? content->GetComponent<engine::GridLayoutGroup>() : nullptr;
  auto* rect = content ? content->GetComponent<engine::RectTransform>() : nullptr;
  if (!grid || !rect) return;
  const float width = rect->rect().width;
  // n cells have n - 1 gaps, so one gap is added to the width before dividing by cell plus gap.
  // Width 500, padding 10 on both sides, cells of 100 and gaps of 20 give 500 / 120, so 4 columns.
  // At least 1 is kept, as the lines below divide by it.
  const int columns = std::max(
      1, static_cast<int>(
             std::floor((width - static_cast<float>(grid->padding.left + grid->padding.right) + grid->spacing.x) /
                        (grid->cellSize.x + grid->spacing.x))));
  const int count = static_cast<int>(_roomConfig.itemIDs.size());
  // Rounds up: 10 items in 4 columns take 3 rows.
  const int rows = std::max(1, (count + columns - 1) / columns);
  const int s = _selectedItemIdx;
  const int ceil = (s + columns - 1) / columns;
  // The row counts from 1. Rounding up falls one short at the start of a row: with 4 columns,
  // index 4 rounds to 1 but is in row 2, while index 5 already gives 2.
  const int row = s % columns == 0 ? ceil + 1 : ceil;
  // The first row gives position 1. Of 3 rows, the second gives about 0.33 and the last gives 0.
  const float t = row == 1 ? 0.0f : static_cast<float>(row) / static_cast<float>(rows);
  _targetScrollNormal = 1 - t;
  _isAutoScroll = true;
}

// ---- Prices ----

float UILvUpPanelCtrl::getNextItemCost(const ItemData& itemData, const std::vector<ItemDataConfig>& rows) {
  if (rows.empty()) return 0;
  // The current level is the index of the next level's row: level 0 reads row 0. With 5 rows,
  // level 5 is held at row 4 and so still gets a cost, which is why SelectedPrice tests for the
  // top level itself.
  const int32_t at = std::min(std::max(itemData.Lv, 0), static_cast<int32_t>(rows.size()) - 1);
  return rows[static_cast<size_t>(at)].cost;
}

// The factor on an item's base cost: the card system's factor for the room type times 1.2 to the
// power of map - 1, so map 1 adds nothing and map 3 gives 1.44. Without a shown room the type is
// 0.
float UILvUpPanelCtrl::AdditionCost() const {
  const RoomData* room = CurRoomData();
  const int32_t roomType = room ? static_cast<int32_t>(GameConfigManager::instance().GetRoomType(room->id)) : 0;
  const int32_t map = static_cast<int32_t>(Global::curMapID());
  const auto mapFactor = static_cast<float>(std::pow(static_cast<double>(1.2f), map - 1));
  return CardSystem::GetCost(CardCostType::LvUpItem, roomType) * mapFactor;
}

// No price means nothing can be bought: no room, an index outside the saved items or the room's
// row, no level rows, or the top level. Otherwise it is the amount the purchase will spend.
std::optional<float> UILvUpPanelCtrl::SelectedPrice() const {
  const RoomData* room = CurRoomData();
  if (!room || _selectedItemIdx < 0 || static_cast<size_t>(_selectedItemIdx) >= room->items.size() ||
      static_cast<size_t>(_selectedItemIdx) >= _roomConfig.itemIDs.size())
    return std::nullopt;
  const ItemData& item = room->items[static_cast<size_t>(_selectedItemIdx)];
  const auto* rows = GameConfigManager::instance().ItemDataConfigDic.Find(
      static_cast<ItemID>(_roomConfig.itemIDs[static_cast<size_t>(_selectedItemIdx)]));
  if (!rows || rows->empty() || item.Lv >= static_cast<int32_t>(rows->size())) return std::nullopt;
  return getNextItemCost(item, *rows) * AdditionCost();
}

void UILvUpPanelCtrl::SetCostButtonState(float price) {
  engine::Button* button = CostButton.Get();
  if (static_cast<double>(price) > GameDataManager::instance().GetMoney()) {
    PopUpManager::DisableBtn(button);
  } else {
    engine::Weak<UILvUpPanelCtrl> self(this);
    PopUpManager::EnableBtn(button, [self] {
      if (UILvUpPanelCtrl* panel = self.Get()) panel->OnCostBtnCallBack();
    });
  }
}

// A closed panel is skipped, since the next ShowBag leads to a full drawing with the money of that
// moment. An open one updates only what depends on money: the buy button and, when visible, the
// staff page.
void UILvUpPanelCtrl::OnMoneyChanged() {
  if (!IsOpen()) return;
  if (const std::optional<float> price = SelectedPrice()) SetCostButtonState(*price);
  if (engine::GameObject* staff = staffContent.Get(); staff && staff->activeSelf()) UpdateStaffDomain(_curStaffDomain);
}

// ---- The purchase ----

void UILvUpPanelCtrl::OnCostBtnCallBack() {
  RoomData* room = CurRoomData();
  if (!room || purchase::InProgress()) return;
  // Worked out again at the click, so the level and money of this moment decide, not those of the
  // last drawing.
  const std::optional<float> price = SelectedPrice();
  if (!price) return;  // top level, or no such item
  if (static_cast<double>(*price) > GameDataManager::instance().GetMoney()) return;
  HideItemNextLv();
  // Copied because the level-up event runs other listeners: both callbacks must mean the item that
  // was clicked, even if the panel's selection changes meanwhile.
  const BuildingID bId = _curBId;
  const int32_t bIdx = _curBIdx, rIdx = _curRIdx, iIdx = _selectedItemIdx;
  const int32_t before = room->items[static_cast<size_t>(iIdx)].Lv;
  purchase::Buy(
      *price, [bId, bIdx, rIdx, iIdx] { EventManager::OnItemLevelUp.BroadCastEvent(bId, bIdx, rIdx, iIdx); },
      [bId, bIdx, rIdx, iIdx, before] {
        const ItemData* item = GameDataManager::instance().GetItemData(bId, bIdx, rIdx, iIdx);
        // Counts as carried out only when the level rose by exactly one: 2 must become 3, and 0 or
        // a negative level must become 1. Anything else makes Buy give the price back.
        return item && item->Lv == std::max(before, 0) + 1;
      });
  // Runs whatever Buy returned, so slots, price and button match the data after a refund as well.
  UpdateUI();
}

// ---- Room switching ----

void UILvUpPanelCtrl::SwitchRoom(int32_t step) {
  GameManager* manager = GameManager::GetInstance();
  Building* building = manager ? manager->GetBuilding(_curBId, _curBIdx) : nullptr;
  if (!building || building->rooms.empty()) return;
  const auto count = static_cast<int32_t>(building->rooms.size());
  int32_t at = _curRIdx;
  // At most once round the building: a building without another bought room ends the search.
  for (int32_t tries = 0; tries < count; ++tries) {
    // Wraps both ways. The remainder of a negative number is negative in C++, so count is added:
    // with 3 rooms, stepping left from 0 gives -1, then 2; stepping right from 2 gives 0.
    at = ((at + step) % count + count) % count;
    Room* room = building->rooms[static_cast<size_t>(at)].Get();
    // The last try comes back to the starting room, so when no other is bought that room is shown
    // again with its first item.
    if (room && room->IsBuilt) {
      ShowBag(_curBId, _curBIdx, at, 0, true);
      return;
    }
  }
}

void UILvUpPanelCtrl::LeftBtnCallBack() { SwitchRoom(-1); }
void UILvUpPanelCtrl::RightBtnCallBack() { SwitchRoom(+1); }

// Logs the swipe and changes nothing.
void UILvUpPanelCtrl::OnDelta(engine::Vector2 vec) { engine::LogInfo("swip屏幕vec:({}, {})", vec.x, vec.y); }

// ---- Closing ----

void UILvUpPanelCtrl::Hide(bool instantAction) {
  // Needs the current selection, so the effect goes off before the drawer closes. The close button
  // and an overlay press both come through this override, so the closing and camera broadcasts
  // below follow either of them.
  HideItemNextLv();
  UIDrawerCtrlBase::Hide(instantAction);
  EventManager::OnHideBagUI.BroadCastEvent();
  EventManager::OnCameraRecover.BroadCastEvent();
}
