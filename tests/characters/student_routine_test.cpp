// The student's room routine on the two-floor teaching building, with a registration room beside the
// classroom upstairs and a leave point by the gate. Each test writes the event table of the room kind
// it needs and puts a student inside the room, as a restored student stands, or walks one out.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "characters/RE_StudentRoutine.h"
#include "characters/Student.h"
#include "engine/Log.h"
#include "errand_fixture.h"
#include "framework/EventManager.h"
#include "simulation/clock_fixture.h"

using namespace errand_test;

namespace {

using Step = RE::RE_StudentRoutine::MetaEventName;
using RE::MetaEvents::MetaEventState;

// Sets the bed by hand without going through Register, so no admission is paid and no bed is
// searched for. A bed of 0 makes the student unregistered.
struct ProbeStudent : Student {
  void SetRegistered(uint32_t bed) {
    _isRegistered = bed != 0;
    SetRegisterPointUid(bed);
  }
};

// A table row: item, use count, how its point is taken, success and failure targets, condition,
// head display, reward.
ItemEventConfig Row(int32_t item, int32_t useCount, std::vector<int32_t> success, std::vector<int32_t> failed,
                    RE::RoleEventItemConditionType condition,
                    RE::RoleEventItemAddValueType reward = RE::RoleEventItemAddValueType::Nothing,
                    RE::RoleEventItemGetType getType = RE::RoleEventItemGetType::Default) {
  // A target is either a step number or an item id. The boundary lies at 1000: the bad-table test
  // expects 7 and 1000 to be refused as steps, and 99999 as an item without an entry. The head
  // display is the same in every row.
  ItemEventConfig row;
  row.targetItemId = item;
  row.useCount = useCount;
  row.itemGetType = static_cast<int32_t>(getType);
  row.successTarget = std::move(success);
  row.failedTarget = std::move(failed);
  row.conditionType = static_cast<int32_t>(condition);
  row.headUIType = static_cast<int32_t>(RE::RoleEventItemHeadUIType::Progress);
  row.addValueType = static_cast<int32_t>(reward);
  return row;
}

using C = RE::RoleEventItemConditionType;
using V = RE::RoleEventItemAddValueType;
// The first two are classroom items, found at items[1] and items[2] of the room; the last two
// belong to the registration room that this fixture adds.
constexpr int32_t kDesk = 50112, kPair = 40101, kRegisterDesk = 20101, kWaitingBench = 20102;

// Records the money amounts shown while it is alive, and lets other displays pass. Create it
// before the student starts, or an early amount is missed. The amounts stand before the
// subscription so that they outlive it, and the callback holds this, so the object must stay where
// it is.
struct MoneyShown {
  std::vector<float> amounts;
  Subscription sub =
      EventManager::OnShowObjUI.Subscribe(Callback<engine::Transform*, std::shared_ptr<ObjUIParameter>>::Bind(
          this, [this](engine::Transform* const&, const std::shared_ptr<ObjUIParameter>& p) {
            if (auto* m = dynamic_cast<MoneyNumParameter*>(p.get())) amounts.push_back(m->Value());
          }));
};

class StudentRoutineTest : public ErrandTest {
 protected:
  void SetUp() override {
    ErrandTest::SetUp();
    auto& config = GameConfigManager::instance();
    ::RoomConfig registration;
    registration.id = 201;
    registration.type = RoomType::BaoDao;
    config.RoomConfig.Set(201, registration);
    for (int id : {kRegisterDesk, kWaitingBench}) {
      ::ItemDataConfig row;
      row.itemID = id;
      row.time = 10;
      // The registration items have a price although that room pays nothing, so a payment made
      // there by mistake would show in the money.
      row.price = 5;
      config.ItemDataConfigDic[static_cast<ItemID>(id)] = {row};
    }
    // The classroom earns 3 + 7 an hour of use: the lectern's and the desk's prices.
    config.ItemDataConfigDic[ItemID(50101)][0].price = 3;
    config.ItemDataConfigDic[ItemID(50112)][0].price = 7;
    // The registration room upstairs, saved as built with its desk and bench bought.
    SaveData& save = GameDataManager::instance().GetData();
    save.guideStepId = 2;
    for (BuildingData& b : GameDataManager::instance().GetMapData().buildings)
      if (b.id == 5) b.rooms.push_back(RoomData{201, 1, {ItemData{kRegisterDesk, 1}, ItemData{kWaitingBench, 1}}});
  }

