/*
 * Edits the staff lists in the saved building slots, where each entry is a role number and repeats
 * stand for several people. Three events drive the hire and dismiss handlers once Init has
 * subscribed them, while CheckWorker is called directly. Posts come from matching an item's work
 * points to a role, counted on saved data when a hire looks for room and on the scene's buildings
 * for the top-up. A hire or dismissal broadcasts its events after the list has changed, so
 * listeners that read the list see the new state; the top-up broadcasts none.
 */
#include "characters/WorkManager.h"

#include <algorithm>

#include "characters/RoleRoster.h"
#include "characters/Worker.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "progression/TaskManager.h"
#include "simulation/GameManager.h"
#include "world/Building.h"
#include "world/Item.h"
#include "world/Room.h"

namespace {

bool Targets(const RoleConfig& config, int32_t itemId) {
  return std::find(config.targetItemIds.begin(), config.targetItemIds.end(), itemId) != config.targetItemIds.end();
}

// The role's work points of an item kind.
int32_t PointsOf(const RoleConfig& config, int32_t itemId) {
  // The points come from the item's configuration because a saved item is known here by its id and
  // level alone. An id without configuration offers no posts.
  const ::ItemConfig* item = GameConfigManager::instance().ItemConfig.Find(itemId);
  if (!item) return 0;
  return static_cast<int32_t>(std::count_if(item->points.begin(), item->points.end(),
                                            [&](const PointConfig& p) { return p.RoleId == config.id; }));
}

// Takes a plain role number so that it can serve directly as the predicate over a staff list. A
// number without configuration counts as not hired, so such an entry is neither counted nor picked
// for dismissal.
bool IsHired(int32_t roleId) {
  const ::RoleConfig* config = GameConfigManager::instance().RoleConfig.Find(static_cast<RoleID>(roleId));
  return config && config->isNeedZhaoMu;
}

int32_t CountOf(const BuildingData& slot, int32_t roleId) {
  return static_cast<int32_t>(std::count(slot.workers.begin(), slot.workers.end(), roleId));
}

}  // namespace

void WorkManager::Init() {
  if (_subscribed) return;
  _subscribed = true;
  _guYong = EventManager::OnGuYong.Subscribe(&WorkManager::OnGuYong);
  _jieGu = EventManager::OnJieGu.Subscribe(&WorkManager::OnJieGu);
  _jieGuCostHighest = EventManager::OnJieGuCostHighest.Subscribe(&WorkManager::OnJieGuCostHighest);
}

// Adds up points, not items: two bought items of a targeted kind with two points each for the role
// give 4 posts, and a third at level 0 adds nothing. The slot's own built flag is not looked at,
// so the caller tests it.
int32_t WorkManager::SlotPosts(const BuildingData& slot, const RoleConfig& roleConfig) {
  int32_t posts = 0;
  for (const RoomData& room : slot.rooms) {
    if (room.isBuilt == 0) continue;
    for (const ItemData& item : room.items)
      if (item.Lv >= 1 && Targets(roleConfig, item.id)) posts += PointsOf(roleConfig, item.id);
  }
  return posts;
}

int32_t WorkManager::HiredCount(const BuildingData& slot) {
  return static_cast<int32_t>(std::count_if(slot.workers.begin(), slot.workers.end(), IsHired));
}

int32_t WorkManager::workerPosNumInBuidling(const Building& building, const RoleConfig& roleConfig) {
  int32_t posts = 0;
  // Rooms and items are held weakly, so each reference is resolved and skipped when its object is
  // gone.
  for (const engine::Weak<Room>& r : building.rooms) {
    const Room* room = r.Get();
    if (!room || !room->IsBuilt) continue;
    for (const engine::Weak<Item>& i : room->items) {
      const Item* item = i.Get();
      if (!item || item->Lv == 0 || !Targets(roleConfig, static_cast<int32_t>(item->id))) continue;
      // Posts are the item's work points of the role, so every post has a point to claim.
      posts +=
          static_cast<int32_t>(std::count_if(item->points.begin(), item->points.end(), [&](const Item::ItemPoint& p) {
            return static_cast<int32_t>(p.roleId) == roleConfig.id;
          }));
    }
  }
  return posts;
}

