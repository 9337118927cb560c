// The movement and action meta-events on a two-floor teaching building: the whole errand in through the
// lift, in line, at the desk and out again; the windows in which a hand-over may take the character;
// what is given back on every way out; the lift; strolls; and the same log for the same seed.
#include <fmt/format.h>

#include <set>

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
          EXPECT_LT(role->transform()->position().y, 0.5f) << "on the ground floor";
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

// Someone waiting at the ground floor's lift while it is away upstairs can be told to end: they walk
// straight out of the building, not to the room door upstairs nor onto the lift down.
TEST_F(ErrandTest, SentOutWhileWaitingDownstairsForTheLiftWalksStraightOutOfTheBuilding) {
  Load();
  ErrandRole* first = MakeErrand({0, 0, 16}, kWholeErrand, "First");
  Begin(first);
  ASSERT_TRUE(RunUntil(
      first, [&] { return up->State != Objects::TransportState::Start; }, 60));
  ErrandRole* second = MakeErrand({0, 0, 16}, kWholeErrand, "Second");
  Begin(second);
  ASSERT_TRUE(RunUntil(
      second, [&] { return Where(second) == "EnterRoom 3"; }, 60));
  ASSERT_NE(up->State, Objects::TransportState::Start) << "the lift is away";
  second->errand->EndingEvent([] {});
  std::vector<std::string> log;
  float highest = 0;
  ASSERT_TRUE(RunUntil(
      second,
      [&] {
        highest = std::max(highest, second->transform()->position().y);
        return second->errand->isCompleted();
      },
      60, &log))
      << "stuck at " << Where(second);
  const std::vector<std::string> expected = {"EnterRoom 3", "OutRoom 5", "OutRoom 6", "done"};
  EXPECT_EQ(log, expected);
  EXPECT_LT(highest, 0.5f) << "never upstairs";
  EXPECT_FALSE(second->IsInRoom);
}

// A pending hand-over (not forced) is taken only where a step allows it: at the building door, at the
// room door, in line; never inside a walk that must finish or while riding. A meta-event that ends
// before it allows one leaves the choice to its routine, which goes on with its plan.
TEST_F(ErrandTest, APendingHandOverWaitsForAStepThatAllowsIt) {
  Load();
  struct Case {
    std::string requestedAt, takenAt;
  };
  const std::vector<Case> cases = {
      {"EnterRoom 0", "EnterRoom 0"},
      {"EnterRoom 1", "EnterRoom 5"},
      {"EnterRoom 4", "EnterRoom 5"},
      {"QueueInRoom 0", "QueueInRoom 0"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requestedAt);
    ErrandRole* role = MakeErrand({0, 0, 16}, kWholeErrand, "Pending" + std::to_string(n++));
    Begin(role);
    ASSERT_TRUE(RunUntil(
        role, [&] { return Where(role) == c.requestedAt; }, 60));
    role->errand->EnterEvent(Nothing, false);
    std::vector<std::string> log;
    ASSERT_TRUE(RunUntil(
        role, [&] { return Where(role) == "DoNothing 0"; }, 60, &log));
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], c.takenAt);
    engine::Destroy(role->gameObject());
    SettleLifts();
  }
  // Asked for during the last walk into the room, the hand-over is never taken: the walk ends first.
  ErrandRole* role = MakeErrand({0, 0, 16}, kWholeErrand, "Late");
  Begin(role);
  ASSERT_TRUE(RunUntil(
      role, [&] { return Where(role) == "EnterRoom 6"; }, 60));
  role->errand->EnterEvent(Nothing, false);
  EXPECT_TRUE(RunUntil(
      role, [&] { return Where(role) == "QueueInRoom 0"; }, 20));
  EXPECT_TRUE(RunToEnd(role)) << "stuck at " << Where(role);
}