  // The errand building with the registration room beside the classroom and a leave point by the gate.
  void LoadRooms() {
    world.random().Seed(11);
    // The errand scene is changed in place before loading: PathManager gains the leave point,
    // Floors a second slab, and the first building under Environment a second room.
    Json scene = TwoFloorScene();
    const std::string b = "Environment/Building5_0", reg = b + "/Room1";
    for (Json& object : scene["objects"]) {
      if (object["name"] == "PathManager") {
        object["components"][0]["fields"]["LeavePoint"] = "PathManager/Leave";
        object["children"].push_back(Mark("Leave", {-10, 0, 18}));
      }
      // Centred at height 5.95 and 0.1 thick, the slab has its top at 6, the height of the room's
      // points. It covers x 40 to 56 and z -10 to 10, so the way in at 41 and the items up to 49
      // all lie on it.
      if (object["name"] == "Floors") object["children"].push_back(Floor("Upper2", {48, 5.95f, 0}, {16, 0.1f, 20}));
      if (object["name"] != "Environment") continue;
      // The building and its component are reached by position, so both must stay first in the
      // errand scene.
      Json& building = object["children"][0];
      building["components"][0]["fields"]["rooms"].push_back(reg);
      // The paths in the fields start from the building's full path, while walkPoint and actPoint
      // are names of marks below their own item. Index 1 is the number by which GetRoomUid looks
      // the room up after loading. The bench has two points, the desk one.
      Json room = {{"name", "Room1"},
                   {"components",
                    {{{"type", "Room"},
                      {"fields",
                       {{"id", 201},
                        {"index", 1},
                        {"items", {reg + "/Item0", reg + "/Item1"}},
                        {"inPoints", {reg + "/In"}},
                        {"outPoints", {reg + "/Out"}},
                        {"queuePoints", {reg + "/Q0"}}}}}}},
                   {"children",
                    {Mark("In", {41, 6, 0}), Mark("Out", {43, 6, 0}), Mark("Q0", {44, 6, 6}),
                     ItemJson("Item0", kRegisterDesk, {{{"roleId", 1}, {"walkPoint", "W"}, {"actPoint", "A"}}},
                              {Mark("W", {48, 6, -3}), Mark("A", {49, 6, -3})}),
                     ItemJson("Item1", kWaitingBench,
                              {{{"roleId", 1}, {"walkPoint", "W0"}, {"actPoint", "A0"}},
                               {{"roleId", 1}, {"walkPoint", "W1"}, {"actPoint", "A1"}}},
                              {Mark("W0", {48, 6, 3}), Mark("A0", {49, 6, 3}), Mark("W1", {48, 6, 5}),
                               Mark("A1", {49, 6, 5})})}}};
      building["children"].push_back(room);
    }
    gm = LoadAcademy(scene);
    ASSERT_NE(gm, nullptr);
    Run(3.0 / 60);
    RunUntil(
        nullptr, [] { return Global::IsLoadDone(); }, 2);
    ASSERT_TRUE(Global::IsLoadDone());
    // Without a camera the students count as off screen and are updated in coarser slices, which
    // is why the time limits in these tests leave some slack.
    gm->MainCamera = nullptr;
    room = gm->GetRoom(Global::GetRoomUid(BuildingID::Teaching, 0, 0));
    registration = gm->GetRoom(Global::GetRoomUid(BuildingID::Teaching, 0, 1));
    ASSERT_NE(room, nullptr);
    ASSERT_NE(registration, nullptr);
    // Depends on the entry that SetUp added to the save; without it the room would be there but
    // not built.
    ASSERT_TRUE(registration->IsBuilt);
    desk = room->items[1].Get();
    pair = room->items[2].Get();
    // The spot the idle walk strolls about, in the middle of the classroom.
    engine::GameObject* focus = world.CreateGameObject("Focus");
    focus->transform()->SetPosition({31, 6, -2});
    room->FocusTransform = focus->transform();
    tm = TimeManager::GetInstance();
    ASSERT_NE(tm, nullptr);
    // The hour now changes only when a test sets it, while waits and item use, which run on world
    // time, go on.
    tm->SetTimePause(true);
  }

