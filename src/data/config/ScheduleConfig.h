#pragma once
// The daily activities of each map ("Config/schedule", keyed by map id; each map's activities
// keyed by schedule type).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"
#include "types/Enums.h"

struct ActivitySchedule {
  int32_t id = 0;                         // ScheduleType number
  std::string name;                       // text key of the activity's name
  std::string des;                        // text key of its description
  std::vector<RoomType> impactRoomTypes;  // room kinds this activity drives
  std::string openCLoseTime;              // opening and closing hour joined by "~"
  std::vector<std::string> businessTime;  // windows of the activity, each "start~end"
};
ENGINE_JSON_DECLARE(ActivitySchedule)

struct MapSchedule {
  int32_t id = 0;                          // MapID
  std::vector<ActivitySchedule> schedule;  // the map's activities in file order
};
ENGINE_JSON_DECLARE(MapSchedule)
