#include "engine/tween/TextTyping.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}

// Length of the tag that starts at i, or 0 when none does.
size_t TagLength(std::string_view s, size_t i) {
  static constexpr std::array<std::string_view, 6> kTags = {"b", "i", "color", "size", "material", "quad"};
  if (s[i] != '<') return 0;
  size_t j = i + 1;
  const bool closing = j < s.size() && s[j] == '/';
  if (closing) ++j;
  const size_t nameStart = j;
  while (j < s.size() && std::isalpha(static_cast<unsigned char>(s[j]))) ++j;
  const std::string_view name = s.substr(nameStart, j - nameStart);
  bool known = false;
  for (std::string_view tag : kTags) known = known || SameName(name, tag);
  if (!known || j >= s.size()) return 0;
  if (s[j] != '>') {
    // A value or attributes follow the name of an opening tag, up to the '>'.
    if (closing || (s[j] != '=' && s[j] != ' ')) return 0;
    while (j < s.size() && s[j] != '>' && s[j] != '<' && s[j] != '\n') ++j;
    if (j >= s.size() || s[j] != '>') return 0;
  }
  return j + 1 - i;
}

// Length of the UTF-8 character that starts at i (continuation bytes of a broken sequence count
// with it, so a cut never falls inside one).
size_t CharLength(std::string_view s, size_t i) {
  size_t j = i + 1;
  while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
  return j - i;
}

}  // namespace

size_t VisibleLength(std::string_view text, bool richText) {
  size_t count = 0;
  for (size_t i = 0; i < text.size();) {
    if (size_t tag = richText ? TagLength(text, i) : 0) {
      i += tag;
      continue;
    }
    i += CharLength(text, i);
    ++count;
  }
  return count;
}

std::string TypedPrefix(std::string_view text, size_t characters, bool richText) {
  size_t shown = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (size_t tag = richText ? TagLength(text, i) : 0) {
      i += tag;
      continue;
    }
    if (shown == characters) break;
    i += CharLength(text, i);
    ++shown;
  }
  return std::string(text.substr(0, i));
}

}  // namespace engine
