// A seeded slice of the soak on the fully built academy, every hired post filled: over consecutive
// stretches of the day nobody stands stuck for a game hour, the scene outside the characters does not
// grow from one stretch's end to the next, and the save made at each end reloads to the same state. (The
// characters gain objects over their stay; the benchmark bounds them by the first days'.)
// The week-long run is the academy_soak benchmark.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "common/GameState.h"
#include "common/Soak.h"

namespace {

// Three stretches of two game hours from the saved 8:00 to 14:00: the morning's arrivals, the classes and
// the meals. A whole day is the benchmark's (under the sanitizers half a day takes over a minute); the
// evening's graduation, whose instructor and coins come and go, is left to it.
constexpr int kStretches = 3;
constexpr double kStretchHours = 2;
// Short-lived objects (labels over heads, effects) that may be up at one reading and not at another.
constexpr size_t kTransientSlack = 40;

}  // namespace

TEST(AcademySoak, TheFullyBuiltAcademyRunsWithoutStuckCharactersGrowthOrALossySave) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("academy-soak-" + std::to_string(::getpid()));
  ResetGameState(ACADEMY_ASSETS_DIR);
  AcademySoak soak(ACADEMY_ASSETS_DIR, folder, 20261228);
  ASSERT_EQ(soak.Start(), "");
  std::vector<SoakReading> readings;
  for (int stretch = 1; stretch <= kStretches; ++stretch) {
    readings.push_back(soak.RunDay(stretch, kStretchHours));
    const SoakReading& r = readings.back();
    std::printf(
        "stretch %d at %d:%02d: %zu objects (%zu outside the characters), %zu components, %zu characters, "
        "%zu routines, save %zu chars, resident %lld MB\n",
        r.day, r.hour, r.minute, r.scene.objects, r.fixedObjects(), r.scene.components, r.people(), r.routines,
        r.saveChars, static_cast<long long>(r.residentBytes >> 20));
    EXPECT_EQ(r.saveMismatch, "") << "stretch " << stretch;
  }
  // Students came, and every hired kind came to work in one stretch or another.
  EXPECT_GT(readings.back().present[RoleID::XueSheng], 0u);
  for (const auto& [kind, count] : soak.fixture().hired)
    EXPECT_TRUE(std::any_of(readings.begin(), readings.end(), [kind = kind](SoakReading& r) {
      return r.present[kind] > 0;
    })) << ToString(kind);
  const std::vector<std::string> grown = SoakGrowth(readings, kTransientSlack);
  EXPECT_TRUE(grown.empty()) << grown.size() << " grown, the first: " << grown.front();
  EXPECT_TRUE(soak.watchdog().stuck.empty())
      << soak.watchdog().stuck.size() << " stuck, the first: " << soak.watchdog().stuck.front();
  engine::Storage::InitInMemory();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
