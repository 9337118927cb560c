#pragma once
// Items ("Config/itemConfig", keyed by id, an ItemID number) and their level rows
// ("Config/itemDataConfig", grouped by itemID: the n-th row of an item is level n + 1).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"

// One use or work point of an item, in the scene's point order.
struct PointConfig {
  int32_t RoleId = 0;      // RoleID of the person who uses or works at the point
  std::string ActionName;  // ActionConfig ids: ","-separated entries by level, each "|"-separated choices
  std::string WorkingObj;  // objects held while at the point
  std::string AfterObj;    // objects shown after leaving the point, "|"-separated entries by level
};
ENGINE_JSON_DECLARE(PointConfig)

struct ItemConfig {
  int32_t id = 0;                   // ItemID
  std::string name;                 // text key of the item's name
  std::string des;                  // text key of its description
  std::string icon;                 // icon picture in the level-up panel
  std::string fileName;             // model name prefix; the model of level L is fileName + L
  std::vector<PointConfig> points;  // one entry per point of the item in the scene
  std::vector<int32_t> interactID;  // items of the same room whose use time and values this item adds to
};
ENGINE_JSON_DECLARE(ItemConfig)

// One level of an item.
struct ItemDataConfig {
  int32_t itemID = 0;               // ItemID the row belongs to
  std::vector<int32_t> valueIds;    // StudentPropertyName numbers raised per use; -1 is an empty slot
  std::vector<float> values;        // amounts, parallel to valueIds
  float cost = 0;                   // price of reaching this level from the one below
  float time = 0;                   // seconds one use takes at this level
  float price = 0;                  // money earned per game hour at this level
  std::vector<int32_t> interactID;  // carried; the item table's interactID is the one used
};
ENGINE_JSON_DECLARE(ItemDataConfig)
