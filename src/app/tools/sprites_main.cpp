// Draws the interface pictures "Sprites/**.png" and their index "Sprites/index.json" from the recipes, or
// with --check reports whether the shipped pictures are what the recipes draw.
#include <CLI/CLI.hpp>
#include <cstdio>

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
  for (const std::string& p : sync.failed) engine::LogError("Could not write or remove \"{}\"", p);
  if (check) {
    for (const std::string& p : sync.changed) std::printf("differs: %s\n", p.c_str());
    for (const std::string& p : sync.stale) std::printf("no recipe: %s\n", p.c_str());
    const bool same = sync.changed.empty() && sync.stale.empty();
    std::printf("%s\n", same ? "sprites are up to date" : "sprites differ from the generator's output");
    return same && problems.empty() ? 0 : 1;
  }
  std::printf("%zu sprites, %zu files changed, %zu stale pictures removed, %zu failures\n", sprites.size(),
              sync.changed.size(), sync.stale.size(), sync.failed.size());
  return problems.empty() && sync.failed.empty() ? 0 : 1;
}
