// The content validator: a small consistent set of tables validates clean; the same tables with one
// break per family of rules report every break with its table and row; and the shipped tables
// validate clean.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/WorldHooksInstall.h"
#include "data/ContentValidator.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "framework/TextManager.h"
#include "framework/TextParse.h"
#include "framework/TextSplit.h"
#include "progression/CardSystem.h"
#include "progression/FollowGuide.h"
#include "progression/GuideFactroy.h"
#include "progression/TaskDomain.h"
#include "progression/TouchGuide.h"
#include "world/Item.h"

namespace fs = std::filesystem;
using engine::Json;

namespace {

using Tables = std::map<std::string, Json>;

// The object of a table (or nested list) whose key holds value.
Json& At(Json& rows, const std::string& key, int value) {
  // Returns a reference into the table, so a caller's assignment edits the table itself. The
  // search stops at the first match: after one case appends a second, nearly empty row with item
  // id 30101, later cases still get the complete row. A row passed on the way must hold the key
  // too, because at() fails on a row without it.
  for (Json& row : rows)
    if (row.at(key) == value) return row;
  // A case that asks for an absent row stops the test with the key and value it looked for,
  // instead of leaving the tables unbroken and failing later for an unclear reason.
  throw std::runtime_error("fixture has no row " + key + " " + std::to_string(value));
}

// One dialog block, used for the normal, success and fail parts of both special tables. An
// awardList entry has parts split by "|"; the number-reading test takes the second, the 2 in
// "1|2|text_1", as a decimal.
Json Dialog() {
  return {{"title", "text_1"},           {"imageId", 1},          {"des", "text_1"},
          {"awardList", {"1|2|text_1"}}, {"okBtnText", "text_1"}, {"adBtnText", "text_1"}};
}

// A small world that keeps every rule: a registration building (2) with room 201 and its desk,
// a dormitory (3) with room 301, its bed 30101 (two levels) and a lamp 30102.
Tables Consistent() {
  // The keys are resource paths without an extension. Write adds ".json" and places each under the
  // test's root, so prefabs and config tables can sit in the same map.
  Tables t;
  t["Config/textConfig"] = Json::array();
  // Texts 1 to 3 exist, and the tables refer to text_1 and text_2. That leaves text 3 free for the
  // case that turns its id into a second 1: no reference loses its text.
  for (int id = 1; id <= 3; ++id) t["Config/textConfig"].push_back({{"id", id}, {"cn", "文"}, {"en", "text"}});
  t["Config/actionConfig"] = Json::array();
  // Ids 1 and 33 are used by the item points, 33 and 75 by the incident's roleActions. Ids 404 and
  // 500 are absent here, and the cases use them as actions that do not exist.
  for (int id : {1, 33, 75, 76})
    t["Config/actionConfig"].push_back({{"id", id}, {"aniName", "a"}, {"sound", "Chuang"}});
  // An empty table is still written as a file, so the loader finds it.
  t["Config/meshConfig"] = Json::array();
  // The room types 2 and 3 tie these rows to the schedule, the student activities, the event
  // tables and the cards. A new type here needs matching rows there.
  t["Config/roomConfig"] = {
      {{"id", 201}, {"type", 2}, {"name", "text_1"}, {"des1", "text_1"}, {"properties", {0}}, {"itemIDs", {20101}}},
      {{"id", 301},
       {"type", 3},
       {"name", "text_1"},
       {"des1", "text_1"},
       {"properties", {0, 3}},
       {"itemIDs", {30101, 30102}}}};
  // The two strings split their levels differently. In ActionName a comma separates levels and "|"
  // separates choices within one level; in AfterObj "|" separates levels. So "1,33" and "a|b" both
  // fit an item with two levels, while "1|33" is a single level entry with two choices.
  const auto pt = [](int role, const std::string& action, const std::string& after) {
    return Json{{"RoleId", role}, {"ActionName", action}, {"WorkingObj", ""}, {"AfterObj", after}};
  };
  // Item 20101 has a staff point (role 11) beside a student point (role 1), which its event entry
  // needs to wait for a worker. Item 30101 may name 30102 in interactID because both are in room
  // 301.
  t["Config/itemConfig"] = {
      {{"id", 20101}, {"name", "text_1"}, {"des", "text_1"}, {"points", {pt(11, "1", ""), pt(1, "1|33", "")}}},
      {{"id", 30101},
       {"name", "text_1"},
       {"des", "text_1"},
       {"points", {pt(1, "1,33", "a|b"), pt(1, "1", "")}},
       {"interactID", {30102}}},
      {{"id", 30102}, {"name", "text_1"}, {"des", "text_1"}, {"points", {pt(1, "1", "")}}}};
  // An item's level is the position of its row among the rows of the same item, so the two rows of
  // 30101 are levels 1 and 2. valueIds and values run in parallel: {0, 3} with {5, 2} gives 5 of
  // property 0 and 2 of property 3. Cases reach these rows by index, so keep the order.
  t["Config/itemDataConfig"] = {{{"itemID", 20101}, {"valueIds", {-1}}, {"values", {0}}},
                                {{"itemID", 30101}, {"valueIds", {0, 3}}, {"values", {5, 2}}},
                                {{"itemID", 30101}, {"valueIds", {0}}, {"values", {6}}},
                                {{"itemID", 30102}, {"valueIds", {2}}, {"values", {1}}}};
  // Between them the two buildings show property lists of one and three entries passing; the case
  // for this rule sets four.
  t["Config/buildingConfig"] = {
      {{"id", 2}, {"name", "text_1"}, {"des1", "text_1"}, {"roomIds", {201}}, {"properties", {0}}},
      {{"id", 3}, {"name", "text_1"}, {"des1", "text_1"}, {"roomIds", {301}}, {"properties", {0, 1, 2}}}};
  // Hours are written "from~to". The dormitory's opening time "20~8" runs past midnight in one
  // range, while its business time is cut there into "22~24" and "0~6". The entry for room type 3
  // must keep its business hours, since the activity of that type has roomLimitType 2.
  t["Config/schedule"] = {{{"id", 1},
                           {"schedule",
                            {{{"id", 2},
                              {"name", "text_1"},
                              {"des", "text_1"},
                              {"impactRoomTypes", {2}},
                              {"openCLoseTime", "8~20"},
                              {"businessTime", {"8~20"}}},
                             {{"id", 3},
                              {"name", "text_1"},
                              {"des", "text_1"},
                              {"impactRoomTypes", {3}},
                              {"openCLoseTime", "20~8"},
                              {"businessTime", {"22~24", "0~6"}}}}}}};
  // Role 11 lists item 20101, and that item has a point with RoleId 11. The link must hold from
  // both sides: the cases break it once by listing an item without such a point and once by
  // emptying the list.
  t["Config/roleConfig"] = {
      {{"id", 1}, {"name", "text_1"}, {"des", "text_1"}},
      {{"id", 11}, {"name", "text_1"}, {"des", "text_1"}, {"targetBuildIds", {2}}, {"targetItemIds", {20101}}}};
  // Map 2 asks for 5 stars, and map 1 has five tasks in Config/taskConfig. That is the limit: the
  // case "maps unlockable" raises it to 6 and expects "can never be reached". Adding or removing a
  // task of map 1 moves this limit.
  t["Config/mapConfig"] = {{{"id", 1}, {"name", "text_1"}, {"des", "text_1"}, {"needStar", 0}},
                           {{"id", 2}, {"name", "text_1"}, {"des", "text_1"}, {"needStar", 5}},
                           {{"id", 3}, {"name", "text_1"}, {"des", "text_1"}, {"needStar", 99999}}};
  // The meaning and number of the comma-separated parts of targetData depend on the task type, so
  // each call passes a string made for its type.
  const auto task = [](int id, int type, const std::string& target) {
    return Json{{"id", id},       {"taskType", type}, {"des", "text_1"}, {"minDes", "text_1"}, {"targetData", target},
                {"awardType", 1}, {"awardValue", 10}};
  };
  // Task 2 has type 3, which takes four parts: "301,30101,1,2" starts with the room and the item
  // and ends with the level to reach, 2, which item 30101 has. In task 3 a "|" joins two items
  // inside the first part.
  t["Config/taskConfig"] = {{{"id", 1},
                             {"tasks",
                              {task(1, 1, "2,1"), task(2, 3, "301,30101,1,2"), task(3, 5, "30101|30102,3"),
                               task(4, 6, "2"), task(5, 7, "2")}}}};
  // Achievements use the same row shape as tasks but accept fewer types; type 6, fine in
  // Config/taskConfig, is reported here.
  t["Config/achievement"] = {{{"id", 1}, {"tasks", {task(1, 11, "3,1")}}}};
  // Cases reach the steps by index from 0 while messages count from 1, so steps[2] is "step 3".
  // For a room the data is kind, building, slot, room index. For a control it is "UI", path type,
  // control type, parent and path, and a Dynamic step adds a list row and a path inside that row.
  // Append new steps at the end, or the indexes in the cases and in NumberFields shift.
  t["Config/guideConfig"] = {
      {{"id", 1},
       {"steps",
        {{{"guideType", "Dialog"}, {"data", {"text_1", "Pause"}}},
         {{"guideType", "Flow"}, {"data", {"Room", "2", "0", "0"}}},
         {{"guideType", "Touch"}, {"data", {"Building", "3", "0", "0"}}},
         {{"guideType", "Touch"}, {"data", {"UI", "Dynamic", "UIButton", "Main", "/list", "0", ""}}},
         {{"guideType", "Flow"}, {"data", {"Student", "ZhuCe"}}},
         {{"guideType", "Touch"}, {"data", {"UI", "Static", "UIToggle", "Shop", "/Buy"}}},
         {{"guideType", "Touch"}, {"data", {"UI", "Static", "UIButton", "Main/Btns", "/Go"}}},
         {{"guideType", "Touch"}, {"data", {"UI", "Dynamic", "UIButton", "Main", "/list", "2", ""}}},
         {{"guideType", "Touch"}, {"data", {"UI", "Static", "UIToggle", "Shop", "/Buy", "0.5"}}}}}}};
  // The slots the guide's rooms stand in, and the interface its controls are in: a view "Main" whose
  // list is filled from the row template "Prefabs/UI/Row", and a pop-up "Shop" (named by its file).
  const auto room = [](int id) { return Json{{"id", id}, {"isBuilt", 1}, {"items", Json::array()}}; };
  // Buildings 2 and 3 have one room each, so slot 0 is the one slot a guide step can name. The
  // case that asks for slot 1 of building 3 expects "it has 1".
  t["Config/initSaveConfig"] = {{"maps",
                                 {{{"id", 1},
                                   {"buildings",
                                    {{{"id", 2}, {"isBuilt", 1}, {"rooms", {room(201)}}},
                                     {{"id", 3}, {"isBuilt", 1}, {"rooms", {room(301)}}}}}}}}};
  // Builds a prefab node as nested JSON. Children are optional, so leaves stay short.
  const auto node = [](const std::string& name, Json components, Json children = Json::array()) {
    return Json{{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
  };
  // Shared by the "Go" control and by the root of the row template. The row's own button matters:
  // steps 4 and 8 leave the path inside the row empty, so the control they tap is the row itself.
  const Json button = {{{"type", "Button"}}};
  // Parent and path are joined with nothing added between them: "Main/Btns" and "/Go" give
  // "Main/Btns/Go", which is in this tree. Without the slash the result is "Main/BtnsGo", which is
  // not.
  t["Prefabs/UI/Main"] = node("Main", {{{"type", "RowList"}, {"fields", {{"rowTemplate", "Prefabs/UI/Row"}}}}},
                              {node("list", Json::array()), node("Btns", Json::array(), {node("Go", button)})});
  // The row holds a "Label" but no "Icon"; the case for list rows asks for the latter.
  t["Prefabs/UI/Row"] = node("Row", button, {node("Label", Json::array())});
  // The root is deliberately not called "Shop", so that looking up a pop-up by its root node's
  // name would fail here. "Buy" has a Toggle and no Button, which fits the steps with UIToggle and
  // breaks the case that changes one to UIButton.
  t["Prefabs/UI/Popups/Shop"] = node("ShopRoot", Json::array(), {node("Buy", {{{"type", "Toggle"}}})});
  t["Config/tipsConfig"] = Json::array();
  // Ids start at 0 here. Changing id 2 to 7 leaves a gap, which is reported as a missing row and
  // not as an unknown one.
  for (int id = 0; id <= 4; ++id) t["Config/tipsConfig"].push_back({{"id", id}, {"tips", {"text_1", "text_2"}}});
  // A target list mixes two kinds of number: up to 1000 a value is a step of the routine, of which
  // 0 to 6 exist, and above 1000 it is an item id. So {5} goes to step 5 and {30102} to the entry
  // of that item.
  const auto entry = [](int item, int condition, Json success, Json failed) {
    return Json{{"targetItemId", item},     {"useCount", -1},         {"itemGetType", 0},
                {"successTarget", success}, {"failedTarget", failed}, {"conditionType", condition},
                {"headUIType", 1},          {"addValueType", 2}};
  };
  // Room 201 waits for a worker (conditionType 4), which works because item 20101 has a staff
  // point. In room 301 the student starts at 30101, goes on to 30102 on success and then to step
  // 5. Neither failure list names an item, so failures cannot run in a ring.
  t["Config/eventConfig"] = {
      {{"roomId", 201}, {"roomGetType", 0}, {"startTargetItemIds", {20101}}, {"events", {entry(20101, 4, {5}, {5})}}},
      {{"roomId", 301},
       {"roomGetType", 1},
       {"isHaveIdle", true},
       {"startTargetItemIds", {30101}},
       {"events", {entry(30101, 2, {30102}, {5}), entry(30102, 1, {5}, {0, 5})}}}};
  // There is a row for the type of each room that has an event table. Property 3, wanted in rooms
  // of type 3, is listed by room 301 and given by its bed.
  t["Config/studentActivities"] = {{{"roomType", 2}, {"priority", 1}, {"targetProperties", {0}}, {"roomLimitType", 0}},
                                   {{"roomType", 3}, {"priority", 2}, {"targetProperties", {3}}, {"roomLimitType", 2}}};
  // A card's value grows from attributeBase by attributeAdd per level above the first;
  // attributeAdd is left out here, and the cases add it. With maxLv 5, an added 0.2 gives 0.5 + 4
  // x 0.2 = 1.3, the 130 % of the cost case. An added 1e38 gives about 4e38 at level 5, beyond the
  // largest float of about 3.4e38, while level 4 still fits.
  const auto card = [](int id, int type, const std::string& attribute, const std::string& target) {
    return Json{{"id", id},
                {"maxLv", 5},
                {"type", type},
                {"name", "text_1"},
                {"des", "text_1"},
                {"chipFactor", 2},
                {"attributeBase", 0.5},
                {"attributeType", attribute},
                {"targetData", target}};
  };
  // What a card does follows from attributeType: "1" raises income, "2" lowers a cost and "0,2"
  // adds 2 to property 0. The type argument does not decide it. In targetData "5,3" is income kind
  // 5 for room type 3, and "2,-1" has -1 as its sub-target.
  t["Config/cardConfig"] = {card(1, 0, "1", "0"), card(2, 1, "2", "2,-1"), card(3, 2, "0,2", "3"),
                            card(4, 0, "1", "5,3")};
  t["Config/LevelDesign"] = Json::array();
  // SoldierLevel, SoldierCount and SoldierIcon run in parallel, so their lengths must agree. The
  // third number of AgainRewardNum is a hero reward, and with it HeroChance must have an element
  // at index 1, here 20. The key is "ID" in capitals, so At must be called with that spelling.
  for (int id = 1; id <= 25; ++id)
    t["Config/LevelDesign"].push_back({{"ID", id},
                                       {"HeroLevel", {1}},
                                       {"HeroCount", {101}},
                                       {"FirstRewardNum", {100, 10}},
                                       {"AgainRewardNum", {50, 0, 1}},
                                       {"HeroChance", {0, 20}},
                                       {"AgainHeroId", 101},
                                       {"SoldierLevel", {1, 2}},
                                       {"SoldierCount", {3, 4}},
                                       {"SoldierIcon", {11, 21}}});
  t["Config/cardBoxConfig"] = Json::array();
  // The odds stand for qualities 0, 1 and 2. As all three are above zero, each quality needs a row
  // in Config/goodsConfig that can be drawn.
  for (int id = 1; id <= 4; ++id)
    t["Config/cardBoxConfig"].push_back({{"id", id},
                                         {"type", id - 1},
                                         {"name", "text_1"},
                                         {"totalCount", 3},
                                         {"xiYouCount", 1},
                                         {"time", {2}},
                                         {"odds", {70, 25, 5}}});
  // Ids 1 to 3 are cards, while 101 is the hero of Config/heroDataConfig. Quality 1 has a single
  // row, id 2, so setting that row's probWeight to 0 leaves the boxes nothing to draw for that
  // quality.
  t["Config/goodsConfig"] = {{{"id", 1}, {"quality", 0}, {"name", "text_1"}, {"probWeight", 10}},
                             {{"id", 2}, {"quality", 1}, {"name", "text_1"}, {"probWeight", 10}},
                             {{"id", 3}, {"quality", 2}, {"name", "text_1"}, {"probWeight", 10}},
                             {{"id", 101}, {"quality", 2}, {"name", "text_1"}, {"probWeight", 1}}};
  t["Config/sevenLoginConfig"] = Json::array();
  for (int day = 1; day <= 7; ++day) {
    // Days 2 and 7 are the ones given a hero reward, with hero 101 as the rewardId. Changing the
    // rewardType of day 2 alone is enough to be reported, because that slot is shown as a hero
    // card.
    const bool hero = day == 2 || day == 7;
    t["Config/sevenLoginConfig"].push_back(
        {{"id", day}, {"rewardType", hero ? 2 : 0}, {"rewardId", hero ? Json{101} : Json::array()}, {"count", 1}});
  }
  t["Config/goodSpecialConfig"] = {
      {{"id", 1}, {"buildingIds", {3}}, {"normal", Dialog()}, {"success", Dialog()}, {"fail", Dialog()}}};
  // Here roleActions is a plain comma list of action ids, without the level entries and choices of
  // an item point.
  t["Config/badSpecialConfig"] = {{{"id", 1},
                                   {"roleID", 1},
                                   {"roleCount", 2},
                                   {"buildingId", 3},
                                   {"roleActions", "33,75"},
                                   {"normal", Dialog()},
                                   {"success", Dialog()},
                                   {"fail", Dialog()}}};
  t["Config/dialogBubbleConfig"] = Json::array();
  // Each bubble type from 1 to 14 needs a default row, marked by roomType -1. Bubble n stands at
  // index n - 1, which the cases rely on: index 11 is bubble 12 and index 13 is bubble 14.
  for (int id = 1; id <= 14; ++id)
    t["Config/dialogBubbleConfig"].push_back(
        {{"id", id}, {"roomType", -1}, {"propId", -1}, {"probit", 50}, {"dialogStrings", {"text_1"}}});
  // Row 15 repeats bubble 1 for rooms of type 3, which is allowed because the pair of id and
  // roomType is new; setting its roomType to -1 makes it a repeat. Its propId must be a value that
  // some item of such a room gives, and the bed gives property 0.
  t["Config/dialogBubbleConfig"].push_back(
      {{"id", 1}, {"roomType", 3}, {"propId", 0}, {"probit", 50}, {"dialogStrings", {"text_2"}}});
  t["Config/soldierTraining"] = {{{"lv", 1}, {"name", "text_1"}}, {{"lv", 2}, {"name", "text_1"}}};
  // targetTrainingLv points at a lv of Config/soldierTraining, which stops at 2.
  t["Config/junYingUnlockInfo"] = {{{"buildingId", 3}, {"unlockSoldierLv", 1}, {"targetTrainingLv", 2}}};
  // attrid and starattrid name rows of the two hero tables below, both with id 1. Star table 9,
  // used by a case, does not exist.
  t["Config/heroDataConfig"] = {{{"id", 101},
                                 {"quality", 1},
                                 {"name", "text_1"},
                                 {"desc", "text_1"},
                                 {"skillName", "text_1"},
                                 {"skillDesc", "text_1"},
                                 {"attrid", 1},
                                 {"starattrid", 1}}};
  // The last level is marked by an experience of 0 or less. Without such a level the table has no
  // end, which is what the case with 5 in its place reports.
  t["Config/heroUpgradeConfig"] = {
      {{"id", 1}, {"upgradeData", {{{"level", 1}, {"experience", 10}}, {{"level", 2}, {"experience", 0}}}}}};
  t["Config/heroStarConfig"] = {{{"id", 1}, {"data", {{{"level", 0}, {"num", 5}}, {{"level", 1}, {"num", 0}}}}}};
  t["Config/HeroTalentConfig"] = Json::array();
  // The talent types run from 0 to 2, and the ids are one higher. The case appends type 3, which
  // is no talent.
  for (int type = 0; type <= 2; ++type)
    t["Config/HeroTalentConfig"].push_back(
        {{"id", type + 1}, {"type", type}, {"data", {{{"level", 0}, {"cost", 5}}, {{"level", 1}, {"cost", 9}}}}});
  t["Config/SoldierLevelConfig"] = Json::array();
  // Five troop rows, each with two levels and a population of at least 1. The cases empty the
  // levels of row 5 and set a population of 0 in row 2, so the two breaks do not touch the same
  // row.
  for (int id = 1; id <= 5; ++id)
    t["Config/SoldierLevelConfig"].push_back({{"id", id},
                                              {"unlockbuilding", 3},
                                              {"data",
                                               {{{"level", 1}, {"cost", 10}, {"peonum", 1}, {"des", "text_1"}},
                                                {{"level", 2}, {"cost", 0}, {"peonum", 2}, {"des", "text_1"}}}}});
  return t;
}

// One break of the consistent tables and the problem it must give.
struct Case {
  // A label for the failure message; nothing is compared with it.
  const char* rule;
  // Edits the tables in place. It may run on tables that other cases have already changed.
  std::function<void(Tables&)> breakIt;
  std::string table, row, message;  // message: a part of the problem's text
};

// One test applies this whole list to the same tables, so the breaks must not undo or hide one
// another. When adding a case, append rows at the end, since others use fixed indexes, and do not
// remove or rename a row that another case looks up. The list is built once and reused for
// breaking and for checking.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"text key names a text", [](Tables& t) { At(t["Config/roomConfig"], "id", 201)["name"] = "text_999"; },
       "Config/roomConfig", "id 201", "name \"text_999\" names no row of Config/textConfig"},
      {"text key format", [](Tables& t) { At(t["Config/heroDataConfig"], "id", 101)["desc"] = "英雄"; },
       "Config/heroDataConfig", "id 101", "desc \"英雄\" is not a text key"},
      {"texts have cn and en", [](Tables& t) { t["Config/textConfig"][1]["en"] = ""; }, "Config/textConfig",
       "row 2 (id 2)", "en is empty"},
      {"text ids unique", [](Tables& t) { t["Config/textConfig"][2]["id"] = 1; }, "Config/textConfig", "row 3 (id 1)",
       "repeats text id 1"},
      {"item ids unique",
       [](Tables& t) {
         // A row with nothing but the id is enough to repeat it. It becomes row 4, which is how
         // the problem names it.
         t["Config/itemConfig"].push_back({{"id", 30101}});
       },
       "Config/itemConfig", "row 4 (id 30101)", "repeats item id 30101"},
      {"room items exist", [](Tables& t) { At(t["Config/roomConfig"], "id", 301)["itemIDs"].push_back(99999); },
       "Config/roomConfig", "id 301", "itemIDs names item 99999, which is not in Config/itemConfig"},
      {"building rooms exist", [](Tables& t) { At(t["Config/buildingConfig"], "id", 3)["roomIds"].push_back(999); },
       "Config/buildingConfig", "id 3", "roomIds names room 999"},
      {"purchase properties",
       [](Tables& t) {
         At(t["Config/buildingConfig"], "id", 2)["properties"] = {0, 1, 2, 3};
       },
       "Config/buildingConfig", "id 2", "properties has 4 entries"},
      {"items have level rows",
       [](Tables& t) {
         // Item 30102 has its one level row at the end of the table, so removing it leaves the
         // indexes of the rows for 30101 unchanged for the next cases.
         auto& rows = t["Config/itemDataConfig"];
         rows.erase(std::remove_if(rows.begin(), rows.end(), [](const Json& r) { return r["itemID"] == 30102; }),
                    rows.end());
       },
       "Config/itemConfig", "id 30102", "has no level rows"},
      {"valueIds and values match",
       [](Tables& t) {
         // valueIds keeps its two entries, 0 and 3, so the third value belongs to no property.
         t["Config/itemDataConfig"][1]["values"] = {5, 2, 1};
       },
       "Config/itemDataConfig", "item 30101, level 1", "valueIds has 2 entries but values has 3"},
      {"valueIds are properties", [](Tables& t) { t["Config/itemDataConfig"][2]["valueIds"] = {7}; },
       "Config/itemDataConfig", "item 30101, level 2", "valueIds holds 7"},
      {"ActionName one entry or one per level",
       [](Tables& t) { At(t["Config/itemConfig"], "id", 30101)["points"][0]["ActionName"] = "1,33,75"; },
       "Config/itemConfig", "id 30101, point 1", "ActionName has 3 level entries but the item has 2 levels"},
      {"ActionName names actions",
       [](Tables& t) { At(t["Config/itemConfig"], "id", 20101)["points"][1]["ActionName"] = "1|404"; },
       "Config/itemConfig", "id 20101, point 2", "ActionName names action 404"},
      {"AfterObj one entry or one per level",
       [](Tables& t) { At(t["Config/itemConfig"], "id", 30101)["points"][1]["AfterObj"] = "a|b|c"; },
       "Config/itemConfig", "id 30101, point 2", "AfterObj has 3 level entries"},
      {"interactID in the same room",
       [](Tables& t) { At(t["Config/itemConfig"], "id", 30102)["interactID"] = {20101}; }, "Config/itemConfig",
       "id 30102", "interactID names item 20101, which is in no room with this item"},
      {"action sounds", [](Tables& t) { At(t["Config/actionConfig"], "id", 33)["sound"] = "Bell"; },
       "Config/actionConfig", "id 33", "sound \"Bell\" is not a sound of the audio manager"},
      {"role buildings exist", [](Tables& t) { At(t["Config/roleConfig"], "id", 11)["targetBuildIds"].push_back(77); },
       "Config/roleConfig", "id 11", "targetBuildIds names building 77"},
      {"role items have its points",
       [](Tables& t) { At(t["Config/roleConfig"], "id", 11)["targetItemIds"].push_back(30101); }, "Config/roleConfig",
       "id 11", "targetItemIds names item 30101, which has no point for this kind of person"},
      {"schedule room types",
       [](Tables& t) {
         // Type 2 stays in the list, so room type 2 keeps its schedule and the 9, a type no room
         // has, is the one wrong entry.
         t["Config/schedule"][0]["schedule"][0]["impactRoomTypes"] = {2, 9};
       },
       "Config/schedule", "map 1, schedule 2", "impactRoomTypes holds room type 9"},
      {"schedule hours", [](Tables& t) { t["Config/schedule"][0]["schedule"][0]["openCLoseTime"] = "8~25"; },
       "Config/schedule", "map 1, schedule 2", "openCLoseTime \"8~25\" is not two hours"},
      {"limited activities need business hours",
       [](Tables& t) { t["Config/schedule"][0]["schedule"][1]["impactRoomTypes"] = Json::array(); },
       "Config/studentActivities", "room type 3", "roomLimitType 2 needs business hours"},
      {"rooms of an activity have event tables",
       [](Tables& t) {
         // Students choose rooms of type 3, so a new room of that type needs its own event table.
         // The problem is listed under Config/eventConfig, where the row is absent, and not under
         // the room table edited here.
         t["Config/roomConfig"].push_back(
             {{"id", 302}, {"type", 3}, {"name", "text_1"}, {"des1", "text_1"}, {"properties", {0}}});
       },
       "Config/eventConfig", "room 302", "is missing; students choose rooms of type 3"},
      {"event tables of rooms students use",
       [](Tables& t) { At(t["Config/studentActivities"], "roomType", 2)["roomType"] = 5; }, "Config/eventConfig",
       "room 201", "no row of Config/studentActivities has this room's type 2"},
      {"event rooms exist",
       [](Tables& t) {
         // The reverse of the case above: an event table for a room that does not exist.
         t["Config/eventConfig"].push_back({{"roomId", 401}, {"startTargetItemIds", Json::array()}});
       },
       "Config/eventConfig", "room 401", "which is not in Config/roomConfig"},
      {"start items of the room",
       [](Tables& t) { At(t["Config/eventConfig"], "roomId", 301)["startTargetItemIds"].push_back(20101); },
       "Config/eventConfig", "room 301", "startTargetItemIds names item 20101, which is not an item of room 301"},
      {"step targets",
       [](Tables& t) { At(t["Config/eventConfig"], "roomId", 201)["events"][0]["successTarget"] = {7}; },
       "Config/eventConfig", "room 201, entry 1 (item 20101)", "successTarget holds 7, which is no step"},
      {"item targets have entries",
       [](Tables& t) {
         // Takes out the entry of item 30102 while the first entry's success list still names it.
         // The item itself remains in the room, so what fails is the missing entry and not the
         // item id.
         auto& events = At(t["Config/eventConfig"], "roomId", 301)["events"];
         events.erase(events.begin() + 1);
       },
       "Config/eventConfig", "room 301, entry 1 (item 30101)", "successTarget names item 30102, which has no entry"},
      {"event enumerations",
       [](Tables& t) { At(t["Config/eventConfig"], "roomId", 201)["events"][0]["conditionType"] = 0; },
       "Config/eventConfig", "room 201, entry 1 (item 20101)", "conditionType 0 is not 1 to 6"},
      {"bubble default rows", [](Tables& t) { t["Config/dialogBubbleConfig"][11]["roomType"] = 3; },
       "Config/dialogBubbleConfig", "bubble 12", "has no default row (roomType -1)"},
      {"bubble rows unique", [](Tables& t) { t["Config/dialogBubbleConfig"][14]["roomType"] = -1; },
       "Config/dialogBubbleConfig", "row 15 (id 1, roomType -1)", "repeats bubble 1 for room type -1"},
      {"tips ids", [](Tables& t) { At(t["Config/tipsConfig"], "id", 2)["id"] = 7; }, "Config/tipsConfig", "id 2",
       "is missing"},
      {"task targets exist", [](Tables& t) { t["Config/taskConfig"][0]["tasks"][0]["targetData"] = "9,1"; },
       "Config/taskConfig", "map 1, task 1", "targetData names building 9, which is not in Config/buildingConfig"},
      {"task target parts", [](Tables& t) { t["Config/taskConfig"][0]["tasks"][1]["targetData"] = "301,30101,1,1,5"; },
       "Config/taskConfig", "map 1, task 2", "has 5 parts; task type 3 takes 4"},
      {"achievements count soldiers", [](Tables& t) { t["Config/achievement"][0]["tasks"][0]["taskType"] = 6; },
       "Config/achievement", "map 1, task 1", "never advances as an achievement"},
      {"guide step kinds", [](Tables& t) { t["Config/guideConfig"][0]["steps"][1]["guideType"] = "Talk"; },
       "Config/guideConfig", "id 1, step 2", "guideType \"Talk\" is not Dialog, Flow or Touch"},
      {"guide rooms exist", [](Tables& t) { t["Config/guideConfig"][0]["steps"][2]["data"][3] = "5"; },
       "Config/guideConfig", "id 1, step 3", "room index 5 is outside the rooms of building 3"},
      {"guide step data", [](Tables& t) { t["Config/guideConfig"][0]["steps"][3]["data"][1] = "Fixed"; },
       "Config/guideConfig", "id 1, step 4", "UI path type \"Fixed\" is not Static or Dynamic"},
      {"guide rooms stand in the initial save",
       [](Tables& t) { t["Config/guideConfig"][0]["steps"][2]["data"][2] = "1"; }, "Config/guideConfig", "id 1, step 3",
       "building 3 has no slot 1 in map 1 of Config/initSaveConfig (it has 1)"},
      {"guide controls are in a view or pop-up",
       [](Tables& t) { t["Config/guideConfig"][0]["steps"][5]["data"][3] = "ShopRoot"; }, "Config/guideConfig",
       "id 1, step 6", "parent \"ShopRoot\" names no view or pop-up"},
      {"guide control paths are joined as they stand",
       [](Tables& t) { t["Config/guideConfig"][0]["steps"][6]["data"][4] = "Go"; }, "Config/guideConfig",
       "id 1, step 7", "\"Main/BtnsGo\" is not in Prefabs/UI/Main"},
      {"guide list rows hold the control",
       [](Tables& t) { t["Config/guideConfig"][0]["steps"][7]["data"][6] = "Icon"; }, "Config/guideConfig",
       "id 1, step 8", "no row of the list \"Main/list\" holds \"Icon\" (its rows come from Prefabs/UI/Row)"},
      {"guide controls take their action",
       [](Tables& t) { t["Config/guideConfig"][0]["steps"][8]["data"][2] = "UIButton"; }, "Config/guideConfig",
       "id 1, step 9", "\"Shop/Buy\" has no Button, so a counted tap would click nothing"},
      {"goods name cards",
       [](Tables& t) {
         // Id 50 is neither one of the cards 1 to 4 nor the hero 101.
         t["Config/goodsConfig"].push_back({{"id", 50}, {"name", "text_1"}});
       },
       "Config/goodsConfig", "id 50", "id names card 50, which is not in Config/cardConfig"},
      {"goods for every drawn quality", [](Tables& t) { At(t["Config/goodsConfig"], "id", 2)["probWeight"] = 0; },
       "Config/cardBoxConfig", "id 1", "can draw quality 1, but Config/goodsConfig has no row"},
      {"free box", [](Tables& t) { At(t["Config/cardBoxConfig"], "id", 4)["time"] = Json::array(); },
       "Config/cardBoxConfig", "id 4", "time is empty"},
      {"card chips", [](Tables& t) { At(t["Config/cardConfig"], "id", 1)["chipFactor"] = 0; }, "Config/cardConfig",
       "id 1", "chipFactor 0 is below 1"},
      {"card targets", [](Tables& t) { At(t["Config/cardConfig"], "id", 4)["targetData"] = "5,9"; },
       "Config/cardConfig", "id 4", "names room type 9, which no room has"},
      {"cost cards leave a price", [](Tables& t) { At(t["Config/cardConfig"], "id", 2)["attributeAdd"] = 0.2; },
       "Config/cardConfig", "id 2",
       "takes 130 % off the price at its highest level, more than the whole price; the price would be negative"},
      {"uncapped cost cards",
       [](Tables& t) {
         // The card has type 0 and is still reported as a cost card, because attributeType "2"
         // decides that. Its value is small at first, but with maxLv 0 there is no highest level:
         // 0.1 + 90 x 0.01 reaches the whole price at level 91.
         t["Config/cardConfig"].push_back({{"id", 5},
                                           {"maxLv", 0},
                                           {"type", 0},
                                           {"name", "text_1"},
                                           {"des", "text_1"},
                                           {"chipFactor", 2},
                                           {"attributeBase", 0.1},
                                           {"attributeAdd", 0.01},
                                           {"attributeType", "2"},
                                           {"targetData", "1"}});
       },
       "Config/cardConfig", "id 5", "a cost card without maxLv whose value grows by attributeAdd each level"},
      {"finite card values", [](Tables& t) { At(t["Config/cardConfig"], "id", 3)["attributeAdd"] = 1e38; },
       "Config/cardConfig", "id 3", "the value at level 5 is not a finite number"},
      {"award kinds",
       [](Tables& t) {
         // The other rows pass with two numbers in the first reward; a third makes three kinds of
         // reward.
         At(t["Config/LevelDesign"], "ID", 3)["FirstRewardNum"] = {100, 10, 1};
       },
       "Config/LevelDesign", "ID 3", "FirstRewardNum gives 3 kinds of reward"},
      {"hero chances", [](Tables& t) { At(t["Config/LevelDesign"], "ID", 4)["HeroChance"] = {0}; },
       "Config/LevelDesign", "ID 4", "AgainRewardNum has a hero reward but HeroChance has no element 1"},
      {"enemy lists match", [](Tables& t) { At(t["Config/LevelDesign"], "ID", 5)["SoldierCount"] = {3}; },
       "Config/LevelDesign", "ID 5", "SoldierLevel, SoldierCount and SoldierIcon have 2, 1 and 2 entries"},
      {"hero tables exist", [](Tables& t) { At(t["Config/heroDataConfig"], "id", 101)["starattrid"] = 9; },
       "Config/heroDataConfig", "id 101", "starattrid names star table 9"},
      {"hero levels end",
       [](Tables& t) { At(t["Config/heroUpgradeConfig"], "id", 1)["upgradeData"][1]["experience"] = 5; },
       "Config/heroUpgradeConfig", "id 1", "no level has experience 0 or less"},
      {"talent types",
       [](Tables& t) {
         // Type 3 follows the last valid type, 2, so this tests the edge of the range.
         t["Config/HeroTalentConfig"].push_back({{"id", 4}, {"type", 3}});
       },
       "Config/HeroTalentConfig", "type 3", "type is no talent"},
      {"troop levels", [](Tables& t) { At(t["Config/SoldierLevelConfig"], "id", 5)["data"] = Json::array(); },
       "Config/SoldierLevelConfig", "id 5", "has no levels"},
      {"troop population", [](Tables& t) { At(t["Config/SoldierLevelConfig"], "id", 2)["data"][0]["peonum"] = 0; },
       "Config/SoldierLevelConfig", "id 2, level 1", "peonum 0 is below 1"},
      {"maps unlockable", [](Tables& t) { At(t["Config/mapConfig"], "id", 2)["needStar"] = 6; }, "Config/mapConfig",
       "id 2", "needStar 6 can never be reached"},
      {"login hero slots", [](Tables& t) { t["Config/sevenLoginConfig"][1]["rewardType"] = 0; },
       "Config/sevenLoginConfig", "row 2 (id 2)", "is shown as a hero card"},
      {"special awards", [](Tables& t) { t["Config/goodSpecialConfig"][0]["fail"]["awardList"] = {"1|two|text_1"}; },
       "Config/goodSpecialConfig", "row 1 (id 1)", "fail.awardList entry \"1|two|text_1\""},
      {"special actions", [](Tables& t) { t["Config/badSpecialConfig"][0]["roleActions"] = "33,500"; },
       "Config/badSpecialConfig", "row 1 (id 1)", "roleActions names action 500"},
      {"barracks training levels", [](Tables& t) { t["Config/junYingUnlockInfo"][0]["targetTrainingLv"] = 4; },
       "Config/junYingUnlockInfo", "row 1 (building 3)", "targetTrainingLv names training level 4"},
  };
  return cases;
}

