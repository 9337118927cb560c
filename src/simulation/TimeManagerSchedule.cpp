// The clock's activity schedules: the windows of the current map, the open and business tests, the
// per-room-type business table and the doors.
#include <optional>
#include <string>
#include <string_view>

#include "data/GameConfigManager.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/Global.h"
#include "framework/TextParse.h"
#include "simulation/GameManager.h"
#include "simulation/TimeManager.h"
#include "world/Building.h"
#include "world/Room.h"

namespace {

// The door of a room, below the room's object.
constexpr const char* kDoorPath = "环境/door";

// The "?" result marks a value outside the listed ones; TypeText tests for it.
const char* ScheduleName(ScheduleType type) {
  switch (type) {
    case ScheduleType::Default:
      return "Default";
    case ScheduleType::XiShu:
      return "XiShu";
    case ScheduleType::BaoDao:
      return "BaoDao";
    case ScheduleType::ShuiJiao:
      return "ShuiJiao";
    case ScheduleType::ChiFan:
      return "ChiFan";
    case ScheduleType::ShangKe:
      return "ShangKe";
    case ScheduleType::GouWu:
      return "GouWu";
    case ScheduleType::KuaiDi:
      return "KuaiDi";
    case ScheduleType::YiSheng:
      return "YiSheng";
    case ScheduleType::ZiYouHuoDong:
      return "ZiYouHuoDong";
    case ScheduleType::TiYuHuoDong:
      return "TiYuHuoDong";
    case ScheduleType::TuShuGuan:
      return "TuShuGuan";
    case ScheduleType::Swim:
      return "Swim";
  }
  return "?";
}

// Log text for a schedule type: its name, or its number when ScheduleName has no name for it, so a
// log line still identifies an unlisted value taken from the table.
std::string TypeText(ScheduleType type) {
  const char* name = ScheduleName(type);
  return name[0] == '?' ? std::to_string(static_cast<int32_t>(type)) : std::string(name);
}

// "start~end" as whole hours; none for any other text.
std::optional<TimeManager::Timeline> ParseWindow(std::string_view text) {
  const size_t tilde = text.find(TimeManager::kWindowSeparator);
  // This test has to come before the split: npos + 1 wraps to 0, so without it a plain "8" would
  // be read as both halves and pass as the window 8~8.
  if (tilde == std::string_view::npos) return std::nullopt;
  const std::optional<int32_t> start = text::ParseInt(text.substr(0, tilde));
  const std::optional<int32_t> end = text::ParseInt(text.substr(tilde + 1));
  // One unreadable half rejects the whole window. Range and order are not checked here, so "22~6"
  // is accepted with its end below its start.
  if (!start || !end) return std::nullopt;
  return TimeManager::Timeline{*start, *end};
}

// The rule of every window, on bounds that may lie outside 0-24 after a shift.
bool Inside(int32_t start, int32_t end, int32_t h) {
  // An end below the start means the window runs over midnight: 22~6 holds 23 and 5 but not 6.
  // With equal bounds the other test applies and holds no hour.
  if (end < start) return h >= start || h < end;
  return start <= h && h < end;
}

bool IsFullDay(const TimeManager::Timeline& window) { return window.IsFullDay(); }

}  // namespace

// ---- Loading ----

void TimeManager::LoadSchedules() {
  // Everything of the previous map goes first, the business table included. The table is not
  // refilled here, so IsBusiness answers -1 for every room type until updateBusinessDic runs.
  OpenTimeDic.Clear();
  BusinessTimeDic.Clear();
  _impactRoomTypes.Clear();
  ClearBusiness();
  for (const auto& [type, schedule] : GameConfigManager::instance().ActivitySchedule()) {
    _impactRoomTypes.Set(type, schedule.impactRoomTypes);
    if (std::optional<Timeline> open = ParseWindow(schedule.openCLoseTime))
      OpenTimeDic.Set(type, *open);
    else
      engine::LogError("时间表 {} 的开放时间无法读取: \"{}\"", TypeText(type), schedule.openCLoseTime);
    // Unreadable texts are skipped, so an index in the business table counts the readable windows
    // only: if the first of three fails, the second becomes index 0.
    std::vector<Timeline> windows;
    for (const std::string& text : schedule.businessTime) {
      if (std::optional<Timeline> window = ParseWindow(text))
        windows.push_back(*window);
      else
        engine::LogError("时间表 {} 的营业时间无法读取: \"{}\"", TypeText(type), text);
    }
    // Stored even when empty, so each loaded schedule has an entry here as well as in
    // _impactRoomTypes.
    BusinessTimeDic.Set(type, std::move(windows));
  }
  _curMapID = Global::curMapID();
}

// ---- Tests ----

bool TimeManager::IsOpenedSchedule(ScheduleType type, int32_t delay) const {
  if (type == ScheduleType::Default) return true;
  const Timeline* window = OpenTimeDic.Find(type);
  if (window == nullptr) {
    engine::LogError("时间表里没有类型:{}", TypeText(type));
    return false;
  }
  // Tested before the shift, because 0~24 moved by 1 would become 1~25 and shut out hour 0.
  if (IsFullDay(*window)) return true;
  return Inside(window->startTime + delay, window->endTime + delay, _hour);
}

