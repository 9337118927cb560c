#pragma once
// Interface pictures by name ("UI/button_green", "Image/property/2"). The index "Sprites/index.json" under
// the assets root lists, for each sprite, its picture file, its size in pixels and, for frames that stretch,
// its nine-slice border. Headless code reads sizes and borders from the index; only the front end loads the
// picture files themselves.
//
// Index text: {"sprites": [{"name": "UI/panel_frame", "file": "Sprites/UI/panel_frame.png", "width": 64,
// "height": 64, "border": [20, 20, 20, 20]}, ...]}; "border" is left, bottom, right, top and may be left out
// (not sliced). Main thread only, like the rest of the interface.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Pixels kept at their size at each edge when a sprite is stretched; all 0 when it is not sliced.
struct SpriteBorder {
  int32_t left = 0;
  int32_t bottom = 0;
  int32_t right = 0;
  int32_t top = 0;

  bool IsSliced() const { return left != 0 || bottom != 0 || right != 0 || top != 0; }
  friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

struct SpriteInfo {
  std::string name;  // "UI/button_green"
  std::string file;  // picture file relative to the assets root, "Sprites/UI/button_green.png"
  int32_t width = 0;
  int32_t height = 0;
  SpriteBorder border;

  friend bool operator==(const SpriteInfo&, const SpriteInfo&) = default;
};

class Sprites {
 public:
  // Resource path of the index (the file "<assets root>/Sprites/index.json").
  static constexpr std::string_view kIndexPath = "Sprites/index";

  // The sprite of that name. The index is read on first use and kept until the resource cache is
  // cleared. An unknown or unsafe name answers none with one log line per name; an empty name (an
  // image that shows nothing) answers none silently.
  static std::optional<SpriteInfo> Find(std::string_view name);
  // Every sprite of the index, in index order; the list stays valid until the resource cache is cleared.
  static const std::vector<SpriteInfo>& All();

  // The usable entries of an index text, in order. An entry with an unsafe name or file, a size that is
  // not positive, a border that does not fit the size or a name already listed is left out with a log
  // line; a text that is not an index gives none. source names the text in the log lines.
  static std::vector<SpriteInfo> ParseIndex(std::string_view text, std::string_view source);
};

}  // namespace engine
