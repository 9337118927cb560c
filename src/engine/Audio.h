#pragma once
// Sound clips and audio mixers as data. The engine keeps the state of what plays; only the front end reads
// the clip files and mixes them.
//
// Clips are found by name in the index "Audio/index.json" under the assets root: {"clips": [{"name":
// "BaiTian", "file": "Audio/Music/BaiTian.wav", "length": 8, "channels": 1, "frequency": 22050}, ...]};
// "length" is in seconds, "channels" and "frequency" may be left out (1 and 22050). Headless code reads the
// lengths from the index, so a clip lasts the same game time with and without a window.
//
// A mixer is a resource of its own ("Audio/GameMixer"): {"groups": [{"name": "Master"}, {"name": "Music",
// "parent": "Master"}, ...], "exposed": [{"name": "MusicVolume", "group": "Music"}, ...]}. Each group has a
// volume in decibels (0 unless the file says "volume"); an exposed parameter sets the volume of its group.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/JsonFwd.h"

namespace engine {

struct AudioClip {
  std::string name;  // "BaiTian"
  std::string file;  // relative to the assets root, "Audio/Music/BaiTian.wav"
  float length = 0;  // seconds
  int32_t channels = 1;
  int32_t frequency = 22050;

  friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

class AudioClips {
 public:
  // Resource path of the index (the file "<assets root>/Audio/index.json").
  static constexpr std::string_view kIndexPath = "Audio/index";

  // The clip of that name, shared by every user. The index is read on first use and kept until the
  // resource cache is cleared. An unknown or unsafe name answers none with one log line per name; an
  // empty name (no clip) answers none silently.
  static std::shared_ptr<const AudioClip> Find(std::string_view name);
  // Every clip of the index, in index order; valid until the resource cache is cleared.
  static const std::vector<std::shared_ptr<const AudioClip>>& All();

  // The usable entries of an index text, in order. An entry with an unsafe name or file, a length that is
  // negative or not a number, a channel count or frequency that is not positive, or a name already listed
  // is left out with a log line; a text that is not an index gives none. source names the text in the logs.
  static std::vector<AudioClip> ParseIndex(std::string_view text, std::string_view source);
};

// Decibels at or below which a group is silent.
inline constexpr float kSilentDecibels = -80;
// The gain factor of a volume in decibels: 1 at 0 dB, 0 at kSilentDecibels and below.
float DecibelsToGain(float decibels);

class AudioMixer {
 public:
  struct Group {
    std::string name;
    std::string path;     // from the top group, "Master/Sound"
    int32_t parent = -1;  // index of the parent group, -1 for a top group
    float volume = 0;     // decibels
  };
  struct Exposed {
    std::string name;
    int32_t group = 0;  // index of the group whose volume it sets
  };

  // The mixer of a resource path, shared by every user until the resource cache is cleared (state set on
  // it is seen by all who hold it). A missing or malformed file, or an unsafe path, answers none with a
  // log line.
  static std::shared_ptr<AudioMixer> Load(std::string_view path);
  // A mixer from its text; none with a log line when the text is not a mixer. Groups name their parent
  // before themselves; a group whose name is taken or whose parent is unknown, and an exposed parameter
  // whose name is taken or whose group is unknown, are left out with a log line.
  static std::shared_ptr<AudioMixer> Parse(std::string_view text, std::string_view source);

  const std::string& name() const { return name_; }
  const std::vector<Group>& groups() const { return groups_; }
  bool HasGroup(std::string_view name) const { return FindGroup(name) != nullptr; }

  // Sets an exposed parameter (the volume of its group) in decibels; false for a name not exposed.
  bool SetFloat(std::string_view parameter, float decibels);
  // The value of an exposed parameter; none for a name not exposed.
  std::optional<float> GetFloat(std::string_view parameter) const;
  // The names of the groups whose path contains subPath, in the mixer's order.
  std::vector<std::string> FindMatchingGroups(std::string_view subPath) const;
  // The gain a group applies to what is routed to it: its own and its parents' volumes. A name that is no
  // group of this mixer applies none (1).
  float GroupGain(std::string_view group) const;

 private:
  const Group* FindGroup(std::string_view name) const;

  std::string name_;
  std::vector<Group> groups_;
  std::vector<Exposed> exposed_;
};

// Where a source's sound goes: a group of a mixer. No mixer: straight out, at full gain.
struct AudioMixerGroup {
  std::shared_ptr<AudioMixer> mixer;
  std::string name;

  float Gain() const { return mixer ? mixer->GroupGain(name) : 1.0f; }
};

// Serialised forms in scene files: a clip by its name, a mixer by its resource path, a group as
// {"mixer": "Audio/GameMixer", "group": "Music"}. What cannot be found reads as none, with a log line.
void from_json(const Json& j, std::shared_ptr<const AudioClip>& clip);
void from_json(const Json& j, std::shared_ptr<AudioMixer>& mixer);
void from_json(const Json& j, AudioMixerGroup& group);

}  // namespace engine