// While the character acts, the routine checks its conditions every 0.3 s, at most once per update;
// told to end, it lets the use finish, walks out and hands over to the next routine.
TEST_F(ErrandTest, ConditionChecksRunEveryPointThreeSecondsWhileActingAndTheEndHandsOver) {
  Load();
  ErrandRole* role = MakeErrand({0, 0, 16}, kWholeErrand);
  role->errand->actChecks = 1000;  // the use lasts until the test says
  Begin(role);
  ASSERT_TRUE(RunUntil(
      role, [&] { return Where(role) == "UseItem 2"; }, 60));
  EXPECT_EQ(role->errand->checks, 0) << "no checks before the acting";
  Run(3.0);
  const std::vector<float>& times = role->errand->checkTimes;
  // Off screen the role updates about every 0.2 s with the time saved up: the checks keep to 0.3 s on
  // average and never come twice in one update.
  EXPECT_NEAR(static_cast<double>(times.size()), 10.0, 1.0);
  for (size_t i = 1; i < times.size(); ++i) EXPECT_GT(times[i] - times[i - 1], 0.15f);
  EXPECT_TRUE(desk->IsWorking);

  // The next routine: a stroll about the ground floor.
  Errand next(role);
  next.plan = {Stroll};
  next.stroll->SetRandomPosition({0, 0, 16}, 3);
  role->TransitionToEvent(&next);
  Run(2.0);
  EXPECT_EQ(Where(role), "UseItem 2") << "the end waits while the character acts";
  role->errand->actChecks = role->errand->checksThisAct + 1;
  ASSERT_TRUE(RunUntil(
      role, [&] { return role->CurrentRoleEvent() == &next; }, 60))
      << "at " << Where(role);
  EXPECT_TRUE(role->errand->isCompleted());
  EXPECT_FALSE(role->IsInRoom);
  EXPECT_EQ(role->CurrentRoleEvent()->CurrentMetaEvent()->Name(), "IdleWalk");
  SettleLifts();
  ExpectNothingHeld("after the hand-over");
  engine::Destroy(role->gameObject());
  world.Tick(1.0f / 60);
}

// The same seed gives the same steps at the same frames and the same places, twice.
TEST_F(ErrandTest, TheSameSeedGivesTheSameStepLogTwice) {
  auto runOnce = [this] {
    Load();
    world.random().Seed(11);
    ErrandRole* a = MakeErrand({0, 0, 16}, kWholeErrand, "A");
    ErrandRole* b = MakeErrand({3, 0, 15}, kWholeErrand, "B");
    world.Tick(1.0f / 60);
    a->SetRoleEvent(a->errand.get());
    b->SetRoleEvent(b->errand.get());
    std::vector<std::string> log;
    for (int frame = 0; frame < 60 * 80 && !(a->errand->isCompleted() && b->errand->isCompleted()); ++frame) {
      world.Tick(1.0f / 60);
      for (ErrandRole* r : {a, b}) {
        const engine::Vector3 p = r->transform()->position();
        log.push_back(fmt::format("{} {} {} {:.3f} {:.3f} {:.3f}", frame, r->name(), Where(r), p.x, p.y, p.z));
      }
    }
    EXPECT_TRUE(a->errand->isCompleted() && b->errand->isCompleted());
    return log;
  };
  const std::vector<std::string> first = runOnce();
  const std::vector<std::string> second = runOnce();
  ASSERT_FALSE(first.empty());
  for (size_t i = 0; i < std::min(first.size(), second.size()); ++i) ASSERT_EQ(first[i], second[i]) << "line " << i;
  EXPECT_EQ(first.size(), second.size());
}

namespace {

bool DoorOpen(Objects::Transport* lift, const char* door) {
  return engine::GameObject::Find("Environment/Building5_0/" + lift->gameObject()->name() + "/" + door)
      ->GetComponent<engine::Animator>()
      ->GetBool(Objects::Transport::Opening);
}

}  // namespace

