/*
 * Keeps two caches of audio data, the clip index and the mixers by path, both tied to the resource
 * cache generation so that a lookup after a clear reads again. A clip lookup goes through
 * LoadedIndex, which has ParseIndex check the entries and then maps names to positions. A mixer
 * comes from Load by way of Parse and is one shared, mutable object, so a volume set through
 * SetFloat shows in GroupGain for all who hold it. The from_json functions resolve the names in
 * serialised data through the same lookups. Malformed text and unusable entries are logged and
 * left out.
 */
#include "engine/Audio.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {

struct ClipIndex {
  // Tells an index that was never read from one read in generation 0.
  bool loaded = false;
  uint64_t generation = 0;  // the resource cache generation the index was read in
  std::vector<std::shared_ptr<const AudioClip>> clips;
  // The values are positions in clips.
  std::map<std::string, size_t, std::less<>> byName;
  std::set<std::string, std::less<>> reported;  // names already logged as missing or refused
};

ClipIndex& LoadedIndex() {
  static ClipIndex index;
  if (index.loaded && index.generation == Resources::CacheGeneration()) return index;
  // Starting afresh also empties reported, so a name still missing after a cache clear is logged
  // again. The object itself stays the same, so the reference All() hands out sees its list
  // replaced here.
  index = ClipIndex{};
  // Set before the text is read, so a missing or malformed index is not read and logged again on
  // each lookup of this generation.
  index.loaded = true;
  index.generation = Resources::CacheGeneration();
  if (auto text = Resources::LoadText(AudioClips::kIndexPath)) {
    for (AudioClip& clip : AudioClips::ParseIndex(*text, AudioClips::kIndexPath))
      index.clips.push_back(std::make_shared<const AudioClip>(std::move(clip)));
  } else {
    LogError("Audio index not found: \"{}\"", AudioClips::kIndexPath);
  }
  // ParseIndex has already left out repeated names, so each name maps to exactly one position.
  for (size_t i = 0; i < index.clips.size(); ++i) index.byName.emplace(index.clips[i]->name, i);
  return index;
}

// Returns false only for a value that is present but unusable; out is then unchanged.
bool ReadPositiveInt(const Json& entry, const char* key, int32_t& out) {
  const auto it = entry.find(key);
  if (it == entry.end()) return true;  // the default stands
  if (!it->is_number_integer()) return false;
  const auto v = it->get<int64_t>();
  // The value is read as 64 bits and checked before narrowing: 22050 passes, while 0 and
  // 3000000000 (above 2147483647) are refused.
  if (v <= 0 || !std::in_range<int32_t>(v)) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// Why an index entry cannot be used, or empty when it can; fills clip.
std::string ReadEntry(const Json& entry, AudioClip& clip) {
  if (!entry.is_object()) return "not an object";
  const auto name = entry.find("name");
  if (name == entry.end() || !name->is_string()) return "no name";
  // Stored before the checks that follow, so that ParseIndex can show the name in the log line of
  // a refused entry.
  clip.name = name->get<std::string>();
  if (!Resources::IsSafePath(clip.name)) return "unsafe name";
  const auto file = entry.find("file");
  if (file == entry.end() || !file->is_string()) return "no file";
  clip.file = file->get<std::string>();
  if (!Resources::IsSafePath(clip.file)) return "unsafe file";
  const auto length = entry.find("length");
  if (length == entry.end() || !length->is_number()) return "no length";
  const double seconds = length->get<double>();
  // Written as a negation so that NaN is refused too; a length of 0 is accepted.
  if (!(seconds >= 0) || !std::isfinite(seconds)) return "length is not a number of seconds";
  clip.length = static_cast<float>(seconds);
  if (!ReadPositiveInt(entry, "channels", clip.channels)) return "channels is not a positive integer";
  if (!ReadPositiveInt(entry, "frequency", clip.frequency)) return "frequency is not a positive integer";
  return {};
}

// The text under key of an object; empty when absent or not text.
std::string TextField(const Json& object, const char* key) {
  if (!object.is_object()) return {};
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Maps a path to the generation it was loaded in and its mixer, which is null after a failure.
// Outdated entries are not removed but overwritten by the next Load of their path.
std::map<std::string, std::pair<uint64_t, std::shared_ptr<AudioMixer>>, std::less<>>& MixerCache() {
  static std::map<std::string, std::pair<uint64_t, std::shared_ptr<AudioMixer>>, std::less<>> cache;
  return cache;
}

}  // namespace

std::vector<AudioClip> AudioClips::ParseIndex(std::string_view text, std::string_view source) {
  std::vector<AudioClip> out;
  Json root;
  try {
    root = ParseJson(text);
  } catch (const nlohmann::json::exception& e) {
    LogError("Audio index \"{}\" is not valid JSON: {}", source, e.what());
    return out;
  }
  const auto list = root.is_object() ? root.find("clips") : root.end();
  // The object test comes first, so list is dereferenced only when it points at a real member.
  if (!root.is_object() || list == root.end() || !list->is_array()) {
    LogError("Audio index \"{}\" has no \"clips\" list", source);
    return out;
  }
  std::set<std::string, std::less<>> names;
  for (size_t i = 0; i < list->size(); ++i) {
    AudioClip clip;
    std::string problem = ReadEntry((*list)[i], clip);
    // The first entry with a name keeps it. Only accepted entries count, so a refused entry does
    // not block a later one of the same name.
    if (problem.empty() && names.count(clip.name)) problem = "name listed twice";
    if (!problem.empty()) {
      LogError("Audio index \"{}\": entry {} (\"{}\") left out: {}", source, i, clip.name, problem);
      continue;
    }
    // Must come before the move below, which takes the name out of clip.
    names.insert(clip.name);
    out.push_back(std::move(clip));
  }
  return out;
}

std::shared_ptr<const AudioClip> AudioClips::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  ClipIndex& index = LoadedIndex();
  const bool safe = Resources::IsSafePath(name);
  if (safe) {
    if (auto it = index.byName.find(name); it != index.byName.end()) return index.clips[it->second];
  }
  // insert reports true only the first time, which limits the log to one line per name and
  // generation.
  if (index.reported.insert(std::string(name)).second) {
    if (safe)
      LogError("Audio clip not found: \"{}\"", name);
    else
      LogError("Audio clip name refused: \"{}\"", name);
  }
  return nullptr;
}

