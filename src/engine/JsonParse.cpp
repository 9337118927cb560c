#include "engine/JsonParse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/Json.h"

namespace engine {

namespace {

// Objects with more members than this are checked for a repeated key by sorting their keys instead of
// by comparing each key with those before it.
constexpr size_t kLinearKeyCheck = 16;

// Reads one JSON document. Every method returns false where the text leaves what it takes on itself:
// the caller then hands the whole text to the library's reader, so nothing here needs to say why.
class FastReader {
 public:
  FastReader(std::string_view text, std::vector<Json>& items, std::vector<std::pair<std::string, Json>>& members)
      : p_(text.data()), end_(text.data() + text.size()), items_(items), members_(members) {}

  bool Document(Json& out) {
    SkipSpace();
    if (!Value(out, 0)) return false;
    SkipSpace();
    return p_ == end_;
  }

 private:
  // The library's whitespace: space, tab, line feed, carriage return.
  void SkipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool Value(Json& out, int depth) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{':
        return depth < kFastJsonDepth && Object(out, depth + 1);
      case '[':
        return depth < kFastJsonDepth && Array(out, depth + 1);
      case '"': {
        std::string text;
        if (!String(text)) return false;
        out = Json(std::move(text));
        return true;
      }
      case 't':
        if (!Word("true")) return false;
        out = true;
        return true;
      case 'f':
        if (!Word("false")) return false;
        out = false;
        return true;
      case 'n':
        if (!Word("null")) return false;
        out = nullptr;
        return true;
      default:
        return Number(out);
    }
  }

  bool Word(std::string_view word) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
    p_ += word.size();
    return true;
  }

