// The role's three-state machine: a change waits for the current state's exit, callbacks run when the
// state entered with them exits, one-shots play to their end, and the walk's hold-up rule.
#include <map>
#include <string>
#include <vector>

#include "data/ActionName.h"
#include "engine/Log.h"
#include "role_fixture.h"

using namespace role_test;
using FSM::StateName;

namespace {

StateName Active(Role* role) { return role->FSM().ActiveStateName(); }

}  // namespace

TEST_F(RoleTest, AChangeWaitsForTheExitAndRunsTheCallbackOfTheStateThatLeaves) {
  Role* role = MakeRole({-8, 0, -8});
  Run(2);
  ASSERT_EQ(Active(role), StateName::Idle);
  EXPECT_EQ(Playing(role).rfind("XS_daiji_", 0), 0u) << "standing idle";
  std::vector<std::string> order;

  // A looping stand leaves at the next update; the walk is entered with the request's callback.
  role->FSM().TransitionToState(
      StateName::Walk, [&] { order.push_back("walk done"); }, false);
  EXPECT_EQ(Active(role), StateName::Idle) << "not immediate";
  EXPECT_TRUE(role->FSM().idle.isExiting());
  EXPECT_FALSE(role->AI->canMove) << "a state that exits stops the agent";
  Run(1);
  EXPECT_EQ(Active(role), StateName::Walk);
  EXPECT_TRUE(role->AI->canMove);
  Run(1);
  EXPECT_EQ(Playing(role), "XS_zou");

  // Asking again for the state it is in, with the same held object, is dropped with its callback.
  role->FSM().TransitionToState(
      StateName::Walk, [&] { order.push_back("dropped"); }, false);
  EXPECT_FALSE(role->FSM().walk.isExiting());

  // A scripted one-shot: the walk leaves (its callback runs), the wave plays to its end at triple speed,
  // and a request made meanwhile waits for that end.
  role->FSM().TransitionToState(
      StateName::Work, kWave, "", [&] { order.push_back("wave done"); }, true);
  Run(1);
  EXPECT_EQ(Active(role), StateName::Work);
  EXPECT_EQ(order, (std::vector<std::string>{"walk done"}));
  Run(1);
  ASSERT_EQ(Playing(role), "wave");
  role->FSM().TransitionToState(StateName::Walk, nullptr, false);
  Run(1);
  EXPECT_EQ(Active(role), StateName::Work) << "the one-shot is still playing";
  EXPECT_FLOAT_EQ(role->Animator()->speed, 3);
  Run(3);  // 1.2 s of clip at triple speed: 0.4 s
  EXPECT_EQ(Active(role), StateName::Walk);
  EXPECT_EQ(order, (std::vector<std::string>{"walk done", "wave done"}));
}

TEST_F(RoleTest, AStandingIdlePlaysEveryStandingClipOfTheListTheLastIncluded) {
  Role* role = MakeRole({-8, 0, -8});
  Run(1);
  std::map<std::string, int> played;
  for (int stand = 0; stand < 300; ++stand) {
    role->FSM().idle.onEnter(role, nullptr);
    Run(1);
    ++played[Playing(role)];
  }
  for (const std::string& clip : ActionName::DaiJi_Zhan) EXPECT_GT(played[clip], 20) << clip;
  EXPECT_EQ(played.size(), 4u) << "the four names of the five entries, nothing else";
}

TEST_F(RoleTest, AOneShotLeavesForIdleByItselfAndAStoppedMachineEntersTheNextStateAtOnce) {
  Role* role = MakeRole({-8, 0, -8});
  Run(1);
  bool done = false;
  role->FSM().TransitionToState(
      StateName::Work, kWave, "", [&] { done = true; }, true);
  Run(6);
  EXPECT_TRUE(done);
  EXPECT_EQ(Active(role), StateName::Idle);

  role->FSM().TransitionToState(StateName::None, nullptr, false);
  Run(1);
  EXPECT_EQ(role->FSM().activeState, nullptr);
  Run(2);
  EXPECT_EQ(role->FSM().activeState, nullptr) << "a stopped machine stays stopped";
  role->FSM().TransitionToState(StateName::Walk, nullptr, false);
  EXPECT_EQ(Active(role), StateName::Walk) << "entered directly";
}

TEST_F(RoleTest, AWalkerHeldUpOnItsPathGetsANewSearchThenIsMovedToItsDestination) {
  // A walker that cannot move (speed 0) with a path it has not finished: held up.
  Role* role = MakeRole({-8, 0, -8}, 0);
  Run(1);
  role->FSM().TransitionToState(StateName::Walk, nullptr, false);
  role->AI->SetDestination({8, 0, 8});
  Run(2);
  ASSERT_EQ(Active(role), StateName::Walk);
  ASSERT_TRUE(role->AI->hasPath());
  // Off screen the periods are 2 s: first a new search, then the move to the destination.
  Run(11);
  EXPECT_EQ(role->FSM().walk._correctCount, 1);
  EXPECT_LT(role->transform()->position().x, -7);
  Run(11);
  EXPECT_NEAR(role->transform()->position().x, 8, 0.01);
  EXPECT_NEAR(role->transform()->position().z, 8, 0.01);

  // A new walk starts its watch afresh: it takes two periods again before anything is moved.
  role->FSM().TransitionToState(StateName::Idle, nullptr, false);
  Run(2);
  role->FSM().TransitionToState(StateName::Walk, nullptr, false);
  role->AI->SetDestination({-8, 0, 8});
  Run(12);
  EXPECT_NEAR(role->transform()->position().x, 8, 0.01) << "only a new search so far";
  EXPECT_EQ(role->FSM().walk._correctCount, 1);
}

TEST_F(RoleTest, AWalkerStandingStillOnPurposeIsNeverMoved) {
  struct Case {
    const char* what;
    bool withPath;
    bool inPosition;
  };
  for (const Case c : {Case{"no path", false, false}, Case{"at its spot", true, true}}) {
    SCOPED_TRACE(c.what);
    Role* role = MakeRole({-8, 0, -8}, 0);
    Run(1);
    role->FSM().TransitionToState(StateName::Walk, nullptr, false);
    if (c.withPath) role->AI->SetDestination({8, 0, 8});
    role->IsInPosition = c.inPosition;
    Run(40);
    EXPECT_EQ(role->FSM().walk._correctCount, 0);
    EXPECT_NEAR(role->transform()->position().x, -8, 0.01);
  }
  // A walker that reached the end of its path waits there without being freed either.
  Role* arrived = MakeRole({-8, 0, -8}, 4);
  Run(1);
  arrived->FSM().TransitionToState(StateName::Walk, nullptr, false);
  arrived->AI->SetDestination({-8, 0, 8});
  Run(60);
  EXPECT_TRUE(arrived->AI->reachedEndOfPath());
  EXPECT_EQ(arrived->FSM().walk._correctCount, 0);
}
