// Storing and loading a full saved game of the shipped content: the initial save
// ("Config/initSaveConfig" under the assets root) with every building and room built, every item
// bought and a student in every bed, as a long-played game holds it.
//   SaveGame:     JSON text of the tree, stored under "SaveData" in a SQLite file.
//   LoadAndMerge: the stored text read back, parsed and filled from the initial save.
// Goal: each under 5 ms. Without an initial save in the assets there is nothing to measure, and the
// program says so and ends.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "data/GameDataManager.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Storage.h"

namespace {

SaveData g_initSave;
SaveData g_fullSave;

// Every slot built, every item bought, one student per bed.
SaveData FullSave(const SaveData& initSave) {
  SaveData full = initSave;
  for (MapData& map : full.maps)
    for (BuildingData& building : map.buildings) {
      building.isBuilt = 1;
      for (RoomData& room : building.rooms) {
        room.isBuilt = 1;
        for (ItemData& item : room.items) {
          item.Lv = std::max(item.Lv, 1);
          if (item.id == static_cast<int32_t>(ItemID::Chuang))
            map.students.push_back(
                StudentData{static_cast<uint32_t>(map.students.size() + 1), {140.5f, 120.25f, 99.75f, 180, 35.5f}, 1});
        }
      }
    }
  return full;
}

void SaveGame(benchmark::State& state) {
  engine::SaveFile& file = engine::Storage::Save();
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = engine::ToJsonText(g_fullSave);
    if (!file.Save(GameDataManager::kSaveKey, text)) {
      state.SkipWithError("the save file refused the text");
      break;
    }
    bytes = text.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void LoadAndMerge(benchmark::State& state) {
  engine::SaveFile& file = engine::Storage::Save();
  if (!file.Save(GameDataManager::kSaveKey, engine::ToJsonText(g_fullSave))) {
    state.SkipWithError("the save file refused the text");
    return;
  }
  for (auto _ : state) {
    std::optional<std::string> text = file.Load(GameDataManager::kSaveKey);
    std::optional<SaveData> data = text ? engine::FromJsonText<SaveData>(*text) : std::nullopt;
    if (!data) {
      state.SkipWithError("the stored text could not be read back");
      break;
    }
    GameDataManager::MergeSave(*data, g_initSave);
    benchmark::DoNotOptimize(data->maps.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* assets = std::getenv("ACADEMY_ASSETS_DIR");
  engine::Resources::SetRoot(assets != nullptr ? assets : ACADEMY_ASSETS_DIR);
  const std::optional<std::string> initText = engine::Resources::LoadText(GameDataManager::kInitSavePath);
  if (!initText) {
    std::printf("save_load: no %s under %s; nothing to measure\n", GameDataManager::kInitSavePath,
                engine::Resources::Root().string().c_str());
    return 0;
  }
  std::optional<SaveData> initSave = engine::FromJsonText<SaveData>(*initText);
  if (!initSave) {
    std::printf("save_load: %s cannot be parsed; nothing to measure\n", GameDataManager::kInitSavePath);
    return 1;
  }
  g_initSave = std::move(*initSave);
  g_fullSave = FullSave(g_initSave);

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("academy-bench-save-" + std::to_string(::getpid()));
  if (!engine::Storage::Init(folder / "save.db")) return 1;

  benchmark::RegisterBenchmark("SaveGame", SaveGame)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("LoadAndMerge", LoadAndMerge)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  engine::Storage::InitInMemory();
  std::filesystem::remove_all(folder);
  return 0;
}
