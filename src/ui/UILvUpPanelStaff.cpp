// The room drawer's staff tab: the one kind of recruitable staff of the shown room's building, its work
// places on the bought items, the hired ones, the hiring price and the wages, with hire and dismiss
// buttons. Hiring and dismissing are the staff manager's (OnGuYong, OnJieGu); afterwards the tab counts
// again from the saved building, so its figures always are the building's own.
#include <cmath>
#include <string>

#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/TextManager.h"
#include "ui/NumberText.h"
#include "ui/UILvUpPanelCtrl.h"

namespace {

// A float in its plain shortest form: 50 as "50", -12.5 as "-12.5".
std::string Plain(float value) { return number_text::Plain(value); }

// An empty or expired label is skipped, so callers can pass a scene reference straight in without
// checking it.
void SetText(const engine::Weak<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->SetText(text);
}

void Colour(engine::Graphic* graphic, engine::Color color) {
  if (graphic) graphic->color = color;
}

}  // namespace

// The member strings are text keys, not display text: each is looked up in the text manager before
// it reaches its label.
void UILvUpPanelCtrl::InitTag() {
  const TextManager& texts = TextManager::instance();
  SetText(buildTagText, texts.GetString(buildTitle));
  SetText(staffTagText, texts.GetString(staffNumTitle));
  SetText(fireBtnDescText, texts.GetString(fireBtnDesc));
  SetText(buildBtnDescText, texts.GetString(buildBtnDesc));
  SetText(totalTipText, texts.GetString(totalTip));
}

// Recounts everything into _curStaffDomain and draws nothing, so callers follow it with
// UpdateStaffDomain. It also settles _staffBId and _staffIdx, which the hire and dismiss events
// use, so they name the same building the figures were counted from.
void UILvUpPanelCtrl::CreateStaffDomain(BuildingID bId, int32_t bIdx) {
  GameDataManager& data = GameDataManager::instance();
  const GameConfigManager& configs = GameConfigManager::instance();
  _staffBId = bId;
  _staffIdx = bIdx;
  const BuildingData* building = &data.GetBuildingData(bId, bIdx);
  // A classroom shows the teachers of the teachers' first building.
  if (const RoomData* room = CurRoomData(); room && configs.GetRoomType(room->id) == RoomType::JiaoShi) {
    if (const ::RoleConfig* teacher = configs.RoleConfig.Find(RoleID::LaoShi)) {
      const std::vector<BuildingData*> list = data.GetBuildingsData(teacher->targetBuildIds);
      // With no such building, the ids and the building pointer keep naming the shown one.
      if (!list.empty()) {
        _staffBId = static_cast<BuildingID>(list.front()->id);
        _staffIdx = 0;
        building = list.front();
      }
    }
  }
  // Cleared before the search, because the method returns early when no recruitable role is found
  // and must not leave the previous building's staff behind.
  _curStaffDomain = LvUpStaffDomain{};
  const ::RoleConfig* row = nullptr;
  for (const ::RoleConfig& candidate : configs.GetRoleConfigByBuildingID(_staffBId))
    if (candidate.isNeedZhaoMu) {
      // The row is looked up again in the table, so the pointer used after the loop does not
      // depend on the list being walked. The first recruitable role wins.
      row = configs.RoleConfig.Find(static_cast<RoleID>(candidate.id));
      break;
    }
  if (!row) return;
  // Work places are points times bought items: an item type with 2 points for this role, owned 3
  // times at level 1 or above in built rooms, adds 6. Items still at level 0 and rooms not yet
  // built add nothing.
  int32_t places = 0;
  for (const int32_t target : row->targetItemIds) {
    const ::ItemConfig* item = configs.ItemConfig.Find(target);
    if (!item) continue;
    int32_t perItem = 0;
    for (const PointConfig& point : item->points)
      if (point.RoleId == row->id) ++perItem;
    for (const RoomData& room : building->rooms) {
      if (room.isBuilt == 0) continue;
      for (const ItemData& saved : room.items)
        if (saved.id == target && saved.Lv >= 1) places += perItem;
    }
  }
  // The saved list has one entry per hired worker, holding the role id, so equal entries are
  // counted.
  int32_t hired = 0;
  for (const int32_t worker : building->workers)
    if (worker == row->id) ++hired;
  _curStaffDomain.id = row->id;
  _curStaffDomain.staffName = row->name;
  _curStaffDomain.staffDesc = row->des;
  _curStaffDomain.staffIcon = "Image/RoleSmallIcon/" + std::to_string(row->id);
  _curStaffDomain.staffGreyIcon = "Image/RoleSmallIcon/" + std::to_string(row->id) + "-1";
  _curStaffDomain.totalStaffNum = places;
  _curStaffDomain.curStaffNum = hired;
  _curStaffDomain.buildBtnMoney = row->guYongCost;
  // Wages are shown as expenses, hence the sign: an hourCost of 12.5 with 4 hired gives -12.5 for
  // one worker and "-50" in total.
  _curStaffDomain.staffMoney = -row->hourCost;
  _curStaffDomain.totalMoney = Plain(-(row->hourCost * static_cast<float>(hired)));
}

