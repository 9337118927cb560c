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

namespace {

const std::vector<std::string> kEveryStep = {
    "EnterRoom 0",   "EnterRoom 1", "EnterRoom 2", "EnterRoom 3", "EnterRoom 4", "EnterRoom 5", "EnterRoom 6",
    "QueueInRoom 0", "UseItem 0",   "UseItem 1",   "UseItem 2",   "UseItem 3",   "OutRoom 0",   "OutRoom 1",
    "OutRoom 2",     "OutRoom 3",   "OutRoom 4",   "OutRoom 5",   "OutRoom 6"};

enum class Way { TakenOverByForce, ToldToEnd, Destroyed };

}  // namespace

// Every meta-event is interrupted at every step in each of three ways; afterwards nothing of the
// building stays held, the lifts come back to their start, and the next student's errand still runs.
TEST_F(ErrandTest, EveryWayOutOfEveryStepGivesBackWhatWasHeld) {
  for (Way way : {Way::TakenOverByForce, Way::ToldToEnd, Way::Destroyed}) {
    Load();
    int n = 0;
    for (const std::string& at : kEveryStep) {
      const std::string context = at + " way " + std::to_string(static_cast<int>(way));
      SCOPED_TRACE(context);
      ErrandRole* role = MakeErrand({0, 0, 16}, kWholeErrand, "Errand" + std::to_string(n++));
      Begin(role);
      ASSERT_TRUE(RunUntil(
          role, [&] { return Where(role) == at; }, 60))
          << "never reached; at " << Where(role);
      const std::string current = role->errand->CurrentMetaEvent()->Name();
      switch (way) {
        case Way::TakenOverByForce:
          role->errand->EnterEvent(Nothing, true);
          Run(0.5);
          EXPECT_EQ(Where(role), "DoNothing 0");
          // The place in the room's line belongs to the visit, which the walk out gives up; a forced
          // change away from the use keeps it until then.
          if (current == "UseItem") {
            EXPECT_EQ(room->QueueLength(), 1u);
            room->RemoveQueue(role);
          }
          SettleLifts();
          ExpectNothingHeld(context);
          engine::Destroy(role->gameObject());
          break;
        case Way::ToldToEnd: {
          bool ended = false;
          role->errand->EndingEvent([&] { ended = true; });
          ASSERT_TRUE(RunToEnd(role)) << "stuck at " << Where(role);
          EXPECT_TRUE(ended);
          EXPECT_FALSE(role->IsInRoom);
          // Outside the building an end is at once; inside, the character walks out first.
          EXPECT_EQ(role->endedOutside, at == "EnterRoom 0");
          SettleLifts();
          ExpectNothingHeld(context);
          engine::Destroy(role->gameObject());
          break;
        }
        case Way::Destroyed:
          engine::Destroy(role->gameObject());
          SettleLifts();
          ExpectNothingHeld(context);
          break;
      }
      world.Tick(1.0f / 60);
    }
    // The lifts wait for nobody who is gone: a last student's whole errand still runs.
    ErrandRole* last = MakeErrand({0, 0, 16}, kWholeErrand, "Last");
    Begin(last);
    EXPECT_TRUE(RunToEnd(last)) << "stuck at " << Where(last);
    SettleLifts();
    ExpectNothingHeld("the last errand");
    engine::Destroy(last->gameObject());
    world.Tick(1.0f / 60);
  }
}
