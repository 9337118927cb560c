#pragma once
// JSON records over nlohmann::ordered_json.
//
// A record is a plain struct whose public fields map to the members of a JSON object, in
// declaration order. Its header declares the conversions (engine/JsonFwd.h, which does not parse the
// whole JSON library) and one source file defines them:
//
//   // CardData.h                       // CardData.cpp
//   struct CardData { int id = -1; };   #include "engine/Json.h"
//   ENGINE_JSON_DECLARE(CardData)       ENGINE_JSON_DEFINE(CardData, id)
//
// Writing puts every field, defaults and nulls included. Reading sets only the members present in
// the text, so a record keeps its constructor values for the rest; unknown members are ignored and
// a null read into a field that cannot hold null leaves the field as it is. A value of the wrong
// type throws nlohmann's exceptions; FromJsonText and ToJsonText are the boundary that catches
// them and reports a log line instead.
//
// Number rules: a `float` is written with the shortest digits that read back to the same float
// (0.1f as 0.1, 150.0f as 150.0); integers stay exact up to 64 bits; an integer field refuses a
// number it cannot hold exactly (a fraction, a value out of its range, a bool). Enums are their
// integer value. Every translation unit that converts floats or integers through nlohmann must
// include this header, so that all of them agree on these conversions.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/JsonFwd.h"
#include "engine/JsonParse.h"

namespace engine {

// Reading a stored record that comes from outside the program (a saved game) value by value, so that one
// value that cannot be read does not cost the rest. While a LenientRead is in force on a thread, the
// records' readers go on past what they cannot read:
// - a member that cannot be read keeps its constructor value;
// - a list element that cannot be read is dropped when its type is marked kJsonDropsUnreadable (a record
//   whose position carries no meaning); otherwise it takes a default in its place, so that the later
//   positions keep their meaning: a record's constructor values, NaN for a float (for the caller to
//   replace), the zero of any other value;
// - a map entry whose key or value cannot be read is dropped.
// Each is noted with the value's path in the record ("maps[0].merit") and the reason.
class LenientRead {
 public:
  LenientRead() : outer_(current_) { current_ = this; }
  ~LenientRead() { current_ = outer_; }
  LenientRead(const LenientRead&) = delete;
  LenientRead& operator=(const LenientRead&) = delete;

  // "maps[0].merit cannot be read (type must be number, but is string); it keeps its default".
  const std::vector<std::string>& problems() const { return problems_; }

  // The reading in force on this thread, or none.
  static LenientRead* Current() { return current_; }
  // For the readers: the path into the record, and a value that could not be read there.
  void Push(std::string step) { path_.push_back(std::move(step)); }
  void Pop() { path_.pop_back(); }
  void Note(const std::string& why, const char* outcome);

