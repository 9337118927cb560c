#include "progression/TaskDomain.h"

#include <charconv>

#include "engine/Log.h"
#include "framework/TextSplit.h"

namespace {

using text::Split;

bool ParseInt(const std::string& text, int32_t& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  while (first < last && (*first == ' ' || *first == '\t')) ++first;
  while (last > first && (last[-1] == ' ' || last[-1] == '\t')) --last;
  if (first == last) return false;
  auto [end, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && end == last;
}

}  // namespace

TaskDomain::TaskDomain(const TaskConfig& config)
    : taskId(config.id), type(static_cast<TaskType>(config.taskType)), datas(Split(config.targetData, ',')) {
  if (datas.size() == 1) targetValue = IntPart(0);
}

int32_t TaskDomain::IntPart(size_t index) const {
  int32_t value = 0;
  if (index < datas.size() && ParseInt(datas[index], value)) return value;
  engine::LogError("task {}: part {} of targetData is not an integer", taskId, index);
  return 0;
}

LvUpItemDomain::LvUpItemDomain(const TaskConfig& config) : TaskDomain(config) {
  roomID = static_cast<RoomID>(IntPart(0));
  itemID = static_cast<ItemID>(IntPart(1));
  targetValue = IntPart(2);
  needLv = IntPart(3);
}

// Both searches walk the world's rooms of roomID (GameManager.GetRoomsByRoomId) and their items;
// no room is registered with the world yet, so nothing is found.
bool LvUpItemDomain::GotoTarget() { return false; }

bool LvUpItemDomain::GotoTarget(int32_t /*bId*/, int32_t /*rId*/) { return false; }
