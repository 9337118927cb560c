// The same seed gives the same game: a seeded day of the academy, run headless from the initial save,
// ends in the same saved state on every machine and every run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Storage.h"

namespace fs = std::filesystem;

namespace {

// Moments and dates follow the wall clock, not the seed: string members named "...Time" or "...Date".
void DropMoments(engine::Json& j) {
  if (j.is_array()) {
    for (auto& e : j) DropMoments(e);
    return;
  }
  if (!j.is_object()) return;
  std::vector<std::string> drop;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const bool moment = key.size() >= 4 && (key.ends_with("Time") || key.ends_with("Date"));
    if (moment && it->is_string())
      drop.push_back(key);
    else
      DropMoments(*it);
  }
  for (const std::string& key : drop) j.erase(key);
}

// FNV-1a, 64 bits: small, fixed, and the same everywhere.
uint64_t Fnv1a(const std::string& text) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

// When a change to the game's rules changes the outcome of a day on purpose, run this test, check that
// the new saved state is what the change should give (the failure prints it), and put the printed hash
// here.
constexpr uint64_t kDayOneHash = 9395055249064673053ull;

TEST(DeterminismTest, ASeededDayFromTheInitialSaveEndsInTheSameSavedState) {
  const fs::path folder = fs::temp_directory_path() / ("academy-determinism-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  std::ostringstream out, err;
  ASSERT_EQ(RunAcademy({"academy", "--headless", "--hours", "24", "--seed", "20261227", "--data-dir",
                        (folder / "data").string(), "--assets", ACADEMY_ASSETS_DIR},
                       out, err),
            0)
      << err.str();
  std::optional<std::string> stored;
  {
    auto db = engine::Database::Open(folder / "data" / "academy.db");
    ASSERT_TRUE(db);
    stored = engine::SaveFile(*db).Load("SaveData");
  }
  engine::Storage::InitInMemory();
  engine::Resources::SetRoot(ACADEMY_ASSETS_DIR);
  fs::remove_all(folder);
  ASSERT_TRUE(stored);
  engine::Json state = engine::Json::parse(*stored);
  DropMoments(state);
  const std::string canonical = state.dump();
  EXPECT_EQ(Fnv1a(canonical), kDayOneHash) << "saved state after the day:\n" << canonical;
}