 private:
  inline static thread_local LenientRead* current_ = nullptr;
  LenientRead* outer_;
  std::vector<std::string> path_;
  std::vector<std::string> problems_;
};

namespace detail {

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

template <class T>
struct IntegerOf {
  using type = T;
};
template <class T>
requires std::is_enum_v<T>
struct IntegerOf<T> {
  using type = std::underlying_type_t<T>;
};

// Integer types that are numbers (not bool or character types), and enums over them.
template <class T>
inline constexpr bool kIsIntegerLike = [] {
  if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    using I = typename IntegerOf<T>::type;
    return !std::is_same_v<I, bool> && !std::is_same_v<I, char> && !std::is_same_v<I, wchar_t> &&
           !std::is_same_v<I, char8_t> && !std::is_same_v<I, char16_t> && !std::is_same_v<I, char32_t>;
  } else {
    return false;
  }
}();

// The double whose shortest text has the same digits as the float's shortest text.
double ShortestFloatAsDouble(float value);

// Log line for a JSON text that could not be read or written; copies the message into error.
void ReportJsonReadError(const char* what, std::string* error);
std::string DumpCompact(const Json& json);

template <class J>
[[noreturn]] void ThrowTypeError(const J& j, const std::string& message) {
  throw J::type_error::create(302, message, &j);
}

// Reads an integer (or enum) of type T, refusing anything it cannot hold exactly.
template <class T, class J>
T ReadInteger(const J& j) {
  using I = typename IntegerOf<T>::type;
  switch (j.type()) {
    case nlohmann::detail::value_t::number_unsigned: {
      const auto v = *j.template get_ptr<const typename J::number_unsigned_t*>();
      if (!std::in_range<I>(v))
        throw J::out_of_range::create(406, "integer " + std::to_string(v) + " is out of range", &j);
      return static_cast<T>(static_cast<I>(v));
    }
    case nlohmann::detail::value_t::number_integer: {
      const auto v = *j.template get_ptr<const typename J::number_integer_t*>();
      if (!std::in_range<I>(v))
        throw J::out_of_range::create(406, "integer " + std::to_string(v) + " is out of range", &j);
      return static_cast<T>(static_cast<I>(v));
    }
    case nlohmann::detail::value_t::number_float: {
      // A whole number written as a float (3.0) is accepted; a fraction is not an integer.
      const double v = *j.template get_ptr<const typename J::number_float_t*>();
      if (!std::isfinite(v) || std::trunc(v) != v) ThrowTypeError(j, "type must be integer, but is " + j.dump());
      const double upper = std::ldexp(1.0, std::numeric_limits<I>::digits);
      const double lower = std::is_signed_v<I> ? -upper : 0.0;
      if (!(v >= lower && v < upper))
        throw J::out_of_range::create(406, "integer " + j.dump() + " is out of range", &j);
      return static_cast<T>(static_cast<I>(v));
    }
    default:
      ThrowTypeError(j, std::string("type must be number, but is ") + j.type_name());
  }
}

template <class J>
float ReadFloat(const J& j) {
  switch (j.type()) {
    case nlohmann::detail::value_t::number_unsigned:
      return static_cast<float>(*j.template get_ptr<const typename J::number_unsigned_t*>());
    case nlohmann::detail::value_t::number_integer:
      return static_cast<float>(*j.template get_ptr<const typename J::number_integer_t*>());
    case nlohmann::detail::value_t::number_float: {
      const double v = *j.template get_ptr<const typename J::number_float_t*>();
      constexpr double kMax = std::numeric_limits<float>::max();
      // Doubles up to half a float step above the largest float round to it; beyond, they overflow.
      const double limit = kMax + std::ldexp(1.0, std::numeric_limits<float>::max_exponent - 25);
      if (std::isfinite(v) && std::fabs(v) > kMax) {
        if (std::fabs(v) >= limit)
          throw J::out_of_range::create(406, "number " + j.dump() + " is out of range for a float", &j);
        return v > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
      }
      return static_cast<float>(v);
    }
    default:
      ThrowTypeError(j, std::string("type must be number, but is ") + j.type_name());
  }
}

template <class K>
std::string KeyToText(const K& key) {
  if constexpr (kIsIntegerLike<K>)
    return std::to_string(static_cast<typename IntegerOf<K>::type>(key));
  else
    return std::string(key);
}

bool ParseInteger(std::string_view text, long long& out);
bool ParseInteger(std::string_view text, unsigned long long& out);

template <class K, class J>
K KeyFromText(const std::string& text, const J& j) {
  static_assert(kIsIntegerLike<K> || std::is_same_v<K, std::string>,
                "OrderedDict keys written to JSON are integers, enums or strings");
  if constexpr (std::is_same_v<K, std::string>) {
    return text;
  } else {
    using I = typename IntegerOf<K>::type;
    using Wide = std::conditional_t<std::is_signed_v<I>, long long, unsigned long long>;
    Wide v = 0;
    if (!ParseInteger(text, v) || !std::in_range<I>(v))
      ThrowTypeError(j, "object key \"" + text + "\" is not a valid integer key");
    return static_cast<K>(static_cast<I>(v));
  }
}

template <class T>
inline constexpr bool kIsVector = false;
template <class E, class A>
inline constexpr bool kIsVector<std::vector<E, A>> = true;
template <class T>
inline constexpr bool kIsDict = false;
template <class K, class V>
inline constexpr bool kIsDict<OrderedDict<K, V>> = true;

template <class K, class V>
K DictKey(const OrderedDict<K, V>*);
template <class K, class V>
V DictValue(const OrderedDict<K, V>*);

// What a list element that cannot be read becomes in its place.
template <class E>
E UnreadableElement() {
  if constexpr (std::is_floating_point_v<E>)
    return std::numeric_limits<E>::quiet_NaN();
  else
    return E{};
}

// The reason of a library exception, without its "[json.exception...] " prefix.
std::string ExceptionReason(const std::exception& e);
// The steps of a path into a record: "[3]" and "[\"key\"]".
std::string IndexStep(size_t index);
std::string KeyStep(const std::string& key);

// Reads j into out as LenientRead says. The reason when j cannot be read as a T at all; out is then
// unchanged.
template <class T>
std::string ReadLenient(const Json& j, T& out, LenientRead& lenient) {
  if constexpr (kIsVector<T>) {
    using E = typename T::value_type;
    if (!j.is_array()) return std::string("type must be array, but is ") + j.type_name();
    T result;
    result.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      lenient.Push(IndexStep(i));
      E value{};
      const std::string why = ReadLenient(j[i], value, lenient);
      if (why.empty()) {
        result.push_back(std::move(value));
      } else if constexpr (kJsonDropsUnreadable<E>) {
        lenient.Note(why, "it is dropped");
      } else {
        result.push_back(UnreadableElement<E>());
        lenient.Note(why, "it takes its default");
      }
      lenient.Pop();
    }
    out = std::move(result);
    return {};
  } else if constexpr (kIsDict<T>) {
    using K = decltype(DictKey(static_cast<const T*>(nullptr)));
    using V = decltype(DictValue(static_cast<const T*>(nullptr)));
    if (!j.is_object()) return std::string("type must be object, but is ") + j.type_name();
    T result;
    for (auto it = j.begin(); it != j.end(); ++it) {
      lenient.Push(KeyStep(it.key()));
      std::optional<K> key;
      try {
        key = KeyFromText<K>(it.key(), j);
      } catch (const std::exception& e) {
        lenient.Note(ExceptionReason(e), "the entry is dropped");
      }
      if (key) {
        V value{};
        const std::string why = ReadLenient(it.value(), value, lenient);
        if (why.empty())
          result.Set(*key, std::move(value));
        else
          lenient.Note(why, "the entry is dropped");
      }
      lenient.Pop();
    }
    out = std::move(result);
    return {};
  } else {
    // A record reads its own members leniently; only a value that is not an object fails it as a whole.
    try {
      j.get_to(out);
      return {};
    } catch (const std::exception& e) {
      return ExceptionReason(e);
    }
  }
}

