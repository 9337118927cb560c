// Writes the initial save "Config/initSaveConfig.json" from the layout and the configuration tables, or with
// --check reports whether the shipped file is what the generator would write.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>

#include "app/tools/InitSaveGenerator.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#ifndef ACADEMY_SOURCE_DIR
#define ACADEMY_SOURCE_DIR "."
#endif

int main(int argc, char** argv) {
  CLI::App app{"Initial save generator"};
  std::string assets = ACADEMY_SOURCE_DIR "/assets";
  std::string layoutFile = ACADEMY_SOURCE_DIR "/src/app/tools/layout/academy.json";
  bool check = false;
  app.add_option("--assets", assets, "Assets root");
  app.add_option("--layout", layoutFile, "Layout description");
  app.add_flag("--check", check, "Only compare with the shipped file");
  CLI11_PARSE(app, argc, argv);

  auto inputs = LoadToolInputs(assets, layoutFile);
  if (!inputs) return 2;
  std::vector<std::string> problems;
  SaveData save = BuildInitialSave(inputs->layout, *inputs->config, problems);
  for (auto& p : problems) engine::LogError("{}", p);
  if (!problems.empty()) return 1;
  std::string text = InitialSaveText(save);
  std::filesystem::path out = std::filesystem::path(assets) / "Config/initSaveConfig.json";
  if (check) {
    auto shipped = engine::Resources::LoadText("Config/initSaveConfig");
    bool same = shipped && *shipped == text;
    std::printf("%s\n", same ? "initSaveConfig is up to date" : "initSaveConfig differs from the generator's output");
    return same ? 0 : 1;
  }
  std::ofstream(out, std::ios::binary) << text;
  std::printf("wrote %s (%zu maps)\n", out.string().c_str(), save.maps.size());
  return 0;
}