void TimeManager::SetBusiness(RoomType type, int32_t idx) {
  // A first entry counts as a change even when it is -1; writing the value already held does not.
  if (const int32_t* held = _businessDicByRoomType.Find(type); !held || *held != idx) ++_businessChanges;
  _businessDicByRoomType.Set(type, idx);
  // A type beyond the flat copy gets a slot past its end and lives in the dictionary alone.
  if (const auto slot = KnownSlot(type); slot < _businessByKnownType.size()) _businessByKnownType[slot] = idx;
}

void TimeManager::ClearBusiness() {
  if (!_businessDicByRoomType.empty()) ++_businessChanges;
  _businessDicByRoomType.Clear();
  _businessByKnownType = KnownBusinessNone();
}

bool TimeManager::IsBusiness(RoomID roomID, int32_t& idx) const {
  const ::RoomConfig* room = GameConfigManager::instance().RoomConfig.Find(static_cast<int32_t>(roomID));
  if (room == nullptr) {
    engine::LogError("roomConfig里没找到:{}", static_cast<int32_t>(roomID));
    idx = -1;
    return false;
  }
  return IsBusiness(room->type, idx);
}

bool TimeManager::IsBusinessSchedule(ScheduleType type) const {
  if (type == ScheduleType::Default) return true;
  const std::vector<Timeline>* windows = BusinessTimeDic.Find(type);
  if (windows == nullptr || windows->empty()) {
    engine::LogError("时间表里没有类型:{}", TypeText(type));
    return false;
  }
  // Reads the windows against the hour directly, not through the business table, so the answer
  // follows the hour even before updateBusinessDic has run.
  for (const Timeline& window : *windows)
    if (window.Contains(_hour)) return true;
  return false;
}

bool TimeManager::IsBusinessSchedule(BuildingID buildingID, int32_t roomId) const {
  const GameConfigManager& config = GameConfigManager::instance();
  if (roomId == 0) {
    const ::BuildingConfig* building = config.BuildingConfig.Find(buildingID);
    if (building == nullptr || building->roomIds.empty()) {
      // Without its rooms the building follows no schedule, like a kind no schedule governs.
      engine::LogError("buildingConfig里没找到建筑{}的房间", static_cast<int32_t>(buildingID));
      return true;
    }
    roomId = building->roomIds.front();
  }
  const ::RoomConfig* room = config.RoomConfig.Find(roomId);
  if (room == nullptr) {
    engine::LogError("roomConfig里没找到:{}", roomId);
    return true;
  }
  if (room->type == RoomType::SuShe) return true;
  // Default stands for "no schedule found" and makes the final test answer true.
  ScheduleType governing = ScheduleType::Default;
  // The scan does not stop at the first match, so a later schedule replaces an earlier one.
  for (const auto& [type, impacts] : _impactRoomTypes)
    for (RoomType impacted : impacts)
      if (impacted == room->type) governing = type;
  return IsBusinessSchedule(governing);
}

// ---- The business table and the doors ----

void TimeManager::updateBusinessDic() {
  // Schedules are applied in table order, so where two with windows govern one room type, the
  // later one's result stays, -1 included.
  for (const auto& [type, impacts] : _impactRoomTypes) {
    const std::vector<Timeline>* windows = BusinessTimeDic.Find(type);
    if (windows == nullptr) continue;
    for (RoomType roomType : impacts) {
      // A schedule without windows leaves the entry as it was; otherwise the first window that holds
      // the hour, or -1 when none does.
      for (size_t i = 0; i < windows->size(); ++i) {
        // With windows 7~9 and 11~13 at hour 12, the first pass writes -1 and the second writes
        // index 1 and stops.
        if ((*windows)[i].Contains(_hour)) {
          SetBusiness(roomType, static_cast<int32_t>(i));
          break;
        }
        SetBusiness(roomType, -1);
      }
    }
  }
}

// Doors change only when this runs, so one held open by an occupant stays open after the room
// empties until a later call.
void TimeManager::CheckDoor() {
  GameManager* manager = GameManager::GetInstance();
  if (manager == nullptr) return;
  for (const auto& [type, impacts] : _impactRoomTypes) {
    // Open from an hour before the window to an hour after it.
    const bool scheduled = IsOpenedSchedule(type, -1) || IsOpenedSchedule(type, 1);
    for (RoomType roomType : impacts) {
      for (Room* room : manager->GetRoomsByType(roomType)) {
        Building* building = room->Parent();
        if (!room->IsBuilt || building == nullptr || !building->IsBuilt) continue;
        engine::Transform* door = room->transform()->Find(kDoorPath);
        if (door == nullptr) continue;
        const bool open = scheduled || room->RoleNum >= 1;
        for (engine::Animator* animator : door->gameObject()->GetComponentsInChildren<engine::Animator>(true))
          animator->SetBool(Opening, open);
      }
    }
  }
}
