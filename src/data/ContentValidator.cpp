/*
 * Checks the loaded configuration tables against one another and against the ids and ranges fixed
 * in the game, and gathers what it finds as a list of problems instead of stopping at the first.
 * ValidateContent is the entry: after a failed load it reports the loader's error and the missing
 * tables, and otherwise it hands loaded tables to a Validator. Its constructor first builds lookup
 * sets from the texts, rooms and buildings, which the checks started by Run then share. Findings
 * go through Add into one list, in the order of the checks. The tables themselves are read and not
 * changed.
 */
#include "data/ContentValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <utility>

#include "data/ActionName.h"
#include "data/GameConfigManager.h"
#include "data/GuideContentCheck.h"
#include "data/RoutineTableGraph.h"
#include "engine/Resources.h"
#include "framework/TextParse.h"
#include "framework/TextSplit.h"
#include "types/GuideNames.h"

namespace {

// ---- The enumerations and fixed ids the tables are read against, kept here in one place ----

// The audio manager's sound names, in number order; an action's sound must be one of them.
constexpr auto kSoundNames = std::to_array<std::string_view>(
    {"LingSheng",    "Chuang",        "DianNaoZhuo",   "QuanJi",        "XiaoBian",     "MaTong",
     "XiZao",        "XiShou",        "ShiWuJia",      "RanQiZhao",     "YouZhaGuo",    "KaoXiang",
     "FanMaiJi",     "ChiFan",        "KeZhuo",        "YouYong",       "TiaoShuiTai",  "DiaoHuan",
     "PaoBuJi",      "FeiXingQi",     "SheJi",         "YiDong",        "PaoJi",        "BaoZha",
     "LangMu",       "FeiJi",         "TanChuJieMian", "DianJiUI",      "DianJiSheShi", "GuanBiJieMian",
     "HuoDeJiangLi", "JiaoSeShengJi", "LingQuJiangLi", "SheShiShengJi", "JieSuanHao",   "JieSuanCha"});
static_assert(kSoundNames.size() == 36);

// The guide steps' enumerations are read with the guide's own name tables (types/GuideNames.h).
constexpr const auto& kTouchTargets = guide_names::kTouchTarget;
constexpr const auto& kUIPathTypes = guide_names::kUIPathType;
constexpr const auto& kUICommentTypes = guide_names::kUICommentType;

constexpr int kMaxRoleId = 14;        // RoleID: EveryOne 0 to Swim 14
constexpr int kMaxBuildingId = 26;    // BuildingID: 1 to 26
constexpr int kMaxScheduleType = 12;  // ScheduleType of a schedule row: 1 washing to 12 swimming
constexpr int kMaxProperty = 5;       // StudentPropertyName: Clean 0 to Training 5 (Default -1)
// One above kMaxProperty, and not interchangeable with it: 6 passes in the properties of a room or
// building, but not among the valueIds of an item level or as the propId of a bubble.
constexpr int kMaxShownProperty = 6;  // the purchase pop-up names the numbers 0 to 6
constexpr int kMaxTipsId = 4;         // tips rows are the student values 0 to 4; 4 is the default row
constexpr int kMaxBubbleType = 14;    // DialogBubbleType: CleanBad 1 to FinishSchool 14 (None 0 is never shown)
constexpr int kMaxSpecialAward = 10;  // SpecialAwardType: Default 0 to StudyBuff 10
constexpr int kMaxCardId = 100;       // goods ids up to this are cards, above it heroes
constexpr int kBoxCount = 4;          // card boxes 1 to 4; box 4 is the free box of type 3
constexpr int kFreeBoxType = 3;
constexpr int kLevelCount = 25;  // chapter levels 1 to 25
constexpr int kTroopKinds = 5;   // troop ids are the combat unit types 1 to 5
constexpr int kLoginSlots = 7;   // days of the login pop-up; days 2 and 7 are hero-card slots
// Zero-based positions in the login table, so 1 and 6 are the days 2 and 7 named above.
constexpr std::array<int, 2> kHeroCardDays = {1, 6};
// A map that needs exactly 99998 stars still goes through the reachability check in Maps; 99999 is
// left out of it.
constexpr int kLockedStars = 99998;  // needStar above this marks a map that cannot be unlocked
constexpr int kStarsPerMap = 5;
constexpr int kDefaultMap = 1;       // the map the game starts on
constexpr int kFirstHero = 101;      // the hero every new game owns
constexpr int kFirstTrainingLv = 1;  // a new map's soldier training level

// Task types and how many ","-separated parts their targetData has.
const std::map<int, size_t> kTaskParts = {{1, 2}, {2, 2}, {3, 4}, {4, 2}, {5, 2}, {6, 1}, {7, 1}, {11, 2}};
constexpr int kTrainedSoldierTask = 11;

// Two separate runs of numbers: 7, 8 and 9 between them are no ad type.
bool IsAdType(int n) { return (n >= 0 && n <= 6) || (n >= 10 && n <= 16); }

// ---- Text helpers ----

// Every number and enumeration text is read with the game's own functions (framework/TextParse.h),
// so a field passes here exactly when the game reads it, and reads the same value.
using text::ParseExactDecimal;
using text::ParseFloat;
using text::ParseInt;
using text::Split;

// A member of a numbered enumeration (name or number), as a number.
std::optional<int> EnumValue(std::string_view text, std::span<const std::string_view> names) {
  // Callers bound the result with InRange afterwards, for a member that is known can still be one
  // the field does not take, such as a guideType outside 1 to 3.
  return text::ParseEnumIndex(text, names);
}

// "h~h" with both hours whole numbers from 0 to 24.
bool IsHourWindow(const std::string& text) {
  // The order of the hours is not judged: "23~5" passes as well as "8~22", so a window may run
  // past midnight. "8~12~14" has three parts and fails, and so does an hour of 25.
  const std::vector<std::string> parts = Split(text, '~');
  if (parts.size() != 2) return false;
  for (const std::string& part : parts) {
    const std::optional<int> hour = ParseInt(part);
    if (!hour || *hour < 0 || *hour > 24) return false;
  }
  return true;
}

// The number of an id, whether the table keys it as an enumeration or as an integer.
template <class K>
int Num(K key) {
  return static_cast<int>(key);
}

std::string Quote(const std::string& text) { return "\"" + text + "\""; }
std::string Id(long long id) { return "id " + std::to_string(id); }
std::string Row(size_t index) { return "row " + std::to_string(index + 1); }
bool InRange(int n, int low, int high) { return n >= low && n <= high; }
std::string RangeText(int low, int high) { return std::to_string(low) + " to " + std::to_string(high); }

// ---- The checks ----

class Validator {
 public:
  // Turns the tables' one-way lists round once: rooms list their items and buildings their rooms,
  // while the checks often ask which rooms hold an item or which buildings hold a room. Sets make
  // repeats in a list harmless. The checks rely on these indexes being complete, so they are built
  // before Run.
  explicit Validator(const GameConfigManager& config) : c_(config) {
    for (const TextConfig& text : c_.TextConfigs) textIds_.insert(text.id);
    for (const auto& [roomId, room] : c_.RoomConfig) {
      roomTypes_.insert(Num(room.type));
      for (int32_t item : room.itemIDs) itemRooms_[item].insert(roomId);
    }
    for (const auto& [buildingId, building] : c_.BuildingConfig)
      for (int32_t room : building.roomIds) roomBuildings_[room].insert(Num(buildingId));
  }

  // The order here is the order of the report and otherwise free, since no check reads what
  // another one found. The list is moved out at the end, so a Validator serves for one Run.
  std::vector<ContentProblem> Run() {
    Actions();
    Rooms();
    Items();
    Buildings();
    Schedules();
    Roles();
    Maps();
    Tasks(c_.taskFile, c_.MapTaskConfig, false);
    Guides();
    Tips();
    Events();
    Activities();
    Cards();
    Levels();
    Boxes();
    SevenLogin();
    Specials();
    Bubbles();
    Texts();
    ItemLevels();
    Soldiers();
    Tasks(c_.achievementFile, c_.MapAchievementDic, true);
    Heroes();
    Goods();
    TroopKinds();
    return std::move(problems_);
  }

 private:
  void Add(const std::string& table, std::string row, std::string message) {
    problems_.push_back(ContentProblem{table, std::move(row), std::move(message)});
  }

  // A text key of a row: "text_" and the id of a text row. An empty key is a problem only when the
  // field is shown.
  void Key(const std::string& table, const std::string& row, const std::string& field, const std::string& key,
           bool required = true) {
    if (key.empty()) {
      if (required) Add(table, row, field + " names no text key");
      return;
    }
    // The game finds a text by the whole key it writes for the id: "text_" and the id's decimal text.
    const std::optional<int> id = key.rfind("text_", 0) == 0 ? ParseExactDecimal(key.substr(5)) : std::nullopt;
    // "text_12" asks for text id 12. A key such as "title_12" fails the prefix test, gives no id
    // and is reported for its form; a well-formed key whose id has no text row is reported as a
    // dead reference instead.
    if (!id)
      Add(table, row, field + " " + Quote(key) + " is not a text key (\"text_\" followed by a text id)");
    else if (textIds_.count(*id) == 0)
      Add(table, row, field + " " + Quote(key) + " names no row of " + c_.textFile);
  }

  void Properties(const std::string& table, const std::string& row, const std::vector<int32_t>& properties) {
    if (properties.empty() || properties.size() > 3)
      Add(table, row,
          "properties has " + std::to_string(properties.size()) + " entries; the purchase pop-up shows 1 to 3");
    for (int32_t p : properties)
      if (!InRange(p, 0, kMaxShownProperty))
        Add(table, row, "properties holds " + std::to_string(p) + ", which names no property (0 to 6)");
  }

  bool IsItem(int id) const { return c_.ItemConfig.Contains(id); }
  bool IsRoom(int id) const { return c_.RoomConfig.Contains(id); }
  bool IsBuilding(int id) const { return c_.BuildingConfig.Contains(static_cast<BuildingID>(id)); }
  bool IsHero(int id) const { return c_.mHeroDataDic.Contains(id); }
  bool IsMap(int id) const { return c_.MapConfig.Contains(static_cast<MapID>(id)); }
  bool IsAction(int id) const { return c_.ActionConfig.Contains(id); }
  // Answers from the reversed index. An item that no room lists has no entry there, so the answer
  // is false for whatever room is asked about.
  bool RoomHolds(int room, int item) const {
    const auto found = itemRooms_.find(item);
    return found != itemRooms_.end() && found->second.count(room) != 0;
  }
  // Returns 0 for an item without level rows. Point takes 0 as nothing to compare with and skips
  // its level counts, as Items reports the lack itself; in a task the range 1 to 0 accepts no
  // level.
  int LevelsOf(int item) const {
    const auto* rows = c_.ItemDataConfigDic.Find(static_cast<ItemID>(item));
    return rows == nullptr ? 0 : static_cast<int>(rows->size());
  }

