// Synthesises the music and sound effects "Audio/**.wav" and their index "Audio/index.json" from the recipes,
// or with --check reports whether the shipped clips are what the recipes make.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/tools/SoundGenerator.h"
#include "engine/Log.h"

#ifndef ACADEMY_SOURCE_DIR
#define ACADEMY_SOURCE_DIR "."
#endif

int main(int argc, char** argv) {
  CLI::App app{"Sound generator"};
  std::string assets = ACADEMY_SOURCE_DIR "/assets";
  bool check = false;
  app.add_option("--assets", assets, "Assets root");
  app.add_flag("--check", check, "Only compare with the shipped clips");
  CLI11_PARSE(app, argc, argv);

  std::vector<std::string> problems;
  const std::vector<GeneratedSound> sounds = BuildSounds(SoundRecipes(), problems);
  for (const std::string& p : problems) engine::LogError("{}", p);
  const SoundSync sync = SyncSounds(assets, sounds, check);
  for (const std::string& p : sync.failed) engine::LogError("Could not write or remove \"{}\"", p);
  if (check) {
    for (const std::string& p : sync.changed) std::printf("differs: %s\n", p.c_str());
    for (const std::string& p : sync.stale) std::printf("no recipe: %s\n", p.c_str());
    const bool same = sync.changed.empty() && sync.stale.empty();
    std::printf("%s\n", same ? "sounds are up to date" : "sounds differ from the generator's output");
    return same && problems.empty() ? 0 : 1;
  }
  std::printf("%zu clips, %zu files changed, %zu stale clips removed, %zu failures\n", sounds.size(),
              sync.changed.size(), sync.stale.size(), sync.failed.size());
  return problems.empty() && sync.failed.empty() ? 0 : 1;
}
