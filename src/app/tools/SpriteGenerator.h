#pragma once
// Draws the interface pictures that have no art of their own (panel frames, buttons, currency and property
// icons, glyphs) from the recipes in code, and writes them as "<assets root>/Sprites/<name>.png" with the
// index "Sprites/index.json" that the engine reads their sizes and nine-slice borders from. The pictures are
// drawn with cairo and written with libpng; the shipped files are checked against the recipes by their
// decoded pixels, so a library that packs the same picture into other bytes leaves them up to date.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/tools/Drawing.h"
#include "app/tools/GeneratedFiles.h"
#include "engine/ui/Sprite.h"

struct SpriteRecipe {
  std::string name;  // sprite name, also the picture's path under Sprites/ without ".png"
  int32_t width = 0;
  int32_t height = 0;
  engine::SpriteBorder border;  // left, bottom, right, top; zero for pictures that do not stretch
  std::function<void(drawing::Canvas&)> draw;
};

// The recipes of the shipped sprites, in index order.
const std::vector<SpriteRecipe>& SpriteRecipes();
// Those of the purchase dialog and the room drawer (buildings, rooms, items, staff, tinted pieces).
std::vector<SpriteRecipe> PurchaseSpriteRecipes();
// Those of the card pop-ups (card faces and pictures, boxes, the pieces the card panels tint).
std::vector<SpriteRecipe> CardSpriteRecipes();
// Those of the ad offers and the seven-day login (page icons, the video mark, the heroes' card portraits).
std::vector<SpriteRecipe> AdOfferSpriteRecipes();
// Those of the head-up display (button and bar grounds, the buttons' glyphs).
std::vector<SpriteRecipe> HudSpriteRecipes();
// Those of the map pop-up (the campus pictures).
std::vector<SpriteRecipe> ManagementSpriteRecipes();
// Those of the tutorial guide (the dialog box, the instructor, the continue mark).
std::vector<SpriteRecipe> GuideSpriteRecipes();
// Those of the guide's touch steps (the pointing hand in its four turns, the ring of the mask's hole).
std::vector<SpriteRecipe> GuideTouchSpriteRecipes();

struct GeneratedSprite {
  engine::SpriteInfo info;
  std::string png;  // the file's bytes
};

// Draws every recipe. A recipe with an unsafe or repeated name, a size that is not positive or a border that
// does not fit its size is left out and reported in problems.
std::vector<GeneratedSprite> BuildSprites(const std::vector<SpriteRecipe>& recipes, std::vector<std::string>& problems);

// The text of "Sprites/index.json": one sprite a line, in order.
std::string SpriteIndexText(const std::vector<GeneratedSprite>& sprites);

// What writing (or checking) the sprites under an assets root found; paths relative to the root.
using SpriteSync = GeneratedFilesSync;

// How far a shipped picture's pixels may be from the drawn ones and still be the same picture: a level or two
// of anti-aliasing that a drawing library's update may move, never a changed colour or shape.
constexpr int kSpritePixelTolerance = 2;

// Writes the pictures and the index under "<assetsRoot>/Sprites" (only pictures whose pixels change, and the
// index when its text does) and removes the PNG files there that no recipe makes any more. With checkOnly
// nothing is touched.
SpriteSync SyncSprites(const std::filesystem::path& assetsRoot, const std::vector<GeneratedSprite>& sprites,
                       bool checkOnly);