// Reads one member of a record: absent members, and nulls for fields that cannot hold null, leave
// the field as it is.
template <class T>
void ReadField(const Json& j, const char* name, T& field) {
  const auto it = j.find(name);
  if (it == j.end()) return;
  if constexpr (!kIsOptional<T>) {
    if (it->is_null()) return;
  }
  if (LenientRead* lenient = LenientRead::Current()) {
    lenient->Push(name);
    const std::string why = ReadLenient(*it, field, *lenient);
    if (!why.empty()) lenient->Note(why, "it keeps its default");
    lenient->Pop();
    return;
  }
  it->get_to(field);
}

inline void RequireObject(const Json& j) {
  if (!j.is_object()) ThrowTypeError(j, std::string("type must be object, but is ") + j.type_name());
}

}  // namespace detail

// An ordered dictionary is a JSON object; integer and enum keys are written as decimal text.
template <class BasicJsonType, class K, class V>
void to_json(BasicJsonType& j, const OrderedDict<K, V>& dict) {
  j = BasicJsonType::object();
  for (const auto& [key, value] : dict) j[detail::KeyToText(key)] = value;
}

template <class BasicJsonType, class K, class V>
void from_json(const BasicJsonType& j, OrderedDict<K, V>& dict) {
  if (!j.is_object()) detail::ThrowTypeError(j, std::string("type must be object, but is ") + j.type_name());
  OrderedDict<K, V> result;
  for (auto it = j.begin(); it != j.end(); ++it) {
    V value{};
    it.value().get_to(value);
    result.Set(detail::KeyFromText<K>(it.key(), j), std::move(value));
  }
  dict = std::move(result);
}

