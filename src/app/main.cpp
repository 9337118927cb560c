// The academy: the desktop game and its headless runner.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/Boot.h"
#include "app/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/Storage.h"
#include "engine/World.h"

#ifndef ACADEMY_ASSETS_DIR
#define ACADEMY_ASSETS_DIR "assets"
#endif

namespace {
std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME")) return std::filesystem::path(xdg) / "academy";
  if (const char* home = std::getenv("HOME")) return std::filesystem::path(home) / ".local/share/academy";
  return "data";
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"The academy"};
  bool headless = false;
  double hours = 24;
  std::string dataDir;
  std::string settingsFile;
  std::string assetsDir = ACADEMY_ASSETS_DIR;
  std::string serverBase, caFile, channel;
  bool debug = false;
  uint64_t seed = 0;
  app.add_flag("--headless", headless, "Run the game loop without a window");
  app.add_option("--hours", hours, "Game hours to run headless")->check(CLI::NonNegativeNumber);
  app.add_option("--data-dir", dataDir, "Folder of the save database");
  app.add_option("--settings", settingsFile, "Settings file (key = value lines)");
  app.add_option("--assets", assetsDir, "Assets root (Config/, Scenes/, Prefabs/)");
  app.add_option("--server-base", serverBase, "Base address of the analytics server");
  app.add_option("--ca-file", caFile, "CA certificates for the analytics server");
  app.add_option("--channel", channel, "Distribution channel");
  app.add_flag("--debug", debug, "Debug mode");
  app.add_option("--seed", seed, "Seed of the random source (0: from the clock)");
  CLI11_PARSE(app, argc, argv);

  // Settings: file, then environment, then command line.
  engine::Settings& settings = engine::Settings::Instance();
  if (!settingsFile.empty() && !settings.LoadFile(settingsFile)) return 2;
  settings.LoadEnvironment();
  if (!dataDir.empty()) settings.Set(engine::Settings::kDataDir, dataDir);
  if (!serverBase.empty()) settings.Set(engine::Settings::kServerBase, serverBase);
  if (!caFile.empty()) settings.Set(engine::Settings::kCaFile, caFile);
  if (!channel.empty()) settings.Set(engine::Settings::kChannel, channel);
  if (debug) settings.Set(engine::Settings::kDebug, "true");

  std::filesystem::path data = settings.GetString(engine::Settings::kDataDir, DefaultDataDir().string());
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  if (ec) {
    engine::LogError("Cannot create the data folder {}: {}", data.string(), ec.message());
    return 2;
  }
  engine::AddLogFile((data / "academy.log").string());
  engine::Resources::SetRoot(assetsDir);
  // Saves and preferences live in one database in the data folder; without it the game would lose progress.
  if (!engine::Storage::Init(data / "academy.db")) {
    engine::LogError("The save database in {} cannot be opened", data.string());
    return 2;
  }

  auto systemClock = std::make_unique<engine::SystemClock>();
  if (seed == 0) seed = static_cast<uint64_t>(systemClock->UtcNowTicks());
  engine::World world(seed);

  if (!headless) engine::LogWarning("The desktop window is not part of this build yet; running headless");
  // Headless time runs faster than the machine's clock, so the wall clock follows the simulated time.
  auto clock = std::make_unique<engine::ManualClock>(systemClock->UtcNowTicks(), systemClock->LocalOffsetTicks());
  engine::ManualClock* manual = clock.get();
  world.SetClock(std::move(clock));
  world.SetTargetFrameRate(60);

  // The game starts on its loading screen, which hands over to the academy once every manager is ready.
  BootResult boot = BootAcademy(world, manual);
  if (!boot.handedOver) return 1;
  if (auto counts = CountWorld()) std::printf("academy: %s\n", WorldSummary(*counts).c_str());

  HeadlessResult result = RunHeadless(world, hours, manual);
  std::printf("%s\n", HeadlessSummary(hours, result).c_str());
  return 0;
}