  // A field naming an id of another table.
  void Ref(const std::string& table, const std::string& row, const std::string& what, bool exists,
           const std::string& other) {
    // The caller does the lookup and passes the outcome; the text in what is the first half of the
    // sentence, completed here with the name of the table that lacks the id.
    if (!exists) Add(table, row, what + ", which is not in " + other);
  }

  // A room named by building id, building index and room index (guide steps).
  void RoomPlace(const std::string& table, const std::string& row, const std::vector<std::string>& data) {
    // The caller must have made sure of four entries, as needs(4, ...) does in GuideStep. Entry 0
    // is the kind of target and is not read here.
    const std::optional<int> b = ParseInt(data[1]), index = ParseInt(data[2]), room = ParseInt(data[3]);
    if (!b || !index || !room) {
      Add(table, row, "building id, building index and room index must be whole numbers");
      return;
    }
    // The room index is a position in the building's roomIds and not a room id: with three rooms,
    // 0 to 2 are accepted.
    const ::BuildingConfig* building = c_.BuildingConfig.Find(static_cast<BuildingID>(*b));
    if (building == nullptr)
      Add(table, row, "names building " + std::to_string(*b) + ", which is not in " + c_.buildingFile);
    else if (*room < 0 || *room >= static_cast<int>(building->roomIds.size()))
      Add(table, row,
          "room index " + std::to_string(*room) + " is outside the rooms of building " + std::to_string(*b) +
              " (it has " + std::to_string(building->roomIds.size()) + ")");
    if (*index < 0 || *index > 14) Add(table, row, "building index " + std::to_string(*index) + " is not 0 to 14");
    if (building == nullptr) return;
    // The academy's slots are those of the initial save: a room outside them never appears.
    if (!initialSave_) initialSave_.emplace();
    // Asked even when an index above was out of range, so one step can yield more than one
    // problem; an unknown building has already returned.
    if (std::optional<std::string> problem = initialSave_->SlotProblem(*b, *index, *room)) Add(table, row, *problem);
  }

  void Actions() {
    const std::string& t = c_.actionFile;
    for (const auto& [id, action] : c_.ActionConfig) {
      if (!action.sound.empty() && std::find(kSoundNames.begin(), kSoundNames.end(), action.sound) == kSoundNames.end())
        Add(t, Id(id), "sound " + Quote(action.sound) + " is not a sound of the audio manager");
      if (!InRange(action.soundPos, 0, 3))
        Add(t, Id(id), "soundPos " + std::to_string(action.soundPos) + " is not 0 to 3");
    }
    // Action 1 stands in for a point whose action is no number; the others are played by id.
    for (int id : {1, ActionName::IdleID, ActionName::BiYeID, ActionName::HuanHuID})
      if (!IsAction(id)) Add(t, Id(id), "is missing; the game plays this action by its id");
  }

  void Rooms() {
    const std::string& t = c_.roomFile;
    for (const auto& [id, room] : c_.RoomConfig) {
      const std::string row = Id(id);
      Key(t, row, "name", room.name);
      Key(t, row, "des1", room.des1);
      Key(t, row, "des2", room.des2, false);
      Properties(t, row, room.properties);
      for (int32_t item : room.itemIDs)
        Ref(t, row, "itemIDs names item " + std::to_string(item), IsItem(item), c_.itemFile);
    }
    // The registration desk and the beds are named by the students' routines.
    const std::pair<RoomID, ItemID> fixed[] = {{RoomID::RegisterRoom, ItemID::BaoDaoDian},
                                               {RoomID::BedRoom, ItemID::Chuang}};
    // A missing room is reported as such and its item is not asked about, so one gap gives one
    // problem here.
    for (const auto& [room, item] : fixed) {
      if (!IsRoom(Num(room)))
        Add(t, Id(Num(room)), "is missing; the students' routines use this room");
      else if (!RoomHolds(Num(room), Num(item)))
        Add(t, Id(Num(room)), "itemIDs lacks item " + std::to_string(Num(item)) + ", which the students' routines use");
    }
  }

  void Items() {
    const std::string& t = c_.itemFile;
    // The loader keeps the first row of a repeated id, so the repeats are only in the table itself.
    if (auto rows = GameConfigManager::loadJson<::ItemConfig>(t)) {
      // ItemConfig holds one row per id by now, so the table is loaded again as a plain list. With
      // ids 5, 7, 5 the third insert fails and row 3 is reported. If the second load gives
      // nothing, this test is passed over.
      std::set<int> seen;
      for (size_t i = 0; i < rows->size(); ++i)
        if (!seen.insert((*rows)[i].id).second)
          Add(t, Row(i) + " (id " + std::to_string((*rows)[i].id) + ")",
              "repeats item id " + std::to_string((*rows)[i].id) +
                  "; the loader keeps the first row and skips this one");
    }
    for (const auto& [id, item] : c_.ItemConfig) {
      const std::string row = Id(id);
      Key(t, row, "name", item.name);
      Key(t, row, "des", item.des);
      const int levels = LevelsOf(id);
      if (levels == 0) Add(t, row, "has no level rows in " + c_.itemDataConfigFile);
      for (size_t p = 0; p < item.points.size(); ++p)
        Point(row + ", point " + std::to_string(p + 1), item.points[p], levels);
      // The cases exclude one another from the simplest on: the item itself, an unknown id, and a
      // known item that has no room in common with this one. Hence one entry gives at most one
      // problem.
      for (int32_t other : item.interactID) {
        const std::string what = "interactID names item " + std::to_string(other);
        if (other == id)
          Add(t, row, "interactID names the item itself");
        else if (!IsItem(other))
          Add(t, row, what + ", which is not in " + t);
        else if (!SharesRoom(id, other))
          Add(t, row, what + ", which is in no room with this item");
      }
    }
  }

  // Two items share a room when the sets of rooms that hold them overlap: rooms 3, 8 against 8, 12
  // do, through room 8. An item placed in no room shares none.
  bool SharesRoom(int a, int b) const {
    const auto ra = itemRooms_.find(a), rb = itemRooms_.find(b);
    if (ra == itemRooms_.end() || rb == itemRooms_.end()) return false;
    return std::any_of(ra->second.begin(), ra->second.end(), [&](int room) { return rb->second.count(room) != 0; });
  }

  void Point(const std::string& row, const PointConfig& point, int levels) {
    const std::string& t = c_.itemFile;
    if (!InRange(point.RoleId, 0, kMaxRoleId))
      Add(t, row, "RoleId " + std::to_string(point.RoleId) + " is not a kind of person (0 to 14)");
    // One entry serves every level; several entries are one per level.
    const std::vector<std::string> entries = Split(point.ActionName, ',');
    // A single entry fits an item of any level count. For an item with three levels "12" and
    // "12,13,14" pass, while "12,13" is reported.
    if (entries.size() > 1 && levels > 0 && static_cast<int>(entries.size()) != levels)
      Add(t, row,
          "ActionName has " + std::to_string(entries.size()) + " level entries but the item has " +
              std::to_string(levels) + " levels");
    // Commas part the levels and bars the choices within a level: "12|13,14" offers actions 12 and
    // 13 at level 1 and action 14 at level 2. The choices are looked up one by one.
    for (const std::string& entry : entries)
      for (const std::string& choice : Split(entry, '|')) {
        const std::optional<int> action = ParseInt(choice);
        if (!action)
          Add(t, row, "ActionName choice " + Quote(choice) + " is not an action id");
        else if (!IsAction(*action))
          Add(t, row, "ActionName names action " + std::to_string(*action) + ", which is not in " + c_.actionFile);
      }
    // Here the bar parts the levels, unlike in ActionName, where it parts choices. The entries'
    // content is not examined, just their number.
    const size_t after = Split(point.AfterObj, '|').size();
    if (after > 1 && levels > 0 && static_cast<int>(after) != levels)
      Add(t, row,
          "AfterObj has " + std::to_string(after) + " level entries but the item has " + std::to_string(levels) +
              " levels");
  }

  void ItemLevels() {
    const std::string& t = c_.itemDataConfigFile;
    for (const auto& [itemId, rows] : c_.ItemDataConfigDic) {
      const std::string item = "item " + std::to_string(Num(itemId));
      if (!IsItem(Num(itemId))) Add(t, item, "has level rows but no row in " + c_.itemFile);
      for (size_t level = 0; level < rows.size(); ++level) {
        const ItemDataConfig& data = rows[level];
        const std::string row = item + ", level " + std::to_string(level + 1);
        if (data.valueIds.size() != data.values.size())
          Add(t, row,
              "valueIds has " + std::to_string(data.valueIds.size()) + " entries but values has " +
                  std::to_string(data.values.size()));
        // The range begins at -1, the Default of the enumeration, so a level may list an entry
        // that stands for no student value.
        for (int32_t value : data.valueIds)
          if (!InRange(value, -1, kMaxProperty))
            Add(t, row,
                "valueIds holds " + std::to_string(value) + ", which is neither -1 nor a student value (0 to 5)");
      }
    }
  }

  void Buildings() {
    const std::string& t = c_.buildingFile;
    for (const auto& [id, building] : c_.BuildingConfig) {
      const std::string row = Id(Num(id));
      if (!InRange(Num(id), 1, kMaxBuildingId))
        Add(t, row, "id " + std::to_string(Num(id)) + " is not a building id (1 to 26)");
      Key(t, row, "name", building.name);
      Key(t, row, "des1", building.des1);
      Key(t, row, "des2", building.des2, false);
      if (building.roomIds.empty()) Add(t, row, "has no rooms");
      for (int32_t room : building.roomIds)
        Ref(t, row, "roomIds names room " + std::to_string(room), IsRoom(room), c_.roomFile);
      Properties(t, row, building.properties);
    }
  }

