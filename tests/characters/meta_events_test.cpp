// The movement and action meta-events on a two-floor teaching building: the whole errand in through the
// lift, in line, at the desk and out again; the windows in which a hand-over may take the character;
// what is given back on every way out; the lift; strolls; and the same log for the same seed.
#include "errand_fixture.h"

using namespace errand_test;

namespace {

const std::vector<int32_t> kWholeErrand = {Enter, Queue, Use, Out};

}  // namespace

TEST_F(ErrandTest, AStudentRidesUpQueuesUsesTheDeskAndRidesDownStepByStep) {
  Load();
  ErrandRole* role = MakeErrand({0, 0, 16}, kWholeErrand);
  Begin(role);
  std::vector<std::string> log;
  ASSERT_TRUE(RunToEnd(role, &log)) << "stuck at " << Where(role);
  const std::vector<std::string> expected = {
      "EnterRoom 0",   "EnterRoom 1", "EnterRoom 2", "EnterRoom 3", "EnterRoom 4", "EnterRoom 5", "EnterRoom 6",
      "QueueInRoom 0", "UseItem 0",   "UseItem 1",   "UseItem 2",   "UseItem 3",   "OutRoom 0",   "OutRoom 1",
      "OutRoom 2",     "OutRoom 3",   "OutRoom 4",   "OutRoom 5",   "OutRoom 6",   "done"};
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(role->IsInRoom);
  EXPECT_LT(role->transform()->position().y, 0.5f) << "back on the ground floor";
  ExpectNothingHeld("after the errand");
}
