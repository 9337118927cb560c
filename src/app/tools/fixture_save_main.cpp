// Writes a fully built academy (every building, room and item bought at its top level, every hired post
// filled, the guide finished) as a new save database "<data-dir>/academy.db", for long headless runs:
// `academy --headless --hours 24 --data-dir DIR` then runs it. A database that holds a saved game is left
// as it is.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/Boot.h"
#include "app/tools/FixtureSave.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#ifndef ACADEMY_SOURCE_DIR
#define ACADEMY_SOURCE_DIR "."
#endif

int main(int argc, char** argv) {
  CLI::App app{"Fully built academy save"};
  std::string assets = ACADEMY_SOURCE_DIR "/assets";
  std::string dataDir;
  app.add_option("--assets", assets, "Assets root");
  app.add_option("--data-dir", dataDir, "Folder of the save database to write")->required();
  CLI11_PARSE(app, argc, argv);

  engine::Resources::SetRoot(assets);
  if (!LoadConfiguration()) return 2;
  const FixtureSaveOutcome outcome = WriteFixtureSave(dataDir);
  if (!outcome.result) {
    engine::LogError("{}", outcome.error);
    return 2;
  }
  std::printf("%s\n", FixtureSaveSummary(*outcome.result).c_str());
  return 0;
}