// Table and row must match in full, while the message needs to contain the expected part. Further
// problems in the report are ignored, because one break may rightly cause several.
bool Holds(const std::vector<ContentProblem>& problems, const Case& c) {
  return std::any_of(problems.begin(), problems.end(), [&](const ContentProblem& p) {
    return p.table == c.table && p.row == c.row && p.message.find(c.message) != std::string::npos;
  });
}

// Puts each problem on its own line below a failed check, so that a failure shows what was
// reported instead.
std::string List(const std::vector<ContentProblem>& problems) {
  std::string text;
  for (const ContentProblem& p : problems) text += "\n  " + p.Text();
  return text;
}

// Gives each test its own folder of tables and points the program's resource root at it. The root
// and the config manager are shared by the whole process, so the old root is put back afterwards;
// the loaded tables stay until the next Load.
class ContentValidatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallLayerHooks();  // the text table and the card factors are read through the program's hooks
    // The process id and the test's name make the folder unique, so tests running side by side in
    // several processes do not overwrite each other's tables.
    root_ = fs::temp_directory_path() / ("content_validator_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are used again, so a folder left by an interrupted run could hold tables this
    // test means to leave out.
    fs::remove_all(root_);
    fs::create_directories(root_ / "Config");
    // Must be read before SetRoot replaces it, or TearDown would restore the temporary folder.
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(root_);
  }
  void TearDown() override {
    // The root is restored before the folder is deleted, so it does not point at a folder that is
    // gone.
    engine::Resources::SetRoot(previousRoot_);
    fs::remove_all(root_);
  }

  // Replaces the files of the given tables and leaves others in the folder alone. A table missing
  // from the map is therefore missing on disk only if it was not written earlier in the same test.
  void Write(const Tables& tables) {
    for (const auto& [path, rows] : tables) {
      fs::create_directories((root_ / path).parent_path());
      // The stream is a temporary that closes at the end of the statement, so the file is complete
      // before anything loads it.
      std::ofstream(root_ / (path + ".json"), std::ios::binary) << rows.dump();
    }
  }
  // Writes the tables, loads them and validates them.
  std::vector<ContentProblem> Validate(const Tables& tables) {
    Write(tables);
    GameConfigManager& config = GameConfigManager::instance();
    // A failed load is recorded with its reason but does not end the function, so the caller still
    // gets the problems to print.
    EXPECT_TRUE(config.Load()) << config.LoadError().value_or("");
    return ValidateContent(config);
  }

  fs::path root_;
  // The resource root from before the test, kept for TearDown.
  fs::path previousRoot_;
};

