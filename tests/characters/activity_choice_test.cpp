// A student's choice of activities: the ranking with its ±500 adjustments and random ties, the rooms a
// switch may go to (staff, own dormitory, built), the limits per window, day and hours, and the speed.
#include "student_fixture.h"

using namespace student_test;
using LimitType = Constant::StudentActivityLimitType;

namespace {

constexpr int32_t kClean = 0, kSatiety = 1, kMood = 2, kHealth = 3;

int32_t PriorityOf(const Student& s, RoomType type) {
  for (const Student::REDomain& e : s.PriorityList())
    if (e.RoomType == type) return e.Priority;
  return -1;
}

TEST_F(StudentTest, TheRankingMovesTheLowestNeedsActivityUpAndTheHighestsDown) {
  Activities({Activity(RoomType::JiaoShi, 1000, {kClean, kMood}, LimitType::NoLimit),
              Activity(RoomType::SuShe, 1000, {kMood}, LimitType::NoLimit),
              Activity(RoomType::ShiTangHC, 1000, {kSatiety}, LimitType::NoLimit)});
  Load();
  TestStudent* s = MakeRegistered();
  struct Case {
    const char* what;
    Student::Property values;
    int32_t hour;
    int32_t classroom, dormitory, canteen;
  };
  const Case cases[] = {
      {"all 150 in class hours: nothing moves", {150, 150, 150, 150, 0}, 10, 1000, 1000, 1000},
      {"all 150 outside class hours: the first need (Clean) is the lowest",
       {150, 150, 150, 150, 0},
       14,
       500,
       1000,
       1000},
      {"Clean 90 lowest, Mood highest: serving both is -500 only", {90, 150, 160, 150, 0}, 10, 500, 1500, 1000},
      {"Satiety 50 lowest, Mood highest", {150, 50, 170, 150, 0}, 10, 1500, 1500, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetClock(c.hour, 0);
    s->property = c.values;
    s->CheckEventPriority();
    EXPECT_EQ(PriorityOf(*s, RoomType::JiaoShi), c.classroom);
    EXPECT_EQ(PriorityOf(*s, RoomType::SuShe), c.dormitory);
    EXPECT_EQ(PriorityOf(*s, RoomType::ShiTangHC), c.canteen);
    for (size_t i = 1; i < s->PriorityList().size(); ++i)
      EXPECT_LE(s->PriorityList()[i - 1].Priority, s->PriorityList()[i].Priority);
  }
}

TEST_F(StudentTest, EqualPrioritiesComeInEitherOrderAndOnlyBuiltKindsAndNoRegistrationForABedHolder) {
  Activities({Activity(RoomType::BaoDao, 0, {kClean}, LimitType::NoLimit),
              Activity(RoomType::JiaoShi, 100, {kHealth}, LimitType::NoLimit),
              Activity(RoomType::ShiTangHC, 100, {kHealth}, LimitType::NoLimit),
              Activity(RoomType::YiWuShi, 0, {kClean}, LimitType::NoLimit)});
  Load();
  TestStudent* s = MakeRegistered();
  s->property = {50, 150, 150, 150, 0};
  bool classroomFirst = false, canteenFirst = false;
  for (int i = 0; i < 40; ++i) {
    s->CheckEventPriority();
    ASSERT_EQ(s->PriorityList().size(), 2u) << "no registration for a bed holder, no unbuilt clinic";
    (s->PriorityList()[0].RoomType == RoomType::JiaoShi ? classroomFirst : canteenFirst) = true;
  }
  EXPECT_TRUE(classroomFirst);
  EXPECT_TRUE(canteenFirst);
  // A new arrival does rank registration.
  TestStudent* arrival = MakeStudent({3, 0, 0}, "Arrival");
  arrival->CheckEventPriority();
  EXPECT_EQ(arrival->PriorityList().front().RoomType, RoomType::BaoDao);
}

TEST_F(StudentTest, ASwitchGoesOnlyWhereTheStudentMayGo) {
  Load();
  TestStudent* s = MakeRegistered();
  // The canteen needs staff: refused until its building's record lists a worker.
  EXPECT_FALSE(s->changeRoomTarget(RoomType::ShiTangHC, nullptr));
  GameDataManager::instance()
      .GetBuildingData(BuildingID::Canteen, 0)
      .workers.push_back(static_cast<int32_t>(RoleID::ChuShi));
  EXPECT_TRUE(s->changeRoomTarget(RoomType::ShiTangHC, nullptr));
  ASSERT_TRUE(RunUntil([&] { return s->standIn().enters == 2; }, 1));
  EXPECT_EQ(s->TargetRoomId, RoomID::ShiTang);

  // Its own dormitory only: the other dormitory's rooms are never chosen.
  EXPECT_TRUE(s->changeRoomTarget(RoomType::SuShe, nullptr));
  ASSERT_TRUE(RunUntil([&] { return s->standIn().enters == 3; }, 1));
  EXPECT_EQ(s->TargetRoomId, RoomID::BedRoom);
  Room* own = gm->GetRoom(s->RegisterPointUid());
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->WillEnterRoleNum, 1);
  for (Room* room : gm->GetRoomsByType(RoomType::SuShe))
    if (room != own) {
      EXPECT_EQ(room->WillEnterRoleNum, 0);
    }
  // Following the kind already: a success that changes nothing.
  EXPECT_TRUE(s->changeRoomTarget(RoomType::SuShe, nullptr));
  Run(0.5);
  EXPECT_EQ(s->standIn().enters, 3);

  // A student without a bed has no dormitory to go to: refused, not reported as a success that leads
  // nowhere.
  TestStudent* arrival = MakeStudent({3, 0, 0}, "Arrival");
  EXPECT_FALSE(arrival->changeRoomTarget(RoomType::SuShe, nullptr));
  // An unbuilt kind is refused too.
  EXPECT_FALSE(s->changeRoomTarget(RoomType::YiWuShi, nullptr));
}

TEST_F(StudentTest, TheWalkSwitchesAsStaffAndBoughtRoomsComeAndGo) {
  // Which kinds have a room for the student is kept by the walk between frames; after each change of
  // what decides it, the walk makes the switch a fresh look makes.
  Activities({Activity(RoomType::ShiTangHC, 10, {kSatiety}, LimitType::NoLimit),
              Activity(RoomType::JiaoShi, 20, {kHealth}, LimitType::NoLimit),
              Activity(RoomType::SuShe, 30, {kMood}, LimitType::NoLimit)});
  Load();
  TestStudent* s = MakeRegistered();
  s->property = {150, 150, 150, 150, 0};
  s->CheckEventPriority();
  const auto reaches = [&](RoomID id) {
    return RunUntil([&] { return s->TargetRoomId == id && !s->CurrentRoleEvent()->isCompleting(); }, 2);
  };
  ASSERT_TRUE(reaches(RoomID::JiaoShi_Hai)) << "the canteen has no staff";
  std::vector<int32_t>& staff = GameDataManager::instance().GetBuildingData(BuildingID::Canteen, 0).workers;
  staff.push_back(static_cast<int32_t>(RoleID::ChuShi));
  ASSERT_TRUE(reaches(RoomID::ShiTang)) << "staff came";
  staff.clear();
  ASSERT_TRUE(reaches(RoomID::JiaoShi_Hai)) << "the staff left";
  Room* classroom = gm->GetRoomsByType(RoomType::JiaoShi).front();
  classroom->IsBuilt = false;
  ASSERT_TRUE(reaches(RoomID::BedRoom)) << "the classroom is no longer bought";
  classroom->IsBuilt = true;
  ASSERT_TRUE(reaches(RoomID::JiaoShi_Hai)) << "the classroom is bought again";
  Building* school = classroom->Parent();
  ASSERT_NE(school, nullptr);
  school->IsBuilt = false;
  ASSERT_TRUE(reaches(RoomID::BedRoom)) << "its building is no longer bought";
}

TEST_F(StudentTest, LimitedActivitiesAreTakenOncePerWindowPerDayAndPerThreeHours) {
  Activities({Activity(RoomType::ShiTangHC, 10, {kSatiety}, LimitType::TimeLineLimit),
              Activity(RoomType::JiaoShi, 20, {kHealth}, LimitType::HourLimit),
              Activity(RoomType::SuShe, 30, {kMood}, LimitType::OneDayLimit)});
  Load();
  GameDataManager::instance()
      .GetBuildingData(BuildingID::Canteen, 0)
      .workers.push_back(static_cast<int32_t>(RoleID::ChuShi));
  SetClock(11, 0);
  TestStudent* s = MakeRegistered();
  s->property = {150, 150, 150, 150, 0};
  SetClock(11, 0);
  s->CheckEventPriority();
  // The meal of the 11~13 window (window 1) is taken when the student gets there.
  ASSERT_TRUE(RunUntil([&] { return s->LimitDic().count(RoomType::ShiTangHC); }, 1));
  EXPECT_EQ(s->LimitDic().at(RoomType::ShiTangHC), 1);
  EXPECT_EQ(s->TargetRoomId, RoomID::ShiTang);
  // Taken in this window: the walk stays with it while it runs.
  const int meals = s->standIn().enters;
  Run(0.5);
  EXPECT_EQ(s->standIn().enters, meals);
  // Once it has ended, the next activity: the classroom, for three hours.
  s->standIn().EndingEvent(nullptr);
  ASSERT_TRUE(RunUntil([&] { return s->LimitDic().count(RoomType::JiaoShi); }, 1));
  EXPECT_EQ(s->LimitDic().at(RoomType::JiaoShi), Student::kHourLimitHours);
  EXPECT_EQ(s->TargetRoomId, RoomID::JiaoShi_Hai);
  // With the meal and the class taken, nothing is offered again in this window...
  s->standIn().EndingEvent(nullptr);
  Run(0.5);
  EXPECT_TRUE(s->CurrentRoleEvent()->isCompleted());
  // ...until the class counter is back at 0.
  s->SetLimit(RoomType::JiaoShi, 0);
  ASSERT_TRUE(RunUntil([&] { return !s->CurrentRoleEvent()->isCompleted(); }, 1));
  EXPECT_EQ(s->TargetRoomId, RoomID::JiaoShi_Hai);

  // At night only the dormitory is in business: once a day, until sleep clears the counters.
  SetClock(23, 0);
  s->standIn().EndingEvent(nullptr);
  ASSERT_TRUE(RunUntil([&] { return s->LimitDic().count(RoomType::SuShe); }, 1));
  EXPECT_EQ(s->TargetRoomId, RoomID::BedRoom);
  s->standIn().EndingEvent(nullptr);
  Run(0.5);
  EXPECT_TRUE(s->CurrentRoleEvent()->isCompleted()) << "not twice in a day";
  const int enters = s->standIn().enters;
  s->ClearLimitDic();
  EXPECT_TRUE(s->LimitDic().empty());
  ASSERT_TRUE(RunUntil([&] { return s->standIn().enters == enters + 1; }, 1));
}

TEST_F(StudentTest, TheHourlyCountdownReopensAnHourLimitedActivityForTheWalk) {
  // The walk is skipped while nothing it reads has changed: the counter counted down by the hour is
  // one of those things.
  Activities({Activity(RoomType::JiaoShi, 20, {kHealth}, LimitType::HourLimit)});
  Load();
  SetClock(11, 0);
  TestStudent* s = MakeRegistered();
  s->property = {150, 150, 150, 150, 0};
  s->CheckEventPriority();
  s->SetLimit(RoomType::JiaoShi, 1);
  s->standIn().EndingEvent(nullptr);
  Run(0.5);
  ASSERT_TRUE(s->CurrentRoleEvent()->isCompleted()) << "the class waits another hour";
  s->PropertyReduceByHour();
  EXPECT_EQ(s->LimitDic().at(RoomType::JiaoShi), 0);
  ASSERT_TRUE(RunUntil([&] { return !s->CurrentRoleEvent()->isCompleted(); }, 1));
  EXPECT_EQ(s->TargetRoomId, RoomID::JiaoShi_Hai);
}

TEST_F(StudentTest, ASwitchIsHandedOverAgainWhenTheRoutineWalkingOutHasLostIt) {
  Activities({Activity(RoomType::JiaoShi, 10, {kHealth}, LimitType::NoLimit)});
  Load();
  // Asked again in every frame while the routine walks out, the same switch is not handed over twice;
  // but once the routine no longer holds it, it is.
  struct Case {
    const char* what;
    std::function<void(RE::RoleEvent&)> lose;
  };
  const Case cases[] = {
      {"its end action cleared", [](RE::RoleEvent& re) { re.ClearEndAction(); }},
      {"another end action set", [](RE::RoleEvent& re) { re.EndingEvent(nullptr); }},
      {"no longer walking out", [](RE::RoleEvent& re) { re.SetCompleting(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestStudent* s = MakeRegistered();
    s->CheckEventPriority();
    ASSERT_TRUE(RunUntil([&] { return s->CurrentRoleEvent()->isCompleting(); }, 1));
    const int enters = s->standIn().enters;
    c.lose(s->standIn());
    ASSERT_TRUE(RunUntil([&] { return s->standIn().enters > enters; }, 2));
    EXPECT_EQ(s->TargetRoomId, RoomID::JiaoShi_Hai);
  }
}

TEST_F(StudentTest, AWalkerRunsWhenTheWayLeftIsLongForTheMinuteAndWalksInRoomsAndToBed) {
  Load();
  TestStudent* s = MakeRegistered({-20, 0, -20});
  s->ClearRanking();
  s->TargetRoomId = RoomID::JiaoShi_Hai;
  struct Case {
    int32_t minute;
    float length;
    bool runs;
  };
  for (const Case& c :
       {Case{0, 250, true}, Case{0, 240, false}, Case{30, 130, true}, Case{30, 110, false}, Case{59, 1, true}}) {
    SCOPED_TRACE(std::to_string(c.minute) + " " + std::to_string(c.length));
    SetClock(10, c.minute);
    s->SetIsRun(false);
    s->IsInRoom = false;
    s->TargetRoomId = RoomID::JiaoShi_Hai;
    // Leave the run flag of an earlier case behind: inside a room it is cleared.
    s->IsInRoom = true;
    world.Tick(1.0f / 60);
    s->IsInRoom = false;
    engine::nav::Path path;
    path.corners = {s->transform()->position(), s->transform()->position() + Vector3{0, 0, c.length}};
    s->AI->SetPath(path);
    world.Tick(1.0f / 60);
    EXPECT_EQ(s->AI->maxSpeed > 11 * CardSystem::SpeedFactor(), c.runs) << s->AI->maxSpeed;
  }
  // Heading for bed: back to a walk.
  s->TargetRoomId = RoomID::BedRoom;
  world.Tick(1.0f / 60);
  EXPECT_LE(s->AI->maxSpeed, 11 * CardSystem::SpeedFactor());
  EXPECT_FLOAT_EQ(s->AI->maxAcceleration, s->AI->maxSpeed * 5);
}

}  // namespace
