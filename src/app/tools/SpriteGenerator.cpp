/*
 * Turns drawing recipes into PNG bytes in memory, then compares or writes them together with a
 * JSON index. BuildSprites drops faulty recipes and keeps the rest in recipe order, which
 * SpriteIndexText repeats in the index. SyncSprites takes that result, keys the bytes by path and
 * hands them to SyncGeneratedFiles with a pixel comparison.
 */
#include "app/tools/SpriteGenerator.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>

#include "app/tools/GeneratedFiles.h"
#include "app/tools/Png.h"
#include "engine/Json.h"
#include "engine/Resources.h"

namespace fs = std::filesystem;

namespace {

// Returns the first fault as the end of a sentence that BuildSprites starts with the sprite's
// name; empty means the recipe can be drawn.
std::string RecipeProblem(const SpriteRecipe& r, const std::set<std::string>& seen) {
  if (!engine::Resources::IsSafePath(r.name)) return "has an unsafe name";
  if (seen.count(r.name)) return "is listed twice";
  if (r.width <= 0 || r.height <= 0) return "has no positive size";
  const engine::SpriteBorder& b = r.border;
  // Borders may meet: left 32 and right 32 pass for a width of 64, 33 and 32 do not.
  if (b.left < 0 || b.bottom < 0 || b.right < 0 || b.top < 0 || b.left + b.right > r.width ||
      b.bottom + b.top > r.height)
    return "has a border that does not fit its size";
  // Calling an empty std::function throws, so this must be caught before BuildSprites draws.
  if (!r.draw) return "draws nothing";
  return {};
}

}  // namespace

std::vector<GeneratedSprite> BuildSprites(const std::vector<SpriteRecipe>& recipes,
                                          std::vector<std::string>& problems) {
  std::vector<GeneratedSprite> out;
  std::set<std::string> seen;
  for (const SpriteRecipe& r : recipes) {
    if (const std::string problem = RecipeProblem(r, seen); !problem.empty()) {
      problems.push_back("sprite \"" + r.name + "\" " + problem);
      continue;
    }
    // Only accepted names are recorded, so a faulty recipe does not block a later sound one of the
    // same name.
    seen.insert(r.name);
    drawing::Canvas canvas(r.width, r.height);
    r.draw(canvas);
    GeneratedSprite sprite;
    sprite.info = engine::SpriteInfo{r.name, "Sprites/" + r.name + ".png", r.width, r.height, r.border};
    sprite.png = EncodePng(r.width, r.height, canvas.Pixels());
    out.push_back(std::move(sprite));
  }
  return out;
}

std::string SpriteIndexText(const std::vector<GeneratedSprite>& sprites) {
  std::string text = "{\n  \"sprites\": [";
  for (size_t i = 0; i < sprites.size(); ++i) {
    const engine::SpriteInfo& s = sprites[i].info;
    engine::Json entry = engine::Json::object();
    entry["name"] = s.name;
    entry["file"] = s.file;
    entry["width"] = s.width;
    entry["height"] = s.height;
    if (s.border.IsSliced())
      entry["border"] = engine::Json::array({s.border.left, s.border.bottom, s.border.right, s.border.top});
    // The comma goes before every entry but the first, so none trails and an empty list is still
    // valid JSON.
    text += i == 0 ? "\n    " : ",\n    ";
    text += entry.dump();
  }
  text += "\n  ]\n}\n";
  return text;
}

SpriteSync SyncSprites(const fs::path& assetsRoot, const std::vector<GeneratedSprite>& sprites, bool checkOnly) {
  std::map<std::string, std::string> wanted;  // path under the root -> bytes
  // emplace keeps the first entry for a path, so a repeated file would be dropped silently;
  // BuildSprites lets no name through twice.
  for (const GeneratedSprite& s : sprites) wanted.emplace(s.info.file, s.png);
  wanted.emplace("Sprites/index.json", SpriteIndexText(sprites));
  // The suffix test comes first, so the index text is never decoded as a picture or given the
  // pixel tolerance.
  const SameContent samePicture = [](const std::string& path, const std::string& shipped, const std::string& drawn) {
    return path.ends_with(".png") && SamePngPixels(shipped, drawn, kSpritePixelTolerance);
  };
  return SyncGeneratedFiles(assetsRoot, wanted, "Sprites", ".png", checkOnly, samePicture);
}