int32_t WorkManager::WorkerPosNum(BuildingID bid, int32_t bidx, RoleID roleID) {
  GameManager* gm = GameManager::GetInstance();
  Building* building = gm ? gm->GetBuilding(bid, bidx) : nullptr;
  const ::RoleConfig* config = GameConfigManager::instance().RoleConfig.Find(roleID);
  return building && config ? workerPosNumInBuidling(*building, *config) : 0;
}

void WorkManager::OnGuYong(RoleID roleID, int32_t bIdx) {
  const ::RoleConfig* cfg = GameConfigManager::instance().RoleConfig.Find(roleID);
  if (!cfg) {
    engine::LogError("No role {} to hire", static_cast<int32_t>(roleID));
    return;
  }
  GameDataManager& data = GameDataManager::instance();
  // The list joins the slots of all the role's building ids, so a position in it is not by itself
  // an index within one building id.
  std::vector<BuildingData*> slots = data.GetBuildingsData(cfg->targetBuildIds);
  int32_t buildingId = 0;
  int32_t chosen = 0;
  if (bIdx == -1) {
    // The first built slot with a free post; slot 0 when none has one.
    for (size_t i = 0; i < slots.size(); ++i) {
      const BuildingData& slot = *slots[i];
      if (slot.isBuilt != 1) continue;
      // Noted before the test for a free post: when every built slot is full, the id of the last
      // built one remains and is used with index 0.
      buildingId = slot.id;
      // With 3 posts, a slot holding 2 entries of the role has room, while one holding 3 is passed
      // over.
      if (CountOf(slot, cfg->id) < SlotPosts(slot, *cfg)) {
        // The index among the slots of that building id, which the joined list need not start.
        chosen = data.GetBuildingIndex(slot);
        break;
      }
    }
  } else {
    if (bIdx < 0 || static_cast<size_t>(bIdx) >= slots.size()) {
      engine::LogError("No building slot {} to hire {} into", bIdx, ToString(roleID));
      return;
    }
    buildingId = slots[static_cast<size_t>(bIdx)]->id;
    chosen = bIdx;
  }
  // Money equal to the fee is enough. With less, the handler ends before the list changes or an
  // event goes out.
  if (data.GetMoney() < cfg->guYongCost) return;
  BuildingData& slot = data.GetBuildingData(static_cast<BuildingID>(buildingId), chosen);
  if (slot.id < 0) return;  // no such slot (logged): no fee is taken for a post that cannot exist
  data.CostMoney(cfg->guYongCost);
  slot.workers.push_back(cfg->id);
  EventManager::OnEarnChanged.BroadCastEvent();
  TaskManager::instance().UpdateHireWorkerTask();
  EventManager::OnCheckLackWorker.BroadCastEvent();
}

