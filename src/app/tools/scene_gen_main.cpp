// Writes the scene files "Scenes/Loading.json", "Scenes/Academy.json" and "Scenes/Battle.json" from the
// layout and the configuration tables, or with --check reports whether the shipped files are what the
// generator would write.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>

#include "app/tools/InitSaveGenerator.h"
#include "app/tools/SceneGenerator.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#ifndef ACADEMY_SOURCE_DIR
// Without a definition from the build, the default paths below start at the working directory.
#define ACADEMY_SOURCE_DIR "."
#endif

int main(int argc, char** argv) {
  CLI::App app{"Scene generator"};
  std::string assets = ACADEMY_SOURCE_DIR "/assets";
  std::string layoutFile = ACADEMY_SOURCE_DIR "/src/app/tools/layout/academy.json";
  int mapId = 1;
  bool check = false;
  app.add_option("--assets", assets, "Assets root");
  app.add_option("--layout", layoutFile, "Layout description");
  app.add_option("--map", mapId, "Map whose academy scene is written");
  app.add_flag("--check", check, "Only compare with the shipped files");
  CLI11_PARSE(app, argc, argv);

  auto inputs = LoadToolInputs(assets, layoutFile);
  if (!inputs) return 2;
  // The input points into the loaded inputs, so they must outlive it. The callback tests whether a
  // resource exists by trying to load its text.
  SceneGeneratorInput input{&inputs->layout, inputs->config, mapId,
                            [](const std::string& path) { return engine::Resources::LoadText(path).has_value(); }};
  std::vector<std::string> problems;
  // All three scenes are built before the problems are looked at, so a problem in the academy
  // scene keeps every file from being written.
  const std::pair<const char*, engine::Json> scenes[] = {
      {"Scenes/Loading", BuildLoadingScene()},
      {"Scenes/Academy", BuildAcademyScene(input, problems)},
      {"Scenes/Battle", BuildBattleScene()},
  };
  for (auto& p : problems) engine::LogError("{}", p);
  if (!problems.empty()) return 1;
  bool same = true;
  for (const auto& [path, scene] : scenes) {
    const std::string text = SceneText(scene);
    if (check) {
      auto shipped = engine::Resources::LoadText(path);
      // The comparison is exact text, and a scene that cannot be loaded counts as different.
      const bool equal = shipped && *shipped == text;
      if (!equal) std::printf("%s differs from the generator's output\n", path);
      // The loop goes on after a mismatch so that each differing scene is named.
      same = same && equal;
      continue;
    }
    const std::filesystem::path out = std::filesystem::path(assets) / (std::string(path) + ".json");
    std::filesystem::create_directories(out.parent_path());
    // Binary mode keeps line ends untranslated, as the exact comparison needs. The temporary
    // stream closes at the end of the statement.
    std::ofstream(out, std::ios::binary) << text;
    std::printf("wrote %s\n", out.string().c_str());
  }
  if (check && same) std::printf("the scenes are up to date\n");
  // Writing never clears the flag, so 1 here means that a check found a difference.
  return same ? 0 : 1;
}
