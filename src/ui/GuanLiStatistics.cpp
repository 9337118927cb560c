// The management pop-up's statistics page: the hourly summary and the three sub pages (building
// income, dormitory income, workers).
#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>

#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "framework/TextManager.h"
#include "framework/TextSplit.h"
#include "simulation/TimeManager.h"
#include "types/UIConst.h"
#include "types/WorldHooks.h"
#include "ui/GuanLi.h"

namespace {

// Used twice in DormitoryEntries: to pick out the rooms that get a row, and as the room id whose
// MoneyAddition factor scales their income. Both uses must agree, or a row would show earnings
// scaled for another room type.
constexpr int32_t kBedRoomId = 301;

std::string TextOf(const std::string& key) { return TextManager::instance().GetString(key); }
// Amounts are summed as double and narrowed to float only for display, so above 16,777,216 the
// shown figure can be off by small amounts: 16,777,217 arrives here as 16,777,216. Don't feed the
// result back into a calculation.
std::string S(double value) { return Global::serializeNumber(static_cast<float>(value), false); }

// A null root gives null silently, since the caller already lacked the parent; a path missing
// under a real root is logged. Callers treat null as "skip this part", so one renamed child in a
// template costs one label or bar and not the whole row.
engine::GameObject* Child(engine::Transform* root, const char* path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  if (!t && root) engine::LogWarning("GuanLi: no {} under {}", path, root->name());
  return t ? t->gameObject() : nullptr;
}

void SetText(engine::Transform* root, const char* path, const std::string& text) {
  if (engine::GameObject* go = Child(root, path))
    if (auto* label = go->GetComponent<engine::Text>()) label->SetText(text);
}

// A row's bar at value of most; an empty range shows 0.
void SetProgress(engine::Transform* row, double value, double most) {
  if (engine::GameObject* go = Child(row, guanli_paths::kSubProgress))
    if (auto* bar = go->GetComponent<engine::ProgressBar>())
      bar->SetValue(most > 0 ? static_cast<float>(value / most) : 0.0f);
}

// The number of level rows of an item, and the hourly price of its current level.
int32_t LevelCount(int32_t itemId) {
  // An item id without configuration counts as 0 levels. It then adds nothing to a bar's maximum,
  // and the improve button, which looks for a level below this count, passes over it.
  const auto* rows = GameConfigManager::instance().ItemDataConfigDic.Find(static_cast<ItemID>(itemId));
  return rows ? static_cast<int32_t>(rows->size()) : 0;
}
double LevelPrice(const ItemData& item) {
  const auto* rows = GameConfigManager::instance().ItemDataConfigDic.Find(static_cast<ItemID>(item.id));
  if (!rows || rows->empty()) return 0;
  // Levels start at 1 and rows at 0, so level 3 reads row 2. Level 0 means nothing is owned yet
  // and has no row; the callers leave such items out before asking for a price.
  return Global::SaveGetRef(*rows, item.Lv - 1).price;
}

// The scroll content of a sub page.
engine::Transform* SubContent(const std::vector<engine::Weak<engine::GameObject>>& pages, size_t k) {
  // Every link may be absent: too few pages, a page already destroyed, no scroll view or no
  // content. Each case ends in null, so the null has to be expected wherever the result is used as
  // a parent for rows.
  engine::GameObject* page = k < pages.size() ? pages[k].Get() : nullptr;
  engine::GameObject* scroll = page ? Child(page->transform(), guanli_paths::kSubScroll) : nullptr;
  auto* rect = scroll ? scroll->GetComponent<engine::ScrollRect>() : nullptr;
  return rect && rect->content.Get() ? rect->content.Get()->transform() : nullptr;
}

engine::Button* RowButton(engine::Transform* row, const char* path) {
  engine::GameObject* go = Child(row, path);
  engine::Button* button = go ? go->GetComponent<engine::Button>() : nullptr;
  if (button)
    if (auto* label = button->gameObject()->GetComponentInChildren<engine::Text>(true))
      label->SetText(TextOf("text_4"));
  return button;
}

void SetIcon(engine::Transform* row, const std::string& sprite) {
  if (engine::GameObject* go = Child(row, guanli_paths::kSubIcon))
    if (auto* image = go->GetComponent<engine::Image>()) image->sprite = sprite;
}

}  // namespace

// ---- Summary ----