  // Replaces the table of that room kind, so each case of a loop starts from its own rows alone.
  static void Table(RoomID id, bool isHaveIdle, std::vector<int32_t> start, std::vector<ItemEventConfig> rows) {
    ::EventConfig table;
    table.roomId = static_cast<int32_t>(id);
    table.isHaveIdle = isHaveIdle;
    table.startTargetItemIds = std::move(start);
    table.events = std::move(rows);
    GameConfigManager::instance().EventConfig.Set(id, table);
  }

  // The classroom and the registration room open from 9 to 12; the clock stands at `hour`.
  void SetHour(int32_t hour) {
    // The whole map schedule is replaced by this one entry. The order counts: the schedule is
    // loaded first, then the hour is set, and the open rooms are worked out last from both. Hour
    // 10 is therefore open and 13 closed.
    engine::OrderedDict<ScheduleType, ::ActivitySchedule> table;
    table.Set(ScheduleType::ShangKe,
              sim_test::Schedule(ScheduleType::ShangKe, {RoomType::JiaoShi, RoomType::BaoDao}, "9~12", {"9~12"}));
    GameConfigManager::instance().MapSchedule.Set(MapID::Tavrin, table);
    tm->LoadSchedules();
    tm->SetHourImmediate(hour);
    tm->updateBusinessDic();
  }

  // A student standing inside the room of that kind (as a restored student stands), registered unless
  // told otherwise; its routine is not started yet.
  ProbeStudent* MakeStudent(RoomID kind, Vector3 at = {34, 6, 0}, bool registered = true,
                            const std::string& name = "Student") {
    engine::GameObject* go = world.CreateGameObject(name);
    go->transform()->SetPosition(at);
    engine::GameObject* model = world.CreateGameObject("Model");
    model->transform()->SetParent(go->transform(), false);
    model->AddComponent<engine::Animator>()->controller = "Role";
    auto* ai = go->AddComponent<CustomAI>();
    ai->graphName = PathManager::kRecastGraph;
    ai->maxSpeed = 4;
    auto* s = go->AddComponent<ProbeStudent>();
    s->RoleId = RoleID::XueSheng;
    // Both flags are set by hand because the student never walked in; a test that wants it outside
    // clears them before Start.
    s->IsInSchool = s->IsInRoom = true;
    // A made-up bed: the lectern's point, which no student uses.
    if (registered) s->SetRegistered(room->items[0].Get()->points[0].uid);
    gm->AddRole(RoleID::XueSheng, s);
    // Its first frame aims it at its bed room (registered) or the registration room and starts a run
    // there; the activity of the test's room kind is chosen after it, as a switch chooses one.
    world.Tick(1.0f / 60);
    s->SetRoomTarget(kind);
    return s;
  }
  // The cast holds because ProbeStudent leaves Student's own routine in the Routine slot.
  static RE::RE_StudentRoutine& RoutineOf(Student* s) {
    return *static_cast<RE::RE_StudentRoutine*>(s->GetRoleEvent(Student::REName::Routine));
  }
  void Start(Student* s, std::function<void()> cb = nullptr) { RoutineOf(s).StartEvent(std::move(cb)); }
  static Step StepOf(Student* s) { return static_cast<Step>(RoutineOf(s).CurMEName); }
  // Without a current step there is nothing to act on, which counts as not acting.
  static bool Acting(Student* s) {
    const auto* cur = RoutineOf(s).CurrentMetaEvent();
    return cur && cur->IsActing;
  }

  // Runs until pred holds or `seconds` pass; counts the uses begun on the way.
  bool RunStudent(Student* s, const std::function<bool()>& pred, double seconds, int* uses = nullptr) {
    // A use is counted when acting turns from false to true during UseItem, so a long use counts
    // once and one already under way at the call is not counted. Since the condition is checked
    // before every tick, a wait for a number of uses stops right after the last of them has begun.
    bool wasActing = Acting(s);
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      if (pred()) return true;
      world.Tick(1.0f / 60);
      const bool acting = Acting(s);
      if (uses && acting && !wasActing && StepOf(s) == Step::UseItem) ++*uses;
      wasActing = acting;
    }
    return pred();
  }
  bool RunToEnd(Student* s, double seconds = 150, int* uses = nullptr) {
    return RunStudent(
        s, [s] { return RoutineOf(s).isCompleted(); }, seconds, uses);
  }
  // Seconds from now until the student stops using or waiting at its item and heads out.
  double SecondsUntilOut(Student* s, double limit) {
    // Measured in world time, as the game clock is paused. If the student never heads out, the
    // result is about the limit, so the limit has to lie above the largest value a test accepts.
    const double from = world.time().time;
    RunStudent(
        s, [s] { return StepOf(s) == Step::OutRoom; }, limit);
    return world.time().time - from;
  }