// The ground for the tests that follow: as the unbroken tables report nothing, a problem found
// after a break comes from that break.
TEST_F(ContentValidatorTest, ConsistentTablesHaveNoProblems) {
  const std::vector<ContentProblem> problems = Validate(Consistent());
  EXPECT_TRUE(problems.empty()) << List(problems);
}

TEST_F(ContentValidatorTest, ReportsEveryBrokenRuleWithItsTableAndRow) {
  Tables tables = Consistent();
  // All breaks go into one set of tables before a single load, which also shows that the validator
  // carries on after the first problem it finds.
  for (const Case& c : Cases()) c.breakIt(tables);
  const std::vector<ContentProblem> problems = Validate(tables);
  for (const Case& c : Cases())
    EXPECT_TRUE(Holds(problems, c)) << c.rule << ": expected " << c.table << ", " << c.row << ": " << c.message
                                    << "\nreported:" << List(problems);
}

// The students' routine tables, one bad table per rule, each broken alone so that its problem is the
// one it causes: the routine must never meet these rows at run time.
const std::vector<Case>& RoutineCases() {
  // The return type Json& is needed: without it the lambda would return a copy and the edits would
  // be lost. The cases capture this helper by value because their list is static and outlives this
  // call.
  const auto events = [](Tables& t, int room) -> Json& {
    return At(t["Config/eventConfig"], "roomId", room)["events"];
  };
  static const std::vector<Case> cases = {
      {"failure targets in a ring",
       [events](Tables& t) {
         // Each item's failure list now holds just the other item, so a student who fails at both
         // would go round for good. The problem is listed at entry 1 and spells out the ring.
         events(t, 301)[0]["failedTarget"] = {30102};
         events(t, 301)[1]["failedTarget"] = {30101};
       },
       "Config/eventConfig", "room 301, entry 1 (item 30101)",
       "failedTarget leads round the items 30101 -> 30102 -> 30101 with no step between them"},
      {"an item whose failure list names itself beside a step",
       [events](Tables& t) {
         // A ring of one item. The step 0 beside it does not excuse it: the list could still lead
         // back to the same item.
         events(t, 301)[1]["failedTarget"] = {0, 30102};
       },
       "Config/eventConfig", "room 301, entry 2 (item 30102)", "failedTarget leads round the items 30102 -> 30102"},
      {"target naming neither a step nor an item of the room",
       [events](Tables& t) {
         // Step 5 is a valid target, and 40101 is above 1000, so it is read as an item id and then
         // looked up in room 301.
         events(t, 301)[1]["failedTarget"] = {5, 40101};
       },
       "Config/eventConfig", "room 301, entry 2 (item 30102)",
       "failedTarget names item 40101, which is not an item of room 301"},
      {"target 1000 is read as a step", [events](Tables& t) { events(t, 201)[0]["failedTarget"] = {1000}; },
       "Config/eventConfig", "room 201, entry 1 (item 20101)",
       "failedTarget holds 1000, which is no step of the routine (0 to 6); numbers up to 1000 are read as steps"},
      {"negative target", [events](Tables& t) { events(t, 201)[0]["successTarget"] = {-1}; }, "Config/eventConfig",
       "room 201, entry 1 (item 20101)", "successTarget holds -1, which is no step of the routine (0 to 6)"},
      {"entry of an item id no target can name",
       [events](Tables& t) {
         // Copies a good entry and changes its id alone, so nothing else in the new entry is
         // wrong. A target of 1000 is read as a step, so no target could lead to this entry.
         events(t, 301).push_back(events(t, 301)[1]);
         events(t, 301)[2]["targetItemId"] = 1000;
       },
       "Config/eventConfig", "room 301, entry 3 (item 1000)", "targetItemId 1000 is not above 1000"},
      {"itemGetType out of range", [events](Tables& t) { events(t, 301)[1]["itemGetType"] = 4; }, "Config/eventConfig",
       "room 301, entry 2 (item 30102)", "itemGetType 4 is not 0 to 3"},
      {"conditionType out of range", [events](Tables& t) { events(t, 301)[1]["conditionType"] = 7; },
       "Config/eventConfig", "room 301, entry 2 (item 30102)", "conditionType 7 is not 1 to 6"},
      {"headUIType out of range", [events](Tables& t) { events(t, 301)[1]["headUIType"] = -1; }, "Config/eventConfig",
       "room 301, entry 2 (item 30102)", "headUIType -1 is not 0 to 2"},
      {"addValueType out of range", [events](Tables& t) { events(t, 201)[0]["addValueType"] = 6; },
       "Config/eventConfig", "room 201, entry 1 (item 20101)", "addValueType 6 is not 0 to 5"},
      {"roomGetType out of range", [](Tables& t) { At(t["Config/eventConfig"], "roomId", 301)["roomGetType"] = 3; },
       "Config/eventConfig", "room 301", "roomGetType 3 is not 0 to 2"},
      {"start id without an entry",
       [events](Tables& t) {
         // The entry of 30102 is removed and the first entry's success list is sent to step 5. The
         // start list is then the one place that still names the item, and the problem must come
         // from there.
         events(t, 301).erase(events(t, 301).begin() + 1);
         events(t, 301)[0]["successTarget"] = {5};
         At(t["Config/eventConfig"], "roomId", 301)["startTargetItemIds"] = {30101, 30102};
       },
       "Config/eventConfig", "room 301", "startTargetItemIds names item 30102, which has no entry in events"},
      {"own bed on another item", [events](Tables& t) { events(t, 301)[1]["itemGetType"] = 3; }, "Config/eventConfig",
       "room 301, entry 2 (item 30102)",
       "itemGetType 3 takes the student's own bed, but the item is not the bed 30101"},
      {"item without a student's point",
       [](Tables& t) { At(t["Config/itemConfig"], "id", 30102)["points"][0]["RoleId"] = 8; }, "Config/eventConfig",
       "room 301, entry 2 (item 30102)", "item 30102 has no point for students"},
      {"wait for a worker at an item without staff points",
       [events](Tables& t) { events(t, 301)[1]["conditionType"] = 4; }, "Config/eventConfig",
       "room 301, entry 2 (item 30102)", "but item 30102 has 1 student and 0 staff points"},
      {"wait for a worker no kind of person serves",
       [](Tables& t) { At(t["Config/roleConfig"], "id", 11)["targetItemIds"] = Json::array(); }, "Config/eventConfig",
       "room 201, entry 1 (item 20101)", "no kind of Config/roleConfig with a point on item 20101 lists it"},
      {"bed's room for a room without beds",
       [](Tables& t) { At(t["Config/eventConfig"], "roomId", 201)["roomGetType"] = 1; }, "Config/eventConfig",
       "room 201", "roomGetType 1 takes the room of the student's bed, but this room holds no bed 30101"},
      {"bed's building for a room outside it",
       [](Tables& t) { At(t["Config/eventConfig"], "roomId", 201)["roomGetType"] = 2; }, "Config/eventConfig",
       "room 201", "roomGetType 2 takes a room in the building of the student's bed, but no building"},
      {"wait for the free point of a step", [events](Tables& t) { events(t, 301)[1]["conditionType"] = 3; },
       "Config/eventConfig", "room 301, entry 2 (item 30102)",
       "conditionType 3 waits for a free point of its success target, but successTarget holds step 5"},
      {"wait for a start item in a table without any",
       [events](Tables& t) {
         // Both edits are needed: conditionType 6 waits for a free start item, and that fails when
         // the start list is empty.
         At(t["Config/eventConfig"], "roomId", 201)["startTargetItemIds"] = Json::array();
         events(t, 201)[0]["conditionType"] = 6;
       },
       "Config/eventConfig", "room 201, entry 1 (item 20101)",
       "conditionType 6 waits for a free start item, but startTargetItemIds is empty"},
      {"last bubble type without a default row", [](Tables& t) { t["Config/dialogBubbleConfig"][13]["roomType"] = 2; },
       "Config/dialogBubbleConfig", "bubble 14", "has no default row (roomType -1)"},
      {"room bubble naming a value no item of the room gives",
       [](Tables& t) { t["Config/dialogBubbleConfig"][14]["propId"] = 4; }, "Config/dialogBubbleConfig",
       "row 15 (id 1, roomType 3)", "propId 4 is given by no item of a room of type 3"},
  };
  return cases;
}