  // Walks map by map, then schedule by schedule. An unknown map is reported and its schedules are
  // checked all the same, since their problems do not depend on it.
  void Schedules() {
    const std::string& t = c_.scheduleFile;
    for (const auto& [map, schedules] : c_.MapSchedule) {
      const std::string block = "map " + std::to_string(Num(map));
      if (!IsMap(Num(map))) Add(t, block, "is not a map of " + c_.mapFile);
      for (const auto& [type, s] : schedules) {
        const std::string row = block + ", schedule " + std::to_string(s.id);
        if (!InRange(s.id, 1, kMaxScheduleType))
          Add(t, row, "id " + std::to_string(s.id) + " is not a schedule type (1 to 12)");
        Key(t, row, "name", s.name);
        Key(t, row, "des", s.des);
        for (RoomType type : s.impactRoomTypes)
          if (roomTypes_.count(Num(type)) == 0)
            Add(t, row, "impactRoomTypes holds room type " + std::to_string(Num(type)) + ", which no room has");
        if (!IsHourWindow(s.openCLoseTime))
          Add(t, row, "openCLoseTime " + Quote(s.openCLoseTime) + " is not two hours from 0 to 24 joined by \"~\"");
        if (s.businessTime.empty()) Add(t, row, "has no businessTime windows");
        for (const std::string& window : s.businessTime)
          if (!IsHourWindow(window))
            Add(t, row, "businessTime " + Quote(window) + " is not two hours from 0 to 24 joined by \"~\"");
      }
    }
  }

  void Roles() {
    const std::string& t = c_.roleFile;
    for (const auto& [roleId, role] : c_.RoleConfig) {
      const int id = Num(roleId);
      const std::string row = Id(id);
      if (!InRange(id, 0, kMaxRoleId)) Add(t, row, "id " + std::to_string(id) + " is not a kind of person (0 to 14)");
      Key(t, row, "name", role.name);
      Key(t, row, "des", role.des);
      for (int32_t building : role.targetBuildIds)
        Ref(t, row, "targetBuildIds names building " + std::to_string(building), IsBuilding(building), c_.buildingFile);
      // These checks mirror how a worker finds its post: Worker::Init goes through the kind's
      // targetItemIds, looks for them in the rooms of the worker's building and takes a point with
      // its own RoleId. An item without such a point can give this kind no post.
      for (int32_t itemId : role.targetItemIds) {
        const std::string what = "targetItemIds names item " + std::to_string(itemId);
        const ::ItemConfig* item = c_.ItemConfig.Find(itemId);
        if (item == nullptr) {
          Add(t, row, what + ", which is not in " + c_.itemFile);
          continue;
        }
        // A worker claims a point of its own kind on these items, in the rooms of its buildings.
        if (std::none_of(item->points.begin(), item->points.end(),
                         [&](const PointConfig& p) { return p.RoleId == id; }))
          Add(t, row, what + ", which has no point for this kind of person");
        // Follows two indexes, from the item to the rooms that hold it and from each room to its
        // buildings; one building that is also among targetBuildIds is enough. An item in no room,
        // or just in rooms of no building, fails.
        const auto rooms = itemRooms_.find(itemId);
        const bool inTarget =
            rooms != itemRooms_.end() && std::any_of(rooms->second.begin(), rooms->second.end(), [&](int room) {
              const auto buildings = roomBuildings_.find(room);
              return buildings != roomBuildings_.end() &&
                     std::any_of(role.targetBuildIds.begin(), role.targetBuildIds.end(),
                                 [&](int b) { return buildings->second.count(b) != 0; });
            });
        if (!inTarget) Add(t, row, what + ", which is in no room of the role's targetBuildIds");
      }
    }
  }

  void Maps() {
    const std::string& t = c_.mapFile;
    for (const auto& [mapId, map] : c_.MapConfig) {
      const std::string row = Id(Num(mapId));
      Key(t, row, "name", map.name);
      Key(t, row, "des", map.des);
      // Each lower map gives at most five stars.
      const long long lower = std::count_if(c_.MapConfig.begin(), c_.MapConfig.end(),
                                            [&](const auto& entry) { return Num(entry.first) < Num(mapId); });
      // Lower maps are counted by id, whatever their place in the table. With maps 1 and 2 below
      // it, map 3 may ask for up to 10 stars and is reported at 11; the lowest map has none below
      // and may ask for 0.
      if (map.needStar <= kLockedStars && map.needStar > kStarsPerMap * lower)
        Add(t, row,
            "needStar " + std::to_string(map.needStar) + " can never be reached: the " + std::to_string(lower) +
                " lower maps give at most " + std::to_string(kStarsPerMap * lower) +
                " stars (above 99998 marks a map that cannot be unlocked)");
    }
    // The starting map must have its own row and, in the tests that follow, its schedule, its
    // tasks and its achievements, as three further tables are keyed by map.
    if (!IsMap(kDefaultMap)) Add(t, Id(kDefaultMap), "is missing; the game starts on map 1");
    if (!c_.MapSchedule.Contains(static_cast<MapID>(kDefaultMap)))
      Add(c_.scheduleFile, "map 1", "is missing; the game starts on map 1");
    if (!c_.MapTaskConfig.Contains(static_cast<MapID>(kDefaultMap)))
      Add(c_.taskFile, "map 1", "is missing; the game starts on map 1");
    if (!c_.MapAchievementDic.Contains(static_cast<MapID>(kDefaultMap)))
      Add(c_.achievementFile, "map 1", "is missing; the game starts on map 1");
  }

  // Serves two tables of the same shape; the path in t says which one a problem belongs to, and
  // the flag says which task types may stand in it.
  void Tasks(const std::string& t, const engine::OrderedDict<MapID, engine::OrderedDict<int32_t, ::TaskConfig>>& table,
             bool achievements) {
    for (const auto& [map, tasks] : table) {
      const std::string block = "map " + std::to_string(Num(map));
      if (!IsMap(Num(map))) Add(t, block, "is not a map of " + c_.mapFile);
      for (const auto& [taskId, task] : tasks) Task(t, block + ", task " + std::to_string(taskId), task, achievements);
    }
  }

  // Goes from form to meaning: known type, number of parts, whole numbers, then the ids they name.
  // The early returns guard what follows, since the switch below indexes the parsed numbers
  // without testing the length again.
  void Task(const std::string& t, const std::string& row, const ::TaskConfig& task, bool achievement) {
    Key(t, row, "des", task.des);
    Key(t, row, "minDes", task.minDes);
    const auto parts = kTaskParts.find(task.taskType);
    if (parts == kTaskParts.end()) {
      Add(t, row, "taskType " + std::to_string(task.taskType) + " is not a task type (1 to 7, 11)");
      return;
    }
    // Trained soldiers count only for achievements, everything else only for tasks.
    if (achievement && task.taskType != kTrainedSoldierTask)
      Add(t, row,
          "taskType " + std::to_string(task.taskType) +
              " never advances as an achievement; achievements count "
              "only trained soldiers (11)");
    if (!achievement && task.taskType == kTrainedSoldierTask)
      Add(t, row, "taskType 11 never advances as a task; only achievements count trained soldiers");
    const std::vector<std::string> data = Split(task.targetData, ',');
    if (data.size() != parts->second) {
      Add(t, row,
          "targetData " + Quote(task.targetData) + " has " + std::to_string(data.size()) + " parts; task type " +
              std::to_string(task.taskType) + " takes " + std::to_string(parts->second));
      return;
    }
    // Collects the numbers in the order of the parts. For type 5 the first part is passed over, so
    // n[0] is its second part there; for the other types n[i] matches part i.
    std::vector<int> n;
    for (size_t i = 0; i < data.size(); ++i) {
      if (task.taskType == 5 && i == 0) continue;  // item ids joined by "|"
      const std::optional<int> value = ParseInt(data[i]);
      if (!value) {
        Add(t, row, "targetData part " + Quote(data[i]) + " is not a whole number");
        return;
      }
      n.push_back(*value);
    }
    const auto item = [&](int id) { return "targetData names item " + std::to_string(id); };
    switch (task.taskType) {
      case 1:
        Ref(t, row, "targetData names building " + std::to_string(n[0]), IsBuilding(n[0]), c_.buildingFile);
        break;
      // A room must also belong to a building: roomBuildings_ has an entry just for rooms that
      // some roomIds lists.
      case 2:
        if (!IsRoom(n[0]))
          Add(t, row, "targetData names room " + std::to_string(n[0]) + ", which is not in " + c_.roomFile);
        else if (roomBuildings_.count(n[0]) == 0)
          Add(t, row, "targetData names room " + std::to_string(n[0]) + ", which is in no building");
        break;
      // The parts used are room, item and, last, level: "7,1005,2,3" asks for level 3 of item 1005
      // in room 7. The third part is checked to be a whole number and no more. The chain stops at
      // the first failure, as the later tests build on the earlier ones.
      case 3:
        if (!IsRoom(n[0])) {
          Add(t, row, "targetData names room " + std::to_string(n[0]) + ", which is not in " + c_.roomFile);
        } else if (!IsItem(n[1])) {
          Add(t, row, item(n[1]) + ", which is not in " + c_.itemFile);
        } else if (!RoomHolds(n[0], n[1])) {
          Add(t, row, item(n[1]) + ", which is not an item of room " + std::to_string(n[0]));
        } else if (!InRange(n[3], 1, LevelsOf(n[1]))) {
          Add(t, row,
              "targetData asks for level " + std::to_string(n[3]) + " of item " + std::to_string(n[1]) +
                  ", which has levels 1 to " + std::to_string(LevelsOf(n[1])));
        }
        break;
      case 4:
        Ref(t, row, "targetData names role " + std::to_string(n[0]), c_.RoleConfig.Contains(static_cast<RoleID>(n[0])),
            c_.roleFile);
        break;
      // The first part may name several items, such as "1005|1006", so it is read here from the
      // text, piece by piece, with a problem for each bad piece.
      case 5:
        for (const std::string& piece : Split(data[0], '|')) {
          const std::optional<int> id = ParseInt(piece);
          if (!id)
            Add(t, row, "targetData item " + Quote(piece) + " is not a whole number");
          else
            Ref(t, row, item(*id), IsItem(*id), c_.itemFile);
        }
        break;
      case 7:
        Ref(t, row, "targetData names map " + std::to_string(n[0]), IsMap(n[0]), c_.mapFile);
        break;
      case kTrainedSoldierTask:
        Ref(t, row, "targetData names training level " + std::to_string(n[1]), c_.SoldierTrainingDic.Contains(n[1]),
            c_.soldierTrainingFile);
        break;
      default:
        break;
    }
  }