  Room* registration = nullptr;
  TimeManager* tm = nullptr;
};

// The routine picks its first step from the two place flags and the table's idle setting. The
// callback given to Start belongs to walking in, so a student who is already inside never triggers
// it.
TEST_F(StudentRoutineTest, TheFirstStepDependsOnWhereTheStudentStands) {
  LoadRooms();
  struct Case {
    const char* what;
    bool isHaveIdle, inSchool, inRoom;
    Vector3 at;
    Step first;
  };
  // A restored student inside the room never walks in again.
  const Case cases[] = {
      {"inside, idle first", true, true, true, {34, 6, 0}, Step::Idle},
      {"inside, no idle", false, true, true, {34, 6, 0}, Step::UseItem},
      {"in the school", false, true, false, {0, 0, 10}, Step::EnterRoom},
      {"at the gate", false, false, false, {0, 0, 18}, Step::EnterSchool},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table(RoomID::JiaoShi_Hai, c.isHaveIdle, {kDesk}, {Row(kDesk, -1, {5}, {5}, C::Self)});
    ProbeStudent* s = MakeStudent(RoomID::JiaoShi_Hai, c.at, true, "Student" + std::to_string(n++));
    // MakeStudent has set both flags to true, so they are put right here, before Start reads them.
    s->IsInSchool = c.inSchool;
    s->IsInRoom = c.inRoom;
    int started = 0;
    const int before = room->RoleNum;
    Start(s, [&started] { ++started; });
    EXPECT_EQ(StepOf(s), c.first);
    // The room counts the student from Start on, even one still at the gate, and lets go of it
    // when the run ends.
    EXPECT_EQ(room->RoleNum, before + 1);
    EXPECT_EQ(RoutineOf(s).TargetRoom(), room);
    std::vector<Step> steps = {StepOf(s)};
    // The condition doubles as a recorder: it is called every frame and notes each change of step,
    // so the number of times EnterRoom came up can be checked afterwards.
    ASSERT_TRUE(RunStudent(
        s,
        [&] {
          if (steps.back() != StepOf(s)) steps.push_back(StepOf(s));
          return steps.back() == Step::UseItem && Acting(s);
        },
        120));
    EXPECT_EQ(std::count(steps.begin(), steps.end(), Step::EnterRoom), c.inRoom ? 0 : 1);
    // The activity's callback runs once, when the student has walked in.
    EXPECT_EQ(started, c.inRoom ? 0 : 1);
    ASSERT_TRUE(RunToEnd(s));
    EXPECT_EQ(started, c.inRoom ? 0 : 1);
    EXPECT_EQ(room->RoleNum, before);
    engine::Destroy(s->gameObject());
    // A few frames let the removal take effect, so the next student does not find points still
    // held by this one.
    Run(0.1);
  }
}

// The count limits how often an item is chosen as a start item, not how often it can be used when
// another item leads to it.
TEST_F(StudentRoutineTest, UseCountsDecideHowOftenAStartItemIsTaken) {
  LoadRooms();
  struct Case {
    const char* what;
    std::vector<int32_t> start;
    std::vector<ItemEventConfig> rows;
    int uses;  // uses in the run, -1: still going after five
  };
  // A count of 2 gives two uses, 0 gives none and -1 does not run out. In the last case the pair
  // is used once and its success target leads to the desk, so the sum is 2 although the desk's own
  // count is 0.
  const Case cases[] = {
      {"twice", {kDesk}, {Row(kDesk, 2, {3}, {5}, C::Self)}, 2},
      {"none", {kDesk}, {Row(kDesk, 0, {3}, {5}, C::Self)}, 0},
      {"without end", {kDesk}, {Row(kDesk, -1, {3}, {5}, C::Self)}, -1},
      // A desk used up as a start item is still reached as the pair's next target.
      {"led to it", {kPair}, {Row(kPair, 1, {kDesk}, {5}, C::Self), Row(kDesk, 0, {3}, {5}, C::Self)}, 2},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table(RoomID::JiaoShi_Hai, false, c.start, c.rows);
    ProbeStudent* s = MakeStudent(RoomID::JiaoShi_Hai, {34, 6, 0}, true, "Student" + std::to_string(n++));
    int uses = 0;
    Start(s);
    // A run without an end can only be sampled: it stops as the fifth use begins, and the routine
    // must still be going.
    if (c.uses < 0) {
      RunStudent(
          s, [&uses] { return uses >= 5; }, 200, &uses);
      EXPECT_EQ(uses, 5);
      EXPECT_FALSE(RoutineOf(s).isCompleted());
    } else {
      ASSERT_TRUE(RunToEnd(s, 150, &uses)) << "at " << static_cast<int>(StepOf(s));
      EXPECT_EQ(uses, c.uses);
    }
    engine::Destroy(s->gameObject());
    Run(0.1);
  }
}