void UILvUpPanelCtrl::SetTagStatus(bool isOpenBuildTag) {
  engine::GameObject* build = buildContent.Get();
  engine::GameObject* staff = staffContent.Get();
  if (isOpenBuildTag) {
    // Choosing the tab that is already open does nothing, which also means that no recount
    // happens.
    if (build && build->activeSelf()) return;
    Colour(buildTagText.Get(), activeTextColor);
    Colour(buildTagImg.Get(), activeBgColor);
    Colour(staffTagText.Get(), inactiveTextColor);
    Colour(staffTagImg.Get(), inactiveBgColor);
    if (build) build->SetActive(true);
    if (staff) staff->SetActive(false);
    return;
  }
  if (staff && staff->activeSelf()) return;
  // Counted at each switch to this tab, so items bought under the other tab since then are
  // included. The figures are drawn before the content is made visible.
  CreateStaffDomain(_curBId, _curBIdx);
  Colour(buildTagText.Get(), inactiveTextColor);
  Colour(buildTagImg.Get(), inactiveBgColor);
  Colour(staffTagText.Get(), activeTextColor);
  Colour(staffTagImg.Get(), activeBgColor);
  UpdateStaffDomain(_curStaffDomain);
  if (build) build->SetActive(false);
  if (staff) staff->SetActive(true);
}

// Draws from the given domain alone, except for the money, which is read live for the hire button.
void UILvUpPanelCtrl::UpdateStaffDomain(const LvUpStaffDomain& domain) {
  const TextManager& texts = TextManager::instance();
  SetText(staffDesc, texts.GetString(domain.staffDesc));
  SetText(staffTypeNameText, texts.GetString(domain.staffName));
  SetText(curStaffNumText, std::to_string(domain.curStaffNum) + "/" + std::to_string(domain.totalStaffNum));
  SetText(buildMoneyText, Plain(domain.buildBtnMoney));
  if (engine::Image* icon = staffIcon.Get()) icon->sprite = domain.staffIcon;
  SetText(staffMoneyText, Plain(domain.staffMoney));
  SetText(totalMoneyText, domain.totalMoney);
  // The icons are ready-made children that are only switched. With 6 children, 4 places and 1
  // hired, the first shows the normal icon, the next three the grey one, and the last two are
  // hidden. Places beyond the child count get no icon.
  if (engine::Transform* list = staffIconListContent.Get())
    for (int i = 0; i < list->childCount(); ++i) {
      engine::GameObject* place = list->GetChild(i)->gameObject();
      place->SetActive(i < domain.totalStaffNum);
      if (i < domain.totalStaffNum)
        if (auto* image = place->GetComponent<engine::Image>())
          image->sprite = i < domain.curStaffNum ? domain.staffIcon : domain.staffGreyIcon;
    }
  // Hiring needs both the price and a free place; with no places at all, 0 < 0 is false and the
  // button stays disabled.
  if (engine::Button* hire = GuYongButton.Get())
    hire->interactable = GameDataManager::instance().GetMoney() >= static_cast<double>(domain.buildBtnMoney) &&
                         domain.curStaffNum < domain.totalStaffNum;
  if (engine::Button* fire = JieGuButton.Get()) fire->interactable = domain.curStaffNum != 0;
}

// An id of 0 means there is nobody to hire here. The recount comes right after the broadcast, so
// it shows what the handlers have saved by the time the broadcast returns.
void UILvUpPanelCtrl::GuYong() {
  if (_curStaffDomain.id == 0) return;
  EventManager::OnGuYong.BroadCastEvent(static_cast<RoleID>(_curStaffDomain.id), _staffIdx);
  // The shown building is passed, not _staffBId, so the classroom redirection is decided afresh.
  CreateStaffDomain(_curBId, _curBIdx);
  UpdateStaffDomain(_curStaffDomain);
}

void UILvUpPanelCtrl::JieGu() {
  if (_curStaffDomain.id == 0) return;
  // Dismissal names the building, in a list of one, where hiring names the role.
  EventManager::OnJieGu.BroadCastEvent(std::vector<int32_t>{static_cast<int32_t>(_staffBId)}, _staffIdx);
  CreateStaffDomain(_curBId, _curBIdx);
  UpdateStaffDomain(_curStaffDomain);
}
