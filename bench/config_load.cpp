// Loading and indexing all 31 configuration tables, as the loading screen does on first use.
// Goal: under 20 ms on one core with the shipped tables.
//
// The tables are copied from the assets root into a scratch root first; a table that is not
// shipped (yet) is stood in by an empty array, so the loader always runs its whole pass over
// whatever is there. The "shipped" counter says how many of the 31 were real.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/GameConfigManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace fs = std::filesystem;

namespace {

fs::path AssetsRoot() {
  if (const char* env = std::getenv("ACADEMY_ASSETS_DIR")) return env;
  return ACADEMY_ASSETS_DIR;
}

std::vector<std::string> TablePaths(const GameConfigManager& m) {
  return {m.actionFile,
          m.meshFile,
          m.roomFile,
          m.itemFile,
          m.buildingFile,
          m.scheduleFile,
          m.roleFile,
          m.mapFile,
          m.taskFile,
          m.guideFile,
          m.tipsFile,
          m.eventFile,
          m.studentActivityFile,
          m.cardFile,
          m.LevelDesignConfigFile,
          m.cardBoxFile,
          m.sevenLoginFile,
          m.goodSpecialConfigFile,
          m.badSpecialConfigFile,
          m.dialogBubbleConfigFile,
          m.textFile,
          m.itemDataConfigFile,
          m.soldierTrainingFile,
          m.junYingUnlockInfFile,
          m.achievementFile,
          m.heroDataFile,
          m.heroUpgradeFile,
          m.heroStarFile,
          m.heroHeroTalentFile,
          m.goodsConfigFile,
          m.troopsFile};
}

// The shipped file of a table: "<path>.json", else "<path>.txt", as the resource loader looks.
fs::path ShippedFile(const fs::path& assets, const std::string& table) {
  for (const char* ext : {".json", ".txt"}) {
    fs::path file = assets / (table + ext);
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) return file;
  }
  return {};
}

class ScratchAssets {
 public:
  ScratchAssets() : root_(fs::temp_directory_path() / ("bench_config_load_" + std::to_string(::getpid()))) {
    const fs::path assets = AssetsRoot();
    fs::remove_all(root_);
    fs::create_directories(root_ / "Config");
    const GameConfigManager paths;
    for (const std::string& table : TablePaths(paths)) {
      const fs::path target = root_ / (table + ".json");
      if (const fs::path source = ShippedFile(assets, table); !source.empty()) {
        fs::copy_file(source, target, fs::copy_options::overwrite_existing);
        ++shipped_;
      } else {
        std::ofstream(target) << "[]";
      }
    }
  }
  ~ScratchAssets() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  ScratchAssets(const ScratchAssets&) = delete;
  ScratchAssets& operator=(const ScratchAssets&) = delete;

  const fs::path& root() const { return root_; }
  int shipped() const { return shipped_; }

 private:
  fs::path root_;
  int shipped_ = 0;
};

void BM_LoadAllConfigTables(benchmark::State& state) {
  const ScratchAssets scratch;
  const fs::path previousRoot = engine::Resources::Root();
  engine::Resources::SetRoot(scratch.root());
  const engine::LogLevel previousLevel = engine::LoggerLevel();
  engine::SetLoggerLevel(engine::LogLevel::Warn);  // keep the per-load info lines out of the timing

  GameConfigManager& config = GameConfigManager::instance();
  for (auto _ : state) {
    if (!config.Load()) {
      const std::string error = config.LoadError().value_or("configuration error");
      state.SkipWithError(error.c_str());
      break;
    }
    benchmark::DoNotOptimize(config.TextConfigs.data());
  }
  state.counters["shipped"] = scratch.shipped();

  engine::SetLoggerLevel(previousLevel);
  engine::Resources::SetRoot(previousRoot);
}
BENCHMARK(BM_LoadAllConfigTables)->Unit(benchmark::kMillisecond);

}  // namespace
