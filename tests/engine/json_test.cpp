/*
 * Checks that records, numbers and ordered dictionaries survive the trip to compact JSON text and
 * back, and that unreadable text is refused or repaired in a defined way. The records in jsontest
 * are bound to the JSON layer by ENGINE_JSON_RECORD, and their constructor values differ from what
 * the tests read, so a member left alone can be told from one that was set. Strict reading returns
 * an empty optional and logs a line on the first failure; lenient reading keeps what it can and
 * lists the losses. Written text is compared character by character, so member order and number
 * format are part of the contract.
 */
#include "engine/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace jsontest {

// The values have gaps so that a writer using an enumerator's position instead of its value would
// be caught: Hero must come out as 3, not 1.
enum class Kind { None = 0, Hero = 3, Troop = 7 };

// Both members start at -1 so that a partly read point shows it: {"y":4} gives {-1, 4}, where zero
// defaults could hide a member that was cleared by mistake.
struct Point {
  int x = -1;
  float y = -1;
  bool operator==(const Point&) const = default;
};
ENGINE_JSON_RECORD(Point, x, y)

struct Sample {
  std::string name;
  int level = -1;
  std::int64_t big = 0;
  // 0.1f has no exact binary form. Widened to double it would print as 0.10000000149011612, so
  // this field shows whether floats are written at their own precision.
  float rate = 0.1f;
  float half = 1.5f;
  // A whole number in a float field must still be written with a fraction, as 150.0, which keeps
  // it apart from an integer in the text.
  float whole = 150;
  double ratio = 0.1;
  bool on = false;
  Kind kind = Kind::None;
  Point at;
  std::vector<int> ids;
  std::vector<Point> path;
  std::optional<std::string> note;
  std::optional<Point> extra;
  // Integer keys become quoted member names in the text, and entries keep insertion order instead
  // of being sorted.
  engine::OrderedDict<int, Point> byId;
  engine::OrderedDict<std::string, int> counts;
  bool operator==(const Sample&) const = default;
};
ENGINE_JSON_RECORD(Sample, name, level, big, rate, half, whole, ratio, on, kind, at, ids, path, note, extra, byId,
                   counts)

struct Preset {
  // Each default here is neither empty nor zero, so three outcomes stay distinct: the member is
  // absent, it is null, or it carries a value.
  std::optional<int> count = 4;
  std::string label = "preset";
  std::vector<int> list = {9};
};
ENGINE_JSON_RECORD(Preset, count, label, list)

struct Keyed {
  engine::OrderedDict<Kind, int> byKind;
  engine::OrderedDict<unsigned, int> byUnsigned;
  engine::OrderedDict<std::int64_t, int> byLong;
};
ENGINE_JSON_RECORD(Keyed, byKind, byUnsigned, byLong)

// Rubbish lying on named spots: a spot's pieces are told apart by their fields.
struct Piece {
  std::string spot;
  int kind = 0;
};
ENGINE_JSON_RECORD(Piece, spot, kind)

struct Litter {
  engine::OrderedDict<std::string, std::vector<Piece>> bySpot;
  std::vector<Point> path;
  std::vector<float> values;
  int count = -1;
};
ENGINE_JSON_RECORD(Litter, bySpot, path, values, count)

}  // namespace jsontest

// Opts Piece into being dropped from a list when an element cannot be read. Point has no such
// specialization, so a bad element in a list of points becomes a default point and the later ones
// keep their index. The specialization has to come before the first use that would instantiate the
// primary template for Piece.
template <>
inline constexpr bool engine::kJsonDropsUnreadable<jsontest::Piece> = true;

using jsontest::Kind;
using jsontest::Point;
using jsontest::Sample;