// A start item is taken only if its failure target could be taken too. The desk itself is free in
// both rounds; what differs is whether the pair behind it still has a point.
TEST_F(StudentRoutineTest, AStartItemWhoseFailureTargetIsTakenIsNotUsable) {
  LoadRooms();
  Table(RoomID::JiaoShi_Hai, false, {kDesk},
        {Row(kDesk, -1, {5}, {kPair}, C::Self), Row(kPair, -1, {5}, {5}, C::Self)});
  for (bool pairTaken : {false, true}) {
    SCOPED_TRACE(pairTaken ? "pair taken" : "pair free");
    // The other role holds the pair's point simply by having it as its target; it does not need to
    // stand there.
    TestRole* other = pairTaken ? AddTestRole(gm, RoleID::XueSheng, pair->points[0].uid) : nullptr;
    ProbeStudent* s = MakeStudent(RoomID::JiaoShi_Hai, {34, 6, 0}, true, pairTaken ? "B" : "A");
    Start(s);
    if (pairTaken) {
      // Nothing to use: the desk's failure leads to the pair, which has no free point, and out.
      EXPECT_EQ(StepOf(s), Step::OutRoom);
    } else {
      EXPECT_EQ(StepOf(s), Step::UseItem);
      EXPECT_EQ(gm->GetItem(s->TargetUid()), desk);
    }
    engine::Destroy(s->gameObject());
    if (other) engine::Destroy(other->gameObject());
    Run(0.1);
  }
}

// Each wait has its own limit, which counts only while the room is open; when it is closed the
// student goes at once.
TEST_F(StudentRoutineTest, WaitsGiveUpAfterTheirLimitInBusinessAndAtOnceOutOfIt) {
  LoadRooms();
  struct Case {
    const char* what;
    ItemEventConfig row;
    int32_t hour;
    double low, high;  // seconds of waiting before the student heads out
  };
  // The bounds surround a limit of 60 seconds for points and start items and 15 for staff. The
  // small margin below and the larger one above absorb the slices in which an off-screen student
  // is updated.
  const Case cases[] = {
      {"a free point, in business", Row(kDesk, -1, {kPair}, {5}, C::CheckTarget), 10, 59.5, 62},
      {"a free point, closed", Row(kDesk, -1, {kPair}, {5}, C::CheckTarget), 13, 0, 0.5},
      {"all start items, in business", Row(kDesk, -1, {5}, {5}, C::CheckAllStartItems), 10, 59.5, 62},
      {"a member of staff, in business", Row(kPair, -1, {5}, {5}, C::WaitWoker), 10, 14.5, 16},
      {"a member of staff, closed", Row(kPair, -1, {5}, {5}, C::WaitWoker), 13, 0, 0.5},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetHour(c.hour);
    const int32_t item = c.row.targetItemId;
    // In the staff cases both rows are for the pair. The case's own row comes first and is the one
    // that has to apply, otherwise there would be no wait to measure.
    Table(RoomID::JiaoShi_Hai, false, {item}, {c.row, Row(kPair, -1, {5}, {5}, C::Self)});
    ProbeStudent* s = MakeStudent(RoomID::JiaoShi_Hai, {34, 6, 0}, true, "Waiter" + std::to_string(n++));
    Start(s);
    // While it waits, what it waits for stays taken (for CheckAllStartItems: its own item is the start).
    TestRole* other = item == kDesk && c.row.conditionType == static_cast<int32_t>(C::CheckTarget)
                          ? AddTestRole(gm, RoleID::XueSheng, pair->points[0].uid)
                          : nullptr;
    // Timing starts only once the student is at its item, so the walk there does not count as
    // waiting.
    ASSERT_TRUE(RunStudent(
        s, [s] { return Acting(s); }, 30));
    // This cannot be done earlier: which of the two desk points the student takes is known only
    // after it has taken one.
    if (c.row.conditionType == static_cast<int32_t>(C::CheckAllStartItems)) {
      // Both desk points taken: its own and the other one.
      other = AddTestRole(gm, RoleID::XueSheng,
                          desk->points[0].uid == s->TargetUid() ? desk->points[1].uid : desk->points[0].uid);
    }
    const double waited = SecondsUntilOut(s, 70);
    EXPECT_GE(waited, c.low);
    EXPECT_LE(waited, c.high);
    EXPECT_EQ(StepOf(s), Step::OutRoom);
    engine::Destroy(s->gameObject());
    if (other) engine::Destroy(other->gameObject());
    Run(0.1);
  }
}

