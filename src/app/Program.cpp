#include "app/Program.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/Boot.h"
#include "app/DesktopRunner.h"
#include "app/HeadlessRunner.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/nav/Navigation.h"
#include "frontend/Display.h"
#include "platform/DesktopAds.h"
#include "world/Item.h"

#ifndef ACADEMY_ASSETS_DIR
#define ACADEMY_ASSETS_DIR "assets"
#endif

namespace {

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME")) return std::filesystem::path(xdg) / "academy";
  if (const char* home = std::getenv("HOME")) return std::filesystem::path(home) / ".local/share/academy";
  return "data";
}

// The program's log file is closed on every way out, so a run in a test leaves no sink behind.
struct LogFileScope {
  ~LogFileScope() { engine::RemoveLogFiles(); }
};

// At most this much of a refused value is repeated in the message.
constexpr size_t kShownValueChars = 24;

CLI::Validator GameHoursValidator() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (ParseGameHours(text)) return {};
        const std::string shown = text.size() > kShownValueChars ? text.substr(0, kShownValueChars) + "..." : text;
        return "game hours must be a number from 0 to 100000, not \"" + shown + "\"";
      },
      "HOURS (0 to 100000)");
}

// A game that ends with its progress unsaved says so and does not end as a success.
int WithSavedProgress(int code) {
  if (!engine::Storage::Save().failing()) return code;
  engine::LogError(
      "The game ends without its progress saved: the last save could not be written, so the save database "
      "holds the last good save");
  return code == 0 ? kExitSetup : code;
}

// An option's value that is empty would fall back to the default without a word.
CLI::Validator NonEmpty() {
  return CLI::Validator([](std::string& text) -> std::string { return text.empty() ? "may not be empty" : ""; }, "");
}

// Replaces this process by the window program beside it, with the same arguments; returns only when that
// cannot start.
int HandToWindowProgram(const std::vector<std::string>& args, std::ostream& out) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    engine::LogError("The window program {} cannot be found: {}", kWindowProgram, ec.message());
    return kExitSetup;
  }
  const std::string program = (self.parent_path() / kWindowProgram).string();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (size_t i = 1; i < args.size(); ++i) argv.push_back(const_cast<char*>(args[i].c_str()));
  argv.push_back(nullptr);
  out.flush();
  ::execv(program.c_str(), argv.data());
  engine::LogError("The window program {} cannot be started: {}", program, std::generic_category().message(errno));
  return kExitSetup;
}

}  // namespace

std::optional<double> ParseGameHours(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const size_t last = text.find_last_not_of(" \t");
  double value = 0;
  const char* end = text.data() + last + 1;
  auto [ptr, ec] = std::from_chars(text.data() + first, end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0 || value > kMaxHeadlessHours)
    return std::nullopt;
  return value;
}

