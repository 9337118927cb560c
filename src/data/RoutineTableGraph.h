#pragma once
// The students' routine tables as the routine walks them. A target number of 1000 or less names a step
// of the routine (0 to 6 exist; 1000 itself is read as a step and names none), a larger one the item
// of an entry. When an item has no free point, the routine follows the entry's failure targets at once,
// in the same moment: a ring of items that reach each other through failure targets alone would turn
// for ever when none of them is free, so the tables must hold none.
#include <cstdint>
#include <vector>

#include "data/config/EventConfig.h"

namespace routine_table {

inline constexpr int32_t kStepLimit = 1000;  // targets up to this are steps, above it item ids
inline constexpr int32_t kMaxStep = 6;       // Idle 0 to OutSchool 6

constexpr bool IsStepTarget(int32_t target) { return target <= kStepLimit; }
constexpr bool IsStep(int32_t target) { return target >= 0 && target <= kMaxStep; }

// One ring of items joined by failure targets: the item ids in walking order, beginning and ending with
// the item whose entry comes first in the table; entry is that entry's index in `events`.
struct FailureRing {
  size_t entry = 0;
  std::vector<int32_t> items;
};

// One ring for every knot of items that reach one another through failure targets (a single item whose
// failure list names itself is one too), in the table order of their first entries. Only the first entry
// of an item counts, as the routine uses only that one; targets naming no entry lead nowhere here.
std::vector<FailureRing> FailureRings(const EventConfig& table);

}  // namespace routine_table