namespace {

// The dictionaries are filled in descending key order, 3 before 1 and "b" before "a", so a sorted
// container behind them would produce a different text. note and extra stay unset and must be
// written as null.
Sample MakeSample() {
  Sample s;
  s.name = "学院";
  s.level = 3;
  s.big = 9007199254740993LL;  // 2^53 + 1: not representable as a double
  s.on = true;
  s.kind = Kind::Troop;
  s.at = {1, 2.5f};
  s.ids = {3, 1, 2};
  s.path = {{0, 0.0f}};
  s.byId[3] = {3, 0.1f};
  s.byId[1] = {1, -1.0f};
  s.counts["b"] = 2;
  s.counts["a"] = 1;
  return s;
}

// The exact compact text of MakeSample(). A change to a default in Sample, to the field order or
// to the values set above has to be made here too.
const char* const kSampleText =
    R"({"name":"学院","level":3,"big":9007199254740993,"rate":0.1,"half":1.5,"whole":150.0,"ratio":0.1,)"
    R"("on":true,"kind":7,"at":{"x":1,"y":2.5},"ids":[3,1,2],"path":[{"x":0,"y":0.0}],"note":null,)"
    R"("extra":null,"byId":{"3":{"x":3,"y":0.1},"1":{"x":1,"y":-1.0}},"counts":{"b":2,"a":1}})";

}  // namespace

TEST(JsonRecord, WritesEveryFieldInDeclarationOrderAndReadsItBack) {
  const Sample sample = MakeSample();
  EXPECT_EQ(engine::ToJsonText(sample), kSampleText);

  const auto read = engine::FromJsonText<Sample>(kSampleText);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, sample);
  EXPECT_EQ(read->big, 9007199254740993LL);
  // Dictionary order comes from the text, so reading must not sort the keys either.
  EXPECT_EQ(read->byId.Keys(), (std::vector<int>{3, 1}));
  EXPECT_EQ(engine::ToJsonText(*read), kSampleText);

  Sample withOptionals = sample;
  // An empty string is a present value and must come back as such, not as the null that an unset
  // optional is written as.
  withOptionals.note = "";
  withOptionals.extra = Point{5, 0.5f};
  const auto again = engine::FromJsonText<Sample>(engine::ToJsonText(withOptionals));
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->note, std::optional<std::string>(""));
  EXPECT_EQ(again->extra, (Point{5, 0.5f}));
}

TEST(JsonRecord, ReadingSetsOnlyPresentMembers) {
  // Unknown members are skipped, missing ones keep the constructor value, nulls leave plain fields.
  const auto read = engine::FromJsonText<Sample>(
      R"({"level":5,"unknown":{"a":[1,2,{"b":null}]},"name":null,"at":{"y":4},"note":"hi","ids":null})");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->level, 5);
  EXPECT_EQ(read->name, "");
  EXPECT_EQ(read->rate, 0.1f);
  // Nested records follow the same rule as the outer one: x is absent from the text and keeps -1,
  // while the integer 4 is accepted for the float y.
  EXPECT_EQ(read->at, (Point{-1, 4.0f}));
  EXPECT_EQ(read->note, std::optional<std::string>("hi"));
  EXPECT_TRUE(read->ids.empty());

  const auto nulls = engine::FromJsonText<jsontest::Preset>(R"({"count":null,"label":null,"list":null})");
  ASSERT_TRUE(nulls.has_value());
  // Null has a meaning for an optional, so it clears the default 4. The plain string and list
  // below have no null state and keep their defaults.
  EXPECT_EQ(nulls->count, std::nullopt);
  EXPECT_EQ(nulls->label, "preset");
  EXPECT_EQ(nulls->list, std::vector<int>{9});

  const auto empty = engine::FromJsonText<jsontest::Preset>("{}");
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(empty->count, std::optional<int>(4));

  // A present list replaces the constructor's list rather than appending to it.
  const auto list = engine::FromJsonText<jsontest::Preset>(R"({"list":[1,2]})");
  ASSERT_TRUE(list.has_value());
  EXPECT_EQ(list->list, (std::vector<int>{1, 2}));
}

