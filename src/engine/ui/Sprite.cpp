/*
 * Turns the sprite index text into a checked list and answers name lookups from it. Find and All
 * both go through LoadedIndex, which fetches the text, has ParseIndex vet it entry by entry and
 * maps each name to its place in the list. One static cache holds the list, the map and the names
 * already logged, and they are replaced together when the resource cache generation changes.
 */
#include "engine/ui/Sprite.h"

#include <map>
#include <set>
#include <utility>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {

struct SpriteIndex {
  bool loaded = false;
  uint64_t generation = 0;  // the resource cache generation the index was read in
  std::vector<SpriteInfo> sprites;
  // Values are positions in sprites, so the two have to be rebuilt together.
  std::map<std::string, size_t, std::less<>> byName;
  std::set<std::string, std::less<>> reported;  // names already logged as missing or refused
};

SpriteIndex& Index() {
  static SpriteIndex index;
  return index;
}

// The index, read again when the resource cache was cleared (a new assets root, rewritten assets).
SpriteIndex& LoadedIndex() {
  SpriteIndex& index = Index();
  if (index.loaded && index.generation == Resources::CacheGeneration()) return index;
  // The reported names go too, so a name still missing from the new index is logged again. loaded
  // is set even when the text is not found, which costs one error line per generation instead of
  // one per lookup.
  index = SpriteIndex{};
  index.loaded = true;
  index.generation = Resources::CacheGeneration();
  if (auto text = Resources::LoadText(Sprites::kIndexPath)) {
    index.sprites = Sprites::ParseIndex(*text, Sprites::kIndexPath);
  } else {
    LogError("Sprite index not found: \"{}\"", Sprites::kIndexPath);
  }
  for (size_t i = 0; i < index.sprites.size(); ++i) index.byName.emplace(index.sprites[i].name, i);
  return index;
}

// Leaves out untouched on failure. 64.0 is refused because it is not a JSON integer, 3000000000
// because it does not fit int32_t.
bool ReadInt(const Json& value, int32_t& out) {
  if (!value.is_number_integer()) return false;
  const auto v = value.get<int64_t>();
  if (!std::in_range<int32_t>(v)) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// Why an index entry cannot be used, or empty when it can; fills info.
std::string ReadEntry(const Json& entry, SpriteInfo& info) {
  if (!entry.is_object()) return "not an object";
  const auto name = entry.find("name");
  const auto file = entry.find("file");
  if (name == entry.end() || !name->is_string()) return "no name";
  // Filled before the later checks, so ParseIndex can quote the name of an entry it leaves out.
  info.name = name->get<std::string>();
  if (!Resources::IsSafePath(info.name)) return "unsafe name";
  if (file == entry.end() || !file->is_string()) return "no file";
  info.file = file->get<std::string>();
  if (!Resources::IsSafePath(info.file)) return "unsafe file";
  const auto width = entry.find("width");
  const auto height = entry.find("height");
  if (width == entry.end() || height == entry.end() || !ReadInt(*width, info.width) || !ReadInt(*height, info.height) ||
      info.width <= 0 || info.height <= 0)
    return "no positive width and height";
  if (const auto border = entry.find("border"); border != entry.end()) {
    SpriteBorder& b = info.border;
    if (!border->is_array() || border->size() != 4 || !ReadInt((*border)[0], b.left) ||
        !ReadInt((*border)[1], b.bottom) || !ReadInt((*border)[2], b.right) || !ReadInt((*border)[3], b.top))
      return "border is not four integers";
    // Summed in 64 bits, since two large int32_t edges could overflow. Edges may meet but not
    // overlap: at width 64, 32 + 32 passes and 40 + 30 does not.
    if (b.left < 0 || b.bottom < 0 || b.right < 0 || b.top < 0 || int64_t{b.left} + b.right > info.width ||
        int64_t{b.bottom} + b.top > info.height)
      return "border does not fit the size";
  }
  return {};
}

}  // namespace

std::vector<SpriteInfo> Sprites::ParseIndex(std::string_view text, std::string_view source) {
  std::vector<SpriteInfo> out;
  Json root;
  try {
    root = ParseJson(text);
  } catch (const nlohmann::json::exception& e) {
    LogError("Sprite index \"{}\" is not valid JSON: {}", source, e.what());
    return out;
  }
  const auto list = root.is_object() ? root.find("sprites") : root.end();
  if (!root.is_object() || list == root.end() || !list->is_array()) {
    LogError("Sprite index \"{}\" has no \"sprites\" list", source);
    return out;
  }
  std::set<std::string, std::less<>> names;
  for (size_t i = 0; i < list->size(); ++i) {
    SpriteInfo info;
    std::string problem = ReadEntry((*list)[i], info);
    // The first usable entry of a name wins. Refused entries never enter the set, so they do not
    // block a later good one of the same name.
    if (problem.empty() && names.count(info.name)) problem = "name listed twice";
    if (!problem.empty()) {
      LogError("Sprite index \"{}\": entry {} (\"{}\") left out: {}", source, i, info.name, problem);
      continue;
    }
    // Has to come before the move below, which may leave info.name empty.
    names.insert(info.name);
    out.push_back(std::move(info));
  }
  return out;
}

std::optional<SpriteInfo> Sprites::Find(std::string_view name) {
  if (name.empty()) return std::nullopt;
  SpriteIndex& index = LoadedIndex();
  const bool safe = Resources::IsSafePath(name);
  if (safe) {
    if (auto it = index.byName.find(name); it != index.byName.end()) return index.sprites[it->second];
  }
  if (index.reported.insert(std::string(name)).second) {
    if (safe)
      LogError("Sprite not found: \"{}\"", name);
    else
      LogError("Sprite name refused: \"{}\"", name);
  }
  return std::nullopt;
}

const std::vector<SpriteInfo>& Sprites::All() { return LoadedIndex().sprites; }

}  // namespace engine
