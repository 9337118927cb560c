#pragma once
// Runs the game loop without drawing, as fast as the machine allows, at fixed frame steps.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/BattleRoundTrip.h"
#include "engine/World.h"

// The academy's clock, money and students at one moment.
struct AcademyReading {
  int32_t hour = 0;
  int32_t minute = 0;
  double money = 0;
  // Students in the academy (arrivals included) and those of them with a bed.
  int32_t students = 0;
  int32_t registered = 0;
  // Soldiers in the academy who are training.
  int32_t soldiersTraining = 0;
};

// The clock's time, the player's money and the students present; none while the game clock or the saved
// game is not there.
std::optional<AcademyReading> ReadAcademy();

// One active task or achievement: its id, progress and target.
struct TaskProgress {
  int32_t id = 0;
  int32_t value = 0;
  int32_t target = 0;
  bool operator==(const TaskProgress&) const = default;
};

// The current map's tasks and achievements at one moment.
struct TaskReading {
  std::optional<TaskProgress> task;        // the active task; none when the chain is done or empty
  int32_t tasksClaimed = 0;                // ids in the completed list
  std::vector<TaskProgress> achievements;  // the active achievements, in list order
};

// The current map's active task and achievements from the saved state and the task tables; none while
// the saved game is not there.
std::optional<TaskReading> ReadTasks();

struct HeadlessResult {
  int64_t frames = 0;
  double gameSeconds = 0;
  double wallSeconds = 0;
  // The academy before the first frame and after the last; none without an academy.
  std::optional<AcademyReading> before;
  std::optional<AcademyReading> after;
  // Students who graduated and who dropped out during the run.
  int32_t graduated = 0;
  int32_t droppedOut = 0;
  // Pieces of rubbish cleared away in the dormitories during the run.
  int64_t rubbishCleared = 0;
  // The scenes the run went through by build index, the first the one it started in.
  std::vector<int> scenes;
  // The tasks and achievements after the last frame.
  std::optional<TaskReading> tasks;
  // The trip to the battle scene and back, when the run was asked for one.
  std::optional<BattleRoundTripResult> roundTrip;
};

struct HeadlessOptions {
  // Half way through the hours, one trip to the battle scene and back; the game clock stands still
  // meanwhile, so its frames are not counted in the hours.
  bool battleRoundTrip = false;
};

// One game hour is 60 game minutes of 0.5 s each.
constexpr double kSecondsPerGameHour = 30.0;

// Advances the world by hours of game time in steps of 1 / target frame rate (60 when unset). The wall
// clock, when it is a ManualClock, moves with the simulated time.
HeadlessResult RunHeadless(engine::World& world, double hours, engine::ManualClock* clock,
                           const HeadlessOptions& options = {});

// The offline profit a start offered for the time away, and what the claim paid.
struct OfflineClaim {
  int32_t secondsAway = 0;
  double offered = 0;
  double paid = 0;
};

// Lets the academy's offline check run, and when it offers the offline profit takes the pop-up's plain
// claim as a player would, through the interface; none when nothing was offered.
std::optional<OfflineClaim> ClaimOfflineProfit(engine::World& world, engine::ManualClock* clock);
// "academy: offline profit for 3 hours away: 1200 offered, 1200 paid".
std::string OfflineSummary(const OfflineClaim& claim);

// One game day is 24 game hours.
constexpr double kGameHoursPerDay = 24;

// "1 game hour", "36 game hours (1 day 12 hours)", "48 game hours (2 days)": hours to two decimals, and
// from a day on the whole days and the hours left.
std::string DescribeGameHours(double hours);

// "academy: ran 24 game hours (1 day) headless: 43200 frames in 1.25 s", in game time as the player counts
// it; a run that the game ended early says how many of the hours asked it ran. With the academy read
// before and after, it goes on with the hour reached, the money before and after and the income earned
// (the money gained, negative when the wages cost more) and the students: "; clock at 8:00, money 3000 ->
// 4680, 1680 earned; students: 30 present, 24 registered, 2 graduated, 1 dropped out; soldiers: 3 training";
// when rubbish was cleared, "; rubbish: 3 pieces cleaned"; then the tasks: "; task 4 at 0/1, 3 claimed;
// achievements: 1 at 2/10, 2 at 0/20" ("; tasks: none active, 64 claimed" at the end of the chain, and
// "achievements: none" without any). A run that switched scenes ends with them:
// "; scenes: 2 switches (academy -> battle -> academy)".
std::string HeadlessSummary(double hours, const HeadlessResult& r);