  void Guides() {
    const std::string& t = c_.guideFile;
    for (const auto& [id, guide] : c_.GuideConfig) {
      if (guide.steps.empty()) Add(t, Id(id), "has no steps; the guide would never finish");
      for (size_t s = 0; s < guide.steps.size(); ++s)
        GuideStep(Id(id) + ", step " + std::to_string(s + 1), guide.steps[s]);
    }
  }

  // Splits by the kind of step and then by the kind of target, since both decide how many data
  // entries there are and what they mean. The numbers compared below are the enumeration numbers
  // of the guide's names, bounded before use.
  void GuideStep(const std::string& row, const GuideStepConfig& step) {
    const std::string& t = c_.guideFile;
    const std::vector<std::string>& data = step.data;
    const std::optional<int> kind = EnumValue(step.guideType, guide_names::kGuideType);
    if (!kind || !InRange(*kind, 1, 3)) {
      Add(t, row, "guideType " + Quote(step.guideType) + " is not Dialog, Flow or Touch; the step is left out");
      return;
    }
    // Gives the least number of entries and reports a shortfall itself. Data may be indexed up to
    // that count only where it returned true, which is why the calls stand in front of the
    // indexing. Longer data passes.
    const auto needs = [&](size_t count, const std::string& what) {
      if (data.size() >= count) return true;
      Add(t, row, what + " takes " + std::to_string(count) + " data entries, not " + std::to_string(data.size()));
      return false;
    };
    if (*kind == 1) {
      if (needs(2, "a Dialog step")) Key(t, row, "data[0]", data[0]);
      return;
    }
    // Stands in for data[0] so that a step without data is reported as having an unfit first entry
    // instead of being indexed.
    const std::string first = data.empty() ? std::string() : data[0];
    if (*kind == 2) {
      // The targets are numbered 1 Student, 2 Room and 3 SceneObject, which is the reverse of the
      // order in the message.
      const std::optional<int> target = EnumValue(first, guide_names::kFollowTarget);
      if (!target || !InRange(*target, 1, 3)) {
        Add(t, row,
            "a Flow step needs SceneObject, Room or Student first, not " + Quote(first) + "; it would never end");
      } else if (*target == 3) {
        if (needs(2, "a SceneObject step") && data[1].empty()) Add(t, row, "a SceneObject step names no object");
      } else if (*target == 2) {
        if (needs(4, "a Room step")) RoomPlace(t, row, data);
      } else if (needs(2, "a Student step")) {
        const std::optional<int> student = EnumValue(data[1], guide_names::kStudentTarget);
        if (!student || !InRange(*student, 0, 3))
          Add(t, row, "student target " + Quote(data[1]) + " is not Null, BaoDao, ZhuCe or JinRuSuShe");
      }
      return;
    }
    // Targets 1 and 3 are the Room and Building steps, which share the form of a place, building
    // id, building index and room index, and so share RoomPlace. 4 is TapObject, and 2, the one
    // left over, is UI.
    const std::optional<int> target = EnumValue(first, kTouchTargets);
    if (!target || !InRange(*target, 1, 4)) {
      Add(t, row, "a Touch step needs Room, UI, Building or TapObject first, not " + Quote(first) + "; it is left out");
    } else if (*target == 1 || *target == 3) {
      if (needs(4, "a " + first + " step")) RoomPlace(t, row, data);
    } else if (*target == 4) {
      needs(3, "a TapObject step");
    } else if (needs(5, "a UI step")) {
      // In a UI step entry 1 is the path type and entry 2 the action. They are judged apart, so
      // both can be reported for one step.
      const std::optional<int> path = EnumValue(data[1], kUIPathTypes);
      const std::optional<int> comment = EnumValue(data[2], kUICommentTypes);
      if (!comment || !InRange(*comment, 0, 3))
        Add(t, row, "UI action " + Quote(data[2]) + " is not Default, UIToggle, UIButton or UILvUpPanelCtrl");
      // The path type decides the length. Type 2, Static, takes five entries or six with a delay
      // as the last; type 1, Dynamic, takes exactly seven, with the child index in entry 5. The
      // controls are looked up only for a step that passes this chain.
      if (!path || !InRange(*path, 1, 2)) {
        Add(t, row, "UI path type " + Quote(data[1]) + " is not Static or Dynamic; the step would never end");
      } else if (*path == 2 && data.size() == 6 && !ParseFloat(data[5])) {
        Add(t, row, "UI delay " + Quote(data[5]) + " is not a number");
      } else if (*path == 2 && data.size() > 6) {
        Add(t, row, "a Static UI step takes 5 or 6 data entries, not " + std::to_string(data.size()));
      } else if (*path == 1 && data.size() != 7) {
        Add(t, row, "a Dynamic UI step takes 7 data entries, not " + std::to_string(data.size()));
      } else if (*path == 1 && (!ParseInt(data[5]) || *ParseInt(data[5]) < 0)) {
        Add(t, row, "UI child index " + Quote(data[5]) + " is not a whole number from 0");
      } else {
        // Set up by the first UI step that gets this far and kept for the later ones, so content
        // without such steps does not pay for it.
        if (!interfacePrefabs_) interfacePrefabs_.emplace();
        for (std::string& problem : interfacePrefabs_->ControlProblems(data)) Add(t, row, std::move(problem));
      }
    }
  }

  void Tips() {
    const std::string& t = c_.tipsFile;
    for (const auto& [id, tips] : c_.TipsConfig) {
      const std::string row = Id(id);
      if (!InRange(id, 0, kMaxTipsId))
        Add(t, row, "id " + std::to_string(id) + " is not a student value (0 to 4); the loading screen never shows it");
      if (tips.tips.empty()) Add(t, row, "has no tips");
      for (size_t i = 0; i < tips.tips.size(); ++i) Key(t, row, "tips[" + std::to_string(i) + "]", tips.tips[i]);
    }
    for (int id = 0; id <= kMaxTipsId; ++id)
      if (!c_.TipsConfig.Contains(id)) Add(t, Id(id), "is missing; the loading screen shows the tips of values 0 to 4");
  }

  // Checks each room's table of item events as a small graph: the start items lead in, and
  // successTarget and failedTarget lead on, either to another item with an entry of its own or to
  // a numbered step of the routine.
  void Events() {
    const std::string& t = c_.eventFile;
    for (const auto& [roomKey, table] : c_.EventConfig) {
      const int roomId = Num(roomKey);
      const std::string row = "room " + std::to_string(roomId);
      // May stay null for an unknown room. The later tests that compare with the room's items ask
      // for it first, so one missing room does not bring a problem for each item.
      const ::RoomConfig* room = c_.RoomConfig.Find(roomId);
      if (room == nullptr) {
        Add(t, row, "is the table of room " + std::to_string(roomId) + ", which is not in " + c_.roomFile);
      } else if (!c_.StudentActivity.Contains(room->type)) {
        Add(t, row,
            "no row of " + c_.studentActivityFile + " has this room's type " + std::to_string(Num(room->type)) +
                ", so no student follows this table");
      }
      if (!InRange(table.roomGetType, 0, 2))
        Add(t, row, "roomGetType " + std::to_string(table.roomGetType) + " is not 0 to 2");
      // Rooms chosen by the student's bed: the bed's own room, or a room of this kind in the bed's building.
      const int bed = Num(ItemID::Chuang);
      if (table.roomGetType == 1 && room != nullptr && !RoomHolds(roomId, bed))
        Add(t, row,
            "roomGetType 1 takes the room of the student's bed, but this room holds no bed " + std::to_string(bed));
      // The room itself need not hold a bed here; it is enough that one of its buildings has a
      // room that does.
      if (table.roomGetType == 2 && room != nullptr && !InBedBuilding(roomId))
        Add(t, row,
            "roomGetType 2 takes a room in the building of the student's bed, but no building of this "
            "room holds the bed " +
                std::to_string(bed));
      // Gathered in full before targets are checked, since a target may name an entry that stands
      // further down the list.
      std::set<int> entries;
      for (const ItemEventConfig& e : table.events) entries.insert(e.targetItemId);
      // An item target must be an item of this room that has an entry of its own.
      const auto itemTarget = [&](const std::string& r, const std::string& what, int item) {
        if (room != nullptr && !RoomHolds(roomId, item))
          Add(t, r,
              what + " names item " + std::to_string(item) + ", which is not an item of room " +
                  std::to_string(roomId));
        else if (entries.count(item) == 0)
          Add(t, r, what + " names item " + std::to_string(item) + ", which has no entry in events");
      };
      for (int32_t item : table.startTargetItemIds) itemTarget(row, "startTargetItemIds", item);
      // Grows along with the loop, unlike entries above, so that the second entry for an item is
      // the one reported.
      std::set<int> seen;
      for (size_t k = 0; k < table.events.size(); ++k) {
        const ItemEventConfig& e = table.events[k];
        const std::string entry = EntryRow(roomId, k, e);
        if (room != nullptr && !RoomHolds(roomId, e.targetItemId))
          Add(t, entry, "targetItemId is not an item of room " + std::to_string(roomId));
        if (routine_table::IsStepTarget(e.targetItemId))
          Add(t, entry,
              "targetItemId " + std::to_string(e.targetItemId) + " is not above " +
                  std::to_string(routine_table::kStepLimit) +
                  "; targets up to that number name steps, so no target can lead to this entry");
        if (!seen.insert(e.targetItemId).second)
          Add(t, entry, "repeats item " + std::to_string(e.targetItemId) + "; only the first entry of an item is used");
        if (e.useCount < -1) Add(t, entry, "useCount " + std::to_string(e.useCount) + " is below -1");
        struct Field {
          const char* name;
          int value, low, high;
        };
        // One line per plain number field with the lowest and highest value it takes, so that one
        // loop can check them. The lower ends differ: conditionType begins at 1 and the others at
        // 0.
        const Field fields[] = {{"itemGetType", e.itemGetType, 0, 3},
                                {"conditionType", e.conditionType, 1, 6},
                                {"headUIType", e.headUIType, 0, 2},
                                {"addValueType", e.addValueType, 0, 5}};
        for (const Field& f : fields)
          if (!InRange(f.value, f.low, f.high))
            Add(t, entry, std::string(f.name) + " " + std::to_string(f.value) + " is not " + RangeText(f.low, f.high));
        const std::pair<const char*, const std::vector<int32_t>*> lists[] = {{"successTarget", &e.successTarget},
                                                                             {"failedTarget", &e.failedTarget}};
        for (const auto& [field, list] : lists) {
          if (list->empty()) Add(t, entry, std::string(field) + " is empty");
          // Sorts a target by size: 1005 is taken as an item and must have an entry, 4 is a step
          // of the routine and passes, and 500 is too low for an item and no step, so it is
          // reported.
          for (int32_t target : *list) {
            if (!routine_table::IsStepTarget(target))
              itemTarget(entry, field, target);
            else if (!routine_table::IsStep(target))
              Add(t, entry,
                  std::string(field) + " holds " + std::to_string(target) +
                      ", which is no step of the routine (0 to 6)" +
                      (target > routine_table::kMaxStep
                           ? "; numbers up to 1000 are read as steps, item ids are above 1000"
                           : ""));
          }
        }
        if (const ::ItemConfig* item = c_.ItemConfig.Find(e.targetItemId)) EntryPoints(t, entry, e, *item);
        // The waits that look for a free point of other items need items to look at.
        if (e.conditionType == 3)
          for (int32_t target : e.successTarget)
            if (routine_table::IsStepTarget(target))
              Add(t, entry,
                  "conditionType 3 waits for a free point of its success target, but successTarget holds step " +
                      std::to_string(target));
        if (e.conditionType == 6 && table.startTargetItemIds.empty())
          Add(t, entry, "conditionType 6 waits for a free start item, but startTargetItemIds is empty");
      }
      // The routine follows failure targets at once; a ring of them would turn for ever.
      for (const routine_table::FailureRing& ring : routine_table::FailureRings(table)) {
        // The ring's entry is an index into the table's events, so the problem is filed under that
        // entry, with the path spelled out for whoever has to break the ring at some item.
        std::string path;
        for (int32_t item : ring.items) path += (path.empty() ? "" : " -> ") + std::to_string(item);
        Add(t, EntryRow(roomId, ring.entry, table.events[ring.entry]),
            "failedTarget leads round the items " + path +
                " with no step between them; a student who finds none of them free never gets out");
      }
    }
  }

