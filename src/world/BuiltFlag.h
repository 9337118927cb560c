#pragma once
// The bought flag of a room or building (the mirror of the saved isBuilt == 1). It reads as a bool;
// every change of any room's or building's flag moves one count, so that what is worked out from the
// flags (which rooms of a kind a student may go to) can be kept until the count moves.
#include <cstdint>

class BuiltFlag {
 public:
  BuiltFlag() = default;
  BuiltFlag(const BuiltFlag& other) : _value(other._value) {}
  BuiltFlag& operator=(const BuiltFlag& other) { return *this = other._value; }
  BuiltFlag& operator=(bool value) {
    if (value != _value) {
      _value = value;
      ++_version;
    }
    return *this;
  }
  operator bool() const { return _value; }  // NOLINT(google-explicit-constructor): reads as the flag

  // Moves at every change of any flag.
  static uint64_t Version() { return _version; }

 private:
  bool _value = false;
  static inline uint64_t _version = 0;
};
