#pragma once
// What the shared helpers need of the live world. The world registry sits above the framework, so it
// installs these answers once it holds the scene's rooms; until then a uid names no room.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "types/Enums.h"
#include "types/SpecialAwardType.h"

struct GlobalWorldView {
  // A room held by the world registry and the buff of its building.
  struct RoomInfo {
    int32_t roomId = 0;
    bool IsBuffed = false;
    SpecialAwardType BuffType = SpecialAwardType::Default;
    float BuffValue = 1;
  };
  // The room at the room part of a packed uid; none when the world holds no such room.
  std::function<std::optional<RoomInfo>(uint32_t roomUid)> GetRoom;
  // The barracks chosen by the students of the graduation under way, one entry per student that has
  // chosen one; none while no graduation runs.
  std::function<std::vector<JunYingID>()> GetGraduatingJunYingIDs;
};
