// Values of a loaded game that no play can produce: refused or brought into range with a log line each,
// before the merge with the initial save fills what is absent; and item levels above what the item
// table holds, cut to it after the merge.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "data/Config.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"

namespace {

// The saved format keeps amounts as floats: more than a float holds is no amount the game wrote.
constexpr double kMostMoney = std::numeric_limits<float>::max();

// 1 built (or unlocked), 0 not, -1 absent.
bool IsFlag(int32_t value) { return value == -1 || value == 0 || value == 1; }

void Note(std::vector<std::string>& repairs, std::string text) {
  engine::LogWarning("Stored \"{}\": {}", GameDataManager::kSaveKey, text);
  repairs.push_back(std::move(text));
}

// A student's values: one that could not be read (NaN, already reported) takes the start value, one
// outside 0 to the cap is brought to the nearest bound.
void RepairStudent(StudentData& student, const std::string& where, std::vector<std::string>& repairs) {
  const float cap = static_cast<float>(Config::STUDENT_PORPERTY_MAX);
  bool clamped = false;
  std::string before;
  for (size_t i = 0; i < student.property.size(); ++i) {
    float& value = student.property[i];
    before += fmt::format("{}{:g}", i == 0 ? "" : ", ", value);
    if (std::isnan(value)) {
      // Study starts at nothing; the four needs at the start value.
      value = i == static_cast<size_t>(StudentPropertyName::Study) ? 0.0f
                                                                   : static_cast<float>(Config::STUDENT_PORPERTY_INIT);
    } else if (value < 0 || value > cap) {
      value = std::clamp(value, 0.0f, cap);
      clamped = true;
    }
  }
  if (!clamped) return;
  std::string after;
  for (size_t i = 0; i < student.property.size(); ++i)
    after += fmt::format("{}{:g}", i == 0 ? "" : ", ", student.property[i]);
  Note(repairs, fmt::format("{}: values [{}] lie outside 0 to {:g}; they are set to [{}]", where, before, cap, after));
}

}  // namespace

std::vector<std::string> GameDataManager::RepairStoredValues(SaveData& data, AbsentRootValues& absent) {
  std::vector<std::string> repairs;
  if (!absent.money && (!std::isfinite(data.money) || std::fabs(data.money) > kMostMoney)) {
    Note(repairs,
         fmt::format("money {:g} is more than any amount the game keeps; the initial save's is taken", data.money));
    absent.money = true;
  } else if (!absent.money && data.money < 0) {
    // The hourly wages are paid even when the money cannot cover them, so a debt is the game's own.
    engine::LogWarning("Stored \"{}\": money is {:g}, a debt the hourly wages can leave; it is kept", kSaveKey,
                       data.money);
  }
  if (data.diamond < 0 && data.diamond != -1) {
    Note(repairs, fmt::format("diamond {:g} is below 0; it is set to 0", data.diamond));
    data.diamond = 0;
  }
  for (MapData& map : data.maps) {
    const std::string mapName = fmt::format("map {}", map.id);
    if (!IsFlag(map.isUnLocked)) {
      Note(repairs,
           fmt::format("{}: isUnLocked {} is neither 0 nor 1; the initial save's is taken", mapName, map.isUnLocked));
      map.isUnLocked = -1;
    }
    for (size_t b = 0; b < map.buildings.size(); ++b) {
      BuildingData& building = map.buildings[b];
      const std::string buildingName = fmt::format("{} building {}", mapName, b);
      if (!IsFlag(building.isBuilt)) {
        Note(repairs,
             fmt::format("{}: isBuilt {} is neither 0 nor 1; it counts as not built", buildingName, building.isBuilt));
        building.isBuilt = 0;
      }
      for (size_t r = 0; r < building.rooms.size(); ++r) {
        RoomData& room = building.rooms[r];
        const std::string roomName = fmt::format("{} room {}", buildingName, r);
        if (!IsFlag(room.isBuilt)) {
          Note(repairs,
               fmt::format("{}: isBuilt {} is neither 0 nor 1; it counts as not built", roomName, room.isBuilt));
          room.isBuilt = 0;
        }
        for (size_t i = 0; i < room.items.size(); ++i) {
          ItemData& item = room.items[i];
          if (item.Lv < -1) {
            Note(repairs,
                 fmt::format("{} item {}: level {} is below 0; it counts as not bought", roomName, i, item.Lv));
            item.Lv = 0;
          }
        }
      }
    }
    for (StudentData& student : map.students)
      RepairStudent(student, fmt::format("{} student at {}", mapName, student.registerUid), repairs);
  }
  return repairs;
}

std::vector<std::string> GameDataManager::CutLevelsToTheItemTable(SaveData& data) {
  const auto& itemRows = GameConfigManager::instance().ItemDataConfigDic;
  struct Cut {
    int32_t slots = 0;
    int32_t highest = 0;
    int32_t rows = 0;
  };
  std::map<int32_t, Cut> cuts;  // by item id, in id order
  for (MapData& map : data.maps)
    for (BuildingData& building : map.buildings)
      for (RoomData& room : building.rooms)
        for (ItemData& item : room.items) {
          const auto* rows = itemRows.Find(static_cast<ItemID>(item.id));
          if (rows == nullptr || rows->empty()) continue;  // no rows: nothing says what the top level is
          const auto top = static_cast<int32_t>(rows->size());
          if (item.Lv <= top) continue;
          Cut& cut = cuts[item.id];
          ++cut.slots;
          cut.highest = std::max(cut.highest, item.Lv);
          cut.rows = top;
          item.Lv = top;
        }
  std::vector<std::string> items;
  for (const auto& [id, cut] : cuts) {
    engine::LogWarning(
        "Stored \"{}\": item {}: {} slot{} saved up to level {} above the item table's {} level{}; set to level {}",
        kSaveKey, id, cut.slots, cut.slots == 1 ? "" : "s", cut.highest, cut.rows, cut.rows == 1 ? "" : "s", cut.rows);
    items.push_back(std::to_string(id));
  }
  return items;
}
