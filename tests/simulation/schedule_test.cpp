// The clock's schedules: the window rule, the open and business tests, the per-room-type business table
// over a day, the doors, and the table loading.
#include "clock_fixture.h"
#include "engine/Animator.h"

using namespace sim_test;

namespace {

// Sweeps the clock over the day and compares the hours at which something holds with an expected
// list. A test sets its schedules before its first Clock(), because the table is read then and not
// again for the same map.
class ScheduleTest : public ClockTest {
 protected:
  // The hours 0-23 at which the test holds, the clock set to each in turn.
  std::vector<int32_t> HoursWhere(const std::function<bool(TimeManager&)>& test) {
    // The clock is left at 23:00, so a caller that goes on to check one hour sets it again. The
    // hours come out ascending, the order the expected lists have to follow.
    TimeManager& clock = Clock();
    std::vector<int32_t> hours;
    for (int32_t h = 0; h < 24; ++h) {
      clock.SetHourAndMinute(h, 0);
      if (test(clock)) hours.push_back(h);
    }
    return hours;
  }

  // The standard academy with a door (an animated object with an animated leaf) in the bedroom and in
  // the classroom.
  void LoadAcademyWithDoors() {
    // The indexes follow the order of StandardBuildings: 1 is Building3_0 and 2 is Building5_0.
    // Reordering that list can hang a door where Door() does not look for it.
    Json buildings = StandardBuildings();
    const Json door = Json::parse(R"({"name": "环境", "children": [{"name": "door",
        "components": [{"type": "Animator"}], "children": [{"name": "leaf", "components": [{"type": "Animator"}]}]}]})");
    buildings[1]["children"][0]["children"].push_back(door);  // Building3_0/Room0
    buildings[2]["children"][0]["children"].push_back(door);  // Building5_0/Room0
    ASSERT_NE(LoadAcademy(AcademyScene(buildings)), nullptr);
  }

  // The open state of each animator of the room's door.
  static std::vector<bool> Door(const std::string& roomPath) {
    std::vector<bool> states;
    engine::GameObject* door = engine::GameObject::Find("Environment/" + roomPath + "/环境/door");
    // A missing door gives an empty list, which equals neither two open nor two shut animators, so
    // a wrong path cannot pass for a shut door.
    if (door == nullptr) return states;
    for (engine::Animator* a : door->GetComponentsInChildren<engine::Animator>(true))
      states.push_back(a->GetBool(TimeManager::Opening));
    return states;
  }
};

std::vector<int32_t> Range(int32_t from, int32_t to) {
  std::vector<int32_t> hours;
  for (int32_t h = from; h < to; ++h) hours.push_back(h);
  return hours;
}

