// A kill at any moment of a save leaves a readable save: a child process stores the fully built academy
// over and over, each save telling its number apart by the money, and is killed (SIGKILL) after a seeded
// random delay, many times; after each kill the database opens without being set aside as damaged and
// holds, complete, either the last save the child reported done or the one it was writing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "app/tools/FixtureSave.h"
#include "common/GameState.h"
#include "data/GameDataManager.h"
#include "engine/Json.h"
#include "engine/Storage.h"
#include "engine/World.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKills = 80;
// The kill comes at a random moment within this many saves' time after the child has opened the database.
constexpr double kSavesOfDelay = 3;
// What the child sends once its database is open, before the numbers of the saves it stored.
constexpr int64_t kOpened = -1;

// The saved text of the game whose money is `number`.
std::string SaveNumbered(int64_t number) {
  GameDataManager& data = GameDataManager::instance();
  data.GetData().money = static_cast<double>(number);
  return engine::ToJsonText(data.GetData());
}

// The child: opens the database itself (a connection must not cross a fork), then saves numbers from
// `first` on, reporting each one stored on the pipe, until it is killed.
[[noreturn]] void SaveUntilKilled(const fs::path& file, int64_t first, int report) {
  if (!engine::Storage::Init(file)) ::_exit(3);
  if (::write(report, &kOpened, sizeof kOpened) != static_cast<ssize_t>(sizeof kOpened)) ::_exit(5);
  for (int64_t n = first;; ++n) {
    SaveNumbered(n);
    if (!GameDataManager::instance().SaveGame()) ::_exit(4);
    if (::write(report, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(5);
  }
}

bool HasDamagedCopy(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(SaveKill, AKillAtAnyMomentOfASaveLeavesThePreviousOrTheNewSave) {
  ASSERT_TRUE(NewGame(ACADEMY_ASSETS_DIR));
  engine::World world;
  BuildWholeMap();
  HireEveryPost();
  const fs::path folder = fs::temp_directory_path() / ("academy-save-kill-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path file = folder / "academy.db";
  // How long one save takes here, as the child makes it: the text, then its transaction.
  ASSERT_TRUE(engine::Storage::Init(file));
  constexpr int kTimedSaves = 5;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kTimedSaves; ++i) {
    SaveNumbered(0);
    ASSERT_TRUE(GameDataManager::instance().SaveGame());
  }
  const double saveMicros =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kTimedSaves;
  engine::Storage::InitInMemory();
  ASSERT_GT(SaveNumbered(0).size(), 20000u) << "the fully built academy is a large save";

  std::mt19937 random(20261228);
  std::uniform_real_distribution<double> delay(0, kSavesOfDelay * saveMicros);
  int64_t stored = 0;  // the save the database holds
  int newer = 0, duringSaves = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const int64_t first = stored + 1;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipe[0]);
      SaveUntilKilled(file, first, pipe[1]);
    }
    ::close(pipe[1]);
    int64_t opened = 0;
    ASSERT_EQ(::read(pipe[0], &opened, sizeof opened), static_cast<ssize_t>(sizeof opened));
    ASSERT_EQ(opened, kOpened);
    std::this_thread::sleep_for(std::chrono::duration<double, std::micro>(delay(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
    // The last save the child reported stored.
    int64_t reported = stored;
    for (int64_t n = 0; ::read(pipe[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);) reported = n;
    ::close(pipe[0]);
    if (reported > stored) ++duringSaves;

    auto db = engine::Database::Open(file);
    ASSERT_TRUE(db) << "kill " << kill;
    ASSERT_FALSE(HasDamagedCopy(folder)) << "kill " << kill << " left a damaged database";
    const std::optional<std::string> text = engine::SaveFile(*db).Load(GameDataManager::kSaveKey);
    ASSERT_TRUE(text) << "kill " << kill;
    const std::optional<SaveData> state = engine::FromJsonText<SaveData>(*text);
    ASSERT_TRUE(state) << "kill " << kill;
    const auto number = static_cast<int64_t>(state->money);
    ASSERT_TRUE(number == reported || number == reported + 1)
        << "kill " << kill << ": save " << number << " after save " << reported << " was reported";
    EXPECT_EQ(*text, SaveNumbered(number)) << "kill " << kill << ": save " << number << " is not complete";
    newer += number > reported ? 1 : 0;
    stored = number;
  }
  std::printf(
      "%d kills (a save takes %.1f ms), %d of them after the child had stored a save, %d found the save "
      "it was writing; %lld saves\n",
      kKills, saveMicros / 1000, duringSaves, newer, static_cast<long long>(stored));
  RecordProperty("kills", kKills);
  EXPECT_GT(duringSaves, 0) << "no kill came while the child was saving";
  engine::Storage::InitInMemory();
  std::error_code ec;
  fs::remove_all(folder, ec);
}
