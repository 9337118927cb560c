/*
 * Checks the run of a world without a window: how many frames a number of game hours takes, when
 * the run ends early, what it counts, and how its one-line summary reads. Some tests run a real
 * world and look at the result; the wording tests mostly fill a result by hand, so no simulation
 * is needed for them. The student events are static and shared by the whole process, so counting
 * must be tied to the run itself.
 */
#include <gtest/gtest.h>

#include "app/HeadlessRunner.h"
#include "common/TestClock.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "framework/EventManager.h"

TEST(HeadlessRunner, RunsSixtyFramesPerSecondForTheGameHoursAskedAndMovesTheClock) {
  engine::World world;
  engine::ManualClock* manual = UseManualClock(world, engine::TicksFromDate(2026, 1, 1));
  world.SetTargetFrameRate(60);
  HeadlessResult r = RunHeadless(world, 2, manual);
  // One game hour is 30 engine seconds, so 2 hours at 60 frames a second give 2 * 30 * 60 = 3600
  // frames and 60 seconds.
  EXPECT_EQ(r.frames, 2 * 30 * 60);
  EXPECT_NEAR(r.gameSeconds, 60.0, 1e-3);
  EXPECT_EQ(world.time().frameCount, r.frames);
  EXPECT_NEAR(static_cast<double>(manual->UtcNowTicks() - engine::TicksFromDate(2026, 1, 1)) / engine::kTicksPerSecond,
              60.0, 1e-2);
  const std::string summary = HeadlessSummary(2, r);
  EXPECT_NE(summary.find("academy: ran 2 game hours headless: 3600 frames in "), std::string::npos) << summary;
  // Game time as the player counts it, not the engine's seconds.
  EXPECT_EQ(summary.find("game time"), std::string::npos) << summary;
}

TEST(HeadlessRunner, StopsWhenTheGameQuits) {
  engine::World world;
  // Quitting before the run starts shows that the request is honoured ahead of the first frame,
  // hence the count of 0.
  world.Quit();
  HeadlessResult r = RunHeadless(world, 1, nullptr);
  EXPECT_EQ(r.frames, 0);
  EXPECT_NE(HeadlessSummary(1, r).find("ran 0 of the 1 game hour asked"), std::string::npos) << HeadlessSummary(1, r);
}

TEST(HeadlessRunner, SummarySpeaksInGameHoursAndDays) {
  const std::pair<double, const char*> cases[] = {
      {0, "0 game hours"},
      {0.5, "0.5 game hours"},
      {1, "1 game hour"},
      {1.0000004, "1 game hour"},  // the sum of float frame steps
      {23.99, "23.99 game hours"},
      {24, "24 game hours (1 day)"},
      {36, "36 game hours (1 day 12 hours)"},
      {48, "48 game hours (2 days)"},
      {49, "49 game hours (2 days 1 hour)"},
      {100000, "100000 game hours (4166 days 16 hours)"},
  };
  // Whole days are split off from 24 hours up: 100000 hours are 4166 days (99984 hours) with 16
  // left over. Singular and plural follow the rounded value, so 1.0000004 reads as "1 game hour".
  for (const auto& [hours, text] : cases) EXPECT_EQ(DescribeGameHours(hours), text) << hours;

  // The extra 1e-4 seconds imitates summed float steps; the summary must still report the full 24
  // hours.
  HeadlessResult day{.frames = 43200, .gameSeconds = 24 * kSecondsPerGameHour + 1e-4, .wallSeconds = 1.25};
  EXPECT_EQ(HeadlessSummary(24, day), "academy: ran 24 game hours (1 day) headless: 43200 frames in 1.25 s");
  // With the academy's clock and money read before and after the run.
  day.before = AcademyReading{8, 3, 3000};
  // Earnings are the difference of the two money readings, 3240.5 - 3000 = 240.5, and minute 3 is
  // padded to "8:03".
  day.after = AcademyReading{8, 3, 3240.5, 30, 24, 3};
  day.graduated = 2;
  day.droppedOut = 1;
  EXPECT_EQ(HeadlessSummary(24, day),
            "academy: ran 24 game hours (1 day) headless: 43200 frames in 1.25 s; clock at 8:03, money 3000 -> 3240.5, "
            "240.5 earned; students: 30 present, 24 registered, 2 graduated, 1 dropped out; soldiers: 3 training");
  // A loss keeps the same wording with a minus sign: 2880 - 3000 = -120.
  day.after = AcademyReading{14, 0, 2880};
  EXPECT_NE(HeadlessSummary(24, day).find("; clock at 14:00, money 3000 -> 2880, -120 earned"), std::string::npos);

  // The tasks after the run: the active one with its progress, then the achievements in progress.
  day.tasks = TaskReading{TaskProgress{4, 0, 1}, 3, {{1, 2, 10}, {2, 0, 20}}};
  EXPECT_TRUE(HeadlessSummary(24, day).ends_with(
      "; soldiers: 0 training; task 4 at 0/1, 3 claimed; achievements: 1 at 2/10, 2 at 0/20"))
      << HeadlessSummary(24, day);
  day.tasks = TaskReading{std::nullopt, 64, {}};
  EXPECT_TRUE(HeadlessSummary(24, day).ends_with("; tasks: none active, 64 claimed; achievements: none"))
      << HeadlessSummary(24, day);
}

TEST(HeadlessRunner, ReadsNoAcademyWithoutTheGameClock) {
  engine::World world;
  HeadlessResult r = RunHeadless(world, 0.01, nullptr);
  EXPECT_FALSE(r.before.has_value());
  EXPECT_FALSE(r.after.has_value());
  EXPECT_EQ(HeadlessSummary(0.01, r).find("clock"), std::string::npos);
}

namespace {
// Announces two graduations, one drop-out and one unregistered student going home in its first update.
struct Leavers : engine::Component {
  void Update() override {
    // The run spans several frames, so without this guard each update would announce the leavers
    // again and inflate the counts.
    if (done) return;
    done = true;
    // Only events sent with true are counted: two of these three graduations, and one of the two
    // drop-outs.
    EventManager::OnStudentBiYe.BroadCastEvent(true);
    EventManager::OnStudentBiYe.BroadCastEvent(false);
    EventManager::OnStudentBiYe.BroadCastEvent(true);
    EventManager::OnStudentTuiXue.BroadCastEvent(true);
    EventManager::OnStudentTuiXue.BroadCastEvent(false);
  }
  bool done = false;
};
}  // namespace

TEST(HeadlessRunner, CountsTheGraduationsAndDropOutsOfTheRunOnly) {
  engine::World world;
  world.CreateGameObject("Leavers")->AddComponent<Leavers>();
  HeadlessResult r = RunHeadless(world, 0.01, nullptr);
  EXPECT_EQ(r.graduated, 2);
  EXPECT_EQ(r.droppedOut, 1);
  // After the run the counting has stopped.
  EventManager::OnStudentBiYe.BroadCastEvent(true);
  EXPECT_EQ(r.graduated, 2);
}
