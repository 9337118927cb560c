#pragma once
// The students' routine table of one room kind ("Config/eventConfig", keyed by roomId as RoomID).
#include <cstdint>
#include <vector>

#include "engine/JsonFwd.h"

// What a student does at one item and where it goes next. A target of 1000 or less is a step of
// the routine, a larger one an ItemID.
struct ItemEventConfig {
  int32_t targetItemId = 0;            // ItemID of the item
  int32_t useCount = 0;                // uses before the student moves on
  int32_t itemGetType = 0;             // which point of the item is taken (RoleEventItemGetType)
  std::vector<int32_t> successTarget;  // next targets after a completed use
  std::vector<int32_t> failedTarget;   // next targets when the use cannot take place
  int32_t conditionType = 0;           // condition tested while waiting (RoleEventItemConditionType)
  int32_t headUIType = 0;              // display over the head during the use (RoleEventItemHeadUIType)
  int32_t addValueType = 0;            // what a completed use gives (RoleEventItemAddValueType)
};
ENGINE_JSON_DECLARE(ItemEventConfig)

struct EventConfig {
  int32_t roomId = 0;                       // RoomID the table belongs to
  int32_t roomGetType = 0;                  // how the target room is chosen (RoleEventRoomGetType)
  bool isHaveIdle = false;                  // a student already inside starts with the idle step
  std::vector<int32_t> startTargetItemIds;  // ItemID numbers from which the first item is drawn
  std::vector<ItemEventConfig> events;      // one entry per item kind the routine uses here
};
ENGINE_JSON_DECLARE(EventConfig)
