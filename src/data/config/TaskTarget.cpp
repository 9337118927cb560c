#include <string>
#include <vector>

#include "data/config/TaskConfig.h"
#include "framework/TextParse.h"
#include "framework/TextSplit.h"

namespace {

// The number of ","-separated integer parts each task type reads; a finished-use row (5) reads its
// first part as item ids joined by "|".
size_t PartsRead(int32_t taskType) {
  switch (taskType) {
    case 1:   // building id, count
    case 2:   // room id, count
    case 4:   // role id, count
    case 5:   // item ids, count
    case 11:  // count, soldier level
      return 2;
    case 3:  // room id, item id, count, level
      return 4;
    case 7:  // map id
      return 1;
    default:  // the count, when it is the only part
      return 0;
  }
}

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::optional<std::string> TaskTargetDataError(const TaskConfig& row) {
  const std::vector<std::string> parts = text::Split(row.targetData, ',');
  const std::string data = "targetData " + Quote(row.targetData);
  if (parts.size() == 1 && row.taskType != 5 && !text::ParseInt(parts[0])) return data + " is not a whole number";
  const size_t needed = PartsRead(row.taskType);
  if (parts.size() < needed)
    return data + " has " + std::to_string(parts.size()) + " part" + (parts.size() == 1 ? "" : "s") + "; task type " +
           std::to_string(row.taskType) + " reads " + std::to_string(needed);
  for (size_t i = 0; i < needed; ++i) {
    if (row.taskType == 5 && i == 0) {
      for (const std::string& id : text::Split(parts[0], '|'))
        if (!text::ParseInt(id)) return data + " item " + Quote(id) + " is not a whole number";
      continue;
    }
    if (!text::ParseInt(parts[i])) return data + " part " + Quote(parts[i]) + " is not a whole number";
  }
  return std::nullopt;
}
