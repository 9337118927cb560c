#pragma once
// The compact description of the academy's building slots per map, from which the authoring tools make the
// initial save (and the academy scene follows the same order). Rooms and items of a slot come from the
// building and room tables in their order; the layout says only what a new player starts with.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"

struct LayoutRoom {
  int32_t built = 0;
  std::vector<int32_t> levels;  // starting level per item slot; missing slots start at 0
};
ENGINE_JSON_DECLARE(LayoutRoom)

struct LayoutBuilding {
  int32_t id = 0;  // BuildingID
  int32_t built = 0;
  std::vector<LayoutRoom> rooms;  // per room of the building's table row; missing rooms start unbuilt
};
ENGINE_JSON_DECLARE(LayoutBuilding)

struct LayoutMap {
  int32_t id = 0;  // MapID
  int32_t unlocked = 0;
  int32_t offLineHour = 8;
  std::vector<LayoutBuilding> buildings;  // building slots in scene order
};
ENGINE_JSON_DECLARE(LayoutMap)

struct AcademyLayout {
  double money = 0;
  float diamond = 0;
  int32_t guideStepId = 1;
  std::vector<LayoutMap> maps;
};
ENGINE_JSON_DECLARE(AcademyLayout)

std::optional<AcademyLayout> LoadAcademyLayout(const std::filesystem::path& file);