void GuanLi::updateBaoBiao(const MapData& mapData) {
  using namespace guanli_paths;
  // Filled by GetSumEarn through its reference parameters. Without a TimeManager they stay 0 and
  // the page shows zero income rather than failing.
  double sheshi = 0, sushe = 0, fund = 0;
  const double total = TimeManager::HasInstance() ? TimeManager::GetInstance()->GetSumEarn(sheshi, sushe, fund) : 0;
  const double wages = GameDataManager::instance().GetSumCost();
  const float keep = WorldHooks::Current().KeepHoursMonyOf();
  engine::GameObject* page = TopContents.size() > 2 ? TopContents[2].Get() : nullptr;
  engine::GameObject* summary = page ? Child(page->transform(), kSummary) : nullptr;
  if (!summary) return;
  engine::Transform* root = summary->transform();
  const std::string perHour = TextOf("text_25");
  // The facility figure is divided by 24 and multiplied by the number of students: 48 with 10
  // students gives 48 / 24 * 10 = 20 per hour. The dormitory and fund figures below are shown as
  // they come.
  SetText(root, kSheShiMoney, S(sheshi / 24.0 * static_cast<double>(mapData.students.size())) + perHour);
  SetText(root, kSuSheMoney, S(sushe) + perHour);
  SetText(root, kFundMoney, S(fund) + perHour);
  SetText(root, kBaoDao, fmt::format("{}", keep) + perHour);
  SetText(root, kWages, fmt::format("-{}", S(wages)));
  // Taken from the total GetSumEarn returns, not by adding up the lines above, so a change to how
  // one line is displayed does not move the net result.
  const double net = total - wages;
  engine::GameObject* loss = Child(root, kLoss);
  engine::GameObject* gain = Child(root, kGain);
  // Exactly one of the two blocks is on after this, and a net of 0 counts as a gain. Both are set
  // on every refresh because the sign may have changed since the last one.
  if (loss) loss->SetActive(net < 0);
  if (gain) gain->SetActive(net >= 0);
  if (engine::GameObject* shown = net < 0 ? loss : gain) SetText(shown->transform(), kNetMoney, S(net));
}

// Rebuilds one sub page from the current game data. The number is also the page's index in
// SubContents, so the cases and the SubContent calls in the update methods must keep the same
// order. Other numbers do nothing.
void GuanLi::UpdateSubUI(int32_t subPage) {
  GameDataManager& data = GameDataManager::instance();
  switch (subPage) {
    case 0:
      updateSubBuidlingShouRu(data.GetMapData());
      break;
    case 1:
      updateSubSuSheShouRu(data.GetMapData());
      break;
    case 2:
      updateWorkers();
      break;
    default:
      break;
  }
}

// ---- Building income ----

std::vector<GuanLi::SubBuidldingShouRuDomain> GuanLi::BuildingIncomeEntries(const MapData& mapData) {
  GameDataManager& data = GameDataManager::instance();
  const GameConfigManager& configs = GameConfigManager::instance();
  std::vector<SubBuidldingShouRuDomain> entries;
  for (const BuildingData& b : mapData.buildings) {
    const auto id = static_cast<BuildingID>(b.id);
    bool hasWork = false;
    // Asked with the kind's id, so the answer is about the kind and not about this particular
    // record.
    if (!data.IsBuildingBuilt(id, hasWork)) continue;
    // Records of one kind share one entry: two buildings with the same id add their levels and
    // earnings into a single row. The linear search keeps the rows in the order in which the kinds
    // first appear.
    auto entry =
        std::find_if(entries.begin(), entries.end(), [id](const SubBuidldingShouRuDomain& e) { return e.id == id; });
    if (entry == entries.end()) {
      std::optional<std::string> hours;
      // The first room with opening hours speaks for the whole building; the hours of later rooms
      // are not looked at.
      for (const RoomData& room : b.rooms) {
        const ::ActivitySchedule schedule = configs.GetScheduleByBuildingId(b.id, room.id);
        if (!schedule.openCLoseTime.empty()) {
          hours = schedule.openCLoseTime;
          break;
        }
      }
      if (!hours) continue;  // a later record of the kind may have one
      const std::vector<std::string> parts = text::Split(*hours, '~');
      SubBuidldingShouRuDomain fresh;
      fresh.id = id;
      // Hours "8~20" become "8:00 - 20:00". Without a second part the text after the dash is just
      // ":00".
      fresh.openTime =
          (parts.empty() ? std::string() : parts[0]) + ":00 - " + (parts.size() > 1 ? parts[1] : "") + ":00";
      if (const ::BuildingConfig* config = configs.BuildingConfig.Find(id)) fresh.name = config->name;
      entries.push_back(std::move(fresh));
      // Adding to the vector may move its storage and invalidates the end iterator, so the entry
      // is looked up again before the loop below writes through it.
      entry = entries.end() - 1;
    }
    for (const RoomData& room : b.rooms) {
      double roomSum = 0;
      for (const ItemData& item : room.items) {
        // The maximum counts every item, even in rooms not built yet, while the current level
        // counts built rooms only. With two items of 5 levels, one at level 3 and the other in an
        // unbuilt room, the bar stands at 3 of 10.
        entry->maxLv += LevelCount(item.id);
        if (item.Lv > 0 && room.isBuilt == 1) {
          entry->curLv += item.Lv;
          roomSum += LevelPrice(item);
        }
      }
      // The factor depends on the room, so it is applied to each room's sum before the sums are
      // added; it cannot be moved outside the loop.
      entry->earn += static_cast<float>(roomSum * Global::MoneyAddition(static_cast<int>(room.id)));
    }
  }
  return entries;
}

