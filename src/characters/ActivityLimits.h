#pragma once
// A student's limit counters per room kind (the window index a limited activity was last started in,
// or the hours left before it may start again). Every student reads them in every frame while it walks
// its ranked activities, so the kinds the game knows sit in a flat table inside the student; any other
// number a table may name goes to a map beside it. Reads and writes behave as those of one map keyed by
// the kind.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <utility>

#include "types/Enums.h"

class ActivityLimits {
 public:
  ActivityLimits() = default;
  ActivityLimits(std::initializer_list<std::pair<const RoomType, int32_t>> entries) {
    for (const auto& [type, value] : entries)
      if (!Find(type)) (*this)[type] = value;
  }

  // The counter of the kind; none when the kind has none.
  const int32_t* Find(RoomType type) const {
    if (const auto slot = Slot(type); slot < kKnown) return (_present >> slot) & 1u ? &_values[slot] : nullptr;
    const auto found = _other.find(type);
    return found == _other.end() ? nullptr : &found->second;
  }
  // For a write through the pointer, made at once (the stamp moves here, before the write).
  int32_t* Find(RoomType type) {
    Touch();
    return const_cast<int32_t*>(std::as_const(*this).Find(type));
  }
  // The counter of the kind, made 0 when the kind has none; for a write made at once.
  int32_t& operator[](RoomType type) {
    Touch();
    if (const auto slot = Slot(type); slot < kKnown) {
      if (!((_present >> slot) & 1u)) {
        _present |= 1u << slot;
        _values[slot] = 0;
      }
      return _values[slot];
    }
    return _other[type];
  }
  size_t count(RoomType type) const { return Find(type) ? 1 : 0; }
  int32_t at(RoomType type) const {
    if (const int32_t* value = Find(type)) return *value;
    throw std::out_of_range("no limit counter for the room kind");
  }
  bool empty() const { return _present == 0 && _other.empty(); }
  size_t size() const { return static_cast<size_t>(std::popcount(_present)) + _other.size(); }
  // Names the contents: it moves (to a number no table has had) at every access that may write, and a
  // copy carries it with the contents it names. So two tables with the same stamp hold the same
  // counters, and a table whose stamp has not moved has not changed (0: never written, empty).
  uint64_t Stamp() const { return _stamp; }
  void clear() {
    Touch();
    _present = 0;
    _other.clear();
  }

 private:
  void Touch() { _stamp = ++_stamps; }

  // Slots for the kinds 0 .. SuGuanShi; a kind outside them has no slot (kKnown).
  static constexpr size_t kKnown = static_cast<size_t>(RoomType::SuGuanShi) + 1;
  static_assert(kKnown <= 32, "one presence bit per known kind");
  static size_t Slot(RoomType type) {
    const auto n = static_cast<int64_t>(type);
    return n >= 0 && n < static_cast<int64_t>(kKnown) ? static_cast<size_t>(n) : kKnown;
  }

  uint32_t _present = 0;
  std::array<int32_t, kKnown> _values{};
  std::map<RoomType, int32_t> _other;
  uint64_t _stamp = 0;
  inline static uint64_t _stamps = 0;
};