// The lift leaves once everyone who began to board is aboard, carries its riders, waits at the end
// until they are off, and forgets riders and boarders that are gone before it decides.
TEST_F(ErrandTest, TheLiftCarriesWhoBoardedAndNeverWaitsForSomeoneGone) {
  Load();
  ErrandRole* a = MakeErrand({22, 0, -4}, {}, "A");
  ErrandRole* b = MakeErrand({22, 0, -3}, {}, "B");
  ErrandRole* c = MakeErrand({21, 0, -4}, {}, "C");
  world.Tick(1.0f / 60);
  up->OpenDoor(true);
  EXPECT_TRUE(DoorOpen(up, "DoorA"));
  for (Role* r : {a, b, c}) up->BeginBoarding(r);
  up->AddRole(a);
  up->AddRole(b);
  Run(1);
  EXPECT_EQ(up->State, Objects::TransportState::Start) << "C began to board and is not aboard";
  engine::Destroy(c->gameObject());
  Run(0.1);
  EXPECT_EQ(up->State, Objects::TransportState::Running) << "C is gone: the lift leaves without it";
  EXPECT_EQ(up->WaitingRoleNum, 2);
  EXPECT_FALSE(DoorOpen(up, "DoorA"));
  Run(4.1);
  EXPECT_EQ(up->State, Objects::TransportState::End);
  EXPECT_NEAR(a->transform()->position().y, 6, 0.01f) << "riders go up with the lift";
  EXPECT_NEAR(b->transform()->position().y, 6, 0.01f);
  up->OpenDoor(false);
  up->RemoveRole(a);
  Run(1);
  EXPECT_EQ(up->State, Objects::TransportState::End) << "B is still aboard";
  engine::Destroy(b->gameObject());
  Run(0.1);
  EXPECT_EQ(up->State, Objects::TransportState::Running);
  EXPECT_EQ(up->WaitingRoleNum, 0);
  EXPECT_FALSE(DoorOpen(up, "DoorB"));
  Run(3.1);
  EXPECT_EQ(up->State, Objects::TransportState::Start);
  EXPECT_NEAR(a->transform()->position().y, 6, 0.01f) << "who got off stays upstairs";
  EXPECT_NEAR(up->transform()->localPosition().y, 0, 0.001f);
}

// A stroll walks to a random spot about the centre and stands 2 s; with no spot to reach it stands
// instead of drawing again at every frame.
TEST_F(ErrandTest, AStrollWalksThenStandsAndStandsWhenNoSpotCanBeReached) {
  Load();
  ErrandRole* role = MakeErrand({0, 0, 16}, {Stroll});
  role->errand->stroll->SetRandomPosition({0, 0, 16}, 5);
  Begin(role);
  std::vector<std::string> log;
  ASSERT_TRUE(RunToEnd(role, &log, 30));
  EXPECT_EQ(log, (std::vector<std::string>{"IdleWalk 0", "IdleWalk 1", "done"}));
  EXPECT_GT(engine::Vector3::Distance(role->transform()->position(), {0, 0, 16}), 0.4f);

  engine::LogCapture capture;
  ErrandRole* stuck = MakeErrand({0, 0, 16}, {Stroll}, "Stuck");
  stuck->errand->stroll->SetRandomPosition({0, 0, 16}, 0);  // every spot is where it stands
  Begin(stuck);
  const double start = world.time().time;
  ASSERT_TRUE(RunToEnd(stuck, nullptr, 30));
  // Two stands of 2 s, each rounded up to the off-screen updates of about 0.2 s.
  EXPECT_GE(world.time().time - start, 3.9);
  EXPECT_LE(world.time().time - start, 4.9);
  EXPECT_EQ(capture.Count("no spot to walk to"), 1u);
  EXPECT_NEAR(stuck->transform()->position().z, 16, 0.01f);
}

// The room's line of two spots: the third student is refused at once and leaves nothing behind; the
// first is done once it stands at its spot and keeps its place.
TEST_F(ErrandTest, AFullLineOrARoomWithoutOneFailsTheQueueAtOnce) {
  Load();
  std::vector<ErrandRole*> roles;
  for (int i = 0; i < 3; ++i) {
    ErrandRole* r = MakeErrand({static_cast<float>(30 + i), 6, 8}, {Queue}, "Q" + std::to_string(i));
    roles.push_back(r);
  }
  world.Tick(1.0f / 60);
  for (ErrandRole* r : roles) r->SetRoleEvent(r->errand.get());
  Run(0.5);
  EXPECT_EQ(room->QueueLength(), 2u);
  EXPECT_TRUE(roles[2]->errand->GetMetaEvent(Queue)->IsFailed);
  EXPECT_TRUE(roles[2]->errand->isCompleted());
  EXPECT_TRUE(RunToEnd(roles[0], nullptr, 20)) << "the first in line is done once it stands at its spot";
  EXPECT_FALSE(roles[0]->errand->GetMetaEvent(Queue)->IsFailed);
  EXPECT_EQ(room->QueueLength(), 2u) << "the first keeps its place for the visit";
}

