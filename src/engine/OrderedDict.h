#pragma once
// A map that keeps insertion order, for tables and saved records whose JSON objects keep their order.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    if (V* value = Find(key)) return *value;
    return Append(key, V{});
  }

  V* Find(const K& key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
  const V* Find(const K& key) const {
    const std::size_t at = PlaceOf(key);
    return at < keys_.size() ? &entries_[at].second : nullptr;
  }
  // Find with a remembered place: the entry at place is looked at first, and when it does not hold the
  // key the key is found as by Find and its place put into place. Keys are unique, so this is as exact
  // as Find whatever was done to the map since the place was remembered (for a caller that asks for
  // the same key again and again).
  const V* FindAt(const K& key, std::size_t& place) const {
    if (place < keys_.size() && keys_[place] == key) return &entries_[place].second;
    const std::size_t at = PlaceOf(key);
    if (at >= keys_.size()) return nullptr;
    place = at;
    return &entries_[at].second;
  }
  bool Contains(const K& key) const { return Find(key) != nullptr; }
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
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(position));
    index_.erase(found);
    for (auto& [k, i] : index_)
      if (i > position) --i;
    return true;
  }
  void Clear() {
    entries_.clear();
    keys_.clear();
    index_.clear();
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  std::vector<K> Keys() const { return keys_; }

  // Equal when both hold the same entries in the same order.
  friend bool operator==(const OrderedDict& a, const OrderedDict& b) { return a.entries_ == b.entries_; }

 private:
  static constexpr std::size_t kScanned = 32;

  // The place of key among keys_, or keys_.size(). Keys of four bytes (numbers, enumerations) are
  // compared four at a time: the tables are asked on every frame for every character.
  // The place of key among the entries; the count of entries when it is absent. Some tens of entries
  // are found faster by looking at each key (kept together, apart from the values) than through the
  // hash index.
  std::size_t PlaceOf(const K& key) const {
    if (keys_.size() <= kScanned) return ScanFor(key);
    const auto found = index_.find(key);
    return found == index_.end() ? keys_.size() : found->second;
  }
  std::size_t ScanFor(const K& key) const {
    const std::size_t n = keys_.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    if constexpr (sizeof(K) == 4 && (std::is_integral_v<K> || std::is_enum_v<K>)) {
      int32_t bits;
      std::memcpy(&bits, &key, sizeof bits);
      const __m128i wanted = _mm_set1_epi32(bits);
      for (; i + 4 <= n; i += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys_.data() + i));
        const int hits = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(four, wanted)));
        if (hits != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(hits)));
      }
    }
#endif
    for (; i < n; ++i)
      if (keys_[i] == key) return i;
    return n;
  }

  V& Append(const K& key, V value) {
    entries_.emplace_back(key, std::move(value));
    keys_.push_back(key);
    index_.emplace(key, entries_.size() - 1);
    return entries_.back().second;
  }
  void Swap(OrderedDict& other) noexcept {
    entries_.swap(other.entries_);
    keys_.swap(other.keys_);
    index_.swap(other.index_);
  }

  std::vector<Entry> entries_;
  std::vector<K> keys_;  // the entries' keys, in the same order
  std::unordered_map<K, std::size_t> index_;
};

}  // namespace engine