  // The elements are gathered on the shared list (a nested array gathers above them) and moved into an
  // array of their number at the end.
  bool Array(Json& out, int depth) {
    ++p_;  // [
    SkipSpace();
    Json array(Json::value_t::array);
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      out = std::move(array);
      return true;
    }
    const size_t first = items_.size();
    for (;;) {
      SkipSpace();
      Json item;
      if (!Value(item, depth)) return false;
      items_.push_back(std::move(item));
      SkipSpace();
      if (p_ == end_) return false;
      const char next = *p_++;
      if (next == ']') break;
      if (next != ',') return false;
    }
    auto& elements = *array.get_ptr<Json::array_t*>();
    elements.reserve(items_.size() - first);
    for (size_t i = first; i < items_.size(); ++i) elements.push_back(std::move(items_[i]));
    items_.resize(first);
    out = std::move(array);
    return true;
  }

  // The members are gathered like an array's elements. A key given twice keeps its first place and
  // takes its last value, as the library's reader leaves it.
  bool Object(Json& out, int depth) {
    ++p_;  // {
    SkipSpace();
    Json object(Json::value_t::object);
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      out = std::move(object);
      return true;
    }
    const size_t first = members_.size();
    for (;;) {
      SkipSpace();
      if (p_ == end_ || *p_ != '"') return false;
      std::string key;
      if (!String(key)) return false;
      SkipSpace();
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      SkipSpace();
      Json value;
      if (!Value(value, depth)) return false;
      members_.emplace_back(std::move(key), std::move(value));
      SkipSpace();
      if (p_ == end_) return false;
      const char next = *p_++;
      if (next == '}') break;
      if (next != ',') return false;
    }
    auto& map = *object.get_ptr<Json::object_t*>();
    const size_t count = members_.size() - first;
    map.reserve(count);
    // Small objects compare each key with those before it; a larger one only when it repeats a key.
    const bool checkKeys = count <= kLinearKeyCheck || KeysRepeat(first);
    for (size_t i = first; i < members_.size(); ++i) {
      auto& [key, value] = members_[i];
      if (checkKeys) {
        auto same = std::find_if(map.begin(), map.end(), [&key](const auto& member) { return member.first == key; });
        if (same != map.end()) {
          same->second = std::move(value);
          continue;
        }
      }
      map.emplace_back(std::move(key), std::move(value));
    }
    members_.resize(first);
    out = std::move(object);
    return true;
  }

  // Whether a key is given twice among the members from first on.
  bool KeysRepeat(size_t first) const {
    std::vector<std::string_view> keys;
    keys.reserve(members_.size() - first);
    for (size_t i = first; i < members_.size(); ++i) keys.push_back(members_[i].first);
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
  }

  // The length of the well-formed UTF-8 sequence at p_ (the library's table of them), or 0.
  size_t Utf8Sequence() const {
    const auto byte = [this](ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
    const auto in = [&byte](ptrdiff_t i, unsigned lo, unsigned hi) { return byte(i) >= lo && byte(i) <= hi; };
    const ptrdiff_t left = end_ - p_;
    const unsigned lead = byte(0);
    if (lead >= 0xC2 && lead <= 0xDF) return left >= 2 && in(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
      if (left < 3) return 0;
      const unsigned lo = lead == 0xE0 ? 0xA0 : 0x80;
      const unsigned hi = lead == 0xED ? 0x9F : 0xBF;
      return in(1, lo, hi) && in(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
      if (left < 4) return 0;
      const unsigned lo = lead == 0xF0 ? 0x90 : 0x80;
      const unsigned hi = lead == 0xF4 ? 0x8F : 0xBF;
      return in(1, lo, hi) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
  }

  // Four hex digits after "\u", or -1.
  int32_t Hex4() {
    if (end_ - p_ < 4) return -1;
    int32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = *p_++;
      int digit;
      if (c >= '0' && c <= '9')
        digit = c - '0';
      else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
      else
        return -1;
      value = value * 16 + digit;
    }
    return value;
  }

  // "\uXXXX", a surrogate pair as two of them, appended as UTF-8.
  bool Escaped(std::string& out) {
    int32_t code = Hex4();
    if (code < 0) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return false;
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
      p_ += 2;
      const int32_t low = Hex4();
      if (low < 0xDC00 || low > 0xDFFF) return false;
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return true;
  }

  // A string's text, its quotes left off; runs without escapes are copied whole.
  bool String(std::string& out) {
    ++p_;  // "
    const char* run = p_;
    for (;;) {
      while (p_ != end_) {
        const auto c = static_cast<unsigned char>(*p_);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++p_;
      }
      if (p_ == end_) return false;
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        out.append(run, p_);
        ++p_;
        return true;
      }
      if (c < 0x20) return false;  // a control character must be escaped
      if (c >= 0x80) {
        const size_t length = Utf8Sequence();
        if (length == 0) return false;
        p_ += length;
        continue;
      }
      out.append(run, p_);  // before the backslash
      if (++p_ == end_) return false;
      switch (*p_++) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u':
          if (!Escaped(out)) return false;
          break;
        default:
          return false;
      }
      run = p_;
    }
  }

  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  // The library's number grammar and types: an integer without sign is unsigned, one with a minus
  // signed, anything with a fraction or an exponent floating. Each is read exactly (correctly
  // rounded, as the library's reader does); one out of its type's range is left to the library, which
  // reads it as a floating number or refuses it.
  bool Number(Json& out) {
    const char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_) return false;
    if (*p_ == '0') {
      ++p_;
    } else if (*p_ >= '1' && *p_ <= '9') {
      while (p_ != end_ && Digit(*p_)) ++p_;
    } else {
      return false;
    }
    bool integer = true;
    if (p_ != end_ && *p_ == '.') {
      integer = false;
      ++p_;
      if (p_ == end_ || !Digit(*p_)) return false;
      while (p_ != end_ && Digit(*p_)) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      integer = false;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !Digit(*p_)) return false;
      while (p_ != end_ && Digit(*p_)) ++p_;
    }
    if (integer && negative) {
      Json::number_integer_t value = 0;
      const auto [end, ec] = std::from_chars(start, p_, value);
      if (ec != std::errc() || end != p_) return false;
      out = value;
    } else if (integer) {
      Json::number_unsigned_t value = 0;
      const auto [end, ec] = std::from_chars(start, p_, value);
      if (ec != std::errc() || end != p_) return false;
      out = value;
    } else {
      Json::number_float_t value = 0;
      const auto [end, ec] = std::from_chars(start, p_, value);
      if (ec != std::errc() || end != p_ || !std::isfinite(value)) return false;
      out = value;
    }
    return true;
  }

  const char* p_;
  const char* end_;
  std::vector<Json>& items_;
  std::vector<std::pair<std::string, Json>>& members_;
};

}  // namespace

namespace detail {

bool ParseJsonFast(std::string_view text, Json& out) {
  // The gathering lists keep their room from one document to the next (one pair per thread).
  thread_local std::vector<Json> items;
  thread_local std::vector<std::pair<std::string, Json>> members;
  items.clear();
  members.clear();
  Json value;
  FastReader reader(text, items, members);
  const bool read = reader.Document(value);
  items.clear();
  members.clear();
  if (!read) return false;
  out = std::move(value);
  return true;
}

}  // namespace detail

Json ParseJson(std::string_view text) {
  Json value;
  if (detail::ParseJsonFast(text, value)) return value;
  return Json::parse(text);
}

Json ParseJsonOrDiscarded(std::string_view text) {
  Json value;
  if (detail::ParseJsonFast(text, value)) return value;
  return Json::parse(text, nullptr, false);
}

}  // namespace engine