const std::vector<std::shared_ptr<const AudioClip>>& AudioClips::All() { return LoadedIndex().clips; }

float DecibelsToGain(float decibels) {
  // The negated comparison makes NaN silent as well.
  if (!(decibels > kSilentDecibels)) return 0;
  // Twenty decibels are a factor of ten in amplitude: -20 gives 0.1, 0 gives 1 and 20 gives 10.
  return static_cast<float>(std::pow(10.0, static_cast<double>(decibels) / 20.0));
}

std::shared_ptr<AudioMixer> AudioMixer::Load(std::string_view path) {
  auto& cache = MixerCache();
  const uint64_t generation = Resources::CacheGeneration();
  // An entry from an older generation is not used; a new mixer replaces it below. Holders of the
  // old mixer keep it, and volumes set on one do not reach the other.
  if (auto it = cache.find(path); it != cache.end() && it->second.first == generation) return it->second.second;
  std::shared_ptr<AudioMixer> mixer;
  if (!Resources::IsSafePath(path)) {
    LogError("Audio mixer path refused: \"{}\"", path);
  } else if (auto text = Resources::LoadText(path)) {
    mixer = Parse(*text, path);
  } else {
    LogError("Audio mixer not found: \"{}\"", path);
  }
  // A failure is kept too, so it is logged once per cache generation.
  cache[std::string(path)] = {generation, mixer};
  return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::Parse(std::string_view text, std::string_view source) {
  Json root;
  try {
    root = ParseJson(text);
  } catch (const nlohmann::json::exception& e) {
    LogError("Audio mixer \"{}\" is not valid JSON: {}", source, e.what());
    return nullptr;
  }
  const auto groups = root.is_object() ? root.find("groups") : root.end();
  if (!root.is_object() || groups == root.end() || !groups->is_array()) {
    LogError("Audio mixer \"{}\" has no \"groups\" list", source);
    return nullptr;
  }
  auto mixer = std::make_shared<AudioMixer>();
  // The mixer is named after the last part of its path: "Audio/GameMixer" gives "GameMixer", and a
  // source without a slash is used whole.
  const auto slash = source.rfind('/');
  mixer->name_ = std::string(slash == std::string_view::npos ? source : source.substr(slash + 1));
  for (size_t i = 0; i < groups->size(); ++i) {
    const Json& g = (*groups)[i];
    Group group;
    group.name = TextField(g, "name");
    if (group.name.empty()) {
      LogError("Audio mixer \"{}\": group {} left out: no name", source, i);
      continue;
    }
    if (mixer->FindGroup(group.name)) {
      LogError("Audio mixer \"{}\": group \"{}\" left out: name listed twice", source, group.name);
      continue;
    }
    if (auto parent = g.find("parent"); parent != g.end()) {
      // Only groups accepted so far are searched, so a parent's index is always lower than its
      // child's and the chain of parents cannot form a loop, which GroupGain relies on. When a
      // group is left out, the groups that name it as parent fall out as well.
      const Group* p = parent->is_string() ? mixer->FindGroup(parent->get<std::string>()) : nullptr;
      if (!p) {
        LogError("Audio mixer \"{}\": group \"{}\" left out: its parent is not listed before it", source, group.name);
        continue;
      }
      // The parent is kept as an index because the push_back below may move the groups and leave
      // pointers such as p dangling.
      group.parent = static_cast<int32_t>(p - mixer->groups_.data());
      group.path = p->path + "/" + group.name;
    } else {
      group.path = group.name;
    }
    // A volume that is not a number is ignored and the group stays at 0 decibels.
    if (auto volume = g.find("volume"); volume != g.end() && volume->is_number()) group.volume = volume->get<float>();
    mixer->groups_.push_back(std::move(group));
  }
  if (auto exposed = root.find("exposed"); exposed != root.end() && exposed->is_array()) {
    for (size_t i = 0; i < exposed->size(); ++i) {
      const Json& e = (*exposed)[i];
      const std::string name = TextField(e, "name");
      const Group* group = mixer->FindGroup(TextField(e, "group"));
      // GetFloat serves as a test for a name already taken: the optional is checked, not its
      // value, so a parameter at 0 decibels counts as well.
      if (name.empty() || !group || mixer->GetFloat(name)) {
        LogError("Audio mixer \"{}\": exposed parameter {} (\"{}\") left out: {}", source, i, name,
                 name.empty() ? "no name"
                 : !group     ? "no such group"
                              : "name listed twice");
        continue;
      }
      mixer->exposed_.push_back(Exposed{name, static_cast<int32_t>(group - mixer->groups_.data())});
    }
  }
  return mixer;
}

const AudioMixer::Group* AudioMixer::FindGroup(std::string_view name) const {
  for (const Group& g : groups_)
    if (g.name == name) return &g;
  return nullptr;
}

// The value is written straight into the group, without limits, so two parameters exposed for one
// group read and change the same volume.
bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  for (const Exposed& e : exposed_)
    if (e.name == parameter) {
      groups_[static_cast<size_t>(e.group)].volume = decibels;
      return true;
    }
  return false;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
  for (const Exposed& e : exposed_)
    if (e.name == parameter) return groups_[static_cast<size_t>(e.group)].volume;
  return std::nullopt;
}