TEST_F(StudentRoutineTest, AFreePointFoundWhileWaitingIsUsedNext) {
  LoadRooms();
  SetHour(10);
  Table(RoomID::JiaoShi_Hai, false, {kDesk},
        {Row(kDesk, -1, {kPair}, {5}, C::CheckTarget), Row(kPair, -1, {5}, {5}, C::Self)});
  ProbeStudent* s = MakeStudent(RoomID::JiaoShi_Hai);
  TestRole* other = AddTestRole(gm, RoleID::XueSheng, pair->points[0].uid);
  Start(s);
  ASSERT_TRUE(RunStudent(
      s, [s] { return Acting(s); }, 30));
  // Five seconds are far below the 60 second limit, so a student who is still at the desk is
  // waiting and has not given up.
  Run(5);
  EXPECT_EQ(gm->GetItem(s->TargetUid()), desk) << "still waiting";
  // Clearing the target frees the pair's point while the other role stays in the scene.
  other->SetTargetUid(0);
  ASSERT_TRUE(RunStudent(
      s, [&] { return gm->GetItem(s->TargetUid()) == pair && Acting(s); }, 30));
  // The wished point is cleared once it has become the real target, so nothing stays reserved.
  EXPECT_EQ(s->WishTargetUid(), 0u);
}

