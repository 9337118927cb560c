// Writes the character models "Prefabs/RoleModels/*.json", the held objects "Prefabs/InHandObjects/**.json",
// the characters' animation controllers and the soldiers' materials, or with --check reports whether the
// shipped files are what the generator would write.
#include <CLI/CLI.hpp>

#include "app/tools/RoleModelGenerator.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#ifndef ACADEMY_SOURCE_DIR
#define ACADEMY_SOURCE_DIR "."
#endif

int main(int argc, char** argv) {
  CLI::App app{"Character model generator"};
  std::string assets = ACADEMY_SOURCE_DIR "/assets";
  bool check = false;
  app.add_option("--assets", assets, "Assets root");
  app.add_flag("--check", check, "Only compare with the shipped files");
  CLI11_PARSE(app, argc, argv);

  engine::Resources::SetRoot(assets);
  GameConfigManager& config = GameConfigManager::instance();
  if (!config.Load()) {
    engine::LogError("The tables do not load: {}", config.LoadError().value_or("?"));
    return 2;
  }
  std::vector<std::string> problems;
  const std::vector<RoleAsset> files = BuildRoleAssets(config, problems);
  for (const std::string& p : problems) engine::LogError("{}", p);
  const GeneratedFilesSync sync = SyncRoleAssets(assets, files, check);
  return ReportGeneratedFiles(sync, files.size(), problems, check, "character files", "not generated");
}