// Parses text as a T. Malformed text or values of the wrong type give nullopt, a log line, and the
// reason in error when given.
template <class T>
std::optional<T> FromJsonText(std::string_view text, std::string* error = nullptr) {
  try {
    const Json json = ParseJson(text);
    T value{};
    json.get_to(value);
    return value;
  } catch (const std::exception& e) {
    detail::ReportJsonReadError(e.what(), error);
    return std::nullopt;
  }
}

// Parses text as a T value by value (LenientRead): what could not be read is listed in problems and the
// rest is kept. None, with a log line and the reason in error when given, for text that is no JSON or
// whose top is not a T.
template <class T>
std::optional<T> FromJsonTextLenient(std::string_view text, std::vector<std::string>& problems,
                                     std::string* error = nullptr) {
  try {
    const Json json = ParseJson(text);
    LenientRead lenient;
    T value{};
    json.get_to(value);
    problems = lenient.problems();
    return value;
  } catch (const std::exception& e) {
    detail::ReportJsonReadError(e.what(), error);
    return std::nullopt;
  }
}

namespace detail {

// Writes the compact text of a value straight into a string, the very text that dumping the value's JSON
// tree gives, without building the tree: records (ENGINE_JSON_DEFINE), lists, nullable values and
// ordered dictionaries are written member by member; every other value is written by the library's own
// writer from that value's JSON alone. A string that is not UTF-8 throws as the tree's dump does.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out)
      : out_(out), scalars_(nlohmann::detail::output_adapter<char, std::string>(out), ' ') {}

  // A value's JSON, written as the tree's dump writes it.
  void Value(const Json& j) { scalars_.dump(j, false, false, 0); }
  // Between the members of an object or the elements of a list; none after its opening bracket.
  void Separate() {
    const char last = out_.back();
    if (last != '{' && last != '[') out_.push_back(',');
  }
  void Raw(char c) { out_.push_back(c); }
  void Raw(std::string_view text) { out_.append(text); }

  template <class T>
  void Write(const T& value);
  // A record's member: its quoted name with the colon, then its value.
  template <class T>
  void Member(std::string_view quotedNameColon, const T& value) {
    Separate();
    out_.append(quotedNameColon);
    Write(value);
  }

 private:
  std::string& out_;
  nlohmann::detail::serializer<Json> scalars_;
};

template <class T>
concept WritesItsOwnJson = requires(JsonWriter& w, const T& v) {
  write_json(w, v);
};

template <class T>
void JsonWriter::Write(const T& value) {
  if constexpr (WritesItsOwnJson<T>) {
    write_json(*this, value);
  } else if constexpr (kIsOptional<T>) {
    if (value)
      Write(*value);
    else
      Raw("null");
  } else if constexpr (kIsVector<T> && !std::is_same_v<T, std::vector<bool>>) {
    Raw('[');
    for (const auto& element : value) {
      Separate();
      Write(element);
    }
    Raw(']');
  } else if constexpr (kIsDict<T>) {
    Raw('{');
    for (const auto& [key, element] : value) {
      Separate();
      if constexpr (kIsIntegerLike<std::remove_cvref_t<decltype(key)>>) {
        Raw('"');
        Raw(KeyToText(key));
        Raw('"');
      } else {
        Value(Json(KeyToText(key)));
      }
      Raw(':');
      Write(element);
    }
    Raw('}');
  } else {
    Value(Json(value));
  }
}

}  // namespace detail

// Compact JSON text of value (no indentation; non-ASCII text kept as UTF-8).
template <class T>
std::string ToJsonText(const T& value) {
  std::string text;
  try {
    detail::JsonWriter writer(text);
    writer.Write(value);
    return text;
  } catch (const Json::type_error&) {
    // Text that is not UTF-8: the tree's dump says so and writes replacement characters.
    return detail::DumpCompact(Json(value));
  }
}

}  // namespace engine