TEST_F(StudentRoutineTest, TheRegistrationFeeIsOnlyShownWhileOtherRoomsPayTheirEarning) {
  LoadRooms();
  // A building income card for classrooms (+50 %) and a money buff (×2) on the teaching building.
  ::CardConfig card;
  card.id = 1;
  card.attributeType = "1";
  card.targetData = "5," + std::to_string(static_cast<int32_t>(RoomType::JiaoShi));
  // The card raises the income by half: 10 an hour becomes 15, and the buff of 2 set below makes
  // it 30.
  card.attributeBase = 0.5f;
  card.chipFactor = 1;
  GameConfigManager::instance().CardConfigDic.Set(1, card);
  GameDataManager::instance().GetData().CardSaveDic.Set(1, CardData{0, 1});
  room->Parent()->IsBuffed = true;
  room->Parent()->BuffType = SpecialAwardType::MoneyBuff;
  room->Parent()->BuffValue = 2;

  struct Case {
    const char* what;
    RoomID kind;
    int32_t item;
    Vector3 at;
    double paid;
  };
  // Classroom: (3 + 7) × 1.5 × 2. The registration room shows the admission and pays nothing.
  const Case cases[] = {{"classroom", RoomID::JiaoShi_Hai, kDesk, {34, 6, 0}, 30},
                        {"registration", RoomID::RegisterRoom, kWaitingBench, {45, 6, 0}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table(c.kind, false, {c.item}, {Row(c.item, 1, {5}, {5}, C::Self, V::Money)});
    ProbeStudent* s = MakeStudent(c.kind, c.at, true, c.what);
    // Made anew for each case and before Start, so the amounts belong to this student alone.
    MoneyShown shown;
    const double before = GameDataManager::instance().GetMoney();
    Start(s);
    ASSERT_TRUE(RunStudent(
        s, [&] { return !shown.amounts.empty(); }, 40));
    // The extra second gives a second payment or display the time to appear, which the checks
    // below would then catch.
    Run(1);
    EXPECT_NEAR(GameDataManager::instance().GetMoney() - before, c.paid, 1e-6);
    ASSERT_EQ(shown.amounts.size(), 1u);
    // A case that pays 0 must still show the admission of 100, while the money stays as it was.
    EXPECT_FLOAT_EQ(shown.amounts[0], c.paid == 0 ? 100 : c.paid);
    engine::Destroy(s->gameObject());
    Run(0.1);
  }
}

// The window's first hour belongs to sleep and its last does not: with 22 to 6 the student sleeps
// at 22 and at 5 and is awake at 6.
TEST_F(StudentRoutineTest, ASleeperWakesAtTheFirstCheckOutsideEverySleepWindow) {
  LoadRooms();
  Table(RoomID::JiaoShi_Hai, false, {kDesk}, {Row(kDesk, -1, {5}, {5}, C::SleepTime)});
  struct Case {
    const char* what;
    TimeManager::Timeline window;
    std::vector<int32_t> asleep, awake;
  };
  // A window past midnight holds the hours from its start or before its end, so 23 and 3 both lie
  // in 22 to 6. One after midnight needs both bounds, so 23 lies outside 1 to 6. The last two
  // cases jump far beyond the end, since waking must not depend on meeting the end hour itself.
  const Case cases[] = {
      {"past midnight", {22, 6}, {22, 23, 0, 3, 5}, {6}},
      {"after midnight", {1, 6}, {1, 3, 5}, {6}},
      {"after midnight, woken in the evening", {1, 6}, {2}, {23}},
      {"past midnight, woken at noon", {22, 6}, {4}, {12}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written straight into the clock's table, so loading the schedules after this would undo it.
    tm->BusinessTimeDic.Set(ScheduleType::ShuiJiao, {c.window});
    tm->SetHourImmediate(c.asleep.front());
    ProbeStudent* s = MakeStudent(RoomID::JiaoShi_Hai, {34, 6, 0}, true, "Sleeper" + std::to_string(n++));
    Start(s);
    ASSERT_TRUE(RunStudent(
        s, [s] { return Acting(s); }, 30));
    for (int32_t hour : c.asleep) {
      tm->SetHourImmediate(hour);
      // Two seconds are more than twice the time allowed for waking below, so a wrong wake-up
      // would have shown by then.
      Run(2);
      EXPECT_TRUE(Acting(s)) << "asleep at " << hour;
    }
    for (int32_t hour : c.awake) tm->SetHourImmediate(hour);
    Run(0.8);
    EXPECT_FALSE(Acting(s)) << "awake at " << c.awake.back();
    ASSERT_TRUE(RunToEnd(s));
    engine::Destroy(s->gameObject());
    Run(0.1);
  }
}

// An unregistered student has no bed to return to, so after leaving the room it goes on to
// OutSchool.
TEST_F(StudentRoutineTest, AnUnregisteredStudentWalksToTheLeavePointAndIsRemoved) {
  LoadRooms();
  Spawner::IsInit = true;  // the frame step takes leavers out once the spawner is ready
  // Registration is open: an arrival without a bed is not yet sent home, and leaves by its routine.
  SetHour(10);
  Table(RoomID::JiaoShi_Hai, false, {kDesk}, {Row(kDesk, 0, {5}, {5}, C::Self)});
  ProbeStudent* s = MakeStudent(RoomID::JiaoShi_Hai, {34, 6, 0}, false);
  // The student is destroyed during the test, so its end is watched through a weak handle.
  engine::Weak<ProbeStudent> handle = s;
  Start(s);
  // With a use count of 0 there is nothing to use, so Start goes directly to the way out.
  EXPECT_EQ(StepOf(s), Step::OutRoom);
  ASSERT_TRUE(RunStudent(
      s, [s] { return StepOf(s) == Step::OutSchool; }, 90));
  EXPECT_FALSE(s->IsInRoom);
  ASSERT_TRUE(RunStudent(
      s, [&handle] { return !handle.Get() || RoutineOf(handle.Get()).isCompleted(); }, 90));
  // The student may be gone in the same frame in which it arrives; its place can be checked only
  // if it still exists.
  if (ProbeStudent* still = handle.Get()) {
    EXPECT_LT(Global::GetDistanceOnYPlane(still->transform()->position(), Vector3{-10, 0, 18}), 1.5f);
  }
  Run(0.2);
  EXPECT_EQ(handle.Get(), nullptr);
}

// Both targets of the row lead out of the room, so the step alone says nothing about success. That
// is why the registration and the bed are checked separately.
TEST_F(StudentRoutineTest, WithNoFreeBedTheDeskSendsTheStudentAwayUnregistered) {
  LoadRooms();
  Table(RoomID::RegisterRoom, false, {kRegisterDesk}, {Row(kRegisterDesk, -1, {5}, {5}, C::Self)});
  // The test rests on this: a single free bed in the scene would let the registration succeed.
  ASSERT_EQ(gm->GetIdleItemPointAmount(ItemID::Chuang, RoleID::XueSheng), 0);
  ProbeStudent* s = MakeStudent(RoomID::RegisterRoom, {45, 6, 0}, false);
  Start(s);
  EXPECT_EQ(RoutineOf(s).TargetRoom(), registration);
  ASSERT_TRUE(RunStudent(
      s, [s] { return Acting(s); }, 30));
  ASSERT_TRUE(RunStudent(
      s, [s] { return StepOf(s) == Step::OutRoom; }, 15));
  EXPECT_FALSE(s->IsRegistered());
  EXPECT_EQ(s->RegisterPointUid(), 0u);
  ASSERT_TRUE(RunStudent(
      s, [s] { return StepOf(s) == Step::OutSchool; }, 90));
}

// A table error must not strand the student: whatever is wrong, the routine logs the cause, leaves
// the room and completes.
TEST_F(StudentRoutineTest, ABadTableLeavesTheRoomWithALogLine) {
  LoadRooms();
  struct Case {
    const char* what;
    std::vector<int32_t> start;
    std::vector<ItemEventConfig> rows;
    const char* logged;
  };
  // The numbers 7 and 1000 test both ends of the step range that names nothing. In the chain case
  // the pair fails over to the desk and the desk back to the pair, so a search without a stop
  // would go round for ever.
  const Case cases[] = {
      {"an item with no entry", {kDesk}, {Row(kDesk, -1, {99999}, {5}, C::Self)}, "names no step and no entry"},
      {"a step past the known ones", {kDesk}, {Row(kDesk, -1, {7}, {5}, C::Self)}, "target 7 names no step"},
      {"a step number up to the boundary",
       {kDesk},
       {Row(kDesk, -1, {1000}, {5}, C::Self)},
       "target 1000 names no step"},
      {"a chain of taken items",
       {kPair},
       {Row(kPair, -1, {5}, {kDesk}, C::Self), Row(kDesk, -1, {5}, {kPair}, C::Self)},
       "chain of items without free points"},
      {"no success targets", {kDesk}, {Row(kDesk, -1, {}, {5}, C::Self)}, "has no success targets"},
      {"no condition", {kDesk}, {Row(kDesk, -1, {5}, {5}, C::Default)}, "has condition 0"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table(RoomID::JiaoShi_Hai, false, c.start, c.rows);
    // For the chain, every point of both items is taken.
    std::vector<TestRole*> others;
    // Only points meant for students or soldiers are filled, because the others are not open to
    // the student anyway.
    if (std::string(c.what) == "a chain of taken items")
      for (Item* item : {desk, pair})
        for (const Item::ItemPoint& p : item->points)
          if (Global::isStudentOrSoldier(p.roleId)) others.push_back(AddTestRole(gm, RoleID::XueSheng, p.uid));
    // The capture begins before Start, since some of these tables are already rejected while the
    // first item is chosen.
    engine::LogCapture log;
    ProbeStudent* s = MakeStudent(RoomID::JiaoShi_Hai, {34, 6, 0}, true, "Bad" + std::to_string(n++));
    Start(s);
    ASSERT_TRUE(RunStudent(
        s, [s] { return StepOf(s) == Step::OutRoom; }, 30));
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_TRUE(log.Contains("it leaves the room"));
    ASSERT_TRUE(RunToEnd(s));
    engine::Destroy(s->gameObject());
    for (TestRole* o : others) engine::Destroy(o->gameObject());
    Run(0.1);
  }
}

// The run ends inside Start, before the student is counted in any room, so RoleNum stays at 0. The
// number in the logged line is the id of the room kind asked for.
TEST_F(StudentRoutineTest, ARoomKindWithoutATableEndsTheRunAtOnce) {
  LoadRooms();
  ProbeStudent* s = MakeStudent(RoomID::JiaoShi_Lu);
  engine::LogCapture log;
  Start(s);
  EXPECT_TRUE(RoutineOf(s).isCompleted());
  EXPECT_TRUE(log.Contains("没有找到关于此房间的事件表:502"));
  EXPECT_EQ(room->RoleNum, 0);
}

}  // namespace
