#include "app/WorldHooksInstall.h"

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "characters/WorkManager.h"
#include "engine/Log.h"
#include "framework/Global.h"
#include "progression/GuideManager.h"
#include "simulation/AudioManager.h"
#include "simulation/Character.h"
#include "simulation/GameManager.h"
#include "simulation/RoleRoster.h"
#include "simulation/TimeManager.h"
#include "types/WorldHooks.h"
#include "world/Building.h"
#include "world/Item.h"
#include "world/Room.h"

namespace {

// The effect an interface sound stands for: the general click is DianJiUI; a sound of any group named
// exactly as an effect is that effect. None for other names.
std::optional<AudioManager::SoundName> UISoundOf(const std::string& group, const std::string& sound) {
  // The group counts only here: "click" in another group goes through the name parse below like
  // any other sound.
  if (group == "General" && sound == "click") return AudioManager::SoundName::DianJiUI;
  return AudioManager::ParseSoundName(sound);
}

// A focus transform that is unset or already destroyed falls back to the object's own transform,
// and with neither the result is a default vector.
engine::Vector3 FocusOf(const engine::Weak<engine::Transform>& focus, engine::Transform* fallback) {
  if (engine::Transform* t = focus.Get()) return t->position();
  return fallback ? fallback->position() : engine::Vector3{};
}

// The item must not be null. Parents are climbed one at a time, so an item without a room, or a
// room without a building, leaves the matching fields at their defaults.
WorldItem ItemOf(Item* item) {
  WorldItem out{item->id, item->index(), item->Lv, FocusOf(item->FocusTransform, item->transform())};
  if (Room* room = item->Parent()) {
    out.roomIndex = room->index;
    out.roomBuilt = room->IsBuilt;
    if (Building* building = room->Parent()) {
      out.buildingId = building->id;
      out.buildingIndex = building->Index();
      out.buildingBuilt = building->IsBuilt;
    }
  }
  return out;
}

WorldRoom RoomOf(Room* room) {
  WorldRoom out{room->id, room->index, room->IsBuilt, FocusOf(room->FocusTransform, room->transform())};
  if (Building* building = room->Parent()) {
    out.buildingId = building->id;
    out.buildingIndex = building->Index();
    out.buildingBuilt = building->IsBuilt;
  }
  // Items that no longer exist are skipped, so the list can be shorter than room->items and its
  // positions need not match.
  for (const engine::Weak<Item>& weak : room->items)
    if (Item* item = weak.Get()) out.items.push_back(ItemOf(item));
  return out;
}

}  // namespace

void InstallWorldHooks() {
  WorldHooks& hooks = WorldHooks::Current();
  // Interface sounds: 2D, not looping, at the audio manager, once it exists and is set up.
  hooks.PlayUISound = [](const std::string& group, const std::string& sound) {
    const auto name = UISoundOf(group, sound);
    if (!name) {
      static std::set<std::pair<std::string, std::string>> reported;
      if (reported.emplace(group, sound).second) engine::LogWarning("No sound for interface sound {}/{}", group, sound);
      return;
    }
    if (!AudioManager::HasInstance() || !AudioManager::IsInit) return;
    AudioManager* audio = AudioManager::GetInstance();
    audio->PlaySound(*name, audio->transform(), false, false);
  };
  // The tutorial guide, once its manager exists.
  hooks.IsGuideRunning = [] { return GuideManager::HasInstance() && GuideManager::GetInstance()->IsRunning; };
  // The world registry of the academy scene; none outside it.
  hooks.GetItem = [](uint32_t itemUid) -> std::optional<ItemInRoom> {
    GameManager* gm = GameManager::GetInstance();
    Item* item = gm ? gm->GetItem(itemUid) : nullptr;
    if (!item) return std::nullopt;
    ItemInRoom found{static_cast<int32_t>(item->id), item->Lv, {}};
    if (Room* room = item->Parent()) {
      // Asked by every student at an item every 0.3 s: one allocation for the list, not one per growth.
      found.otherItems.reserve(room->items.size());
      for (const engine::Weak<Item>& other : room->items)
        if (Item* o = other.Get(); o && o != item)
          found.otherItems.push_back(ItemLevel{static_cast<int32_t>(o->id), o->Lv});
    }
    return found;
  };
  hooks.GetRoom = [](uint32_t roomUid) -> std::optional<RoomInWorld> {
    GameManager* gm = GameManager::GetInstance();
    Room* room = gm ? gm->GetRoom(roomUid) : nullptr;
    if (!room) return std::nullopt;
    RoomInWorld info{static_cast<int32_t>(room->id)};
    if (Building* building = room->Parent()) {
      info.IsBuffed = building->IsBuffed;
      info.BuffType = building->BuffType;
      info.BuffValue = building->BuffValue;
    }
    return info;
  };
  hooks.GetBuildingsOf = [](BuildingID id) {
    std::vector<WorldBuilding> out;
    if (GameManager* gm = GameManager::GetInstance())
      for (Building* building : gm->GetBuildings(id))
        out.push_back(WorldBuilding{building->id, building->Index(), building->IsBuilt});
    return out;
  };
  hooks.GetRoomsOf = [](RoomID id) {
    std::vector<WorldRoom> out;
    if (GameManager* gm = GameManager::GetInstance())
      for (Room* room : gm->GetRoomsByRoomId(id)) out.push_back(RoomOf(room));
    return out;
  };
  hooks.GetItemsOf = [](ItemID id) {
    std::vector<WorldItem> out;
    if (GameManager* gm = GameManager::GetInstance())
      for (Item* item : gm->GetItemsByItemId(id)) out.push_back(ItemOf(item));
    return out;
  };
  // The roster of the academy scene; nobody outside it.
  hooks.GetRolesAt = [](RoleID kind, uint32_t placeUid) {
    std::vector<StaffOnDuty> out;
    GameManager* gm = GameManager::GetInstance();
    if (!gm) return out;
    for (const Character* role : gm->RoleDic().At(RoleRoster::Index::Target, placeUid))
      if (role->RoleId == kind)
        out.push_back(
            StaffOnDuty{!Global::isStudentOrSoldier(kind), role->IsWorking(), role->TargetUid(), role->IsInPosition});
    return out;
  };
  // The game clock, kept across scene loads; none before it is made.
  hooks.CheckDoor = [] {
    if (TimeManager::HasInstance()) TimeManager::GetInstance()->CheckDoor();
  };
  hooks.IsBusinessSchedule = [](BuildingID id, int32_t roomId) {
    return TimeManager::HasInstance() ? TimeManager::GetInstance()->IsBusinessSchedule(id, roomId) : true;
  };
  // The staff manager's top-up of the automatic staff.
  hooks.CheckWorker = [] { WorkManager::CheckWorker(); };
}