TEST_F(ContentValidatorTest, EachBadRoutineTableRowIsReportedByName) {
  for (const Case& c : RoutineCases()) {
    // Fresh tables for each case, so one break cannot cause or hide the problem of another. They
    // have the same paths every time, so each Write replaces all files of the case before.
    Tables tables = Consistent();
    c.breakIt(tables);
    const std::vector<ContentProblem> problems = Validate(tables);
    EXPECT_TRUE(Holds(problems, c)) << c.rule << ": expected " << c.table << ", " << c.row << ": " << c.message
                                    << "\nreported:" << List(problems);
  }
}

// Checks the report after a failed load: first the table that stopped the load, with its reason,
// then the other missing table, which the loader had not reached.
TEST_F(ContentValidatorTest, ALoadThatStoppedGivesItsReasonAndEveryMissingTable) {
  Tables tables = Consistent();
  tables.erase("Config/goodsConfig");
  tables.erase("Config/LevelDesign");  // read before the goods table: the load stops here
  // Write is called directly because Validate expects the load to succeed.
  Write(tables);
  EXPECT_FALSE(GameConfigManager::instance().Load());
  const std::vector<ContentProblem> problems = ValidateContent(GameConfigManager::instance());
  // Stops the test here if the count is wrong, since the checks below index the list.
  ASSERT_EQ(problems.size(), 2u) << List(problems);
  EXPECT_EQ(problems[0].table, "Config/LevelDesign");
  EXPECT_NE(problems[0].message.find("loading stopped"), std::string::npos) << problems[0].message;
  // The row is empty because the problem concerns the table as a whole.
  EXPECT_EQ(problems[1], (ContentProblem{"Config/goodsConfig", "", "is missing"}));
}

