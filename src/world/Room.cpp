/*
 * Brings a room in line with its save record and then serves its taps, staff tip, waiting line and
 * ambient item effects. UpdateAllRoom drives the display; its first call needs isFirst so that
 * Init finds the interactive area and the tip and builds the waiting spots. It also sets IsBuilt,
 * on which taps and the tip depend. Item levels go from the save into the items, and the ranking
 * in CompareTo reads them back from there.
 */
#include "world/Room.h"

#include <algorithm>

#include "data/GameConfigManager.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "framework/TextManager.h"
#include "types/WorldHooks.h"
#include "world/Building.h"
#include "world/Item.h"
#include "world/WorldTaps.h"

namespace {

constexpr const char* kInteractiveArea = "InteractiveArea";
constexpr const char* kDressing = "环境";

// Looks at direct children only, and the first one in child order wins.
engine::Transform* FirstChildTagged(engine::Transform* t, const std::string& tag) {
  for (int i = 0; i < t->childCount(); ++i)
    if (t->GetChild(i)->gameObject()->CompareTag(tag)) return t->GetChild(i);
  return nullptr;
}

bool IsKeZhuo(ItemID id) { return id == ItemID::KeZhuo_Hai || id == ItemID::KeZhuo_Lu || id == ItemID::KeZhuo_Kong; }

// A null parent or a missing child is passed over, so callers can hand in an interactive area that
// was not found.
void SetChildActive(engine::Transform* t, const char* path, bool active) {
  if (engine::Transform* child = t ? t->Find(path) : nullptr) child->gameObject()->SetActive(active);
}

}  // namespace

Building* Room::Parent() {
  if (!_parentLookedUp) {
    // Set before the search, so a failed search is remembered too: a room without a building above
    // it keeps returning null and is not searched again.
    _parentLookedUp = true;
    if (engine::GameObject* up = gameObject()->parentObject()) _parent = up->GetComponentInParent<Building>();
  }
  return _parent.Get();
}

std::string Room::AreaLogTail() {
  Building* b = Parent();
  // The ids and indexes are joined without a separator: building 3 at index 1 with room 12 at
  // index 0 reads "31:120". Without a building the part before the colon is "-1-1".
  return std::to_string(b ? static_cast<int32_t>(b->id) : -1) + std::to_string(b ? b->Index() : -1) + ":" +
         std::to_string(static_cast<int32_t>(id)) + std::to_string(index);
}

// ---- Display ----

void Room::Init() {
  if (!_interactiveArea) _interactiveArea = FirstChildTagged(transform(), kInteractiveArea);
  engine::Transform* area = _interactiveArea.Get();
  if (!FocusTransform && area) FocusTransform = area->Find("inRoomGround");
  if (engine::Transform* tip = transform()->Find("Tips_01")) {
    _tipsLackWorker = tip->gameObject();
    // The tip starts hidden; CheckBusiness or CheckLackWorker decides later whether it shows.
    tip->gameObject()->SetActive(false);
  }
  if (area) {
    if (auto* label = area->gameObject()->GetComponentInChildren<engine::Text>(true)) {
      if (const ::RoomConfig* config = GameConfigManager::instance().RoomConfig.Find(static_cast<int32_t>(id)))
        label->SetText(TextManager::instance().GetString(config->name));
      else
        engine::LogError("roomConfig里没找到:{}", static_cast<int32_t>(id));
    }
  } else {
    engine::LogError("{}->{} 缺少交互区域", static_cast<int32_t>(id), index);
  }
  if (!queuePoints.empty()) _queuePoints = queue_line::BuildSpots(queuePoints, name());
}

void Room::UpdateAllRoom(RoomData& roomData, bool isFirst) {
  if (isFirst) Init();
  IsBuilt = roomData.isBuilt == 1;
  Building* building = Parent();
  const int32_t bId = building ? static_cast<int32_t>(building->id) : -1;
  if (!IsBuilt) {
    // The empty prefix matters: it hides the items' children without making one of them the
    // current model.
    for (auto& item : items)
      if (item) item->HideChildren("");
    SetChildActive(transform(), kDressing, false);
    // IsPreBuilt is read here, so it has to be up to date before this call for the marker to be
    // right.
    SetChildActive(_interactiveArea.Get(), "inRoomGround/+HAO", IsPreBuilt);
    return;
  }
  const auto& levels = GameConfigManager::instance().ItemDataConfigDic;
  for (size_t i = 0; i < items.size(); ++i) {
    Item* item = items[i].Get();
    if (!item) {
      engine::LogError("room:{}->{}->{}的第{}个物品为空", bId, building ? building->Index() : -1, index, i);
      continue;
    }
    if (i >= roomData.items.size()) {
      // The save has no record for this item: it counts as not bought.
      engine::LogError("没有找到物品存档:{}->{}->{}->{}", bId, building ? building->Index() : -1, index, i);
      item->ChangeModel(0);
      continue;
    }
    // A reference, so the cap below also changes the save data: with three level rows, a saved
    // level 5 becomes 3 there. A negative level is only shown as 0 and stays in the save.
    ItemData& saved = roomData.items[i];
    const auto* rows = levels.Find(item->id);
    const int32_t maxLv = rows ? static_cast<int32_t>(rows->size()) : 0;
    if (maxLv == 0) {
      // Without level rows the table cannot say what the maximum is; the saved level stays as it is.
      engine::LogError("itemDataConfig里没找到:{}", static_cast<int32_t>(item->id));
    } else if (saved.Lv > maxLv) {
      engine::LogWarning("{}里的{}的等级超出最大等级，强制改为{}", bId, static_cast<int32_t>(id), maxLv);
      saved.Lv = maxLv;
    }
    item->ChangeModel(std::max(0, saved.Lv));
  }
  SetChildActive(transform(), kDressing, true);
  // Looks again because Init runs only when isFirst is set, and it may not have found the area
  // then.
  if (!_interactiveArea) _interactiveArea = FirstChildTagged(transform(), kInteractiveArea);
  engine::Transform* area = _interactiveArea.Get();
  if (!area) {
    engine::LogInfo("没找到交互区域：{}", AreaLogTail());
    return;
  }
  engine::Transform* ground = area->Find("inRoomGround");
  if (!ground) {
    engine::LogInfo("没找到交互区域地面：{}", AreaLogTail());
    return;
  }
  ground->gameObject()->SetActive(false);
}