int RunAcademy(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const WindowFront* window) {
  CLI::App app{"The academy"};
  bool headless = false;
  double hours = 24;
  std::string dataDir;
  std::string settingsFile;
  std::string assetsDir = ACADEMY_ASSETS_DIR;
  std::string serverBase, caFile, channel;
  std::string adMode, adSeconds, adLoadSeconds;
  bool debug = false;
  bool checkContent = false;
  uint64_t seed = 0;
  app.add_flag("--headless", headless, "Run the game loop without a window");
  app.add_option("--hours", hours, "Game hours to run headless (0 to 100000)")->check(GameHoursValidator());
  app.add_option("--data-dir", dataDir, "Folder of the save database")->check(NonEmpty());
  app.add_option("--settings", settingsFile, "Settings file (key = value lines)")->check(NonEmpty());
  app.add_option("--assets", assetsDir, "Assets root (Config/, Scenes/, Prefabs/)")->check(NonEmpty());
  app.add_option("--server-base", serverBase, "Base address of the analytics server")->check(NonEmpty());
  app.add_option("--ca-file", caFile, "CA certificates for the analytics server")->check(NonEmpty());
  app.add_option("--channel", channel, "Distribution channel")->check(NonEmpty());
  app.add_flag("--debug", debug, "Debug mode");
  app.add_option("--ad-mode", adMode, "Rewarded ads: overlay, instant, fail or none")->check(NonEmpty());
  app.add_option("--ad-seconds", adSeconds, "Length of an advertisement in the window (seconds)")->check(NonEmpty());
  app.add_option("--ad-load-seconds", adLoadSeconds, "Time an advertisement takes to load (seconds)")
      ->check(NonEmpty());
  app.add_option("--seed", seed, "Seed of the random source (0: from the clock)");
  app.add_flag("--check-content", checkContent, "Only check the tables of the assets; exit 1 on problems");
  HeadlessOptions headlessOptions;
  app.add_flag("--battle-round-trip", headlessOptions.battleRoundTrip,
               "Headless: half way through the hours go to the battle scene and back (exit 1 when it fails)");
  std::string screenshot;
  int frames = 600;
  app.add_option("--screenshot", screenshot, "Run --frames frames in the window, write this PNG and stop")
      ->check(NonEmpty());
  app.add_option("--frames", frames, "Frames to run before --screenshot (60 a second of game time)")
      ->check(CLI::Range(1, 1000000));
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError& e) {
    return app.exit(e, out, err);
  }

  engine::Resources::SetRoot(assetsDir);
  if (checkContent) {
    // The tables alone: no settings, data folder, log file or save are touched.
    LoadConfiguration();
    const size_t problems = CheckContent();
    out << ContentCheckSummary(problems) << "\n";
    return problems == 0 ? 0 : kExitFailure;
  }

  const bool wantsWindow = !headless && (!screenshot.empty() || frontend::DisplayAvailable());
  if (wantsWindow && !window) return HandToWindowProgram(args, out);

  // Settings: file, then environment, then command line.
  engine::Settings& settings = engine::Settings::Instance();
  settings.Clear();
  if (!settingsFile.empty() && !settings.LoadFile(settingsFile)) return kExitSetup;
  settings.LoadEnvironment();
  if (!dataDir.empty()) settings.Set(engine::Settings::kDataDir, dataDir);
  if (!serverBase.empty()) settings.Set(engine::Settings::kServerBase, serverBase);
  if (!caFile.empty()) settings.Set(engine::Settings::kCaFile, caFile);
  if (!channel.empty()) settings.Set(engine::Settings::kChannel, channel);
  if (debug) settings.Set(engine::Settings::kDebug, "true");
  if (!adMode.empty()) settings.Set(engine::Settings::kAdMode, adMode);
  if (!adSeconds.empty()) settings.Set(engine::Settings::kAdSeconds, adSeconds);
  if (!adLoadSeconds.empty()) settings.Set(engine::Settings::kAdLoadSeconds, adLoadSeconds);

  // A picture needs no display, only a surface to draw on off-screen; a run that has none stops before it
  // creates anything in the data folder.
  if (!headless && !screenshot.empty()) {
    std::string why;
    if (!window->OffscreenAvailable(why)) {
      engine::LogError("--screenshot cannot draw off-screen: {}", why);
      return kExitFailure;
    }
  }

  std::filesystem::path data = settings.GetString(engine::Settings::kDataDir, DefaultDataDir().string());
  if (data.empty()) {
    engine::LogError("The data folder setting ({}) is empty", engine::Settings::kDataDir);
    return kExitSetup;
  }
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  if (ec) {
    engine::LogError("Cannot create the data folder {}: {}", data.string(), ec.message());
    return kExitSetup;
  }
  LogFileScope logFile;
  // Without its file the log goes to the console alone; that is no reason to stop the game.
  engine::AddLogFile((data / "academy.log").string());

  // The interface's views and pop-ups, which the content check walks and the academy shows, are read and
  // parsed ahead (on other threads meanwhile where there are other cores), while the tables, the save and
  // the loading screen load.
  engine::Resources::PrefetchPrefabFolder("Prefabs/UI");
  engine::Resources::PrefetchPrefabFolder("Prefabs/UI/Popups");
  // So is the academy's scene, the largest file the start reads, with the prefabs it places (those of the
  // interface's folders are read with their folder).
  engine::Resources::Prefetch(kBuildTable[1]);

  // The tables come first: the game must not start, nor touch the save, on part of its configuration. The
  // manager's error naming the table is the last line of the run.
  if (!LoadConfiguration()) return kExitFailure;
  CheckContent();

  // Saves and preferences live in one database in the data folder; without it the game would lose progress.
  const std::filesystem::path database = data / "academy.db";
  if (!engine::Storage::Init(database)) {
    engine::LogError("The game does not run without its save database {}: progress and settings would be lost",
                     database.string());
    return kExitSetup;
  }
  GameDataManager::LoadInstance();
  // The models of the bought items, which the academy makes as it wakes, are parsed meanwhile.
  if (GameDataManager::IsInit)
    engine::Resources::PrefetchPrefabs(Item::BoughtModelPaths(GameDataManager::instance().GetMapData()));

  auto systemClock = std::make_unique<engine::SystemClock>();
  if (seed == 0) seed = static_cast<uint64_t>(systemClock->UtcNowTicks());
  engine::World world(seed);
  // The walkable mesh is built once per content of the scene and kept beside the save.
  world.navigation().SetKeptMeshFolder(data);

  if (!headless) {
    if (wantsWindow) {
      world.SetTargetFrameRate(60);
      platform::DesktopAds::Install(platform::DesktopAdOptions::FromSettings(settings, true));
      WindowedOptions windowed{data, std::nullopt, frames};
      if (!screenshot.empty()) windowed.screenshot = std::filesystem::path(screenshot);
      return WithSavedProgress(window->RunWindowed(world, windowed));
    }
    engine::LogWarning("No display to open the window on: running headless");
  }
  platform::DesktopAds::Install(platform::DesktopAdOptions::FromSettings(settings, false));
  // Headless time runs faster than the machine's clock, so the wall clock follows the simulated time. The
  // moment the game leaves is the machine's own, which the next start's time away is measured against.
  auto clock = std::make_unique<engine::ManualClock>(systemClock->UtcNowTicks(), systemClock->LocalOffsetTicks());
  engine::ManualClock* manual = clock.get();
  world.SetClock(std::move(clock));
  world.SetDeviceClock(std::move(systemClock));
  world.SetTargetFrameRate(60);

  // The game starts on its loading screen, which hands over to the academy once every manager is ready.
  BootResult boot = BootAcademy(world, manual);
  if (!boot.handedOver) return kExitFailure;
  if (auto counts = CountWorld()) out << "academy: " << WorldSummary(*counts) << "\n";

  if (auto claim = ClaimOfflineProfit(world, manual)) out << OfflineSummary(*claim) << "\n";
  HeadlessResult result = RunHeadless(world, hours, manual, headlessOptions);
  out << HeadlessSummary(hours, result) << "\n";
  // The quit hooks save the game and the moment of leaving, as closing the game does.
  world.Quit();
  if (result.roundTrip && !result.roundTrip->done) {
    engine::LogError("The battle round trip failed: {}", result.roundTrip->error);
    return WithSavedProgress(kExitFailure);
  }
  return WithSavedProgress(0);
}