// ---- The game reads every number the validator accepts, and reads it as the same value ----

// How the variants of a field's piece are drawn: each variant writes the piece's value again in
// another way, or writes no value of that kind at all.
enum class Kind { Integer, Decimal, Name };

// The variants are not sorted into good and bad here; the test only asks that the validator and
// the game agree on each. For the piece "2" they include " 2", "+2", "02", "2.0", "2x", "0x2" and
// an empty piece.
std::vector<std::string> Variants(const std::string& p, Kind kind) {
  std::vector<std::string> v = {" " + p, p + " ", "\t" + p + "\r\n", "+" + p,  "0" + p, p + ".0",
                                p + "x", "",      "+-" + p,          "0x" + p, "- " + p};
  // For "2" this gives 20000000000, above the 32-bit limit of 2147483647.
  if (kind == Kind::Integer) v.push_back(p + "0000000000");  // beyond 32 bits
  if (kind == Kind::Decimal) v.push_back(p + "e999");        // beyond any float
  // Minus zero is a different text for an equal value, so it checks that values are compared and
  // not spellings.
  if (p == "0") v.push_back("-0");
  return v;
}

// One text field of the loaded fixture that the validator reads as a number or a member name.
struct NumberField {
  const char* field;                                   // where it is, for the messages
  std::function<std::string&(GameConfigManager&)> at;  // the field's text in the loaded tables
  std::string format;                                  // the field's text, "{}" standing for the piece
  std::string piece;                                   // a number or a member name that keeps every rule
  Kind kind;
  std::function<std::optional<std::string>()> read;  // what the game reads of the field, or nothing
};