TEST(JsonRecord, BadTextGivesNulloptAndOneLogLine) {
  // Each reason is a fragment looked for inside the error message, so wording around it may change
  // without breaking the case.
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {R"({"level":)", "parse_error"},
      {R"({"level":3} trailing)", "parse_error"},
      {"", "parse_error"},
      {"{\"name\":\"\xC3\x28\"}", "parse_error"},  // ill-formed UTF-8
      {R"({"level":"three"})", "type must be number, but is string"},
      {R"({"level":true})", "type must be number, but is boolean"},
      {R"({"level":1.5})", "type must be integer"},
      {R"({"level":3000000000})", "out of range"},
      {R"({"rate":"0.1"})", "type must be number, but is string"},
      {R"({"rate":1e300})", "out of range"},
      {R"({"on":1})", "type must be boolean"},
      {R"({"ids":[1,"x"]})", "type must be number"},
      {R"({"ids":{}})", "type must be array"},
      {R"({"path":[null]})", "type must be object, but is null"},
      {R"({"at":[1,2]})", "type must be object, but is array"},
      {R"({"byId":{"x":{}}})", "object key \"x\" is not a valid integer key"},
      {R"({"byId":{"1x":{}}})", "not a valid integer key"},
      {R"({"byId":{"":{}}})", "not a valid integer key"},
      {R"({"byId":{"99999999999":{}}})", "not a valid integer key"},
      {R"({"byId":{"1":null}})", "type must be object, but is null"},
      {R"({"counts":[]})", "type must be object, but is array"},
      {"[1,2]", "type must be object, but is array"},
      {"null", "type must be object, but is null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A new capture for each case starts the count at zero, so the check for exactly one line is
    // not disturbed by earlier cases.
    engine::LogCapture capture;
    std::string error;
    EXPECT_FALSE(engine::FromJsonText<Sample>(c.text, &error).has_value());
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(capture.Count("JSON text could not be read"), 1u);
  }
}

TEST(JsonNumbers, FloatsWriteTheShortestTextThatReadsBackTheSameFloat) {
  // The texts are the shortest digits that still select the same float. The smallest denormal is
  // about 1.4e-45, yet "1e-45" is enough because no other float lies nearer to it.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.1f, "0.1"},
      {1.5f, "1.5"},
      {150.0f, "150.0"},
      {0.3f, "0.3"},
      {-2.75f, "-2.75"},
      {-0.0f, "-0.0"},
      {16777216.0f, "16777216.0"},
      {1e20f, "1e+20"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = engine::ToJsonText(c.value);
    EXPECT_EQ(text, c.text);
    const auto back = engine::FromJsonText<float>(text);
    ASSERT_TRUE(back.has_value());
    // Bits are compared because == treats -0.0 and 0.0 as equal and would miss a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(c.value));
  }

  // Every finite float survives the trip; a seeded sweep over bit patterns.
  std::mt19937 random(20240611u);
  std::vector<float> values;
  while (values.size() < 20000) {
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    // Random bit patterns include NaN and infinity, which JSON numbers cannot express, so they are
    // skipped and the loop runs until 20000 finite values are collected.
    if (std::isfinite(f)) values.push_back(f);
  }
  const auto back = engine::FromJsonText<std::vector<float>>(engine::ToJsonText(values));
  ASSERT_TRUE(back.has_value());
  // Must stop the test on a mismatch, since the loop below indexes both vectors by the same
  // position.
  ASSERT_EQ(back->size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i)
    ASSERT_EQ(std::bit_cast<std::uint32_t>((*back)[i]), std::bit_cast<std::uint32_t>(values[i])) << values[i];

  // A float field accepts any JSON number.
  EXPECT_EQ(engine::FromJsonText<float>("150"), std::optional<float>(150.0f));
  // These are the digits of 0.1f widened to double; narrowing them must land on the same float
  // again.
  EXPECT_EQ(engine::FromJsonText<float>("0.10000000149011612"), std::optional<float>(0.1f));
  // Doubles keep nlohmann's own shortest output.
  EXPECT_EQ(engine::ToJsonText(0.1), "0.1");
  EXPECT_EQ(engine::ToJsonText(static_cast<double>(0.1f)), "0.10000000149011612");
}

