#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/JsonParse.h"

namespace {

using engine::Json;

// Equal as the library's reader leaves values: the same value type at every place (1, -1 and 1.0 are
// three kinds), floats to the bit, members in the same order.
::testing::AssertionResult Same(const Json& a, const Json& b, const std::string& where = "$") {
  if (a.type() != b.type())
    return ::testing::AssertionFailure() << where << ": " << a.type_name() << " against " << b.type_name();
  switch (a.type()) {
    case Json::value_t::object: {
      if (a.size() != b.size()) return ::testing::AssertionFailure() << where << ": object sizes differ";
      auto ib = b.begin();
      for (auto ia = a.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia.key() != ib.key())
          return ::testing::AssertionFailure() << where << ": key " << ia.key() << " against " << ib.key();
        if (auto r = Same(ia.value(), ib.value(), where + "." + ia.key()); !r) return r;
      }
      return ::testing::AssertionSuccess();
    }
    case Json::value_t::array:
      if (a.size() != b.size()) return ::testing::AssertionFailure() << where << ": array sizes differ";
      for (size_t i = 0; i < a.size(); ++i)
        if (auto r = Same(a[i], b[i], where + "[" + std::to_string(i) + "]"); !r) return r;
      return ::testing::AssertionSuccess();
    case Json::value_t::number_float:
      if (std::bit_cast<uint64_t>(a.get<double>()) != std::bit_cast<uint64_t>(b.get<double>()))
        return ::testing::AssertionFailure() << where << ": " << a.dump() << " against " << b.dump();
      return ::testing::AssertionSuccess();
    default:
      if (a != b) return ::testing::AssertionFailure() << where << ": " << a.dump() << " against " << b.dump();
      return ::testing::AssertionSuccess();
  }
}

// The fast reader takes the text itself, and reads it as the library does.
::testing::AssertionResult ReadFastAsLibrary(const std::string& text) {
  Json fast;
  if (!engine::detail::ParseJsonFast(text, fast)) return ::testing::AssertionFailure() << "left to the library";
  return Same(fast, Json::parse(text));
}

// The outcome of a reading: the value, or the library's error.
struct Outcome {
  bool ok = false;
  Json value;
  std::string error;
};

template <class Read>
Outcome Try(Read read) {
  Outcome o;
  try {
    o.value = read();
    o.ok = true;
  } catch (const Json::parse_error& e) {
    o.error = e.what();
  } catch (const Json::out_of_range& e) {
    o.error = e.what();
  }
  return o;
}

// Both read the text to the same value, or both refuse it with the same message.
::testing::AssertionResult SameOutcome(const std::string& text) {
  const Outcome library = Try([&] { return Json::parse(text); });
  const Outcome ours = Try([&] { return engine::ParseJson(text); });
  if (library.ok != ours.ok)
    return ::testing::AssertionFailure() << "library " << (library.ok ? "reads" : "refuses") << " it, ours "
                                         << (ours.ok ? "reads" : "refuses") << " it";
  if (!library.ok) {
    if (library.error != ours.error) return ::testing::AssertionFailure() << ours.error << " against " << library.error;
    if (!engine::ParseJsonOrDiscarded(text).is_discarded()) return ::testing::AssertionFailure() << "not discarded";
    return ::testing::AssertionSuccess();
  }
  if (auto r = Same(ours.value, library.value); !r) return r;
  return Same(engine::ParseJsonOrDiscarded(text), library.value);
}

TEST(JsonParse, ReadsEveryKindOfValueAsTheLibrary) {
  const std::vector<std::string> texts = {
      R"({"a":1,"b":-1,"c":1.0,"d":-0,"e":-0.0,"f":0,"g":true,"h":false,"i":null,"j":"x","k":[],"l":{}})",
      // Number edges: the ends of both integer types, exponents, the smallest subnormal, shortest forms.
      R"([18446744073709551615,-9223372036854775808,9223372036854775807,1e308,-1.5E-3,4.9e-324,0.1,2.5e+2,1E2])",
      R"([0.30000000000000004,123456789012345678,3.141592653589793,1.7976931348623157e308,1e-7])",
      // Escapes, a surrogate pair, raw UTF-8 of every length, the NUL and DEL characters.
      R"(["\"\\\/\b\f\n\r\t","\u00e9\u4E2D\uD83D\uDE00\u0000","é中😀","a\u0041b","\u007f"])",
      "\"\x7f\"",
      // Whitespace of every kind around everything.
      " \t\r\n{ \"a\" : [ 1 , 2 ] , \"b\" : { } } \n",
      // Keys given twice: the first place keeps the last value (small and large objects).
      R"({"a":1,"b":2,"a":3})",
      R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k10":10,"k11":11,"k12":12,"k13":13,"k14":14,"k15":15,"k16":16,"k5":"again","k17":{"x":1,"x":[2]}})",
      R"([[[[[[[[[[["deep"]]]]]]]]]]])",
      "\"\"",
      "7",
      "-12",
  };
  for (const std::string& text : texts) EXPECT_TRUE(ReadFastAsLibrary(text)) << text;
}