  // Whether a building of the room also holds a room with the students' beds.
  bool InBedBuilding(int roomId) const {
    // Takes the buildings of the room and the buildings of the rooms with beds and looks for one
    // in common. A room in no building, or content without beds, gives false; a room that holds
    // beds itself and stands in a building gives true.
    const auto buildings = roomBuildings_.find(roomId);
    if (buildings == roomBuildings_.end()) return false;
    const auto bedRooms = itemRooms_.find(Num(ItemID::Chuang));
    if (bedRooms == itemRooms_.end()) return false;
    for (int bedRoom : bedRooms->second) {
      const auto bedBuildings = roomBuildings_.find(bedRoom);
      if (bedBuildings == roomBuildings_.end()) continue;
      for (int b : buildings->second)
        if (bedBuildings->second.count(b) != 0) return true;
    }
    return false;
  }

  static std::string EntryRow(int roomId, size_t k, const ItemEventConfig& e) {
    return "room " + std::to_string(roomId) + ", entry " + std::to_string(k + 1) + " (item " +
           std::to_string(e.targetItemId) + ")";
  }

  // The points the routine looks for on an entry's item: a student's point, the student's own bed, and
  // for a wait on a worker a staff point paired with each student point.
  void EntryPoints(const std::string& t, const std::string& entry, const ItemEventConfig& e, const ::ItemConfig& item) {
    const std::string id = std::to_string(e.targetItemId);
    // Points for students, soldiers or everyone count as users and the remaining ones as staff.
    // Both numbers are needed below, where a wait for a worker pairs them.
    size_t users = 0, staff = 0;
    bool student = false;
    for (const PointConfig& p : item.points) {
      const bool user =
          p.RoleId == Num(RoleID::XueSheng) || p.RoleId == Num(RoleID::Soldier) || p.RoleId == Num(RoleID::EveryOne);
      (user ? users : staff) += 1;
      // Narrower than the user count: a soldier's point is a user point but does not serve a
      // student, so an item with nothing but soldier points is reported below.
      student = student || p.RoleId == Num(RoleID::XueSheng) || p.RoleId == Num(RoleID::EveryOne);
    }
    if (e.itemGetType == 3 && e.targetItemId != Num(ItemID::Chuang))
      Add(t, entry,
          "itemGetType 3 takes the student's own bed, but the item is not the bed " +
              std::to_string(Num(ItemID::Chuang)));
    if (!student) Add(t, entry, "item " + id + " has no point for students (RoleId 1 or 0), so the routine finds none");
    if (e.conditionType != 4) return;
    // Each student point needs a staff point for its partner: two of either kind pass, two against
    // one do not. An item without staff points fails even if it has no user points, where the
    // counts would be equal.
    if (staff == 0 || staff != users) {
      Add(t, entry,
          "conditionType 4 waits for a worker at the point paired with the student's, but item " + id + " has " +
              std::to_string(users) + " student and " + std::to_string(staff) + " staff points");
      return;
    }
    // Equal numbers do not yet bring a worker. A worker's search for its post starts from the
    // targetItemIds of its kind, so at least one kind with a point on this item must list it
    // there.
    const bool worked = std::any_of(item.points.begin(), item.points.end(), [&](const PointConfig& p) {
      const ::RoleConfig* kind = c_.RoleConfig.Find(static_cast<RoleID>(p.RoleId));
      return kind != nullptr && std::find(kind->targetItemIds.begin(), kind->targetItemIds.end(), e.targetItemId) !=
                                    kind->targetItemIds.end();
    });
    if (!worked)
      Add(t, entry,
          "conditionType 4 waits for a worker, but no kind of " + c_.roleFile + " with a point on item " + id +
              " lists it in targetItemIds");
  }

  void Activities() {
    const std::string& t = c_.studentActivityFile;
    for (const auto& [type, activity] : c_.StudentActivity) {
      const std::string row = "room type " + std::to_string(Num(type));
      if (roomTypes_.count(Num(type)) == 0) Add(t, row, "no room has this type");
      for (int32_t p : activity.targetProperties)
        if (!InRange(p, 0, kMaxProperty))
          Add(t, row, "targetProperties holds " + std::to_string(p) + ", which is not a student value (0 to 5)");
      if (!InRange(activity.roomLimitType, 0, 3))
        Add(t, row, "roomLimitType " + std::to_string(activity.roomLimitType) + " is not 0 to 3");
      // Students choosing this activity follow the event table of the room they are sent to.
      for (const auto& [roomId, room] : c_.RoomConfig)
        if (room.type == type && !c_.EventConfig.Contains(static_cast<RoomID>(roomId)))
          Add(c_.eventFile, "room " + std::to_string(roomId),
              "is missing; students choose rooms of type " + std::to_string(Num(type)) + " (" + t +
                  ") and follow the table of the room");
      // A limited activity starts only while its room type is in business.
      if (InRange(activity.roomLimitType, 1, 3))
        for (const auto& [map, schedules] : c_.MapSchedule) {
          // Asked separately for each map, as each has its own schedules: an activity governed on
          // map 1 can still lack hours on map 2. One schedule that has business windows and lists
          // this room type is enough.
          const bool governed = std::any_of(schedules.begin(), schedules.end(), [&](const auto& entry) {
            const ::ActivitySchedule& s = entry.second;
            return !s.businessTime.empty() &&
                   std::find(s.impactRoomTypes.begin(), s.impactRoomTypes.end(), type) != s.impactRoomTypes.end();
          });
          if (!governed)
            Add(t, row,
                "roomLimitType " + std::to_string(activity.roomLimitType) +
                    " needs business hours, but no schedule of map " + std::to_string(Num(map)) +
                    " with business windows drives this room type; it never starts there");
        }
    }
  }

  void Cards() {
    const std::string& t = c_.cardFile;
    for (const auto& [id, card] : c_.CardConfigDic) {
      const std::string row = Id(id);
      if (!InRange(id, 1, kMaxCardId)) Add(t, row, "id " + std::to_string(id) + " is not a card id (1 to 100)");
      if (!InRange(card.type, 0, 2))
        Add(t, row, "type " + std::to_string(card.type) + " is not a quality tier (0 to 2)");
      // 0 is accepted and, for a card whose value grows, means no cap; see CardValues.
      if (card.maxLv < 0) Add(t, row, "maxLv " + std::to_string(card.maxLv) + " is negative");
      if (card.chipFactor < 1) Add(t, row, "chipFactor " + std::to_string(card.chipFactor) + " is below 1");
      Key(t, row, "name", card.name);
      Key(t, row, "des", card.des);
      CardTarget(row, card);
      CardValues(row, card);
    }
  }

  // A card's value over its levels: the base at level 0, then base + attributeAdd per level above 1,
  // held at 0 and capped at maxLv (with no cap it keeps growing with the level, which the chips do not
  // stop), computed in single precision as the game does. A cost card worth more than the whole price
  // at some level would make that price negative; a value that is not finite would make its factor
  // not finite.
  void CardValues(const std::string& row, const ::CardConfig& card) {
    const std::string& t = c_.cardFile;
    const float base = card.attributeBase;
    const float add = card.attributeAdd;
    const bool cost = card.attributeType == "2";
    // Without a cap the highest level matters only if the value grows. With attributeAdd at 0 or
    // below, the base is already the highest value, so such a card goes on to the ordinary test.
    const bool uncapped = card.maxLv == 0 && add > 0;
    if (cost && uncapped) {
      Add(t, row,
          "a cost card without maxLv whose value grows by attributeAdd each level takes more than the whole price "
          "at some level; the price would be negative");
      return;
    }
    // Level 1 is the least, which keeps top - 1 from going below zero when maxLv is 0 or negative.
    const int32_t top = uncapped ? std::numeric_limits<int32_t>::max() : std::max(card.maxLv, 1);
    // The value changes by the same amount per level, so its peak lies at one end and two points
    // suffice. A base of 0.2 with 0.1 per level and maxLv 10 gives 0.2 + 0.1 × 9 = 1.1, more than
    // the whole price. A falling value peaks at the base.
    const float highest = std::max({base, base + add * static_cast<float>(top - 1), 0.0f});
    // The base is tested by itself because minus infinity would vanish behind the 0 in the
    // maximum.
    if (!std::isfinite(base) || !std::isfinite(highest)) {
      Add(t, row, "the value at level " + std::to_string(top) + " is not a finite number; its factor would not be");
      return;
    }
    // A value of exactly 1 passes: it brings the price to 0 and not below.
    if (cost && highest > 1)
      Add(t, row,
          "takes " + fmt::format("{:g}", highest * 100) + " % off the price at its highest level, more than " +
              "the whole price; the price would be negative");
  }

