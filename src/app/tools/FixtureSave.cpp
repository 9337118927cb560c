#include "app/tools/FixtureSave.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "characters/WorkManager.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "framework/EventManager.h"

namespace {

// Enough for every hiring fee of the whole academy.
constexpr double kHiringMoney = 1e7;

// Saved soldiers at the start of their training: id, barracks, training so far.
const std::vector<SoldierData> kTrainees = {{1, static_cast<int32_t>(JunYingID::Lu), 0},
                                            {2, static_cast<int32_t>(JunYingID::Lu), 0},
                                            {3, static_cast<int32_t>(JunYingID::Hai), 0},
                                            {4, static_cast<int32_t>(JunYingID::Hai), 0}};

}  // namespace

void FinishEveryGuide(SaveData& save) {
  int32_t last = 0;
  save.completeGuideIds.clear();
  for (const auto& [id, guide] : GameConfigManager::instance().GuideConfig) {
    last = std::max(last, id);
    save.completeGuideIds.push_back(id);
  }
  save.guideStepId = last + 1;
}

void BuildWholeMap() {
  GameDataManager& data = GameDataManager::instance();
  const GameConfigManager& tables = GameConfigManager::instance();
  for (BuildingData& building : data.GetMapData().buildings) {
    building.isBuilt = 1;
    for (RoomData& room : building.rooms) {
      room.isBuilt = 1;
      for (ItemData& item : room.items) {
        const auto* levels = tables.ItemDataConfigDic.Find(static_cast<ItemID>(item.id));
        item.Lv = levels && !levels->empty() ? static_cast<int32_t>(levels->size()) : 1;
      }
    }
  }
  data.SaveGame();
  GameDataManager::LoadInstance();
}

std::map<RoleID, int32_t> HireEveryPost() {
  GameDataManager& data = GameDataManager::instance();
  data.AddMoney(kHiringMoney);
  std::map<RoleID, int32_t> hired;
  for (const auto& [id, config] : GameConfigManager::instance().RoleConfig) {
    if (!config.isNeedZhaoMu) continue;
    const std::vector<BuildingData*> slots = data.GetBuildingsData(config.targetBuildIds);
    for (size_t i = 0; i < slots.size(); ++i)
      for (int32_t p = WorkManager::SlotPosts(*slots[i], config); p > 0; --p) {
        EventManager::OnGuYong.BroadCastEvent(id, static_cast<int32_t>(i));
        ++hired[id];
      }
  }
  return hired;
}

std::map<RoleID, int32_t> BuildFullAcademy() {
  BuildWholeMap();
  std::map<RoleID, int32_t> hired = HireEveryPost();
  GameDataManager& data = GameDataManager::instance();
  FinishEveryGuide(data.GetData());
  // Nothing in the academy itself brings soldiers into the save yet: the fixture carries a few trainees
  // of the army's and the navy's barracks, so long runs show soldiers training.
  data.GetMapData().soldiers = kTrainees;
  data.SaveGame();
  return hired;
}

FixtureSaveOutcome WriteFixtureSave(const std::filesystem::path& dataDir) {
  FixtureSaveOutcome outcome;
  if (!GameConfigManager::IsInit) {
    outcome.error = "the configuration tables are not loaded";
    return outcome;
  }
  const std::filesystem::path database = dataDir / "academy.db";
  if (!engine::Storage::Init(database)) {
    outcome.error = fmt::format("the save database {} cannot be opened", database.string());
    return outcome;
  }
  if (engine::Storage::Save().Exists(GameDataManager::kSaveKey)) {
    outcome.error = fmt::format("{} holds a saved game already; nothing is written", database.string());
    return outcome;
  }
  GameDataManager::LoadInstance();
  if (!GameDataManager::IsInit) {
    outcome.error = "the new game cannot be started from the initial save";
    return outcome;
  }
  // Money and hiring reach the guide and task managers, which live in a world: without one about, a
  // scratch world with no scene holds them while the save is made.
  std::optional<engine::World> scratch;
  if (!engine::World::HasCurrent()) scratch.emplace();
  FixtureSaveResult result;
  result.database = database;
  result.hired = BuildFullAcademy();
  for (const BuildingData& building : GameDataManager::instance().GetMapData().buildings) {
    ++result.buildings;
    for (const RoomData& room : building.rooms) {
      ++result.rooms;
      result.items += static_cast<int32_t>(room.items.size());
    }
  }
  outcome.result = std::move(result);
  return outcome;
}

std::string FixtureSaveSummary(const FixtureSaveResult& result) {
  int32_t staff = 0;
  for (const auto& [id, count] : result.hired) staff += count;
  return fmt::format("wrote {}: {} buildings, {} rooms, {} items bought; {} staff hired", result.database.string(),
                     result.buildings, result.rooms, result.items, staff);
}