TEST(JsonNumbers, IntegersAndEnumsStayExact) {
  for (const std::int64_t v : {std::int64_t{9007199254740993LL}, std::numeric_limits<std::int64_t>::max(),
                               std::numeric_limits<std::int64_t>::min(), std::int64_t{-1}}) {
    const std::string text = engine::ToJsonText(v);
    EXPECT_EQ(text, std::to_string(v));
    EXPECT_EQ(engine::FromJsonText<std::int64_t>(text), std::optional<std::int64_t>(v));
    // std::int64_t may be an alias of long, which makes long long a separate type of the same
    // width, so both are read.
    EXPECT_EQ(engine::FromJsonText<long long>(text), std::optional<long long>(v));
  }
  // This value is above the signed 64-bit maximum, so it fails if unsigned numbers pass through a
  // signed type.
  EXPECT_EQ(engine::FromJsonText<std::uint64_t>("18446744073709551615"),
            std::optional<std::uint64_t>(std::numeric_limits<std::uint64_t>::max()));
  // A negative number is refused instead of wrapping to 4294967295.
  EXPECT_EQ(engine::FromJsonText<unsigned>("-1"), std::nullopt);
  EXPECT_EQ(engine::FromJsonText<int>("2147483648"), std::nullopt);
  EXPECT_EQ(engine::FromJsonText<int>("-2147483648"), std::optional<int>(std::numeric_limits<int>::min()));
  // A number written with a zero fraction counts as an integer, whereas 1.5 is refused in the
  // bad-text cases above.
  EXPECT_EQ(engine::FromJsonText<int>("3.0"), std::optional<int>(3));
  // This is 2^63, one past the maximum. The maximum itself rounds up to 2^63 as a double, so a
  // plain "not greater than max" comparison in floating point would let it through.
  EXPECT_EQ(engine::FromJsonText<std::int64_t>("9223372036854775808.0"), std::nullopt);

  EXPECT_EQ(engine::ToJsonText(Kind::Hero), "3");
  EXPECT_EQ(engine::FromJsonText<Kind>("7"), std::optional<Kind>(Kind::Troop));
}

TEST(OrderedDict, KeepsInsertionOrderThroughChanges) {
  engine::OrderedDict<int, std::string> dict;
  EXPECT_TRUE(dict.empty());
  dict[5] = "five";
  EXPECT_TRUE(dict.Insert(2, "two"));
  // Insert leaves an existing entry alone and reports false; Set below is the call that
  // overwrites.
  EXPECT_FALSE(dict.Insert(5, "again"));
  dict.Set(9, "nine");
  dict.Set(5, "FIVE");     // replaced in place, keeps its position
  EXPECT_EQ(dict[7], "");  // inserts a default value
  EXPECT_EQ(dict.Keys(), (std::vector<int>{5, 2, 9, 7}));
  EXPECT_EQ(*dict.Find(5), "FIVE");

  // Removing 2 from {5, 2, 9, 7} moves 9 and 7 down one position, so any stored positions for them
  // must be updated.
  EXPECT_TRUE(dict.Erase(2));
  EXPECT_FALSE(dict.Erase(2));
  EXPECT_EQ(dict.Keys(), (std::vector<int>{5, 9, 7}));
  // The index still points at the right entries after the shift.
  EXPECT_EQ(*dict.Find(9), "nine");
  EXPECT_EQ(*dict.Find(7), "");
  dict[9] += "!";
  EXPECT_EQ(*dict.Find(9), "nine!");
  EXPECT_EQ(dict.Find(2), nullptr);
  EXPECT_FALSE(dict.Contains(2));

  // A failed lookup must leave the caller's variable as it was, which an empty starting string
  // could not show for a missing key.
  std::string out = "untouched";
  EXPECT_FALSE(dict.TryGet(2, out));
  EXPECT_EQ(out, "untouched");
  EXPECT_TRUE(dict.TryGet(5, out));
  EXPECT_EQ(out, "FIVE");

  std::vector<std::string> walked;
  for (auto& [key, value] : dict) walked.push_back(std::to_string(key) + "=" + value);
  EXPECT_EQ(walked, (std::vector<std::string>{"5=FIVE", "9=nine!", "7="}));

  engine::OrderedDict<int, std::string> copy;
  // Gives the target an entry that the assignment has to remove, so merging instead of replacing
  // would fail the comparison.
  copy[1] = "one";
  copy = dict;
  EXPECT_EQ(copy, dict);
  // Clearing the copy must not reach the source, whose size is checked last.
  copy.Clear();
  EXPECT_EQ(copy.size(), 0u);
  EXPECT_FALSE(copy.Contains(5));
  EXPECT_EQ(dict.size(), 3u);
}

