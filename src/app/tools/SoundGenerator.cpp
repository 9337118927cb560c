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

std::string RecipeProblem(const SoundRecipe& r, const std::set<std::string>& seen) {
  if (!engine::Resources::IsSafePath(r.name) || r.name.find('/') != std::string::npos) return "has an unsafe name";
  if (!engine::Resources::IsSafePath(r.folder)) return "has an unsafe folder";
  if (seen.count(r.name)) return "is listed twice";
  if (r.samples <= 0) return "has no samples";
  if (!r.compose) return "composes nothing";
  return {};
}

std::optional<std::string> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool WriteBytes(const fs::path& file, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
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
    seen.insert(r.name);
    synth::Clip clip(r.samples, r.loopable);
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
  SoundSync result;
  std::map<std::string, std::string> wanted;  // path under the root -> bytes
  for (const GeneratedSound& s : sounds) wanted.emplace(s.info.file, s.wav);
  wanted.emplace("Audio/index.json", SoundIndexText(sounds));

  std::set<fs::path> wantedFiles;
  for (const auto& [path, bytes] : wanted) {
    const fs::path file = (assetsRoot / path).lexically_normal();
    wantedFiles.insert(file);
    if (ReadBytes(file) == bytes) continue;
    result.changed.push_back(path);
    if (!checkOnly && !WriteBytes(file, bytes)) result.failed.push_back(path);
  }

  const fs::path folder = assetsRoot / "Audio";
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return result;
  std::vector<fs::path> stale;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".wav" &&
        !wantedFiles.count(entry.path().lexically_normal()))
      stale.push_back(entry.path());
  std::sort(stale.begin(), stale.end());
  for (const fs::path& file : stale) {
    const std::string path = fs::relative(file, assetsRoot, ec).generic_string();
    result.stale.push_back(path);
    if (checkOnly) continue;
    if (!fs::remove(file, ec)) {
      result.failed.push_back(path);
      continue;
    }
    for (fs::path dir = file.parent_path(); dir != folder && fs::is_empty(dir, ec); dir = dir.parent_path())
      fs::remove(dir, ec);
  }
  return result;
}
