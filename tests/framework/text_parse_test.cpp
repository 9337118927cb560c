// The one set of rules by which the game and the content validator read numbers and enumeration
// members from the tables' texts.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/TextParse.h"

namespace {

// An empty result prints as a word, so a failure message keeps a refused text apart from one that
// was read as 0.
template <class T>
std::string Shown(const std::optional<T>& value) {
  return value ? std::to_string(*value) : std::string("nothing");
}

// The order of the steps shows in the cases: blanks at both ends go first, tabs and line ends
// included, then at most one sign, and what is left must be digits to the end. So " +2 " is 2,
// while "+ 2" fails because its blank stands behind the sign.
TEST(TextParseTest, IntegersTrimOneSignAndRejectEverythingElse) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  };
  // Both ends of the range are tried with their neighbours: 2147483647 is read, 2147483648 gives
  // nothing. A number that does not fit is refused rather than wrapped or clamped. Leading zeros
  // are harmless and do not mean octal.
  const Case cases[] = {
      {"2", 2},
      {" 2", 2},
      {"2 ", 2},
      {"\t2\r\n", 2},
      {"+2", 2},
      {" +2 ", 2},
      {"-2", -2},
      {"-0", 0},
      {"+0", 0},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"+-2", std::nullopt},
      {"-+2", std::nullopt},
      {"--2", std::nullopt},
      {"++2", std::nullopt},
      {"+ 2", std::nullopt},
      {"2 3", std::nullopt},
      {"2x", std::nullopt},
      {"x2", std::nullopt},
      {"2.0", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {"2,", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(text::ParseInt(c.text), c.value) << '"' << c.text << "\" read as " << Shown(text::ParseInt(c.text));

  // The wider type takes the same texts with its own range.
  EXPECT_EQ(text::ParseInt64(" +99999999999 "), 99999999999LL);
  // The negative side reaches one further than the positive, so the digits 9223372036854775808 are
  // good with a minus and refused without one.
  EXPECT_EQ(text::ParseInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(text::ParseInt64("9223372036854775808"), std::nullopt);
  EXPECT_EQ(text::ParseInt64("+-1"), std::nullopt);
}

TEST(TextParseTest, FloatingPointNumbersAreDecimalWithAnOptionalExponent) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // Digits may be missing on one side of the point, as in ".5" and "5.", but not on both, and an
  // "e" needs digits after it. "2.5E-1" is 2.5 times a tenth, 0.25.
  const Case cases[] = {
      {"0.25", 0.25},
      {" 0.25 ", 0.25},
      {"+1.5", 1.5},
      {"-2.25", -2.25},
      {"-0", 0},
      {"3", 3},
      {".5", 0.5},
      {"5.", 5},
      {"1e3", 1000},
      {"2.5E-1", 0.25},
      {"1e+2", 100},
      {"", std::nullopt},
      {" ", std::nullopt},
      {".", std::nullopt},
      {"+-1", std::nullopt},
      {"1e", std::nullopt},
      {"1.2.3", std::nullopt},
      {"0,5", std::nullopt},  // the decimal point is '.', whatever the locale
      {"1 000", std::nullopt},
      {"2x", std::nullopt},
      {"0x10", std::nullopt},
      {"0x1p3", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"-infinity", std::nullopt},
  };
  for (const Case& c : cases) {
    // Exact comparison works here because the expected values have exact binary forms; a case such
    // as 0.1 would depend on rounding. "-0" passes since negative zero equals zero.
    EXPECT_EQ(text::ParseDouble(c.text), c.value) << '"' << c.text << '"';
    const std::optional<float> single = text::ParseFloat(c.text);
    EXPECT_EQ(single.has_value(), c.value.has_value()) << '"' << c.text << '"';
    // Reading an empty optional is undefined, so the values are compared where both exist; the
    // check above already reports a mismatch.
    if (single && c.value) {
      EXPECT_FLOAT_EQ(*single, static_cast<float>(*c.value)) << '"' << c.text << '"';
    }
  }
  // Out of the type's range, too large or too small to be told from zero.
  EXPECT_EQ(text::ParseFloat("1e39"), std::nullopt);
  // The smallest float above zero is near 1e-45, so 1e-50 would become 0 and is refused instead.
  EXPECT_EQ(text::ParseFloat("1e-50"), std::nullopt);
  EXPECT_EQ(text::ParseDouble("1e39"), 1e39);
  EXPECT_EQ(text::ParseDouble("1e999"), std::nullopt);
}

TEST(TextParseTest, EnumerationMembersByNameOrByTheNumberOfAListedMember) {
  // A member's number is its position in this array, so four names allow 0 to 3 and the text "4"
  // names nothing.
  constexpr std::array<std::string_view, 4> names = {"Defalut", "Dialog", "Flow", "Touch"};
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  };
  const Case cases[] = {
      {"Dialog", 1},
      {"Touch", 3},
      {" Flow ", 2},
      {"2", 2},
      {" 2", 2},
      {"+2", 2},
      {"2 ", 2},
      {"0", 0},
      {"-0", 0},
      {"flow", std::nullopt},
      {"4", std::nullopt},
      {"-1", std::nullopt},
      {"Fl ow", std::nullopt},
      {"", std::nullopt},
      {"2x", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(text::ParseEnumIndex(c.text, names), c.value) << '"' << c.text << '"';

  enum class Kind { A, B, C };
  constexpr std::array<std::string_view, 3> kinds = {"A", "B", "C"};
  // The result is a position turned into the enumeration, so the names must stand in the order of
  // the enumerators, which count from 0 without gaps.
  EXPECT_EQ(text::ParseEnum<Kind>("C", kinds), Kind::C);
  EXPECT_EQ(text::ParseEnum<Kind>("1", kinds), Kind::B);
  EXPECT_EQ(text::ParseEnum<Kind>("3", kinds), std::nullopt);
}

TEST(TextParseTest, ExactDecimalKeysAreOnlyTheTextTheGameWrites) {
  for (const char* text : {"0", "7", "-1", "2147483647"})
    EXPECT_EQ(text::ParseExactDecimal(text), text::ParseInt(text)) << text;
  // The looser readers accept several of these, such as "07" and "+7". As keys they would let
  // different texts stand for one number.
  for (const char* text : {" 7", "7 ", "+7", "07", "-0", "", "7,", "7.0", "2147483648"})
    EXPECT_EQ(text::ParseExactDecimal(text), std::nullopt) << '"' << text << '"';
}

}  // namespace
