#include "progression/TaskDomain.h"

#include <optional>

#include "engine/Log.h"
#include "framework/TextParse.h"
#include "framework/TextSplit.h"

TaskDomain::TaskDomain(const TaskConfig& config)
    : taskId(config.id), type(static_cast<TaskType>(config.taskType)), datas(text::Split(config.targetData, ',')) {
  if (datas.size() == 1) targetValue = IntPart(0);
}

int32_t TaskDomain::IntPart(size_t index) const {
  if (index < datas.size())
    if (const std::optional<int32_t> value = text::ParseInt(datas[index])) return *value;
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