  void CardTarget(const std::string& row, const ::CardConfig& card) {
    const std::string& t = c_.cardFile;
    // The game matches the effect and target keys as whole texts with the decimal texts it writes,
    // so their numbers must be written exactly that way; only the property number is parsed.
    const std::vector<std::string> kind = Split(card.attributeType, ',');
    // Optional and compared directly with 0 below; an empty optional equals no number, so
    // unreadable text falls through to the error.
    const std::optional<int> main = ParseExactDecimal(kind[0]);
    const std::optional<int> named = kind.size() == 2 ? ParseInt(kind[1]) : std::nullopt;
    const bool property = main == 0 && named && InRange(*named, 0, kMaxProperty);
    // After this test main has a value: it is 0 with a valid student value after the comma, or 1
    // to 4 alone. "0,3" and "2" pass; "0", "0,9" and "2,1" do not.
    if (!property && !(kind.size() == 1 && main && InRange(*main, 1, 4))) {
      Add(t, row,
          "attributeType " + Quote(card.attributeType) + " is not \"1\" to \"4\" or \"0,\" and a student value");
      return;
    }
    const std::vector<std::string> parts = Split(card.targetData, ',');
    const std::optional<int> type = ParseExactDecimal(parts[0]);
    // Left empty when there is just one part. The test below needs the number of parts as well, to
    // tell a missing sub-target from an unreadable one.
    std::optional<int> sub;
    if (parts.size() == 2) sub = ParseExactDecimal(parts[1]);
    const std::string bad = "targetData " + Quote(card.targetData);
    if (!type || parts.size() > 2 || (parts.size() == 2 && !sub)) {
      Add(t, row, bad + " is not a number or two numbers joined by \",\"");
      return;
    }
    const auto roomType = [&](int n) {
      if (roomTypes_.count(n) == 0) Add(t, row, bad + " names room type " + std::to_string(n) + ", which no room has");
    };
    if (*main == 0) {  // a student value in rooms of one type
      if (sub)
        Add(t, row, bad + " must be a room type alone for a property card");
      else
        roomType(*type);
    } else if (*main == 3 || *main == 4) {  // offline time and speed apply everywhere
      // The key must be written as the single text "0"; a number with a sub-target, such as "0,1",
      // is refused.
      if (card.targetData != "0") Add(t, row, bad + " must be \"0\" for an offline-time or speed card");
    } else if (*main == 1) {
      // What may follow the comma depends on the income kind: 4 takes an ad type, 5 a room type, 6
      // a map, and 0 to 3 nothing. A kind alone passes, so "5" and "5,2" are both well formed, the
      // second if some room has type 2.
      if (!InRange(*type, 0, 6)) {
        Add(t, row, bad + " does not start with an income kind (0 to 6)");
      } else if (sub && *sub == 0) {
        Add(t, row, bad + " never matches: a sub-target of 0 is written as the income kind alone");
      } else if (sub && *type == 5) {
        roomType(*sub);
      } else if (sub && *type == 6) {
        Ref(t, row, bad + " names map " + std::to_string(*sub), IsMap(*sub), c_.mapFile);
      } else if (sub && *type == 4) {
        if (!IsAdType(*sub)) Add(t, row, bad + " names ad type " + std::to_string(*sub) + ", which is no ad slot");
      } else if (sub) {
        Add(t, row, bad + " never matches: income kind " + std::to_string(*type) + " takes no sub-target");
      }
    } else {  // costs
      // -1 is accepted as a sub-target for each of the three cost kinds; another number is
      // accepted for kind 2 alone, where it names a room type. So "1,-1" passes, "1,4" is
      // reported, and "2,4" needs a room of type 4.
      if (!InRange(*type, 0, 2))
        Add(t, row, bad + " does not start with a cost kind (0 to 2)");
      else if (sub && *sub != -1 && *type != 2)
        Add(t, row, bad + " never matches: cost kind " + std::to_string(*type) + " takes only the sub-target -1");
      else if (sub && *sub != -1)
        roomType(*sub);
    }
  }

  void Levels() {
    const std::string& t = c_.LevelDesignConfigFile;
    for (const LevelDesConfig& level : c_.m_LeveDesConfig) {
      const std::string row = "ID " + std::to_string(level.ID);
      if (!InRange(level.ID, 1, kLevelCount)) Add(t, row, "ID is not a chapter level (1 to 25)");
      if (level.HeroLevel.size() != level.HeroCount.size())
        Add(t, row,
            "HeroLevel has " + std::to_string(level.HeroLevel.size()) + " entries but HeroCount has " +
                std::to_string(level.HeroCount.size()));
      // 0 marks a place without a hero and is not looked up.
      for (int32_t hero : level.HeroCount)
        if (hero != 0) Ref(t, row, "HeroCount names hero " + std::to_string(hero), IsHero(hero), c_.heroDataFile);
      // The other two lists are measured against SoldierIcon, so the three agree in length when
      // neither differs from it.
      if (level.SoldierLevel.size() != level.SoldierIcon.size() ||
          level.SoldierCount.size() != level.SoldierIcon.size())
        Add(t, row,
            "SoldierLevel, SoldierCount and SoldierIcon have " + std::to_string(level.SoldierLevel.size()) + ", " +
                std::to_string(level.SoldierCount.size()) + " and " + std::to_string(level.SoldierIcon.size()) +
                " entries; they must match");
      if (level.SoldierLevel.size() > static_cast<size_t>(kTroopKinds))
        Add(t, row, "SoldierLevel has more entries than the 5 troop kinds");
      // The two award lists share HeroChance: element 0 belongs to the first victory and element 1
      // to a repeated one.
      Award(row, "FirstRewardNum", level.FirstRewardNum, level.HeroChance, 0, "FirstHeroId", level.FirstHeroId);
      Award(row, "AgainRewardNum", level.AgainRewardNum, level.HeroChance, 1, "AgainHeroId", level.AgainHeroId);
    }
    for (int id = 1; id <= kLevelCount; ++id)
      if (!c_.m_LevelDesConfigDic.Contains(id))
        Add(t, "ID " + std::to_string(id), "is missing; the chapter map shows levels 1 to 25");
  }

  // Rewards by kind: 0 money, 1 merit, 2 hero; one or two kinds per victory.
  void Award(const std::string& row, const std::string& field, const std::vector<int32_t>& rewards,
             const std::vector<int32_t>& chance, size_t chanceIndex, const std::string& heroField, int hero) {
    // The position in the list is the kind and the number there the amount: 100, 0, 1 gives money
    // and a hero, two kinds, and then needs its HeroChance element and a known hero. Amounts of 0
    // or below give nothing.
    const std::string& t = c_.LevelDesignConfigFile;
    size_t kinds = 0;
    for (size_t k = 0; k < rewards.size(); ++k) {
      if (rewards[k] <= 0) continue;
      ++kinds;
      if (k == 3)
        Add(t, row, field + "[3] is a card reward, which the settlement cannot grant");
      else if (k > 3)
        Add(t, row, field + "[" + std::to_string(k) + "] is no award kind (0 money, 1 merit, 2 hero)");
    }
    if (kinds == 0 || kinds > 2)
      Add(t, row, field + " gives " + std::to_string(kinds) + " kinds of reward; a victory gives one or two");
    // The length is tested first, as a list without hero rewards may end after money and merit.
    if (rewards.size() > 2 && rewards[2] > 0) {
      if (chance.size() <= chanceIndex)
        Add(t, row, field + " has a hero reward but HeroChance has no element " + std::to_string(chanceIndex));
      Ref(t, row, heroField + " names hero " + std::to_string(hero), IsHero(hero), c_.heroDataFile);
    }
  }

  void Boxes() {
    const std::string& t = c_.cardBoxFile;
    // Maps a type to the first box that has it; when a second box brings the same type, emplace
    // leaves the entry alone and the message can name the first.
    std::map<int, int> types;
    for (const auto& [id, box] : c_.CardBoxConfigDic) {
      const std::string row = Id(id);
      if (!InRange(id, 1, kBoxCount)) Add(t, row, "id " + std::to_string(id) + " is not a card box (1 to 4)");
      if (!InRange(box.type, 0, kFreeBoxType)) {
        Add(t, row, "type " + std::to_string(box.type) + " is not a box kind (0 to 3)");
      } else if (!types.emplace(box.type, id).second) {
        Add(t, row, "type " + std::to_string(box.type) + " is also the type of box " + std::to_string(types[box.type]));
      }
      if (id == kBoxCount && box.type != kFreeBoxType) Add(t, row, "box 4 is the free box and needs type 3");
      Key(t, row, "name", box.name);
      if (box.time.empty()) Add(t, row, "time is empty");
      // The weights are read by position below, so a box with fewer than three leaves the loop
      // body here.
      if (box.odds.size() < 3) {
        Add(t, row, "odds has " + std::to_string(box.odds.size()) + " weights; it needs common, rare and epic");
        continue;
      }
      // A box that hands out no cards needs no pool to draw from.
      if (box.totalCount <= 0) continue;
      // Qualities a drawn card can take: by the weights (an all-zero list draws epics), or by the guarantees.
      long long sum = 0;
      for (int32_t w : box.odds) sum += w;
      // Quality 2 takes whatever is left after the first two weights, so entries past the third
      // count towards it. Weights of 70, 30, 0 draw no epics unless shiShiCount is positive, while
      // 0, 0, 0 draws nothing but epics if xiYouCount is 0.
      const bool draws[3] = {box.odds[0] > 0, box.odds[1] > 0 || box.xiYouCount > 0,
                             sum - box.odds[0] - box.odds[1] > 0 || sum == 0 || box.shiShiCount > 0};
      for (int q = 0; q < 3; ++q) {
        // A quality is covered when one goods row has it with a positive weight; rows with weight
        // 0 do not help.
        const bool pooled = std::any_of(c_.GoodsConfigDic.begin(), c_.GoodsConfigDic.end(), [&](const auto& entry) {
          return entry.second.quality == q && entry.second.probWeight > 0;
        });
        if (draws[q] && !pooled)
          Add(t, row,
              "can draw quality " + std::to_string(q) + ", but " + c_.goodsConfigFile +
                  " has no row of that quality with a positive weight");
      }
    }
    for (int id = 1; id <= kBoxCount; ++id)
      if (!c_.CardBoxConfigDic.Contains(id)) Add(t, Id(id), "is missing; the card boxes are 1 to 4");
  }