// Small tables are searched key by key (four at a time for four-byte keys): every size around the
// four-key steps, each key found in its own place, keys never added and negative keys not found.
TEST(OrderedDict, FindsEachKeyOfSmallTablesInItsPlace) {
  for (int size = 0; size <= 34; ++size) {
    engine::OrderedDict<int32_t, int> numbers;
    engine::OrderedDict<Kind, int> kinds;
    engine::OrderedDict<int64_t, int> wide;
    for (int i = 0; i < size; ++i) {
      // Keys run 100, 93, 86 and so on, turning negative at i = 15 with -5.
      numbers[100 - 7 * i] = i;  // some keys negative
      kinds[static_cast<Kind>(i * 3)] = i;
      // With i at most 33 the shift does not wrap, so the keys are distinct. From i = 32 the low
      // 32 bits are zero, which exposes a lookup that compares half of the key.
      wide[int64_t{1} << (i % 40)] = i;
    }
    for (int i = 0; i < size; ++i) {
      ASSERT_NE(numbers.Find(100 - 7 * i), nullptr) << size << " " << i;
      EXPECT_EQ(*numbers.Find(100 - 7 * i), i);
      ASSERT_NE(kinds.Find(static_cast<Kind>(i * 3)), nullptr) << size << " " << i;
      EXPECT_EQ(*kinds.Find(static_cast<Kind>(i * 3)), i);
      ASSERT_NE(wide.Find(int64_t{1} << (i % 40)), nullptr);
      EXPECT_EQ(*wide.Find(int64_t{1} << (i % 40)), i);
    }
    EXPECT_EQ(numbers.Find(101), nullptr) << size;
    // This is the key the next insertion would have used, so it catches a search that reads past
    // the last entry. For size 0 it is 100, looked up in an empty table.
    EXPECT_EQ(numbers.Find(100 - 7 * size), nullptr) << size;
    EXPECT_EQ(kinds.Find(static_cast<Kind>(1)), nullptr) << size;
    EXPECT_EQ(kinds.Find(static_cast<Kind>(size * 3)), nullptr) << size;
  }
}

TEST(OrderedDict, IntegerAndEnumKeysAreDecimalMemberNames) {
  jsontest::Keyed keyed;
  keyed.byKind[Kind::Troop] = 1;
  keyed.byKind[Kind::None] = 2;
  // Above the signed 32-bit maximum, so the key would turn negative if it were formatted as an
  // int.
  keyed.byUnsigned[4000000000u] = 3;
  keyed.byLong[-9007199254740993LL] = 4;
  keyed.byLong[0] = 5;
  const char* text = R"({"byKind":{"7":1,"0":2},"byUnsigned":{"4000000000":3},"byLong":{"-9007199254740993":4,"0":5}})";
  EXPECT_EQ(engine::ToJsonText(keyed), text);

  const auto read = engine::FromJsonText<jsontest::Keyed>(text);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->byKind, keyed.byKind);
  EXPECT_EQ(read->byUnsigned, keyed.byUnsigned);
  EXPECT_EQ(read->byLong, keyed.byLong);

  engine::LogCapture capture;
  EXPECT_FALSE(engine::FromJsonText<jsontest::Keyed>(R"({"byUnsigned":{"-1":3}})").has_value());
  EXPECT_TRUE(capture.Contains("not a valid integer key"));
}

