// Draws the interface pictures "Sprites/**.png" and their index "Sprites/index.json" from the recipes, or
// with --check reports whether the shipped pictures are what the recipes draw.
#include <CLI/CLI.hpp>

#include "app/tools/SpriteGenerator.h"
#include "engine/Log.h"

#ifndef ACADEMY_SOURCE_DIR
#define ACADEMY_SOURCE_DIR "."
#endif

int main(int argc, char** argv) {
  CLI::App app{"Interface picture generator"};
  std::string assets = ACADEMY_SOURCE_DIR "/assets";
  bool check = false;
  app.add_option("--assets", assets, "Assets root");
  app.add_flag("--check", check, "Only compare with the shipped pictures");
  CLI11_PARSE(app, argc, argv);

  std::vector<std::string> problems;
  const std::vector<GeneratedSprite> sprites = BuildSprites(SpriteRecipes(), problems);
  for (const std::string& p : problems) engine::LogError("{}", p);
  const SpriteSync sync = SyncSprites(assets, sprites, check);
  return ReportGeneratedFiles(sync, sprites.size(), problems, check, "sprites", "no recipe");
}