  // Cards and heroes share this table and are told apart by the id alone: 40 is looked up among
  // the cards, 101 among the heroes.
  void Goods() {
    const std::string& t = c_.goodsConfigFile;
    for (const auto& [id, goods] : c_.GoodsConfigDic) {
      const std::string row = Id(id);
      if (id <= 0)
        Add(t, row, "id is neither a card (1 to 100) nor a hero (above 100)");
      else if (id <= kMaxCardId)
        Ref(t, row, "id names card " + std::to_string(id), c_.CardConfigDic.Contains(id), c_.cardFile);
      else
        Ref(t, row, "id names hero " + std::to_string(id), IsHero(id), c_.heroDataFile);
      if (!InRange(goods.quality, 0, 2)) Add(t, row, "quality " + std::to_string(goods.quality) + " is not 0 to 2");
      // A weight of 0 passes; Boxes leaves such a row out of the pool.
      if (goods.probWeight < 0) Add(t, row, "probWeight " + std::to_string(goods.probWeight) + " is negative");
      Key(t, row, "name", goods.name);
    }
  }

  // Days are the positions in the list and not the ids, so row 2 is day 2 whatever id it has; the
  // id appears in the report to help find the row.
  void SevenLogin() {
    const std::string& t = c_.sevenLoginFile;
    const auto& days = c_.SevenDayLoginConfigs;
    for (size_t i = 0; i < days.size(); ++i) {
      const SevenLoginConfig& day = days[i];
      const std::string row = Row(i) + " (id " + std::to_string(day.id) + ")";
      if (!InRange(day.rewardType, 0, 2))
        Add(t, row, "rewardType " + std::to_string(day.rewardType) + " is not 0 to 2");
      const bool heroSlot =
          std::find(kHeroCardDays.begin(), kHeroCardDays.end(), static_cast<int>(i)) != kHeroCardDays.end();
      if (heroSlot && day.rewardType != 2)
        Add(t, row, "is shown as a hero card, but rewardType is " + std::to_string(day.rewardType));
      // The hero slots are checked for a hero even with a wrong rewardType, which gives two
      // problems if both are amiss. Only the first element is read, so an empty list is caught
      // before.
      if (day.rewardType == 2 || heroSlot) {
        if (day.rewardId.empty())
          Add(t, row, "rewardId names no hero");
        else
          Ref(t, row, "rewardId names hero " + std::to_string(day.rewardId[0]), IsHero(day.rewardId[0]),
              c_.heroDataFile);
      }
    }
    if (days.size() < static_cast<size_t>(kLoginSlots))
      Add(t, "whole table", "has " + std::to_string(days.size()) + " rows; the login pop-up shows seven days");
  }

  void Specials() {
    for (size_t i = 0; i < c_.GoodSpecialConfig.size(); ++i) {
      const GoodSpecialConfig& event = c_.GoodSpecialConfig[i];
      const std::string& t = c_.goodSpecialConfigFile;
      const std::string row = Row(i) + " (id " + std::to_string(event.id) + ")";
      if (event.buildingIds.empty()) Add(t, row, "has no buildingIds");
      for (int32_t b : event.buildingIds)
        Ref(t, row, "buildingIds names building " + std::to_string(b), IsBuilding(b), c_.buildingFile);
      Dialogs(t, row, event.normal, event.success, event.fail);
    }
    for (size_t i = 0; i < c_.BadSpecialConfig.size(); ++i) {
      const BadSpecialConfig& event = c_.BadSpecialConfig[i];
      const std::string& t = c_.badSpecialConfigFile;
      const std::string row = Row(i) + " (id " + std::to_string(event.id) + ")";
      // The people are found among the characters in the world, students included, not in the staff table.
      if (!InRange(event.roleID, 0, kMaxRoleId))
        Add(t, row, "roleID " + std::to_string(event.roleID) + " is not a kind of person (0 to 14)");
      Ref(t, row, "buildingId names building " + std::to_string(event.buildingId), IsBuilding(event.buildingId),
          c_.buildingFile);
      for (const std::string& piece : Split(event.roleActions, ',')) {
        const std::optional<int> action = ParseInt(piece);
        if (!action)
          Add(t, row, "roleActions entry " + Quote(piece) + " is not an action id");
        else
          Ref(t, row, "roleActions names action " + std::to_string(*action), IsAction(*action), c_.actionFile);
      }
      Dialogs(t, row, event.normal, event.success, event.fail);
    }
  }

  void Dialogs(const std::string& t, const std::string& row, const SpecialDialogConfig& normal,
               const SpecialDialogConfig& success, const SpecialDialogConfig& fail) {
    const std::pair<const char*, const SpecialDialogConfig*> dialogs[] = {
        {"normal", &normal}, {"success", &success}, {"fail", &fail}};
    for (const auto& [name, d] : dialogs) {
      const std::string n = name;
      Key(t, row, n + ".title", d->title);
      Key(t, row, n + ".des", d->des);
      Key(t, row, n + ".okBtnText", d->okBtnText);
      // The normal dialog hides its advertisement button.
      Key(t, row, n + ".adBtnText", d->adBtnText, d != &normal);
      if (d->awardList.empty()) Add(t, row, n + ".awardList is empty; one award is drawn from it");
      for (const std::string& award : d->awardList) {
        // "3|1.5|text_20" reads as award type 3, value 1.5 and text 20.
        const std::vector<std::string> parts = Split(award, '|');
        // With another number of parts the type stays empty, and the test below then stops before
        // it reads parts[1].
        const std::optional<int> type = parts.size() == 3 ? ParseInt(parts[0]) : std::nullopt;
        if (!type || !ParseFloat(parts[1]))
          Add(t, row, n + ".awardList entry " + Quote(award) + " is not award type|value|text key");
        else if (!InRange(*type, 0, kMaxSpecialAward))
          Add(t, row,
              n + ".awardList entry " + Quote(award) + " has award type " + std::to_string(*type) + " (0 to 10)");
        else
          Key(t, row, n + ".awardList entry text", parts[2]);
      }
    }
  }

  void Bubbles() {
    const std::string& t = c_.dialogBubbleConfigFile;
    // Holds bubble id and room type together, so one bubble may have a row per room type besides
    // its default row. The loop at the end uses it to find bubbles without a default.
    std::set<std::pair<int, int>> seen;
    for (size_t i = 0; i < c_.DialogBubbleConfig.size(); ++i) {
      const ::DialogBubbleConfig& bubble = c_.DialogBubbleConfig[i];
      const int roomType = Num(bubble.roomType);
      const std::string row =
          Row(i) + " (id " + std::to_string(bubble.id) + ", roomType " + std::to_string(roomType) + ")";
      if (!InRange(bubble.id, 1, kMaxBubbleType)) Add(t, row, "id is not a bubble type (1 to 14)");
      if (roomType != -1 && roomTypes_.count(roomType) == 0)
        Add(t, row, "roomType is neither -1 nor the type of a room");
      // The cases run from range to use: whether the room type gives the value is asked only for a
      // propId in range and a room type that exists, so an earlier problem is not reported twice.
      if (!InRange(bubble.propId, -1, kMaxProperty))
        Add(t, row, "propId " + std::to_string(bubble.propId) + " is neither -1 nor a student value (0 to 5)");
      else if (roomType != -1 && roomTypes_.count(roomType) != 0 && !RoomTypeServes(roomType, bubble.propId))
        Add(t, row,
            "propId " + std::to_string(bubble.propId) + " is given by no item of a room of type " +
                std::to_string(roomType) + ", so the row never names an item and the default row shows instead");
      if (bubble.dialogStrings.empty()) Add(t, row, "dialogStrings is empty");
      for (size_t k = 0; k < bubble.dialogStrings.size(); ++k)
        Key(t, row, "dialogStrings[" + std::to_string(k) + "]", bubble.dialogStrings[k]);
      if (!seen.emplace(bubble.id, roomType).second)
        Add(t, row,
            "repeats bubble " + std::to_string(bubble.id) + " for room type " + std::to_string(roomType) +
                "; only the first such row is used");
    }
    for (int type = 1; type <= kMaxBubbleType; ++type)
      if (seen.count({type, -1}) == 0) Add(t, "bubble " + std::to_string(type), "has no default row (roomType -1)");
  }

  // Whether an item of a room of that type gives the value; the bubble names the room's lowest-level such
  // item, judged by the values of its first level row.
  bool RoomTypeServes(int roomType, int property) const {
    // One item in one room of the type settles it. Items without level rows cannot give a value
    // and are passed over, and later level rows are not consulted: a value that first appears at
    // level 2 does not count.
    for (const auto& [roomId, room] : c_.RoomConfig) {
      if (Num(room.type) != roomType) continue;
      for (int32_t item : room.itemIDs) {
        const auto* rows = c_.ItemDataConfigDic.Find(static_cast<ItemID>(item));
        if (rows == nullptr || rows->empty()) continue;
        const std::vector<int32_t>& ids = rows->front().valueIds;
        if (std::find(ids.begin(), ids.end(), property) != ids.end()) return true;
      }
    }
    return false;
  }

  void Texts() {
    const std::string& t = c_.textFile;
    // textIds_ cannot show repeats, as a set keeps one of each, so the list is walked again here
    // with a set that grows row by row.
    std::set<int> seen;
    for (size_t i = 0; i < c_.TextConfigs.size(); ++i) {
      const TextConfig& text = c_.TextConfigs[i];
      const std::string row = Row(i) + " (id " + std::to_string(text.id) + ")";
      if (!seen.insert(text.id).second)
        Add(t, row, "repeats text id " + std::to_string(text.id) + "; only the first row with this id is shown");
      if (text.cn.empty()) Add(t, row, "cn is empty");
      if (text.en.empty()) Add(t, row, "en is empty");
    }
  }

