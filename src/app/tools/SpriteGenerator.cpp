#include "app/tools/SpriteGenerator.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>

#include "app/tools/Png.h"
#include "engine/Json.h"
#include "engine/Resources.h"

namespace fs = std::filesystem;

namespace {

std::string RecipeProblem(const SpriteRecipe& r, const std::set<std::string>& seen) {
  if (!engine::Resources::IsSafePath(r.name)) return "has an unsafe name";
  if (seen.count(r.name)) return "is listed twice";
  if (r.width <= 0 || r.height <= 0) return "has no positive size";
  const engine::SpriteBorder& b = r.border;
  if (b.left < 0 || b.bottom < 0 || b.right < 0 || b.top < 0 || b.left + b.right > r.width ||
      b.bottom + b.top > r.height)
    return "has a border that does not fit its size";
  if (!r.draw) return "draws nothing";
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

std::vector<GeneratedSprite> BuildSprites(const std::vector<SpriteRecipe>& recipes,
                                          std::vector<std::string>& problems) {
  std::vector<GeneratedSprite> out;
  std::set<std::string> seen;
  for (const SpriteRecipe& r : recipes) {
    if (const std::string problem = RecipeProblem(r, seen); !problem.empty()) {
      problems.push_back("sprite \"" + r.name + "\" " + problem);
      continue;
    }
    seen.insert(r.name);
    raster::Canvas canvas(r.width, r.height);
    r.draw(canvas);
    GeneratedSprite sprite;
    sprite.info = engine::SpriteInfo{r.name, "Sprites/" + r.name + ".png", r.width, r.height, r.border};
    sprite.png = EncodePng(r.width, r.height, canvas.pixels());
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
    text += i == 0 ? "\n    " : ",\n    ";
    text += entry.dump();
  }
  text += "\n  ]\n}\n";
  return text;
}

SpriteSync SyncSprites(const fs::path& assetsRoot, const std::vector<GeneratedSprite>& sprites, bool checkOnly) {
  SpriteSync result;
  std::map<std::string, std::string> wanted;  // path under the root -> bytes
  for (const GeneratedSprite& s : sprites) wanted.emplace(s.info.file, s.png);
  wanted.emplace("Sprites/index.json", SpriteIndexText(sprites));

  std::set<fs::path> wantedFiles;
  for (const auto& [path, bytes] : wanted) {
    const fs::path file = (assetsRoot / path).lexically_normal();
    wantedFiles.insert(file);
    if (ReadBytes(file) == bytes) continue;
    result.changed.push_back(path);
    if (!checkOnly && !WriteBytes(file, bytes)) result.failed.push_back(path);
  }

  const fs::path folder = assetsRoot / "Sprites";
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return result;
  std::vector<fs::path> stale;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".png" &&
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
    // Folders left empty go too, up to Sprites/ itself.
    for (fs::path dir = file.parent_path(); dir != folder && fs::is_empty(dir, ec); dir = dir.parent_path())
      fs::remove(dir, ec);
  }
  return result;
}