TEST(JsonParse, LeavesWhatItDoesNotTakeToTheLibrary) {
  // Valid for the library but left to it: integers past 64 bits (read as floats), a byte-order mark,
  // nesting past the fast reader's depth.
  const std::string deep = std::string(engine::kFastJsonDepth + 5, '[') + std::string(engine::kFastJsonDepth + 5, ']');
  for (const std::string& text : {std::string("18446744073709551616"), std::string("-9223372036854775809"),
                                  std::string("\xEF\xBB\xBF[1]"), deep}) {
    Json fast;
    EXPECT_FALSE(engine::detail::ParseJsonFast(text, fast)) << text.substr(0, 20);
    EXPECT_TRUE(SameOutcome(text)) << text.substr(0, 20);
  }
}

TEST(JsonParse, RefusesMalformedTextWithTheLibrarysError) {
  const std::vector<std::string> texts = {
      "",
      "   ",
      "{",
      "[1,]",
      "{\"a\":1,}",
      "{\"a\" 1}",
      "{a:1}",
      "[1 2]",
      "01",
      "-",
      "1.",
      "1e",
      ".5",
      "+1",
      "1e400",
      "-1e400",
      "tru",
      "nul",
      "[true false]",
      "\"open",
      "\"tab\there\"",
      "\"\\x\"",
      "\"\\u12\"",
      "\"\\uD800\"",
      "\"\\uDC00\"",
      "\"\\uD800\\u0041\"",
      "\"\xC0\xAF\"",
      "\"\xED\xA0\x80\"",
      "\"\xF4\x90\x80\x80\"",
      "\"\xE4\xB8\"",
      "[1] x",
      std::string("[1]\0", 4),
      "{\"a\":1}{",
  };
  for (const std::string& text : texts) EXPECT_TRUE(SameOutcome(text)) << text;
}

// Random damage of a text that holds every construct: whatever the library makes of each damaged
// text, the reader makes of it too (seeded, so a failure repeats).
TEST(JsonParse, DamagedTextFaresAsWithTheLibrary) {
  const std::string sample =
      R"({"name":"Bücher \u4E2D\n","n":[0,-1,2.5e-3,18446744073709551615,-0.0,1E+2],"o":{"t":true,"f":false,)"
      R"("z":null,"s":"\uD83D\uDE00 é"},"a":[[],{},[{"k":"v","k":1}]]})";
  ASSERT_TRUE(ReadFastAsLibrary(sample));
  const std::string alphabet = "{}[]\":,.-+eE0123456789 \\u/tfnrabxDC\xC3\xA9\x80\xFF";
  std::mt19937 random(20261229);
  for (int round = 0; round < 3000; ++round) {
    std::string text = sample;
    const int edits = 1 + static_cast<int>(random() % 3);
    for (int e = 0; e < edits; ++e) {
      const size_t at = random() % text.size();
      switch (random() % 4) {
        case 0:
          text[at] = alphabet[random() % alphabet.size()];
          break;
        case 1:
          text.insert(text.begin() + static_cast<ptrdiff_t>(at), alphabet[random() % alphabet.size()]);
          break;
        case 2:
          text.erase(at, 1);
          break;
        default:
          text.resize(at);
          break;
      }
      if (text.empty()) break;
    }
    ASSERT_TRUE(SameOutcome(text)) << "round " << round << ": " << text;
  }
}

// Every JSON file the game ships (scenes, prefabs, tables, sprite and sound indexes) is read as the
// library reads it, by the fast reader itself.
TEST(JsonParse, ReadsEveryShippedFileAsTheLibrary) {
  size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(ACADEMY_ASSETS_DIR)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(ReadFastAsLibrary(text.str())) << entry.path();
    ++files;
  }
  EXPECT_GT(files, 0u);
}

}  // namespace