// The text is written straight from the records; it must be the very text of the records' JSON trees.
TEST(JsonText, TheWrittenTextIsTheDumpOfTheValuesTree) {
  // Compares two routes to the same text: the direct writer, and a dump of the Json tree built
  // from the value. No expected text is spelled out, so odd values need only agree between the
  // two.
  auto same = [](const auto& value) {
    EXPECT_EQ(engine::ToJsonText(value), engine::detail::DumpCompact(engine::Json(value)));
  };
  Sample odd = MakeSample();
  odd.name = "quote\" back\\slash \x01\x1f tab\t new\nline é 😀";
  // JSON has no number for NaN or infinity, so both routes must choose the same substitute.
  odd.rate = std::numeric_limits<float>::quiet_NaN();
  odd.half = -0.0f;
  odd.whole = std::numeric_limits<float>::infinity();
  odd.ratio = 1e-300;
  odd.big = std::numeric_limits<std::int64_t>::min();
  odd.note = "";
  odd.extra = Point{-7, 3.4028235e38f};
  odd.counts["\"key\""] = 3;
  odd.counts[""] = 4;
  jsontest::Keyed keyed;
  keyed.byKind[Kind::Hero] = 1;
  keyed.byKind[Kind::None] = 2;
  keyed.byUnsigned[4294967295u] = 3;
  keyed.byLong[-9007199254740993LL] = 4;
  jsontest::Litter litter;
  litter.bySpot["a"] = {{"a", 1}, {"a", 2}};
  // Indexing alone inserts the key, which gives an entry with an empty list.
  litter.bySpot["b"];
  // 16777217 is 2^24 + 1, which a float cannot hold, so the stored value is 16777216.
  litter.values = {0.1f, 1e-45f, -150.0f, 16777217.0f};
  same(MakeSample());
  same(Sample{});
  same(odd);
  same(keyed);
  same(jsontest::Keyed{});
  same(litter);
  same(jsontest::Litter{});
  same(jsontest::Preset{});
  same(std::vector<Sample>{MakeSample(), odd, Sample{}});
  same(std::vector<std::optional<Point>>{std::nullopt, Point{2, 0.5f}});
  same(engine::OrderedDict<int, std::vector<Point>>{});
  // Seeded values over the whole range of each number type.
  std::mt19937_64 random(11);
  for (int i = 0; i < 200; ++i) {
    Sample s = MakeSample();
    s.level = static_cast<int>(random());
    s.big = static_cast<std::int64_t>(random());
    // NaN and infinite patterns are welcome here, unlike in the round-trip sweep, because texts
    // are compared and not the values.
    s.rate = std::bit_cast<float>(static_cast<uint32_t>(random()));
    s.ratio = std::bit_cast<double>(random());
    s.at.y = std::bit_cast<float>(static_cast<uint32_t>(random()));
    s.ids.push_back(static_cast<int>(random()));
    s.byId[static_cast<int>(random())] = {i, static_cast<float>(i) / 7.0f};
    same(s);
  }
}

