/*
 * Turns sound recipes into rendered clips with their WAV bytes and index entries, then syncs them
 * with the assets folder. BuildSounds comes first; its result feeds SyncSounds, which adds the
 * index text built from the same clips, so index and files agree.
 */
#include "app/tools/SoundGenerator.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/Json.h"
#include "engine/Resources.h"

namespace fs = std::filesystem;

namespace {

// Returns the first problem found as the end of a sentence that starts with the sound's name, or
// an empty string for a usable recipe. Names must be unique across folders too.
std::string RecipeProblem(const SoundRecipe& r, const std::set<std::string>& seen) {
  if (!engine::Resources::IsSafePath(r.name) || r.name.find('/') != std::string::npos) return "has an unsafe name";
  if (!engine::Resources::IsSafePath(r.folder)) return "has an unsafe folder";
  if (seen.count(r.name)) return "is listed twice";
  if (r.samples <= 0) return "has no samples";
  if (!r.compose) return "composes nothing";
  return {};
}

}  // namespace

std::vector<GeneratedSound> BuildSounds(const std::vector<SoundRecipe>& recipes, std::vector<std::string>& problems) {
  std::vector<GeneratedSound> out;
  std::set<std::string> seen;
  for (const SoundRecipe& r : recipes) {
    if (const std::string problem = RecipeProblem(r, seen); !problem.empty()) {
      problems.push_back("sound \"" + r.name + "\" " + problem);
      continue;
    }
    // Only accepted names are recorded, so a rejected recipe doesn't block a later valid one of
    // the same name.
    seen.insert(r.name);
    synth::Clip clip(r.samples, r.loopable);
    // Composing must come before Render, which reads the finished clip and takes the recipe's peak
    // level.
    r.compose(clip);
    GeneratedSound sound;
    sound.samples = clip.Render(r.peak);
    sound.info.name = r.name;
    sound.info.file = "Audio/" + r.folder + "/" + r.name + ".wav";
    sound.info.length = static_cast<float>(static_cast<double>(r.samples) / synth::kRate);
    sound.info.channels = 1;
    sound.info.frequency = synth::kRate;
    sound.wav = synth::EncodeWav(sound.samples);
    out.push_back(std::move(sound));
  }
  return out;
}

std::string SoundIndexText(const std::vector<GeneratedSound>& sounds) {
  // The outer frame is written by hand to keep one clip per line; no clips still gives valid JSON
  // with an empty list.
  std::string text = "{\n  \"clips\": [";
  for (size_t i = 0; i < sounds.size(); ++i) {
    const engine::AudioClip& c = sounds[i].info;
    engine::Json entry = engine::Json::object();
    entry["name"] = c.name;
    entry["file"] = c.file;
    entry["length"] = c.length;
    entry["channels"] = c.channels;
    entry["frequency"] = c.frequency;
    text += i == 0 ? "\n    " : ",\n    ";
    text += entry.dump();
  }
  text += "\n  ]\n}\n";
  return text;
}

SoundSync SyncSounds(const fs::path& assetsRoot, const std::vector<GeneratedSound>& sounds, bool checkOnly) {
  std::map<std::string, std::string> wanted;  // path under the root -> bytes
  // A repeated path keeps its first bytes, since emplace doesn't overwrite.
  for (const GeneratedSound& s : sounds) wanted.emplace(s.info.file, s.wav);
  wanted.emplace("Audio/index.json", SoundIndexText(sounds));
  return SyncGeneratedFiles(assetsRoot, wanted, "Audio", ".wav", checkOnly);
}