void GuanLi::updateSubBuidlingShouRu(const MapData& mapData) {
  using namespace guanli_paths;
  const std::vector<SubBuidldingShouRuDomain> entries = BuildingIncomeEntries(mapData);
  // One row is requested per entry, and row i shows entry i. The loop runs over the rows but
  // indexes the entries, so Rows must not return more than the count it was given.
  const std::vector<engine::GameObject*> rows =
      Rows(_buildingShouRuItems, SubContent(SubContents, 0), BuildingShouRuItemTemplate, entries.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const SubBuidldingShouRuDomain& entry = entries[i];
    engine::Transform* row = rows[i]->transform();
    SetIcon(row, "Image/BuildingIcon/" + std::to_string(static_cast<int32_t>(entry.id)));
    SetText(row, kSubName, TextOf(entry.name));
    SetText(row, kSubTime, entry.openTime);
    SetText(row, kSubMoney, S(entry.earn));
    SetProgress(row, entry.curLv, entry.maxLv);
    const BuildingID kind = entry.id;
    // The handler runs long after this method's entries are gone, so it captures only the kind, by
    // value. It searches the game data afresh at the click and therefore sees upgrades made since
    // the row was filled.
    Bind(RowButton(row, kSubBtn), [kind] {
      // The first thing of the kind to improve, each building completely before the next.
      const std::vector<BuildingData*> buildings = GameDataManager::instance().GetBuildingsData(kind);
      for (size_t b = 0; b < buildings.size(); ++b) {
        const auto bIdx = static_cast<int32_t>(b);
        // An unbuilt building ends the search before its rooms are examined, just as an unbuilt
        // room does before its items.
        if (buildings[b]->isBuilt != 1) {
          EventManager::OnShowBuildingUI.BroadCastEvent(kind, bIdx);
          return;
        }
        for (size_t r = 0; r < buildings[b]->rooms.size(); ++r) {
          const RoomData& room = buildings[b]->rooms[r];
          const auto rIdx = static_cast<int32_t>(r);
          if (room.isBuilt != 1) {
            EventManager::OnShowRoomUI.BroadCastEvent(kind, bIdx, rIdx);
            return;
          }
          for (size_t it = 0; it < room.items.size(); ++it)
            if (room.items[it].Lv < LevelCount(room.items[it].id)) {
              EventManager::OnShowBagUI.BroadCastEvent(kind, bIdx, rIdx, static_cast<int32_t>(it));
              return;
            }
        }
      }
      // Reached when everything of the kind is built and at its top level, or when there is no
      // building of it: the bag opens on the first item of the first room.
      EventManager::OnShowBagUI.BroadCastEvent(kind, 0, 0, 0);
    });
  }
}

// ---- Dormitory income ----

std::vector<GuanLi::SubSuSheShouRuDomain> GuanLi::DormitoryEntries(const MapData& mapData) {
  std::vector<SubSuSheShouRuDomain> entries;
  int32_t bIdx = -1;
  for (const BuildingData& b : mapData.buildings) {
    if (static_cast<BuildingID>(b.id) != BuildingID::Dormitory) continue;
    // Counted before the built check, so the index is the position among all dormitory records. If
    // the first is unbuilt and the second is built, the second keeps index 1, which both the row's
    // name and its button rely on.
    ++bIdx;
    if (b.isBuilt != 1) continue;
    for (size_t r = 0; r < b.rooms.size(); ++r) {
      const RoomData& room = b.rooms[r];
      // Each built bedroom becomes its own entry; unlike the building page, nothing is merged and
      // unbuilt rooms do not count towards the maximum.
      if (room.id != kBedRoomId || room.isBuilt != 1) continue;
      SubSuSheShouRuDomain entry;
      double earn = 0;
      for (const ItemData& item : room.items) {
        entry.curLv += item.Lv;
        entry.curMaxLv += LevelCount(item.id);
        // An item at level 0 earns nothing and has no price row, yet its levels are already in the
        // maximum above.
        if (item.Lv != 0) earn += LevelPrice(item);
      }
      entry.earn = static_cast<float>(earn * Global::MoneyAddition(kBedRoomId));
      entry.targetBuilidIdx = bIdx;
      // The position in the building's full room list, not among the bedrooms, because the click
      // event addresses the room by it.
      entry.targetRoomIdx = static_cast<int32_t>(r);
      entries.push_back(entry);
    }
  }
  return entries;
}

