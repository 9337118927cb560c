#pragma once
// A manager's "loaded" flag: a bool that counts its changes, so that the loading's question (are all
// the managers loaded?), asked by every character on every frame, is answered again only after one
// of the flags really changed.
#include <cstdint>

class LoadFlag {
 public:
  constexpr LoadFlag() = default;
  constexpr LoadFlag(const LoadFlag&) = default;  // a copy is the value, as a bool would be
  LoadFlag& operator=(bool value) {
    if (value != value_) {
      value_ = value;
      ++changes_;
    }
    return *this;
  }
  // Chained assignments copy the value.
  LoadFlag& operator=(const LoadFlag& other) { return *this = other.value_; }
  operator bool() const { return value_; }  // NOLINT: read as the bool it stands for

  // How many times any flag changed its value: the same number, the same flags.
  static uint64_t Changes() { return changes_; }

 private:
  bool value_ = false;
  inline static uint64_t changes_ = 0;
};