// The routine helpers: the next target prefers item kinds with a free point in the target room, a list
// of one is taken as it is, and a random non-zero uid is drawn from a list.
TEST_F(ErrandTest, TheNextTargetPrefersItemKindsWithAFreePoint) {
  Load();
  ErrandRole* role = MakeErrand({0, 0, 16}, {});
  world.Tick(1.0f / 60);
  Errand& routine = *role->errand;
  RE::ItemEventDomain row(::ItemEventConfig{50112, 2, 1, {5}, {50112, 77777}, 0, 1, 1});
  EXPECT_EQ(row.targetItemId, ItemID(50112));
  EXPECT_EQ(row.itemGetType, RE::RoleEventItemGetType::NoStudent);
  EXPECT_EQ(row.headUIType, RE::RoleEventItemHeadUIType::Progress);
  EXPECT_EQ(row.GetRandomTargetID(routine, RE::ItemEventDomain::TargetType::Success), 5) << "a list of one";
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(row.GetRandomTargetID(routine, RE::ItemEventDomain::TargetType::Fail), 50112)
        << "77777 has no free point in the room";
  row.failedTarget = {77777, 88888};
  std::set<int32_t> drawn;
  for (int i = 0; i < 40; ++i) drawn.insert(row.GetRandomTargetID(routine, RE::ItemEventDomain::TargetType::Fail));
  EXPECT_EQ(drawn, (std::set<int32_t>{77777, 88888})) << "none has a free point: any entry of the list";

  EXPECT_EQ(routine.GetRandomZeroQueueItem({0, 0}), 0u);
  std::set<uint32_t> uids;
  for (int i = 0; i < 40; ++i) uids.insert(routine.GetRandomZeroQueueItem({0, 3, 0, 9}));
  EXPECT_EQ(uids, (std::set<uint32_t>{3, 9}));
  EXPECT_EQ(routine.GetMinRoleNumRoom(RoomID(501)), room);
  EXPECT_NE(routine.GetMinQueueitemPoint(ItemID(50112)), 0u);
}

// A cook at its work point serves the student at the paired point once per visit: it waits in its idle
// step, acts while the student stands at its spot, waits again while the same student stays, and leaves
// its point once its working time is over and nobody is being served.
TEST_F(ErrandTest, AServingWorkerActsOncePerPersonAndLeavesWhenOffWork) {
  Load();
  const uint32_t studentPoint = pair->points[0].uid, cookPoint = pair->points[1].uid;
  ErrandRole* cook = MakeErrand({38, 6, -6}, {WorkAt}, "Cook");
  gm->RemoveRole(cook);
  cook->RoleId = RoleID::ChuShi;
  gm->AddRole(RoleID::ChuShi, cook);
  cook->working = cook->serving = true;
  cook->SetTargetUid(cookPoint);
  cook->SetRegisterPointUid(cookPoint);
  Begin(cook);
  std::vector<std::string> cookLog;
  ASSERT_TRUE(RunUntil(
      cook, [&] { return Where(cook) == "Work 2"; }, 20, &cookLog));
  Run(2);
  EXPECT_EQ(Where(cook), "Work 2") << "nobody to serve";

  ErrandRole* student = MakeErrand({32, 6, -6}, {Use}, "Student");
  student->errand->actChecks = 20;
  student->errand->useTarget = [studentPoint] { return studentPoint; };
  Begin(student);
  // The cook's steps are logged while the student comes, uses the pair and goes.
  ASSERT_TRUE(RunUntil(
      student,
      [&] {
        const std::string w = Where(cook);
        if (cookLog.back() != w && !w.ends_with(" ended")) cookLog.push_back(w);
        return student->errand->isCompleted();
      },
      40))
      << "at " << Where(student);
  EXPECT_FALSE(student->errand->GetMetaEvent(Use)->IsFailed);
  RunUntil(
      cook, [] { return false; }, 1, &cookLog);
  EXPECT_EQ(std::count(cookLog.begin(), cookLog.end(), "Work 3"), 1) << "one service for one visit";
  EXPECT_EQ(cook->CheckRole.Get(), nullptr) << "the student's leaving frees the cook";
  EXPECT_FALSE(cook->IsChecked) << "and its mark of a finished service";

  cook->working = false;
  ASSERT_TRUE(RunToEnd(cook, &cookLog, 5)) << "at " << Where(cook);
  EXPECT_EQ(cookLog.back(), "done");
  EXPECT_EQ(cook->RegisterPointUid(), 0u) << "off work, it gives up its point";
  EXPECT_FALSE(pair->IsWorking);
  ExpectNothingHeld("after the service");
}