// Puts the piece in place of the first "{}": the format "301,30101,1,{}" with "2" gives
// "301,30101,1,2". The format must contain "{}", because replace throws when find returns no
// position.
std::string Written(const std::string& format, const std::string& piece) {
  std::string text = format;
  return text.replace(text.find("{}"), 2, piece);
}

GameConfigManager& Loaded() { return GameConfigManager::instance(); }
// Counts from 0, so Step(1) is what the messages call step 2. Like the two helpers below, it
// returns a reference into the loaded tables without checking that the row was found, so the
// fixture must be loaded first.
GuideStepConfig& Step(size_t step) { return Loaded().GuideConfig.Find(1)->steps[step]; }
TaskConfig& Task(int id) { return *Loaded().MapTaskConfig.Find(MapID::Tavrin)->Find(id); }
CardConfig& Card(int id) { return *Loaded().CardConfigDic.Find(id); }

// Turns what a reader found into text, so that numbers, enum members and factors can be compared
// in the same way. An empty result stays empty.
std::optional<std::string> Shown(std::optional<int> value) {
  return value ? std::optional<std::string>(std::to_string(*value)) : std::nullopt;
}
// For enum results. The call inside passes an int, from which E cannot be deduced, so it goes to
// the overload above and does not call itself.
template <class E>
std::optional<std::string> Shown(std::optional<E> value) {
  return value ? Shown(static_cast<int>(*value)) : std::nullopt;
}

