/*
 * Turns the JSON text of an animation controller into shared, read-only data and keeps it by name.
 * LoadAnimatorController answers from its cache or reads the text and passes the parsed JSON to
 * ParseAnimatorController, which has ReadState and ReadTransition build the parts and then checks
 * that the state names in use exist. The readers report bad values by throwing;
 * ParseAnimatorController turns that into a null result and an error text, which the loader logs.
 */
#include "engine/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {

std::optional<AnimatorConditionMode> ModeFromName(std::string_view name) {
  static const std::map<std::string_view, AnimatorConditionMode> kModes = {
      {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
      {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
      {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
  auto it = kModes.find(name);
  if (it == kModes.end()) return std::nullopt;
  return it->second;
}

// A missing key and an explicit null both give the fallback. A value that does not convert to T
// throws, which fails the whole controller.
template <class T>
T Value(const Json& j, const char* key, T fallback) {
  auto it = j.find(key);
  return it == j.end() || it->is_null() ? fallback : it->template get<T>();
}

AnimatorStateData ReadState(const Json& j) {
  AnimatorStateData state;
  state.name = j.at("name").get<std::string>();
  state.length = Value<float>(j, "length", 0.0f);
  // The negated comparison also catches NaN, which compares false with everything. This has to
  // come before the events are read, because the length is the upper bound of the clamp below and
  // must not be under 0.
  if (!(state.length >= 0) || !std::isfinite(state.length))
    throw std::invalid_argument("state \"" + state.name + "\" has no valid length");
  state.loop = Value<bool>(j, "loop", false);
  if (auto it = j.find("events"); it != j.end()) {
    for (const Json& e : *it) {
      AnimationEvent event;
      // In a state of length 4.5, a time of 6 becomes 4.5 and a time of -1 becomes 0.
      event.time = std::clamp(Value<float>(e, "time", 0.0f), 0.0f, state.length);
      event.function = e.at("function").get<std::string>();
      event.parameter = Value<std::string>(e, "parameter", "");
      state.events.push_back(std::move(event));
    }
  }
  // The stable sort keeps events with equal times in the order the file lists them.
  std::stable_sort(state.events.begin(), state.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return state;
}

AnimatorTransition ReadTransition(const Json& j) {
  AnimatorTransition t;
  t.from = Value<std::string>(j, "from", "");
  t.to = j.at("to").get<std::string>();
  t.exitTime = Value<float>(j, "exitTime", -1.0f);
  if (auto it = j.find("conditions"); it != j.end()) {
    for (const Json& c : *it) {
      AnimatorCondition condition;
      condition.parameter = c.at("parameter").get<std::string>();
      const std::string mode = Value<std::string>(c, "mode", "If");
      auto parsed = ModeFromName(mode);
      // One unknown mode rejects the whole controller; dropping just the condition would let the
      // transition fire more easily.
      if (!parsed) throw std::invalid_argument("unknown condition mode \"" + mode + "\"");
      condition.mode = *parsed;
      condition.threshold = Value<float>(c, "threshold", 0.0f);
      t.conditions.push_back(std::move(condition));
    }
  }
  return t;
}

struct CacheEntry {
  std::shared_ptr<const AnimatorControllerData> data;  // none: missing or malformed (logged)
};

}  // namespace

// The pointer leads into states, so it holds only while this object lives and that vector is
// unchanged. Of two states with one name, the first is found.
const AnimatorStateData* AnimatorControllerData::FindState(std::string_view name) const {
  for (const AnimatorStateData& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

std::shared_ptr<const AnimatorControllerData> ParseAnimatorController(const Json& json, std::string& error) {
  try {
    auto data = std::make_shared<AnimatorControllerData>();
    data->defaultState = Value<std::string>(json, "defaultState", "");
    if (auto it = json.find("states"); it != json.end())
      for (const Json& s : *it) data->states.push_back(ReadState(s));
    if (auto it = json.find("transitions"); it != json.end())
      for (const Json& t : *it) data->transitions.push_back(ReadTransition(t));
    // Names are checked once all states are read, so a transition may lead to a state listed
    // anywhere in the file.
    auto known = [&](const std::string& name) { return data->FindState(name) != nullptr; };
    if (!data->defaultState.empty() && !known(data->defaultState))
      throw std::invalid_argument("default state \"" + data->defaultState + "\" is not a state");
    for (const AnimatorTransition& t : data->transitions) {
      if (!known(t.to)) throw std::invalid_argument("transition to unknown state \"" + t.to + "\"");
      if (!t.from.empty() && !known(t.from))
        throw std::invalid_argument("transition from unknown state \"" + t.from + "\"");
    }
    return data;
  } catch (const std::exception& e) {
    // Also reached by exceptions of the JSON library, such as a required key that at() does not
    // find.
    error = e.what();
    return nullptr;
  }
}

std::shared_ptr<const AnimatorControllerData> LoadAnimatorController(std::string_view name) {
  static std::map<std::string, CacheEntry, std::less<>> cache;
  static uint64_t generation = Resources::CacheGeneration();
  if (generation != Resources::CacheGeneration()) {
    // Drops only the cache's own references; whoever still holds a controller keeps the old data.
    cache.clear();
    generation = Resources::CacheGeneration();
  }
  // An entry without data is a remembered failure, answered with null and not logged again.
  if (auto it = cache.find(name); it != cache.end()) return it->second.data;
  // The entry is made before loading, so each failure below leaves an empty one behind. The
  // reference stays valid because map nodes do not move.
  CacheEntry& entry = cache[std::string(name)];
  const std::string path = "Animations/" + std::string(name);
  auto text = Resources::LoadText(path);
  if (!text) {
    LogError("Animation controller not found: \"{}\"", path);
    return nullptr;
  }
  std::string error;
  try {
    // ParseJson runs before ParseAnimatorController is entered, so its exceptions are outside that
    // function's own handler and need this one.
    entry.data = ParseAnimatorController(ParseJson(*text), error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!entry.data) LogError("Animation controller \"{}\" is not valid: {}", path, error);
  return entry.data;
}

}  // namespace engine