void GuanLi::updateSubSuSheShouRu(const MapData& mapData) {
  using namespace guanli_paths;
  const std::vector<SubSuSheShouRuDomain> entries = DormitoryEntries(mapData);
  const std::vector<engine::GameObject*> rows =
      Rows(_suSheShouRuItems, SubContent(SubContents, 1), SuSheShouRuItemTemplate, entries.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const SubSuSheShouRuDomain& entry = entries[i];
    engine::Transform* row = rows[i]->transform();
    // Indices are shown from 1, with the room padded to two digits: building 0, room 4 reads "105"
    // after the label.
    SetText(row, kSubName,
            fmt::format("{}{}{:02}", TextOf("text_24"), entry.targetBuilidIdx + 1, entry.targetRoomIdx + 1));
    SetText(row, kSubMoney, S(entry.earn));
    SetProgress(row, entry.curLv, entry.curMaxLv);
    const int32_t bIdx = entry.targetBuilidIdx;
    const int32_t rIdx = entry.targetRoomIdx;
    Bind(RowButton(row, kSubBtnDorm),
         [bIdx, rIdx] { EventManager::OnShowBagUI.BroadCastEvent(BuildingID::Dormitory, bIdx, rIdx, 0); });
  }
}

// ---- Workers ----

std::string GuanLi::WorkTime(const std::vector<std::string>& businessTime) {
  // An hour of 0 is an hour like any other: the first window sets both ends.
  std::optional<int32_t> start, end;
  // Merges all windows into one span from the earliest start to the latest end, so breaks vanish:
  // "8~12" and "14~18" give "8:00 - 18:00".
  for (const std::string& window : businessTime) {
    const std::vector<std::string> parts = text::Split(window, '~');
    // A window that does not split into exactly two parts is ignored. If none is left, the result
    // is "0:00 - 0:00".
    if (parts.size() != 2) continue;
    const int32_t s = Global::IntParse(parts[0]);
    const int32_t e = Global::IntParse(parts[1]);
    start = start ? std::min(*start, s) : s;
    end = end ? std::max(*end, e) : e;
  }
  return fmt::format("{}:00 - {}:00", start.value_or(0), end.value_or(0));
}

std::vector<GuanLi::SubWorkerDomain> GuanLi::WorkerEntries() {
  GameDataManager& data = GameDataManager::instance();
  const GameConfigManager& configs = GameConfigManager::instance();
  std::vector<SubWorkerDomain> entries;
  for (const auto& [id, config] : configs.RoleConfig) {
    if (!config.isNeedZhaoMu) continue;
    const std::vector<BuildingData*> buildings = data.GetBuildingsData(config.targetBuildIds);
    // Only the first building of the role's target kind decides whether the role is listed; this
    // check also guards the front() calls below against an empty list.
    if (buildings.empty() || buildings.front()->isBuilt != 1) continue;
    SubWorkerDomain entry;
    entry.id = id;
    entry.name = config.name;
    // The hours come from the schedule of room 0 of that first building.
    entry.workTime = WorkTime(configs.GetScheduleByBuildingId(buildings.front()->id, 0).businessTime);
    int32_t built = 0;
    double cost = 0;
    // Fills the counts and the cost through references. The cost goes through a local double
    // because the entry stores a float.
    data.GetBuildingAboutWorkers(config, built, entry.curCount, entry.maxCount, cost);
    entry.cost = static_cast<float>(cost);
    // A role with no places to fill gets no row, which also keeps the progress bar's maximum above
    // 0.
    if (entry.maxCount > 0) entries.push_back(std::move(entry));
  }
  return entries;
}

void GuanLi::updateWorkers() {
  using namespace guanli_paths;
  const std::vector<SubWorkerDomain> entries = WorkerEntries();
  const std::vector<engine::GameObject*> rows =
      Rows(_workersItems, SubContent(SubContents, 2), WorkersItemTemplate, entries.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const SubWorkerDomain& entry = entries[i];
    engine::Transform* row = rows[i]->transform();
    SetIcon(row, "Image/RoleSmallIcon/" + std::to_string(static_cast<int32_t>(entry.id)));
    SetText(row, kSubName, TextOf(entry.name));
    SetText(row, kSubTime, entry.workTime);
    // The cost is held as a positive number and gets its minus sign here; a cost of 0 is written
    // without one.
    SetText(row, kSubMoney, fmt::format("{}{}", entry.cost > 0 ? "-" : "", S(entry.cost)));
    SetProgress(row, entry.curCount, entry.maxCount);
    // Every row opens the same recruitment pop-up, so the handler captures nothing about the role.
    Bind(RowButton(row, kSubBtn), [] { EventManager::OnPopUI.BroadCastEvent(UIConst::Popup_ZhaoMu); });
  }
}
