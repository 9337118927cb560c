// Writes the item models "Prefabs/Items/{item id}/{file name}{level}.json" from the item tables and the
// pieces of rubbish "Prefabs/RubbishObjs/Obj_{kind}.json", or with --check reports whether the shipped
// files are what the generator would write.
#include <CLI/CLI.hpp>

#include "app/tools/ItemPrefabGenerator.h"
#include "data/Config.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#ifndef ACADEMY_SOURCE_DIR
#define ACADEMY_SOURCE_DIR "."
#endif

int main(int argc, char** argv) {
  CLI::App app{"Item model generator"};
  std::string assets = ACADEMY_SOURCE_DIR "/assets";
  bool check = false;
  app.add_option("--assets", assets, "Assets root");
  app.add_flag("--check", check, "Only compare with the shipped models");
  CLI11_PARSE(app, argc, argv);

  engine::Resources::SetRoot(assets);
  GameConfigManager& config = GameConfigManager::instance();
  if (!config.Load()) {
    engine::LogError("The tables do not load: {}", config.LoadError().value_or("?"));
    return 2;
  }
  std::vector<std::string> problems;
  const std::vector<ItemPrefab> prefabs = BuildItemPrefabs(config, problems);
  for (const std::string& p : problems) engine::LogError("{}", p);
  const ItemPrefabSync sync = SyncItemPrefabs(assets, prefabs, check);
  const int models = ReportGeneratedFiles(sync, prefabs.size(), problems, check, "item models", "not in the tables");
  const std::vector<ItemPrefab> rubbish = BuildRubbishPrefabs(Config::RubbishTypeCounts);
  const int pieces = ReportGeneratedFiles(SyncRubbishPrefabs(assets, rubbish, check), rubbish.size(), {}, check,
                                          "pieces of rubbish", "of no kind");
  return models != 0 ? models : pieces;
}