// A guide step the factory builds without an error line; nothing when it builds none or complains.
std::shared_ptr<Guide::GuideBase> Built(const GuideStepConfig& step) {
  // The capture has to start before the factory runs, or its error lines would be missed. A step
  // that is built but logs a line counts as not read.
  engine::LogCapture log;
  std::shared_ptr<Guide::GuideBase> built = GuideFactroy::instance().CreateGuide(step.guideType, step.data);
  return log.Lines().empty() ? built : nullptr;
}

// A task domain's number when the domain is built without an error line.
template <class Domain, class Part>
std::optional<std::string> TaskRead(int id, Part part) {
  engine::LogCapture log;
  // The target text is parsed while the domain is constructed, so the capture must already be in
  // place.
  const Domain domain(Task(id));
  return log.Lines().empty() ? Shown(std::optional<int>(part(domain))) : std::nullopt;
}

// A factor that differs from its neutral value 1, as text.
std::optional<std::string> Applied(float factor) {
  // The fixture's cards have an attributeBase of 0.5, so a card that is matched moves the factor
  // away from exactly 1. A factor of 1 means that the game did not recognise the card's text.
  return factor == 1.0f ? std::nullopt : std::optional<std::string>(std::to_string(factor));
}

std::optional<std::string> PropertyCards() {
  // Room type 3 is the target of card 3, whose "0,2" should give property 0 with the value 2. The
  // name and the value both go into the text, so a wrong reading of either part shows.
  const CardSystem::CardProperty p = CardSystem::GetProperty(static_cast<RoomType>(3));
  if (p.value == 0) return std::nullopt;
  return std::to_string(static_cast<int>(p.name)) + " " + std::to_string(p.value);
}