// A string that is not UTF-8 deep inside a record: the whole text is written as the tree's dump
// writes it then, with one log line.
TEST(JsonText, AStringThatIsNotUtf8InsideARecordIsWrittenAsTheTreesDumpWritesIt) {
  Sample s = MakeSample();
  s.path.push_back({5, 1});
  // 0xC3 opens a two-byte UTF-8 sequence that is not completed. It sits in a key of the last
  // field, so the writer has already passed the other fields when it meets it.
  s.counts["bad\xC3"] = 1;
  std::string expected;
  {
    // This capture ends before the counted one begins, so lines logged while building the expected
    // text do not add to the count of one.
    engine::LogCapture quiet;
    expected = engine::detail::DumpCompact(engine::Json(s));
  }
  engine::LogCapture capture;
  EXPECT_EQ(engine::ToJsonText(s), expected);
  EXPECT_EQ(capture.Count("JSON text written with replacement characters"), 1u);
}

TEST(JsonText, StringsThatAreNotUtf8AreWrittenWithReplacementCharacters) {
  engine::LogCapture capture;
  const std::string text = engine::ToJsonText(std::string("ok\xFF"));
  // 0xFF cannot occur in UTF-8 and is replaced by U+FFFD, the bytes EF BF BD. The original byte is
  // lost, so reading the text back gives the replacement character.
  EXPECT_EQ(text, "\"ok\xEF\xBF\xBD\"");
  EXPECT_TRUE(capture.Contains("JSON text written with replacement characters"));
  EXPECT_EQ(engine::FromJsonText<std::string>(text), std::optional<std::string>("ok\xEF\xBF\xBD"));
}

TEST(JsonLenient, AValueThatCannotBeReadCostsThatValueAloneAndIsNotedWithItsPath) {
  // Holds failures at several depths: a bad plain member, bad list elements, a bad dictionary
  // entry and a bad member inside an otherwise readable piece.
  const char* text = R"({"count": "many",
    "bySpot": {"a": [{"spot": "a", "kind": 1}, 7, {"spot": "a", "kind": "x"}], "b": 3},
    "path": [{"x": 1, "y": 2}, "here", {"x": 3}],
    "values": [1.5, "x", 3]})";
  std::vector<std::string> problems;
  const auto litter = engine::FromJsonTextLenient<jsontest::Litter>(text, problems);
  ASSERT_TRUE(litter);
  EXPECT_EQ(litter->count, -1);
  ASSERT_EQ(litter->bySpot.size(), 1u) << "an entry that is no list is dropped";
  // The size check above makes "a" the one surviving entry expected here, and the reference stays
  // valid as long as litter does.
  const std::vector<jsontest::Piece>& a = *litter->bySpot.Find("a");
  ASSERT_EQ(a.size(), 2u) << "a piece that is no record is dropped";
  // Index 1 here was index 2 in the text, because the 7 before it was dropped. The problem list
  // below uses the text's index, so it names this piece as [2].
  EXPECT_EQ(a[1].kind, 0) << "a member that cannot be read keeps its constructor value";
  EXPECT_EQ(litter->path, (std::vector<Point>{{1, 2}, {-1, -1}, {3, -1}})) << "places keep their meaning";
  ASSERT_EQ(litter->values.size(), 3u);
  // A float element that cannot be read becomes NaN instead of 0, so it cannot be mistaken for a
  // real value while 3 keeps its index.
  EXPECT_TRUE(std::isnan(litter->values[1]));
  // The order is fixed by the record's field list, not by the text: count comes first in the text
  // but is reported last, as it is the last field of Litter.
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "bySpot[\"a\"][1] cannot be read (type must be object, but is number); it is dropped",
                          "bySpot[\"a\"][2].kind cannot be read (type must be number, but is string); it keeps its "
                          "default",
                          "bySpot[\"b\"] cannot be read (type must be array, but is number); the entry is dropped",
                          "path[1] cannot be read (type must be object, but is string); it takes its default",
                          "values[1] cannot be read (type must be number, but is string); it takes its default",
                          "count cannot be read (type must be number, but is string); it keeps its default",
                      }));

  // Outside a lenient reading the same text is refused whole; text that is no object at all always is.
  EXPECT_FALSE(engine::FromJsonText<jsontest::Litter>(text));
  EXPECT_FALSE(engine::FromJsonTextLenient<jsontest::Litter>("[1]", problems));
}
