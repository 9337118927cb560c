#pragma once
// Numbers and enumeration members written as text in the tables' fields ("3", "0.25", "Flow"). The
// game and the content validator read them with these functions only, so a field the validator
// accepts is read by the game, and read as the same value.
//
// The rules, for every function below unless its comment says otherwise:
// - White space around the text (space, tab, CR, LF, VT, FF) is ignored; white space inside is not
//   ("+ 2" rejects).
// - One leading sign, '+' or '-', is accepted: "+2" is 2, "-0" is 0. A sign alone or a second sign
//   ("+-2", "--2") rejects.
// - Integers are decimal digits only; leading zeros are fine ("007" is 7). A decimal point, an
//   exponent, a hexadecimal prefix ("0x10") or any other character after the digits rejects.
// - Floating-point numbers are decimal with '.' as the decimal point whatever the locale, digits on
//   at least one side of it (".5", "5." and "2.50" are fine), and an optional exponent ("1e3",
//   "2.5E-1"). No thousands separators; "inf", "nan" and hexadecimal forms reject.
// - A value outside the type's range rejects: no clamping, no wrap-around. For floating-point
//   numbers that includes values so small that the type holds only zero ("1e-50" as a float).
// - Empty text, or white space only, rejects.
// A rejected text gives std::nullopt; each caller says what a missing value means for its field.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace text {

std::optional<int32_t> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// A member of an enumeration whose members are numbered from 0, names[i] naming member i: the
// member's name (exact case; white space around it is ignored) or its number by the integer rules.
// A number that names no member (negative, or names.size() and above) rejects.
std::optional<int32_t> ParseEnumIndex(std::string_view text, std::span<const std::string_view> names);

template <class E>
std::optional<E> ParseEnum(std::string_view text, std::span<const std::string_view> names) {
  const std::optional<int32_t> index = ParseEnumIndex(text, names);
  if (!index) return std::nullopt;
  return static_cast<E>(*index);
}

// A number in a key that the game compares as a whole text with the decimal text it writes for the
// number (a card's effect and target keys, a text key's "text_<id>"). Only that exact text is
// accepted: no white space, no '+', no leading zeros, no "-0". "7" and "-1" are fine, "07" is not.
std::optional<int32_t> ParseExactDecimal(std::string_view text);

}  // namespace text
