#pragma once
// Counting and cutting texts the way a typing tween reveals them: by whole UTF-8 characters, with
// rich-text tags (<b>, <i>, <color=...>, <size=...>, <material=...>, <quad ...> and their closing
// forms) counting as no characters. A '<' that opens no such tag is an ordinary character.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Characters of text that show.
size_t VisibleLength(std::string_view text, bool richText);

// The beginning of text that shows its first `characters` characters, with the tags up to the next
// character that shows; never half a tag or half a character. At VisibleLength or more, the text.
std::string TypedPrefix(std::string_view text, size_t characters, bool richText);

}  // namespace engine
