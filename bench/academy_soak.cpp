// A week of the fully built academy, headless, at 60 frames a second.
//
// AcademySoak/week: the fixture save (every building, room and item at its top level, every hired post
// filled, the guide finished) written into a scratch data folder, the academy booted on it from the
// loading screen, then 7 seeded game days of 24 game hours (302,400 frames), with a watchdog over every
// character. At each day's end a line on the output reads the clock, the scene's objects and components
// (and how many lie outside the characters), the characters present, the running routines, the size of
// the save and the resident memory. The run fails when somebody stood stuck for more than a game hour,
// when the objects or components outside the characters outgrew the first day's (the pools of the
// following elements and of the earnings bars left out: each grows to the most of its kind shown at
// once, the bars with the graduates of one evening), when an earnings bar was neither on screen nor in
// its pool, when a character (its held objects apart: it keeps one copy of each it has needed) outgrew
// every character of the first two days,
// when the resident memory of the last day is more than a tenth above the second day's (the first day
// still fills the academy and warms the caches), or when the save made at a day's end does not reload
// to the same state in a fresh data manager. The counters hold the first and last day's readings.
// Goal: the week under 10 s.
//
// Without the shipped scenes and tables there is nothing to measure, and the program says so and ends.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Soak.h"

namespace {

constexpr int kDays = 7;
constexpr double kHoursPerDay = 24;
constexpr uint64_t kSeed = 20261228;
// Short-lived objects (labels over heads, effects) that may be up at one reading and not at another.
constexpr size_t kTransientSlack = 40;
constexpr double kResidentGrowth = 0.10;
// The academy fills with students on the first day and they gain objects over their stay.
constexpr size_t kSettlingDays = 2;

std::filesystem::path ShippedRoot() {
  const char* assets = std::getenv("ACADEMY_ASSETS_DIR");
  return assets != nullptr ? assets : ACADEMY_ASSETS_DIR;
}

double Megabytes(int64_t bytes) { return bytes < 0 ? -1 : static_cast<double>(bytes) / (1024.0 * 1024.0); }

void Week(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("academy-soak-bench-" + std::to_string(::getpid()));
  for (auto _ : state) {
    AcademySoak soak(ShippedRoot(), folder, kSeed);
    if (const std::string error = soak.Start(); !error.empty()) return state.SkipWithError(error.c_str());
    std::vector<SoakReading> days;
    std::vector<std::string> problems;
    const auto start = std::chrono::steady_clock::now();
    for (int day = 1; day <= kDays; ++day) {
      const auto dayStart = std::chrono::steady_clock::now();
      days.push_back(soak.RunDay(day, kHoursPerDay));
      const SoakReading& r = days.back();
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - dayStart).count();
      std::printf(
          "day %d at %d:%02d in %.1f s: %zu objects (%zu outside the characters), %zu components (%zu), "
          "%zu characters (%zu students), %zu routines, save %zu chars, resident %.1f MB, money %.0f\n",
          r.day, r.hour, r.minute, seconds, r.scene.objects, r.fixedObjects(), r.scene.components, r.fixedComponents(),
          r.people(), r.present.count(RoleID::XueSheng) ? r.present.at(RoleID::XueSheng) : 0, r.routines, r.saveChars,
          Megabytes(r.residentBytes), r.money);
      std::fflush(stdout);
      if (!r.saveMismatch.empty()) problems.push_back("day " + std::to_string(day) + ": " + r.saveMismatch);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const std::string& grown : SoakGrowth(days, kTransientSlack)) problems.push_back(grown);
    for (const std::string& grown : SoakCharacterGrowth(days, kSettlingDays)) problems.push_back(grown);
    const int64_t second = days[1].residentBytes, last = days.back().residentBytes;
    if (second > 0 && last > 0 && static_cast<double>(last) > static_cast<double>(second) * (1 + kResidentGrowth))
      problems.push_back("resident memory grew from " + std::to_string(second >> 20) + " MB on day 2 to " +
                         std::to_string(last >> 20) + " MB on day " + std::to_string(kDays));
    for (const std::string& stuck : soak.watchdog().stuck) problems.push_back("stuck: " + stuck);
    for (const std::string& p : problems) std::printf("problem: %s\n", p.c_str());
    state.counters["days"] = kDays;
    state.counters["wall_s"] = wall;
    state.counters["stuck"] = static_cast<double>(soak.watchdog().stuck.size());
    state.counters["objects_day1"] = static_cast<double>(days.front().scene.objects);
    state.counters["objects_last"] = static_cast<double>(days.back().scene.objects);
    state.counters["fixed_objects_day1"] = static_cast<double>(days.front().fixedObjects());
    state.counters["fixed_objects_last"] = static_cast<double>(days.back().fixedObjects());
    state.counters["components_last"] = static_cast<double>(days.back().scene.components);
    state.counters["characters_last"] = static_cast<double>(days.back().people());
    state.counters["rss_mb_day1"] = Megabytes(days.front().residentBytes);
    state.counters["rss_mb_last"] = Megabytes(last);
    state.counters["problems"] = static_cast<double>(problems.size());
    if (!problems.empty()) state.SkipWithError(problems.front().c_str());
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace

BENCHMARK(Week)->Name("AcademySoak/week")->Iterations(1)->Unit(benchmark::kSecond);