void Room::ShowChildren() {
  for (int i = 0; i < transform()->childCount(); ++i) {
    engine::GameObject* child = transform()->GetChild(i)->gameObject();
    // Children whose name starts with "Tip" keep their state, so showing the room does not bring
    // up the staff tip by itself. HideChildren makes no such exception.
    if (child->name().rfind("Tip", 0) != 0) child->SetActive(true);
  }
}

void Room::HideChildren() {
  for (int i = 0; i < transform()->childCount(); ++i) transform()->GetChild(i)->gameObject()->SetActive(false);
}

// ---- Ranking ----

int32_t Room::GetKeZhuoCount() {
  int32_t count = 0;
  // Adds up spots, not items: two bought items with two points each and one at level 0 give 4.
  for (auto& item : items)
    if (item && IsKeZhuo(item->id) && item->Lv > 0) count += static_cast<int32_t>(item->points.size());
  return count;
}

int32_t Room::CompareTo(Room& other) {
  if (WillEnterRoleNum < 0) return 1;
  // A count below 0 on the other side would divide by zero; such a room sorts last as this one would.
  if (other.WillEnterRoleNum < 0) return -1;
  auto capacity = [](Room& room) {
    return GameConfigManager::instance().GetRoomType(room.id) == RoomType::JiaoShi ? room.GetKeZhuoCount() : 10;
  };
  // The room with more capacity per expected person sorts first. Capacity 12 with 3 people gives
  // 12 / 4 = 3, capacity 10 with 4 gives 10 / 5 = 2, so the first room wins with -1. The division
  // drops fractions, so 10 / 4 and 10 / 5 tie.
  const int32_t a = capacity(*this) / (WillEnterRoleNum + 1);
  const int32_t b = capacity(other) / (other.WillEnterRoleNum + 1);
  if (b < a) return -1;
  if (b > a) return 1;
  return 0;
}

// ---- Staff tip ----

void Room::CheckBusiness(bool isShow) {
  if (!IsBuilt || !_tipsLackWorker) return;
  if (isShow)
    _tipsLackWorker->SetActive(false);
  else
    CheckLackWorker();
}

void Room::CheckLackWorker() {
  if (!IsBuilt || !_tipsLackWorker) return;
  const WorldHooks& hooks = WorldHooks::Current();
  // When no hook is installed the room counts as unstaffed and the tip shows.
  const bool staffed = hooks.IsRoomStaffed && hooks.IsRoomStaffed(Uid);
  _tipsLackWorker->SetActive(!staffed);
}

// ---- Taps ----

void Room::OnTap(const engine::PointerEvent& finger) {
  (void)finger;
  // While the guide runs the tap ends here, before any sound, panel or debug step.
  if (world_taps::IsGuideRunning()) return;
  if (Building* building = Parent()) {
    // IsBuilt is tested first, so a built room opens its bag panel even if IsPreBuilt is still
    // set. A room that is neither gives no click and no panel.
    if (IsBuilt) {
      WorldHooks::Current().PlayClick();
      EventManager::OnShowBagUI.BroadCastEvent(building->id, building->Index(), index, 0);
    } else if (IsPreBuilt) {
      WorldHooks::Current().PlayClick();
      EventManager::OnShowRoomUI.BroadCastEvent(building->id, building->Index(), index);
    }
  }
  world_taps::ReviveMasterCanvasInDebug();
}

// ---- Waiting line ----

bool Room::StartQueue(engine::Component* role, QueuePoint& point) {
  // With no spots built, everyone is refused and nobody stays in line.
  return queue_line::Start(_queueRoles, _queuePoints, role, point);
}

bool Room::IsFirstQueueRole(const engine::Component* role) const { return queue_line::IsFirst(_queueRoles, role); }

void Room::RemoveQueue(const engine::Component* role) { queue_line::Remove(_queueRoles, role); }

// ---- Item effects ----

void Room::ShowItemsEffect() {
  // The flag makes repeated calls cheap: the items are walked only when the state changes.
  if (_isShowItemsEffect) return;
  for (auto& item : items)
    if (item && item->FX2) item->FX2->SetActive(true);
  _isShowItemsEffect = true;
}

void Room::HideItemsEffect() {
  if (!_isShowItemsEffect) return;
  for (auto& item : items)
    if (engine::Transform* model = item ? item->Model() : nullptr)
      if (engine::Transform* fx2 = model->Find("FX2")) fx2->gameObject()->SetActive(false);
  _isShowItemsEffect = false;
}

size_t Room::QueueLength() const {
  // Counts live handles because a const method cannot prune: three entries with one person
  // destroyed give 2.
  return static_cast<size_t>(
      std::count_if(_queueRoles.begin(), _queueRoles.end(), [](const auto& r) { return static_cast<bool>(r); }));
}
