#pragma once
// A map that keeps insertion order, for tables and saved records whose JSON objects keep their order.
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// A map that iterates in insertion order: a vector of entries plus a hash index. Erasing keeps the
// order of the remaining entries. Keys cannot be changed through iteration.
template <class K, class V>
class OrderedDict {
 public:
  using Entry = std::pair<const K, V>;
  using iterator = typename std::vector<Entry>::iterator;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  OrderedDict() = default;
  OrderedDict(const OrderedDict&) = default;
  OrderedDict(OrderedDict&&) noexcept = default;
  // Entries hold a const key, so assignment goes through a swap rather than element assignment.
  OrderedDict& operator=(const OrderedDict& other) {
    if (this != &other) {
      OrderedDict copy(other);
      Swap(copy);
    }
    return *this;
  }
  OrderedDict& operator=(OrderedDict&& other) noexcept {
    if (this != &other) {
      OrderedDict moved(std::move(other));
      Swap(moved);
    }
    return *this;
  }

  // The value under key, inserting a default value at the end when the key is new.
  V& operator[](const K& key) {
    if (auto found = index_.find(key); found != index_.end()) return entries_[found->second].second;
    return Append(key, V{});
  }

  V* Find(const K& key) {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
  }
  const V* Find(const K& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
  }
  bool Contains(const K& key) const { return index_.count(key) != 0; }
  // Copies the value under key into out; false (out untouched) when the key is absent.
  bool TryGet(const K& key, V& out) const {
    const V* value = Find(key);
    if (value == nullptr) return false;
    out = *value;
    return true;
  }

  // Adds the entry at the end; false and no change when the key is already present.
  bool Insert(const K& key, V value) {
    if (Contains(key)) return false;
    Append(key, std::move(value));
    return true;
  }
  // Replaces the value in place when the key is present, otherwise adds the entry at the end.
  void Set(const K& key, V value) {
    if (V* existing = Find(key)) {
      *existing = std::move(value);
      return;
    }
    Append(key, std::move(value));
  }
  bool Erase(const K& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return false;
    const std::size_t position = found->second;
    std::vector<Entry> rest;
    rest.reserve(entries_.size() - 1);
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (i != position) rest.emplace_back(entries_[i].first, std::move(entries_[i].second));
    entries_.swap(rest);
    index_.erase(found);
    for (auto& [k, i] : index_)
      if (i > position) --i;
    return true;
  }
  void Clear() {
    entries_.clear();
    index_.clear();
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  std::vector<K> Keys() const {
    std::vector<K> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
  }

  // Equal when both hold the same entries in the same order.
  friend bool operator==(const OrderedDict& a, const OrderedDict& b) { return a.entries_ == b.entries_; }

 private:
  V& Append(const K& key, V value) {
    entries_.emplace_back(key, std::move(value));
    index_.emplace(key, entries_.size() - 1);
    return entries_.back().second;
  }
  void Swap(OrderedDict& other) noexcept {
    entries_.swap(other.entries_);
    index_.swap(other.index_);
  }

  std::vector<Entry> entries_;
  std::unordered_map<K, std::size_t> index_;
};

}  // namespace engine
