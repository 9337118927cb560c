#pragma once
// Good and bad special events ("Config/goodSpecialConfig", "Config/badSpecialConfig", lists in
// file order), each with the dialogs of its three stages.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"

struct SpecialDialogConfig {
  std::string title;                   // text key of the title
  int32_t imageId = 0;                 // banner number
  std::string des;                     // text key of the body
  std::vector<std::string> awardList;  // "type|value|text key" entries; one is drawn
  std::string okBtnText;               // text key of the confirm button
  std::string adBtnText;               // text key of the advertisement button
};
ENGINE_JSON_DECLARE(SpecialDialogConfig)

struct GoodSpecialConfig {
  int32_t id = 0;                    // event number
  std::vector<int32_t> buildingIds;  // BuildingID numbers it can happen in
  SpecialDialogConfig normal;
  SpecialDialogConfig success;
  SpecialDialogConfig fail;
};
ENGINE_JSON_DECLARE(GoodSpecialConfig)

struct BadSpecialConfig {
  int32_t id = 0;           // event number
  int32_t roleID = 0;       // RoleID of the people who act it out
  int32_t roleCount = 0;    // how many of them
  int32_t buildingId = 0;   // BuildingID of the buildings it can happen in
  std::string roleActions;  // ","-separated ActionConfig ids they perform
  SpecialDialogConfig normal;
  SpecialDialogConfig success;
  SpecialDialogConfig fail;
};
ENGINE_JSON_DECLARE(BadSpecialConfig)