// Matches any part of the path: "Master" finds the group "Master" and everything below it, and an
// empty text finds every group.
std::vector<std::string> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
  std::vector<std::string> out;
  for (const Group& g : groups_)
    if (g.path.find(subPath) != std::string::npos) out.push_back(g.name);
  return out;
}

// Multiplies the gains on the way up to the top group. A group at -20 under a parent at -20 gives
// 0.1 × 0.1 = 0.01, and one silent group on the way makes the result 0.
float AudioMixer::GroupGain(std::string_view group) const {
  const Group* g = FindGroup(group);
  float gain = 1;
  while (g) {
    gain *= DecibelsToGain(g->volume);
    g = g->parent >= 0 ? &groups_[static_cast<size_t>(g->parent)] : nullptr;
  }
  return gain;
}

void from_json(const Json& j, std::shared_ptr<const AudioClip>& clip) {
  clip = j.is_string() ? AudioClips::Find(j.get<std::string>()) : nullptr;
}

void from_json(const Json& j, std::shared_ptr<AudioMixer>& mixer) {
  // An empty path means no mixer and does not go to Load, so nothing is logged for it.
  mixer = j.is_string() && !j.get<std::string>().empty() ? AudioMixer::Load(j.get<std::string>()) : nullptr;
}

void from_json(const Json& j, AudioMixerGroup& group) {
  // Clears what the target held before, so missing fields do not leave old values.
  group = AudioMixerGroup{};
  if (!j.is_object()) return;
  if (auto mixer = j.find("mixer"); mixer != j.end()) from_json(*mixer, group.mixer);
  group.name = TextField(j, "group");
  // An unknown group is only logged; the mixer and name stay set, and Gain() then answers 1.
  if (group.mixer && !group.name.empty() && !group.mixer->HasGroup(group.name))
    LogError("Audio mixer \"{}\" has no group \"{}\"", group.mixer->name(), group.name);
}

}  // namespace engine
