// Writes the initial save "Config/initSaveConfig.json" from the layout and the configuration tables over the
// previous initial save (whose other fields it keeps), or with --check reports whether the shipped file is
// what the generator would write. With --new the result goes to "Config/newInitConfig.json" beside the
// shipped file, for a review before it replaces it.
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
  bool toNew = false;
  app.add_option("--assets", assets, "Assets root");
  app.add_option("--layout", layoutFile, "Layout description");
  app.add_flag("--check", check, "Only compare with the shipped file");
  app.add_flag("--new", toNew, "Write Config/newInitConfig.json instead of replacing the shipped file");
  CLI11_PARSE(app, argc, argv);

  auto inputs = LoadToolInputs(assets, layoutFile);
  if (!inputs) return 2;
  const std::filesystem::path shippedFile = std::filesystem::path(assets) / "Config/initSaveConfig.json";
  PreviousSave previous = LoadPreviousSave(shippedFile);
  if (previous.error) {
    engine::LogError("{}; nothing is written", *previous.error);
    return 2;
  }
  std::vector<std::string> problems;
  SaveData save =
      BuildInitialSave(inputs->layout, *inputs->config, problems, previous.save ? &*previous.save : nullptr);
  for (auto& p : problems) engine::LogError("{}", p);
  if (!problems.empty()) {
    engine::LogError("the layout cannot be made into an initial save; nothing is written");
    return 1;
  }
  const std::string text = InitialSaveText(save);
  if (check) {
    const auto shipped = engine::Resources::LoadText("Config/initSaveConfig");
    const bool same = shipped && *shipped == text;
    std::printf("%s\n", same ? "initSaveConfig is up to date" : "initSaveConfig differs from the generator's output");
    return same ? 0 : 1;
  }
  const std::filesystem::path out = toNew ? std::filesystem::path(assets) / "Config/newInitConfig.json" : shippedFile;
  engine::LogDebug("{}", text);
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file << text;
  if (!file.flush()) {
    engine::LogError("{} cannot be written", out.string());
    return 2;
  }
  std::printf("wrote %s (%zu maps)\n", out.string().c_str(), save.maps.size());
  return 0;
}
