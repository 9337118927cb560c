// Synthesises the music and sound effects "Audio/**.wav" and their index "Audio/index.json" from the recipes,
// or with --check reports whether the shipped clips are what the recipes make.
#include <CLI/CLI.hpp>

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
  return ReportGeneratedFiles(sync, sounds.size(), problems, check, "sounds", "no recipe");
}