  void Soldiers() {
    const std::string& t = c_.soldierTrainingFile;
    for (const auto& [lv, training] : c_.SoldierTrainingDic) Key(t, "lv " + std::to_string(lv), "name", training.name);
    if (!c_.SoldierTrainingDic.Contains(kFirstTrainingLv))
      Add(t, "lv 1", "is missing; a new map trains soldiers at level 1");
    const std::string& u = c_.junYingUnlockInfFile;
    for (size_t i = 0; i < c_.JunYingUnlockInfoList.size(); ++i) {
      const JunYingUnlockInfo& info = c_.JunYingUnlockInfoList[i];
      const std::string row = Row(i) + " (building " + std::to_string(info.buildingId) + ")";
      Ref(u, row, "buildingId names building " + std::to_string(info.buildingId), IsBuilding(info.buildingId),
          c_.buildingFile);
      Ref(u, row, "unlockSoldierLv names training level " + std::to_string(info.unlockSoldierLv),
          c_.SoldierTrainingDic.Contains(info.unlockSoldierLv), t);
      Ref(u, row, "targetTrainingLv names training level " + std::to_string(info.targetTrainingLv),
          c_.SoldierTrainingDic.Contains(info.targetTrainingLv), t);
    }
  }

  void Heroes() {
    const std::string& t = c_.heroDataFile;
    for (const auto& [id, hero] : c_.mHeroDataDic) {
      const std::string row = Id(id);
      if (id <= kMaxCardId) Add(t, row, "id must be above 100; ids up to 100 are cards");
      if (!InRange(hero.quality, 0, 2)) Add(t, row, "quality " + std::to_string(hero.quality) + " is not 0 to 2");
      Key(t, row, "name", hero.name);
      Key(t, row, "desc", hero.desc);
      Key(t, row, "skillName", hero.skillName);
      Key(t, row, "skillDesc", hero.skillDesc);
      // The hero row holds the numbers of its level table and its star table, whose contents are
      // checked once further down, as several heroes may name the same one.
      Ref(t, row, "attrid names level table " + std::to_string(hero.attrid), c_.mHeroUpgradeDic.Contains(hero.attrid),
          c_.heroUpgradeFile);
      Ref(t, row, "starattrid names star table " + std::to_string(hero.starattrid),
          c_.mHeroStarDic.Contains(hero.starattrid), c_.heroStarFile);
    }
    if (!IsHero(kFirstHero)) Add(t, Id(kFirstHero), "is missing; every new game starts with hero 101");

    // Level tables: element L - 1 is level L, and a level needing no experience is the last.
    for (const auto& [id, table] : c_.mHeroUpgradeDic) {
      const std::vector<UpgradeData>& rows = table.upgradeData;
      Ladder(c_.heroUpgradeFile, Id(id), rows.size(), 1, [&](size_t i) { return rows[i].level; });
      // An empty table is left to Ladder, which reports it, so it does not get a second message
      // about its last level.
      if (!rows.empty() &&
          std::none_of(rows.begin(), rows.end(), [](const UpgradeData& r) { return r.experience <= 0; }))
        Add(c_.heroUpgradeFile, Id(id), "no level has experience 0 or less, so levelling runs past the last level");
    }
    // Star tables: element S is star S, and a star needing no fragments is the last.
    for (const auto& [id, table] : c_.mHeroStarDic) {
      const std::vector<StarData>& rows = table.data;
      // Star tables count from 0: a table with three rows must hold stars 0, 1 and 2.
      Ladder(c_.heroStarFile, Id(id), rows.size(), 0, [&](size_t i) { return rows[i].level; });
      if (!rows.empty() && std::none_of(rows.begin(), rows.end(), [](const StarData& r) { return r.num <= 0; }))
        Add(c_.heroStarFile, Id(id), "no star has num 0 or less, so star-ups run past the last star");
    }
    // Talents: one row per type 0 life, 1 attack, 2 morale; element L is talent level L.
    const std::string& talents = c_.heroHeroTalentFile;
    for (const auto& [type, talent] : c_.mHeroTalenDic) {
      const std::string row = "type " + std::to_string(type);
      if (!InRange(type, 0, 2)) Add(talents, row, "type is no talent (0 life, 1 attack, 2 morale)");
      // The talent lists also count from 0, but no closing row is asked for.
      Ladder(talents, row, talent.data.size(), 0, [&](size_t i) { return talent.data[i].level; });
    }
    for (int type = 0; type <= 2; ++type)
      if (!c_.mHeroTalenDic.Contains(type))
        Add(talents, "type " + std::to_string(type), "is missing; heroes have three talents");
  }

  // A list whose element i holds level i + first; an empty list has no levels at all.
  template <class LevelOf>
  void Ladder(const std::string& t, const std::string& row, size_t count, int first, LevelOf levelOf) {
    // The rows have different types, so the caller passes a function that fetches the level. With
    // first at 1 and levels 1, 2, 4, element 3 is reported as having level 4 instead of 3; one
    // missing level is reported for each row behind it too.
    if (count == 0) Add(t, row, "has no levels");
    for (size_t i = 0; i < count; ++i)
      if (levelOf(i) != static_cast<int>(i) + first)
        Add(t, row,
            "element " + std::to_string(i + 1) + " has level " + std::to_string(levelOf(i)) + " instead of " +
                std::to_string(static_cast<int>(i) + first));
  }

  void TroopKinds() {
    const std::string& t = c_.troopsFile;
    for (const auto& [id, troop] : c_.TroopsConfigDic) {
      const std::string row = Id(id);
      if (!InRange(id, 1, kTroopKinds)) Add(t, row, "id is no troop kind (1 to 5)");
      Ref(t, row, "unlockbuilding names building " + std::to_string(troop.unlockbuilding),
          IsBuilding(troop.unlockbuilding), c_.buildingFile);
      Ladder(t, row, troop.data.size(), 1, [&](size_t i) { return troop.data[i].level; });
      for (size_t i = 0; i < troop.data.size(); ++i) {
        // Named by position; a row whose own level number disagrees has been reported by Ladder.
        const std::string level = row + ", level " + std::to_string(i + 1);
        if (troop.data[i].peonum < 1) Add(t, level, "peonum " + std::to_string(troop.data[i].peonum) + " is below 1");
        Key(t, level, "des", troop.data[i].des);
      }
      // The closing level must cost exactly 0, whereas the hero tables also take numbers below 0.
      if (!troop.data.empty() &&
          std::none_of(troop.data.begin(), troop.data.end(), [](const TroopsData& d) { return d.cost == 0; }))
        Add(t, row, "no level has cost 0, so upgrades run past the last level");
    }
    for (int id = 1; id <= kTroopKinds; ++id)
      if (!c_.TroopsConfigDic.Contains(id)) Add(t, Id(id), "is missing; the troops window shows troop kinds 1 to 5");
  }

  // A reference, so the tables must outlive the Validator and stay unchanged while it runs; the
  // sets below were built from them.
  const GameConfigManager& c_;
  std::vector<ContentProblem> problems_;
  std::set<int> textIds_;
  // Just the types that occur on a room, so an unused type of the enumeration counts as unknown.
  std::set<int> roomTypes_;
  std::map<int, std::set<int>> itemRooms_;      // item id -> rooms whose itemIDs hold it
  std::map<int, std::set<int>> roomBuildings_;  // room id -> buildings whose roomIds hold it
  // What the guide's steps point at, read on first use.
  std::optional<guide_check::InitialSave> initialSave_;
  std::optional<guide_check::InterfacePrefabs> interfacePrefabs_;
};

}  // namespace

std::string ContentProblem::Text() const {
  // Gives "table, row: message"; a problem of a whole table has an empty row and reads "table:
  // message".
  std::string text = table;
  if (!row.empty()) text += (text.empty() ? "" : ", ") + row;
  return text + ": " + message;
}

std::ostream& operator<<(std::ostream& out, const ContentProblem& problem) { return out << problem.Text(); }

// A failed load, tables not yet loaded and loaded tables are told apart in that order. The
// Validator runs in the last case alone, because it would otherwise report a long list of rows
// that are missing just because loading stopped.
std::vector<ContentProblem> ValidateContent(const GameConfigManager& config) {
  if (const std::optional<std::string>& error = config.LoadError()) {
    // The loader's reasons begin "config table <path> ...".
    const std::string prefix = "config table ";
    // Takes the word after the prefix: for "config table a/b.json ..." that is a/b.json. If no
    // space follows, find gives npos and the length is so large that substr takes the rest. With
    // another kind of error it stays empty and the missing tables are listed in full.
    std::string stopped;
    if (error->rfind(prefix, 0) == 0)
      stopped = error->substr(prefix.size(), error->find(' ', prefix.size()) - prefix.size());
    std::vector<ContentProblem> problems = {ContentProblem{stopped, "", "loading stopped: " + *error}};
    // The loader stops at the first bad table; the other missing ones are named as well.
    const GameConfigManager& c = config;
    // Points at the config's own path members, so nothing is copied. The table named in the error
    // is skipped below, as its problem is already in the list.
    for (const std::string* path : {&c.actionFile,
                                    &c.meshFile,
                                    &c.itemFile,
                                    &c.roomFile,
                                    &c.buildingFile,
                                    &c.scheduleFile,
                                    &c.roleFile,
                                    &c.mapFile,
                                    &c.taskFile,
                                    &c.guideFile,
                                    &c.tipsFile,
                                    &c.eventFile,
                                    &c.studentActivityFile,
                                    &c.cardFile,
                                    &c.cardBoxFile,
                                    &c.sevenLoginFile,
                                    &c.goodSpecialConfigFile,
                                    &c.badSpecialConfigFile,
                                    &c.dialogBubbleConfigFile,
                                    &c.textFile,
                                    &c.itemDataConfigFile,
                                    &c.LevelDesignConfigFile,
                                    &c.soldierTrainingFile,
                                    &c.junYingUnlockInfFile,
                                    &c.achievementFile,
                                    &c.heroDataFile,
                                    &c.heroUpgradeFile,
                                    &c.heroHeroTalentFile,
                                    &c.goodsConfigFile,
                                    &c.heroStarFile,
                                    &c.troopsFile})
      if (*path != stopped && !engine::Resources::LoadText(*path))
        problems.push_back(ContentProblem{*path, "", "is missing"});
    return problems;
  }
  if (!GameConfigManager::IsInit) return {ContentProblem{"", "", "the configuration tables are not loaded"}};
  // The temporary Validator ends with this statement; the problems it found have been moved into
  // the returned vector.
  return Validator(config).Run();
}