// A one-shot use keeps the student standing while it uses the point, plays the action once at the
// stop and only then ends; a forced change during that play still gives the point back.
TEST_F(ErrandTest, AOneShotUseStandsThenPlaysItsActionOnceBeforeItEnds) {
  GameConfigManager::instance().ItemConfig.Find(50112)->points = {::PointConfig{1, "90", "", ""},
                                                                  ::PointConfig{1, "90", "", ""}};
  Load();
  const uint32_t point = desk->points[0].uid;
  for (bool interrupt : {false, true}) {
    SCOPED_TRACE(interrupt ? "interrupted while it plays" : "played to its end");
    ErrandRole* role = MakeErrand({34, 6, 2}, {Use}, interrupt ? "Interrupted" : "Played");
    role->errand->useTarget = [point] { return point; };
    Begin(role);
    ASSERT_TRUE(RunUntil(
        role, [&] { return Where(role) == "UseItem 2"; }, 20));
    Run(0.5);
    EXPECT_EQ(role->FSM().ActiveStateName(), FSM::StateName::Idle) << "standing during a one-shot use";
    ASSERT_TRUE(RunUntil(
        role, [&] { return Where(role) == "UseItem 3"; }, 10));
    Run(0.3);
    EXPECT_EQ(Where(role), "UseItem 3") << "the action is still playing";
    EXPECT_TRUE(desk->points[0].isUsing);
    if (interrupt) {
      role->errand->EnterEvent(Nothing, true);
      Run(0.5);
      EXPECT_EQ(Where(role), "DoNothing 0");
    } else {
      EXPECT_TRUE(RunToEnd(role, nullptr, 10)) << "at " << Where(role);
      EXPECT_FALSE(role->IsInPosition);
    }
    EXPECT_FALSE(desk->points[0].isUsing);
    EXPECT_FALSE(desk->IsWorking);
    EXPECT_EQ(role->TargetUid(), Global::GetRoomUid(point)) << "back to the room";
    engine::Destroy(role->gameObject());
    world.Tick(1.0f / 60);
  }
}

// A teacher walks to the lectern, turns to the class and teaches until its routine says so, the
// lectern working meanwhile; a scripted action acts until its routine says so and then ends.
TEST_F(ErrandTest, ALessonAtTheLecternAndAScriptedActionRunTheirStepsInOrder) {
  Load();
  Item* lectern = room->items[0].Get();
  ErrandRole* teacher = MakeErrand({32, 6, -6}, {Lecture, Act}, "Teacher");
  gm->RemoveRole(teacher);
  teacher->RoleId = RoleID::LaoShi;
  gm->AddRole(RoleID::LaoShi, teacher);
  teacher->SetTargetUid(lectern->points[0].uid);
  Begin(teacher);
  std::vector<std::string> log;
  ASSERT_TRUE(RunUntil(
      teacher, [&] { return Where(teacher) == "ShangKe 2"; }, 20, &log));
  EXPECT_TRUE(lectern->IsWorking);
  EXPECT_EQ(teacher->FSM().ActiveStateName(), FSM::StateName::Work);
  ASSERT_TRUE(RunToEnd(teacher, &log, 20)) << "at " << Where(teacher);
  EXPECT_EQ(log, (std::vector<std::string>{"ShangKe 0", "ShangKe 1", "ShangKe 2", "ShangKe 3", "DoAction 0",
                                           "DoAction 1", "done"}));
  EXPECT_FALSE(lectern->IsWorking);
  EXPECT_EQ(teacher->errand->checks, 8) << "each acting step ends after four checks";
}