// Appends without sorting, so the small hours are passed first: 22~6 is Join(Range(0, 6), {22,
// 23}), as a sweep from 0 to 23 meets them.
std::vector<int32_t> Join(std::vector<int32_t> a, const std::vector<int32_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

// The start hour belongs to the window and the end hour does not. A start later than the end runs
// over midnight: 22~6 holds 22, 23 and 0 to 5. Equal ends make an empty window, not a whole day.
TEST_F(ScheduleTest, TheWindowRuleOverTheDay) {
  struct Case {
    TimeManager::Timeline window;
    std::vector<int32_t> inside;
  };
  const Case cases[] = {
      {{22, 6}, Join(Range(0, 6), {22, 23})},
      {{0, 24}, Range(0, 24)},
      {{8, 12}, Range(8, 12)},
      {{8, 8}, {}},
      {{23, 0}, {23}},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> hours;
    for (int32_t h = 0; h < 24; ++h)
      if (c.window.Contains(h)) hours.push_back(h);
    EXPECT_EQ(hours, c.inside) << c.window.startTime << "~" << c.window.endTime;
  }
}

TEST_F(ScheduleTest, TheOpenWindowShiftedByADelayIsNotWrapped) {
  SetSchedules({
      Schedule(ScheduleType::ShangKe, {RoomType::JiaoShi}, "8~12", {"8~11"}),
      Schedule(ScheduleType::ZiYouHuoDong, {RoomType::GuangChang}, "0~24", {"0~24"}),
      Schedule(ScheduleType::ShuiJiao, {RoomType::SuShe}, "22~6", {"22~6"}),
      Schedule(ScheduleType::XiShu, {RoomType::XiShu}, "6~23", {"6~8"}),
  });
  auto opened = [this](ScheduleType type, int32_t delay) {
    return HoursWhere([=](TimeManager& c) { return c.IsOpenedSchedule(type, delay); });
  };
  EXPECT_EQ(opened(ScheduleType::ShangKe, -1), Range(7, 11));
  EXPECT_EQ(opened(ScheduleType::ShangKe, 1), Range(9, 13));
  // A window of 0~24 has to stay whole under these delays; shifted by 5 as plain numbers it would
  // be 5~29 and lose the hours 0 to 4.
  for (int32_t delay : {-1, 0, 1, 5}) EXPECT_EQ(opened(ScheduleType::ZiYouHuoDong, delay), Range(0, 24)) << delay;
  EXPECT_EQ(opened(ScheduleType::ShuiJiao, 1), Join(Range(0, 7), {23}));
  // 23 + 1 stays 24: hour 23 is inside 7~24, hour 0 is not.
  EXPECT_EQ(opened(ScheduleType::XiShu, 1), Range(7, 24));
  EXPECT_EQ(opened(ScheduleType::Default, 0), Range(0, 24));
  engine::LogCapture log;
  EXPECT_EQ(opened(ScheduleType::Swim, 0), std::vector<int32_t>{});
  EXPECT_TRUE(log.Contains("时间表里没有类型:Swim"));
}

// IsBusiness also answers through its second argument: the position of the window in force in the
// schedule's list, or -1 when none is. The canteen's windows 6~8, 11~13 and 17~19 read 0, 1 and 2,
// and hour 8 already reads -1.
TEST_F(ScheduleTest, TheBusinessTableHoldsTheWindowInForceEachHour) {
  std::vector<int32_t> canteen;
  HoursWhere([&canteen](TimeManager& c) {
    int32_t idx = 0;
    c.IsBusiness(RoomType::ShiTangHC, idx);
    canteen.push_back(idx);
    return false;
  });
  //                              0   1   2   3   4   5   6  7   8   9  10 11 12  13  14  15  16 17 18  19 ...
  const std::vector<int32_t> expected = {-1, -1, -1, -1, -1, -1, 0, 0,  -1, -1, -1, 1,
                                         1,  -1, -1, -1, -1, 2,  2, -1, -1, -1, -1, -1};
  EXPECT_EQ(canteen, expected);
  int32_t idx = 0;
  Clock().SetHourAndMinute(12, 0);
  EXPECT_TRUE(Clock().IsBusiness(RoomID::ShiTang, idx));
  EXPECT_EQ(idx, 1);
  // idx still holds 1 here, so the -1 checked next shows that a negative answer overwrites it.
  EXPECT_FALSE(Clock().IsBusiness(RoomType::Shop, idx)) << "a type no schedule governs";
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(HoursWhere([](TimeManager& c) { return c.IsBusinessSchedule(ScheduleType::ChiFan); }),
            Join(Join(Range(6, 8), Range(11, 13)), Range(17, 19)));
}

// A later schedule with business windows overwrites the room type's result even when it says
// closed. At 7 the canteen is inside ChiFan's 6~8, yet GouWu's 10~20 comes after it and gives -1.
// At 12 the shop keeps GouWu's window 0, since KuaiDi has none to put in its place.
TEST_F(ScheduleTest, ASchedulelessOrMissingTypeAndTheLastOfTwoGoverningSchedulesDecide) {
  SetSchedules({
      Schedule(ScheduleType::ChiFan, {RoomType::ShiTangHC}, "6~20", {"6~8"}),
      // Governs the canteen too and comes later: its closed window wins at 7.
      Schedule(ScheduleType::GouWu, {RoomType::ShiTangHC, RoomType::Shop}, "10~20", {"10~20"}),
      // No business windows: its room type keeps what it had.
      Schedule(ScheduleType::KuaiDi, {RoomType::Shop}, "8~17", {}),
  });
  TimeManager& clock = Clock();
  clock.SetHourAndMinute(7, 0);
  int32_t idx = 0;
  EXPECT_FALSE(clock.IsBusiness(RoomType::ShiTangHC, idx));
  EXPECT_EQ(idx, -1);
  EXPECT_FALSE(clock.IsBusinessSchedule(BuildingID::Canteen, 0));
  clock.SetHourAndMinute(12, 0);
  EXPECT_TRUE(clock.IsBusiness(RoomType::Shop, idx));
  EXPECT_EQ(idx, 0);
  engine::LogCapture log;
  EXPECT_FALSE(clock.IsBusinessSchedule(ScheduleType::KuaiDi));
  EXPECT_TRUE(log.Contains("时间表里没有类型:KuaiDi"));
  EXPECT_FALSE(clock.IsBusinessSchedule(ScheduleType::Swim));
  EXPECT_TRUE(log.Contains("时间表里没有类型:Swim"));
  EXPECT_TRUE(clock.IsBusinessSchedule(ScheduleType::Default));
}

TEST_F(ScheduleTest, ABuildingFollowsItsRoomKindAndADormitoryIsAlwaysInBusiness) {
  EXPECT_EQ(HoursWhere([](TimeManager& c) { return c.IsBusinessSchedule(BuildingID::Dormitory, 0); }), Range(0, 24));
  EXPECT_EQ(HoursWhere([](TimeManager& c) { return c.IsBusinessSchedule(BuildingID::Teaching, 0); }),
            Join(Range(8, 11), Range(14, 17)));
  EXPECT_EQ(HoursWhere([](TimeManager& c) { return c.IsBusinessSchedule(BuildingID::Teaching, 501); }),
            Join(Range(8, 11), Range(14, 17)));
  // A room kind that no schedule governs is always in business.
  ::RoomConfig shop;
  shop.id = 801;
  shop.type = RoomType::Shop;
  GameConfigManager::instance().RoomConfig.Set(801, shop);
  // The two questions differ for an ungoverned type: asked by building and room id it is in
  // business all day, while IsBusiness asked for RoomType::Shop says no and gives -1.
  EXPECT_EQ(HoursWhere([](TimeManager& c) { return c.IsBusinessSchedule(BuildingID::Shop, 801); }), Range(0, 24));
}

TEST_F(ScheduleTest, TheBuildingsAskTheClockThroughTheWorldHooks) {
  TimeManager& clock = Clock();
  const WorldHooks& hooks = WorldHooks::Current();
  clock.SetHourAndMinute(9, 0);
  EXPECT_TRUE(hooks.InBusiness(BuildingID::Teaching, 0));
  clock.SetHourAndMinute(12, 0);
  EXPECT_FALSE(hooks.InBusiness(BuildingID::Teaching, 0));
  EXPECT_TRUE(hooks.InBusiness(BuildingID::Dormitory, 0));
}

// The expected hours are the open window shifted by -1 joined with the one shifted by 1. Classes
// at 8~12 give 7~11 and 9~13, together 7 to 12; sleep at 22~6 gives 21~5 and 23~7, together 21 to
// 6.
TEST_F(ScheduleTest, DoorsOpenAnHourAroundTheOpenWindowOrWhileSomeoneIsInside) {
  LoadAcademyWithDoors();
  TimeManager& clock = Clock();
  ASSERT_EQ(Door("Building5_0/Room0"), std::vector<bool>(2, false));
  // Classes are open 8~12: the classroom door from 7 to 12.
  std::vector<int32_t> classroom, bedroom;
  for (int32_t h = 0; h < 24; ++h) {
    clock.SetHourAndMinute(h, 0);
    clock.CheckDoor();
    if (Door("Building5_0/Room0") == std::vector<bool>(2, true)) classroom.push_back(h);
    if (Door("Building3_0/Room0") == std::vector<bool>(2, true)) bedroom.push_back(h);
  }
  EXPECT_EQ(classroom, Range(7, 13));
  // Sleep is open 22~6: the bedroom door from 21 to 6.
  EXPECT_EQ(bedroom, Join(Range(0, 7), Range(21, 24)));

  Room* room = GameManager::GetInstance()->GetRoom(BuildingID::Teaching, 0, 0);
  ASSERT_NE(room, nullptr);
  // At 15 classes are in business (14~17) but outside the open window 8~12, so RoleNum is all that
  // holds the door open.
  clock.SetHourAndMinute(15, 0);
  room->RoleNum = 1;
  clock.CheckDoor();
  EXPECT_EQ(Door("Building5_0/Room0"), std::vector<bool>(2, true)) << "someone is inside";
  room->RoleNum = 0;
  WorldHooks::Current().DoCheckDoor();
  EXPECT_EQ(Door("Building5_0/Room0"), std::vector<bool>(2, false));
}

// The two shifts of 10~11 are 9~10 and 11~12, which leave a gap at 10 itself. A window of two
// hours or more has no such gap, because its shifts meet or overlap.
TEST_F(ScheduleTest, AOneHourWindowKeepsTheDoorShutDuringItsOwnHourAndTheNewHourSetsTheDoors) {
  SetSchedules({Schedule(ScheduleType::ShangKe, {RoomType::JiaoShi}, "10~11", {"10~11"})});
  LoadAcademyWithDoors();
  TimeManager& clock = Clock();
  std::vector<int32_t> open;
  clock.SetHourAndMinute(7, 59);
  for (int i = 0; i < 6; ++i) {
    Minutes(60);  // the hourly step sets the doors
    if (Door("Building5_0/Room0") == std::vector<bool>(2, true)) open.push_back(clock.GetCurrentHour());
  }
  EXPECT_EQ(open, (std::vector<int32_t>{9, 11}));
}

// At 10 the class schedule alone would open both door and business, but the later library schedule
// decides for the shared room type. At 14 its window 14~18 is in force, and the door opens through
// the shifted 13~17.
TEST_F(ScheduleTest, ARoomKindOfTwoSchedulesTakesTheLastOnesDoorAndBusiness) {
  SetSchedules({
      Schedule(ScheduleType::ShangKe, {RoomType::JiaoShi}, "8~12", {"8~11"}),
      Schedule(ScheduleType::TuShuGuan, {RoomType::JiaoShi}, "14~18", {"14~18"}),
  });
  LoadAcademyWithDoors();
  TimeManager& clock = Clock();
  clock.SetHourAndMinute(10, 0);
  clock.CheckDoor();
  int32_t idx = 0;
  EXPECT_FALSE(clock.IsBusiness(RoomType::JiaoShi, idx)) << "classes are on, the library is not";
  EXPECT_EQ(Door("Building5_0/Room0"), std::vector<bool>(2, false));
  clock.SetHourAndMinute(14, 0);
  clock.CheckDoor();
  EXPECT_TRUE(clock.IsBusiness(RoomType::JiaoShi, idx));
  EXPECT_EQ(Door("Building5_0/Room0"), std::vector<bool>(2, true));
}

TEST_F(ScheduleTest, TheTableIsReadOncePerMap) {
  TimeManager& clock = Clock();
  ASSERT_NE(clock.OpenTimeDic.Find(ScheduleType::ChiFan), nullptr);
  EXPECT_EQ(clock.OpenTimeDic.Find(ScheduleType::ChiFan)->startTime, 6);
  SetSchedules({Schedule(ScheduleType::ChiFan, {RoomType::ShiTangHC}, "9~10", {"9~10"})});
  clock.StartCheckOffline(false);
  clock.StartCheckOffline(true);
  EXPECT_EQ(clock.OpenTimeDic.Find(ScheduleType::ChiFan)->startTime, 6) << "the same map is not read again";
  EXPECT_EQ(clock.BusinessTimeDic.Find(ScheduleType::ChiFan)->size(), 3u);
}

// The capture starts before Clock() because the table is read, and the messages logged, inside
// that call. A bad text costs only its own window: "11~x" drops out and leaves two of three
// business windows.
TEST_F(ScheduleTest, AnUnreadableWindowIsLoggedAndLeftOut) {
  SetSchedules({Schedule(ScheduleType::ChiFan, {RoomType::ShiTangHC}, "6-20", {"6~8", "11~x", "17~19"})});
  engine::LogCapture log;
  TimeManager& clock = Clock();
  EXPECT_TRUE(log.Contains("时间表 ChiFan 的开放时间无法读取: \"6-20\""));
  EXPECT_TRUE(log.Contains("时间表 ChiFan 的营业时间无法读取: \"11~x\""));
  EXPECT_EQ(clock.OpenTimeDic.Find(ScheduleType::ChiFan), nullptr);
  ASSERT_NE(clock.BusinessTimeDic.Find(ScheduleType::ChiFan), nullptr);
  EXPECT_EQ(clock.BusinessTimeDic.Find(ScheduleType::ChiFan)->size(), 2u);
  EXPECT_FALSE(clock.IsOpenedSchedule(ScheduleType::ChiFan, 0));
}