// Lists the fields together with the game code that reads them. The readers keep a reference to
// item, so it must outlive the returned list.
std::vector<NumberField> NumberFields(Item& item) {
  using G = GameConfigManager;
  // These helpers return functions that look the field up again at each call. They capture their
  // indexes by value because they run after this function has returned.
  const auto kind = [](size_t step) { return [step](G&) -> std::string& { return Step(step).guideType; }; };
  const auto data = [](size_t step, size_t i) { return [step, i](G&) -> std::string& { return Step(step).data[i]; }; };
  const auto task = [](int id) { return [id](G&) -> std::string& { return Task(id).targetData; }; };
  const auto effect = [](int id) { return [id](G&) -> std::string& { return Card(id).attributeType; }; };
  const auto target = [](int id) { return [id](G&) -> std::string& { return Card(id).targetData; }; };
  const auto flowKind = [] {
    return Built(Step(1)) ? Shown(std::optional<int>(static_cast<int>(Built(Step(1))->type))) : std::nullopt;
  };
  // The number counts as read only if the whole step can be built without an error line; parsing
  // the part alone would miss a refusal by the factory.
  const auto roomPart = [](size_t i) {
    return [i] { return Built(Step(1)) ? Shown(text::ParseInt(Step(1).data[i])) : std::nullopt; };
  };
  const auto stage = [] {
    return Built(Step(4)) ? Shown(Guide::StudentFollowGuide::ParseStudentTarget(Step(4).data[1])) : std::nullopt;
  };
  // Asks for the income that card 1 targets with "0", while the next reader asks for room type 3,
  // the second part of card 4's "5,3". Each reader thus depends on one card's text.
  const auto fund = [] { return Applied(CardSystem::GetInCome(CardSystem::CardInComeType::Fund, 0)); };
  const auto building = [] { return Applied(CardSystem::GetInCome(CardSystem::CardInComeType::Building, 3)); };
  return {
      {"guide step kind (name)", kind(1), "{}", "Flow", Kind::Name, flowKind},
      {"guide step kind (number)", kind(1), "{}", "2", Kind::Integer, flowKind},
      {"dialog step kind", kind(0), "{}", "Dialog", Kind::Name,
       [] { return Shown(GuideFactroy::ParseGuideType(Step(0).guideType)); }},
      {"follow target", data(1, 0), "{}", "Room", Kind::Name,
       [] {
         // A variant may build another kind of step or none; the cast then gives null, which
         // counts as reading nothing.
         const auto step = std::dynamic_pointer_cast<Guide::RoomFollowGuide>(Built(Step(1)));
         return step ? Shown(std::optional<Guide::FollowTargetType>(step->targetType)) : std::nullopt;
       }},
      {"followed room's building", data(1, 1), "{}", "2", Kind::Integer, roomPart(1)},
      {"followed room's index", data(1, 3), "{}", "0", Kind::Integer, roomPart(3)},
      {"student stage (name)", data(4, 1), "{}", "ZhuCe", Kind::Name, stage},
      {"student stage (number)", data(4, 1), "{}", "2", Kind::Integer, stage},
      {"task room", task(2), "{},30101,1,2", "301", Kind::Integer,
       [] { return TaskRead<LvUpItemDomain>(2, [](const LvUpItemDomain& d) { return static_cast<int>(d.roomID); }); }},
      {"task level", task(2), "301,30101,1,{}", "2", Kind::Integer,
       [] { return TaskRead<LvUpItemDomain>(2, [](const LvUpItemDomain& d) { return d.needLv; }); }},
      {"task of one part", task(4), "{}", "2", Kind::Integer,
       [] { return TaskRead<TaskDomain>(4, [](const TaskDomain& d) { return d.targetValue; }); }},
      {"action choice", [](G& c) -> std::string& { return c.ItemConfig.Find(20101)->points[1].ActionName; }, "1|{}",
       "33", Kind::Integer,
       [&item] {
         // Takes the last choice, the one the format fills in: "33" from "1|33".
         const std::string& text = Loaded().ItemConfig.Find(20101)->points[1].ActionName;
         return Shown(std::optional<int>(item.GetActionConfig({text::Split(text, '|').back()}).id));
       }},
      {"text key", [](G& c) -> std::string& { return c.RoomConfig.Find(201)->name; }, "text_{}", "1", Kind::Integer,
       [] {
         // Init runs before the lookup so that the result does not depend on an earlier test's
         // texts. A key that comes back unchanged was not found, hence the comparison with the key
         // itself.
         TextManager::instance().Init();
         const std::string& key = Loaded().RoomConfig.Find(201)->name;
         const std::string shown = TextManager::instance().GetString(key);
         return shown == key ? std::nullopt : std::optional<std::string>(shown);
       }},
      {"income card effect", effect(1), "{}", "1", Kind::Integer, fund},
      {"income card target", target(1), "{}", "0", Kind::Integer, fund},
      {"income card kind", target(4), "{},3", "5", Kind::Integer, building},
      {"income card room type", target(4), "5,{}", "3", Kind::Integer, building},
      {"cost card sub-target", target(2), "2,{}", "-1", Kind::Integer,
       [] { return Applied(CardSystem::GetCost(CardSystem::CardCostType::LvUpItem, 3)); }},
      {"property card effect", effect(3), "{},2", "0", Kind::Integer, PropertyCards},
      {"property card value", effect(3), "0,{}", "2", Kind::Integer, PropertyCards},
      {"touched room's building", data(2, 1), "{}", "3", Kind::Integer,
       [] {
         const auto step = std::dynamic_pointer_cast<Guide::RoomTouchGuide>(Built(Step(2)));
         return step ? Shown(std::optional<int>(static_cast<int>(step->_bId))) : std::nullopt;
       }},
      // No game code reads these yet; its readers are to call the shared functions, as here.
      {"opening hour",
       [](G& c) -> std::string& { return c.MapSchedule.Find(MapID::Tavrin)->begin()->second.openCLoseTime; }, "{}~20",
       "8", Kind::Integer,
       [] {
         // The part before "~" is the opening hour, 8 in "8~20".
         const std::string& hours = Loaded().MapSchedule.Find(MapID::Tavrin)->begin()->second.openCLoseTime;
         return Shown(text::ParseInt(text::Split(hours, '~')[0]));
       }},
      {"incident action", [](G& c) -> std::string& { return c.BadSpecialConfig[0].roleActions; }, "33,{}", "75",
       Kind::Integer,
       [] { return Shown(text::ParseInt(text::Split(Loaded().BadSpecialConfig[0].roleActions, ',')[1])); }},
      {"award value", [](G& c) -> std::string& { return c.GoodSpecialConfig[0].fail.awardList[0]; }, "1|{}|text_1", "2",
       Kind::Decimal,
       [] {
         const auto value = text::ParseFloat(text::Split(Loaded().GoodSpecialConfig[0].fail.awardList[0], '|')[1]);
         return value ? std::optional<std::string>(std::to_string(*value)) : std::nullopt;
       }},
  };
}

// Each field of the fixture is written a dozen ways; for each, the validator must accept it exactly
// when the game's own reader reads the value of the fixture's text. The loaded tables are changed in
// place: the loader copies these texts as they stand.
TEST_F(ContentValidatorTest, TheGameReadsExactlyTheNumbersTheValidatorAccepts) {
  // The comparison below takes an empty report to mean that the text was accepted, so the tables
  // must be clean before any field is changed.
  ASSERT_TRUE(Validate(Consistent()).empty());
  engine::World world;
  Item* item = engine::GameObject::Create("Item")->AddComponent<Item>();
  // Every card of the fixture is owned, so the card factors show whether the game matched its keys.
  auto& cards = GameDataManager::instance().GetData().CardSaveDic;
  // The saved data belongs to the whole process, so the cards are copied here and put back at the
  // end for the tests that follow.
  const auto savedCards = cards;
  // These are the ids of the four cards in Config/cardConfig.
  for (int id = 1; id <= 4; ++id) cards.Set(id, CardData{0, 1});

  for (const NumberField& f : NumberFields(*item)) {
    // A reference into the loaded table: assigning to it is all that is needed for the validator
    // and the game to see the new text, with no file written or loaded.
    std::string& text = f.at(Loaded());
    const std::string original = text;
    // The starting text may differ from the fixture's, as where "2" stands in for "Flow". It is
    // therefore checked first: it must be accepted and readable, and its reading is what the
    // variants are measured against.
    text = Written(f.format, f.piece);
    std::vector<ContentProblem> problems = ValidateContent(Loaded());
    const std::optional<std::string> expected = f.read();
    EXPECT_TRUE(problems.empty()) << f.field << " \"" << text << "\"" << List(problems);
    EXPECT_TRUE(expected.has_value()) << f.field << " \"" << text << "\": the game reads nothing";
    for (const std::string& piece : Variants(f.piece, f.kind)) {
      text = Written(f.format, piece);
      problems = ValidateContent(Loaded());
      const std::optional<std::string> read = f.read();
      // Agreement runs both ways. If the game reads "02" as it reads "2", the validator must
      // accept it; if the game reads nothing or another value, the validator must report it.
      // Accepting a text that the game reads as a different number fails too.
      EXPECT_EQ(problems.empty(), expected && read == expected)
          << f.field << " \"" << text << "\": the validator " << (problems.empty() ? "accepts" : "rejects")
          << " it, the game reads " << read.value_or("nothing") << " (the fixture's text reads "
          << expected.value_or("nothing") << ")" << List(problems);
    }
    // Several entries share a text, such as the two for the guide step's kind, and the validator
    // looks at all tables, so a changed text left behind would spoil the fields after it.
    text = original;
  }
  cards = savedCards;
}

// The shipped tables must load and keep every rule.
TEST(ShippedContent, ValidatesWithoutProblems) {
  const fs::path previousRoot = engine::Resources::Root();
  engine::Resources::SetRoot(ACADEMY_ASSETS_DIR);
  // The result is not checked here because a load that stops appears among the problems, with its
  // reason.
  GameConfigManager::instance().Load();
  const std::vector<ContentProblem> problems = ValidateContent(GameConfigManager::instance());
  // Put back before the check, so the tests that follow find the root as it was whatever the
  // outcome.
  engine::Resources::SetRoot(previousRoot);
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems in " << ACADEMY_ASSETS_DIR
                                << "/Config:" << List(problems);
}

}  // namespace
