// The test character's whole errand on the shipped academy, headless: in through the gate, up by the
// teaching building's lift into a classroom, in line, at a desk, and down and out again.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/Boot.h"
#include "common/AcademyErrand.h"
#include "common/GameState.h"
#include "common/TestClock.h"
#include "engine/Storage.h"
#include "simulation/Transport.h"
#include "world/Building.h"

using namespace errand;

// Polls the role once per tick, so the trace it compares holds the steps seen at the end of a
// frame; one that began and finished inside a single tick would not show.
TEST(AcademyErrand, AStudentEntersRidesUpQueuesUsesAnItemAndLeaves) {
  ASSERT_TRUE(NewGame(ACADEMY_ASSETS_DIR));
  engine::World world(20261228);
  engine::ManualClock* manual = UseManualClock(world, engine::TicksFromDate(2026, 1, 1, 9));
  ASSERT_TRUE(BootAcademy(world, manual, 60).handedOver);
  PathManager& paths = *PathManager::GetInstance();
  // Paths are not ready straight after the hand-over; up to ten frames are given before the room
  // and its points are looked up.
  for (int i = 0; i < 10 && !paths.IsCalculated(); ++i) world.Tick(1 / 60.0f);
  ASSERT_TRUE(paths.IsCalculated());
  Room* room = TeachingRoom();
  ASSERT_NE(room, nullptr);
  ASSERT_NE(FirstStudentPoint(room), 0u);
  Building* teaching = room->Parent();
  ASSERT_EQ(teaching->Transports.size(), 2u);
  EXPECT_GT(room->transform()->position().y, 3) << "the classrooms are upstairs";

  ErrandRole* role = MakeAcademyErrand(world, room);
  world.Tick(1 / 60.0f);
  role->SetRoleEvent(role->errand.get());
  std::vector<std::string> log;
  float highest = 0;
  // At most 14400 frames, 240 seconds at 1/60 each. The condition is tested after the body, so the
  // frame that completes the errand is still logged as "done".
  for (int frame = 0; frame < 60 * 240 && !role->errand->isCompleted(); ++frame) {
    world.Tick(1 / 60.0f);
    // Sampled each frame, since the role is back on the ground when the loop ends.
    highest = std::max(highest, role->transform()->position().y);
    const std::string w = Where(role);
    // Logs changes only: "EnterRoom 0", "EnterRoom 0", "EnterRoom 0 ended", "EnterRoom 1" leaves
    // two entries.
    if (!w.ends_with(" ended") && (log.empty() || log.back() != w)) log.push_back(w);
  }
  ASSERT_TRUE(role->errand->isCompleted()) << "stuck at " << Where(role);
  const std::vector<std::string> expected = {
      "EnterSchool 0", "EnterRoom 0",   "EnterRoom 1", "EnterRoom 2", "EnterRoom 3", "EnterRoom 4", "EnterRoom 5",
      "EnterRoom 6",   "QueueInRoom 0", "UseItem 0",   "UseItem 1",   "UseItem 2",   "UseItem 3",   "OutRoom 0",
      "OutRoom 1",     "OutRoom 2",     "OutRoom 3",   "OutRoom 4",   "OutRoom 5",   "OutRoom 6",   "done"};
  EXPECT_EQ(log, expected);
  EXPECT_GT(highest, 5.5f) << "it went upstairs";
  EXPECT_LT(role->transform()->position().y, 0.5f) << "and came down again";
  EXPECT_FALSE(role->IsInRoom);
  // The role stood in line, so leaving must not keep its place taken.
  EXPECT_EQ(room->QueueLength(), 0u);
}