void WorkManager::OnJieGu(std::vector<int32_t> bids, int32_t bIdx) {
  GameDataManager& data = GameDataManager::instance();
  std::vector<BuildingData*> slots = data.GetBuildingsData(bids);
  int32_t buildingId = 0;
  int32_t chosen = 0;
  if (bIdx == -1) {
    // The built slot with the most hired staff; ties keep the earlier one. The building id and the index
    // both come from that one slot, whichever building id it has.
    const BuildingData* best = nullptr;
    for (const BuildingData* slot : slots)
      if (slot->isBuilt == 1 && (!best || HiredCount(*best) < HiredCount(*slot))) best = slot;
    if (!best) return;  // no built slot: nobody to dismiss
    buildingId = best->id;
    chosen = std::max(0, data.GetBuildingIndex(*best));
  } else {
    if (bIdx < 0 || static_cast<size_t>(bIdx) >= slots.size()) {
      engine::LogError("No building slot {} to dismiss from", bIdx);
      return;
    }
    buildingId = slots[static_cast<size_t>(bIdx)]->id;
    chosen = bIdx;
  }
  BuildingData& slot = data.GetBuildingData(static_cast<BuildingID>(buildingId), chosen);
  // Searching from the back finds the latest hired entry and steps over automatic staff: in a list
  // of hired A, hired B, automatic C, it picks B.
  auto last = std::find_if(slot.workers.rbegin(), slot.workers.rend(), IsHired);
  if (last == slot.workers.rend()) return;
  const int32_t role = *last;
  // Only a member of this building slot is taken off duty, never one of the same kind elsewhere.
  if (GameManager* gm = GameManager::GetInstance(); gm && gm->RoleDic().HasList(static_cast<RoleID>(role))) {
    const std::vector<Role*>& people = gm->RoleDic().Of(static_cast<RoleID>(role));
    // Goes through the roster from its end and stops at the first matching worker whose Dismissal
    // returns true; a false result moves on to the next one.
    for (auto it = people.rbegin(); it != people.rend(); ++it) {
      auto* worker = dynamic_cast<Worker*>(*it);
      if (!worker) {
        engine::LogError("{} in the roster is no member of staff", ToString(static_cast<RoleID>(role)));
        continue;
      }
      if (static_cast<int32_t>(worker->WorkBuildingId()) != buildingId || worker->WorkBuildingIdx() != chosen) continue;
      if (worker->Dismissal()) break;
    }
  }
  // Removes the first entry with this number, which may not be the one found above; equal entries
  // are interchangeable, so only the count matters. The entry goes even if no worker in the scene
  // was taken off duty.
  slot.workers.erase(std::find(slot.workers.begin(), slot.workers.end(), role));
  EventManager::OnEarnChanged.BroadCastEvent();
  EventManager::OnCheckLackWorker.BroadCastEvent();
}

void WorkManager::OnJieGuCostHighest() {
  GameManager* gm = GameManager::GetInstance();
  const ::RoleConfig* chosen = nullptr;
  for (const auto& [id, config] : GameConfigManager::instance().RoleConfig) {
    if (!config.isNeedZhaoMu || !gm || !gm->RoleDic().HasList(id)) continue;
    // The strict comparison keeps the kind met first when two have the same hourly cost.
    if (!chosen || config.hourCost > chosen->hourCost) chosen = &config;
  }
  if (chosen) OnJieGu(chosen->targetBuildIds, -1);
}

void WorkManager::CheckWorker() {
  GameManager* gm = GameManager::GetInstance();
  if (!gm) return;
  GameDataManager& data = GameDataManager::instance();
  for (const auto& [id, config] : GameConfigManager::instance().RoleConfig) {
    if (config.isNeedZhaoMu || id == RoleID::EveryOne || Global::isStudentOrSoldier(id)) continue;
    for (int32_t buildingId : config.targetBuildIds) {
      const std::vector<Building*> buildings = gm->GetBuildings(static_cast<BuildingID>(buildingId));
      // The position in the scene's list doubles as the saved slot's index, so both must keep the
      // same order. Unbuilt buildings are skipped without shifting that index.
      for (size_t j = 0; j < buildings.size(); ++j) {
        if (!buildings[j] || !buildings[j]->IsBuilt) continue;
        BuildingData& slot = data.GetBuildingData(static_cast<BuildingID>(buildingId), static_cast<int32_t>(j));
        const int32_t have = CountOf(slot, config.id);
        const int32_t posts = workerPosNumInBuidling(*buildings[j], config);
        // Adds only the shortfall: with 1 entry and 3 posts, two are appended; with 4 entries and
        // 3 posts, the loop does not run. A repeated call with unchanged posts therefore adds
        // nothing.
        for (int32_t k = have; k < posts; ++k) slot.workers.push_back(config.id);
      }
    }
  }
}