NLOHMANN_JSON_NAMESPACE_BEGIN

// Nullable values: empty is null.
template <class T>
struct adl_serializer<std::optional<T>> {
  template <class BasicJsonType>
  static void to_json(BasicJsonType& j, const std::optional<T>& value) {
    if (value)
      j = *value;
    else
      j = nullptr;
  }
  template <class BasicJsonType>
  static void from_json(const BasicJsonType& j, std::optional<T>& value) {
    if (j.is_null()) {
      value.reset();
      return;
    }
    T read{};
    j.get_to(read);
    value = std::move(read);
  }
};

template <>
struct adl_serializer<float> {
  template <class BasicJsonType>
  static void to_json(BasicJsonType& j, float value) {
    ::nlohmann::to_json(j, ::engine::detail::ShortestFloatAsDouble(value));
  }
  template <class BasicJsonType>
  static void from_json(const BasicJsonType& j, float& value) {
    value = ::engine::detail::ReadFloat(j);
  }
};

template <class T>
struct adl_serializer<T, std::enable_if_t<::engine::detail::kIsIntegerLike<T>>> {
  template <class BasicJsonType>
  static void to_json(BasicJsonType& j, T value) {
    ::nlohmann::to_json(j, value);
  }
  template <class BasicJsonType>
  static void from_json(const BasicJsonType& j, T& value) {
    value = ::engine::detail::ReadInteger<T>(j);
  }
};

NLOHMANN_JSON_NAMESPACE_END

#define ENGINE_JSON_WRITE_FIELD(field) engine_json_j[#field] = engine_json_v.field;
#define ENGINE_JSON_WRITE_MEMBER(field) engine_json_w.Member("\"" #field "\":", engine_json_v.field);
#define ENGINE_JSON_READ_FIELD(field) ::engine::detail::ReadField(engine_json_j, #field, engine_json_v.field);

// Defines the JSON mapping of a record declared with ENGINE_JSON_DECLARE, by its fields in the order
// they are written. Place it in one source file, at namespace scope, in the namespace of the record
// (up to 63 fields).
#define ENGINE_JSON_DEFINE(Type, ...)                                                       \
  void to_json(::engine::Json& engine_json_j, const Type& engine_json_v) {                  \
    engine_json_j = ::engine::Json::object();                                               \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_WRITE_FIELD, __VA_ARGS__))         \
  }                                                                                         \
  void write_json(::engine::detail::JsonWriter& engine_json_w, const Type& engine_json_v) { \
    engine_json_w.Raw('{');                                                                 \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_WRITE_MEMBER, __VA_ARGS__))        \
    engine_json_w.Raw('}');                                                                 \
  }                                                                                         \
  void from_json(const ::engine::Json& engine_json_j, Type& engine_json_v) {                \
    ::engine::detail::RequireObject(engine_json_j);                                         \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_READ_FIELD, __VA_ARGS__))          \
  }

// Declares and defines the mapping in one place, for records that live in a single source file.
#define ENGINE_JSON_RECORD(Type, ...)                                                                               \
  [[maybe_unused]] inline void to_json(::engine::Json& engine_json_j, const Type& engine_json_v) {                  \
    engine_json_j = ::engine::Json::object();                                                                       \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_WRITE_FIELD, __VA_ARGS__))                                 \
  }                                                                                                                 \
  [[maybe_unused]] inline void write_json(::engine::detail::JsonWriter& engine_json_w, const Type& engine_json_v) { \
    engine_json_w.Raw('{');                                                                                         \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_WRITE_MEMBER, __VA_ARGS__))                                \
    engine_json_w.Raw('}');                                                                                         \
  }                                                                                                                 \
  [[maybe_unused]] inline void from_json(const ::engine::Json& engine_json_j, Type& engine_json_v) {                \
    ::engine::detail::RequireObject(engine_json_j);                                                                 \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_READ_FIELD, __VA_ARGS__))                                  \
  }
