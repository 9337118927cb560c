// The game clock: minutes from frame time, the hourly step, midnight, the pause, the online time and
// its uploads, the students' needs walk, the barracks guide, the night offer and the debug jump.
#include "characters/Student.h"
#include "clock_fixture.h"
#include "data/save/SaveData.h"
#include "engine/Json.h"
#include "services/NetworkManager.h"
#include "services/UserBehavior.h"

using namespace sim_test;

namespace {

// Feeds the game clock hand-made frame times and checks the time it holds, the events it sends and
// what reaches storage. Half a second of frame time makes one game minute, so a test usually sets
// the clock a minute before the hour it wants and steps over it, which sets off the hourly step.
// Saved values and preferences have to be prepared before Clock() is first called, because the
// clock takes its starting hour and online time from them. Event counters are made after the time
// is set and before the step, so they cover the step alone.
class TimeManagerTest : public ClockTest {};

// The hour of map 1 as the stored game holds it; none when nothing is stored.
std::optional<int32_t> StoredHour() {
  // Reads the storage again on each call instead of asking GameDataManager, whose hour in memory
  // changes as soon as the clock is set. Only this shows whether a save was really written.
  std::optional<std::string> text = engine::Storage::Save().Load(GameDataManager::kSaveKey);
  // No save gives an empty result and not 0, since 0 is a real stored hour: midnight.
  if (!text) return std::nullopt;
  std::optional<SaveData> data = engine::FromJsonText<SaveData>(*text);
  if (!data || data->maps.empty()) return std::nullopt;
  return data->maps.front().offLineHour;
}

}  // namespace

TEST_F(TimeManagerTest, StartsAtTheSavedHourAndKeepsTheSaveEqualToTheClock) {
  TimeManager& clock = Clock();
  EXPECT_EQ(clock.GetCurrentHour(), 8) << "the saved hour of map 1";
  EXPECT_EQ(clock.GetCurrentMinute(), 0);
  EXPECT_EQ(clock.CurMapID(), MapID::Tavrin);
  clock.SetHourAndMinute(5, 30);
  EXPECT_EQ(GameDataManager::instance().GetOfflineHour(MapID::Tavrin), 5);
  EXPECT_EQ(clock.GetCurrentMinute(), 30);
  // The battle's noon is not stored.
  clock.SetHourImmediate(12);
  EXPECT_EQ(clock.Hour(), 12);
  EXPECT_EQ(GameDataManager::instance().GetOfflineHour(MapID::Tavrin), 5);
  // Two game hours are 120 game minutes of half a second each, so 60 real seconds.
  EXPECT_FLOAT_EQ(TimeManager::GetRealTimeByGameHour(2), 60);
}

TEST_F(TimeManagerTest, AnAbsentSavedHourStartsTheClockAtMidnight) {
  // -1 marks an hour that was never saved. It must be set before Clock() starts the clock, which
  // then falls back to 0 instead of taking over the negative hour.
  GameDataManager::instance().SetOfflineHour(MapID::Tavrin, -1);
  EXPECT_EQ(Clock().GetCurrentHour(), 0);
  EXPECT_TRUE(TimeManager::IsInit);
}

TEST_F(TimeManagerTest, ALongFrameAddsOneMinuteAndTheRestCarriesOverToTheNextFrames) {
  TimeManager& clock = Clock();
  // 1.3 s would cover two minutes, but a frame adds one at most: 1.3 - 0.5 leaves 0.8. The next
  // frame makes 0.81, pays for the second minute and leaves 0.31; the third reaches only 0.32, too
  // little for another.
  Frame(1.3f);
  EXPECT_EQ(clock.minute, 1);
  EXPECT_NEAR(clock.timer, 0.8f, 1e-5);
  Frame(0.01f);
  EXPECT_EQ(clock.minute, 2);
  EXPECT_NEAR(clock.timer, 0.31f, 1e-5);
  Frame(0.01f);
  EXPECT_EQ(clock.minute, 2);
  // Sixty frames a second: a game minute every 30 frames.
  clock.timer = 0;
  // 300 frames at sixty a second are 5 s, or ten minutes, on top of the two already counted.
  for (int i = 0; i < 300; ++i) Frame();
  EXPECT_EQ(clock.minute, 12);
}

TEST_F(TimeManagerTest, TheClockWaitsForTheLoadingGateButTheOnlineTimeDoesNot) {
  TimeManager& clock = Clock();
  GameManager::IsInit = false;
  Minutes(4);
  EXPECT_EQ(clock.minute, 0);
  EXPECT_FLOAT_EQ(clock.timer, 0);
  // Four game minutes are 2 s of real time. They count as online time although the closed gate
  // keeps the timer itself at 0.
  EXPECT_FLOAT_EQ(clock.OnlineTime, 2);
}

TEST_F(TimeManagerTest, EachNewHourRunsTheHourlyStepAndSavesTheGame) {
  TimeManager& clock = Clock();
  clock.SetHourAndMinute(9, 58);
  EventCounter business(EventManager::OnCheckBusiness);
  engine::LogCapture log;
  Minutes(1);
  EXPECT_EQ(business.count, 0);
  // The hour in memory is already 9 here, so an 8 in storage proves that neither setting the clock
  // nor a plain minute saves the game.
  EXPECT_EQ(StoredHour(), 8) << "as stored when the game was loaded";
  Minutes(1);
  EXPECT_EQ(clock.GetCurrentHour(), 10);
  EXPECT_EQ(clock.minute, 0);
  EXPECT_EQ(business.count, 1);
  EXPECT_TRUE(log.Contains("当前时间 hour:10"));
  EXPECT_EQ(StoredHour(), 10);
}

TEST_F(TimeManagerTest, MidnightStartsANewDayWithTheWholeHourlyStep) {
  LoadAcademy(AcademyScene(StandardBuildings()));
  Spawner* spawner = Spawner::GetInstance();
  ASSERT_NE(spawner, nullptr);
  // Any value but 0 will do: the new day has to put the index back to 0, and that must be visible.
  spawner->_busSpawnIdx = 2;
  TimeManager& clock = Clock();
  clock.SetHourAndMinute(23, 59);
  EventCounter business(EventManager::OnCheckBusiness);
  EventCounter money(EventManager::OnMoneyChanged);
  Minutes(1);
  EXPECT_EQ(clock.GetCurrentHour(), 0);
  EXPECT_EQ(clock.minute, 0);
  EXPECT_EQ(spawner->_busSpawnIdx, 0);
  EXPECT_EQ(business.count, 1);
  EXPECT_EQ(money.count, 1) << "the hour's money is settled";
  EXPECT_EQ(StoredHour(), 0);
}

TEST_F(TimeManagerTest, PausedTheTimerDrainsButNoMinuteNorHourPasses) {
  TimeManager& clock = Clock();
  clock.SetHourAndMinute(10, 59);
  clock.SetTimePause(true);
  EventCounter business(EventManager::OnCheckBusiness);
  // The 1.5 s spent here are used up without adding minutes. If they piled up, the clock would
  // race ahead once the pause ends; instead only the 0.2 s of the next frame remain, and 0.3 s
  // more complete the one minute to 11:00.
  Minutes(3);
  Frame(0.2f);
  EXPECT_EQ(clock.GetCurrentHour(), 10);
  EXPECT_EQ(clock.minute, 59);
  EXPECT_NEAR(clock.timer, 0.2f, 1e-6);
  EXPECT_EQ(business.count, 0);
  clock.SetTimePause(false);
  Frame(0.3f);
  EXPECT_EQ(clock.GetCurrentHour(), 11);
}

TEST_F(TimeManagerTest, TheBehaviourLogIsUploadedOnTheWholeHalfMinutesThenEveryFiveMinutes) {
  // The online time is rounded to a whole second before it is compared, so 29.6 and 30.4 both
  // count as 30 while 29.4 counts as 29. A half goes to the even second: 600.5 is still 600. The
  // first seconds of play round to 0, which is not due.
  const std::pair<float, bool> cases[] = {
      {0.4f, false},  {29.4f, false}, {29.6f, true},   {30.4f, true}, {45, false},    {299.6f, true},
      {300.4f, true}, {330, false},   {599.4f, false}, {600, true},   {600.5f, true}, {601, false},
  };
  for (const auto& [online, due] : cases) EXPECT_EQ(TimeManager::IsBehaviorUploadDue(online), due) << online;

  // On the frame itself: a log with a record starts an upload.
  engine::Storage::Prefs().SetFloat("OnlineTime", 29.5f);
  TimeManager& clock = Clock();
  EXPECT_FLOAT_EQ(clock.OnlineTime, 29.5f);
  UserBehavior::instance().AppendWatchAdBehavior(5);
  EXPECT_EQ(UserBehavior::instance().dataList().back().onlineTime, 30) << "29.5 rounds to the even 30";
  NetworkManager* network = NetworkManager::GetInstance();
  // 29.5 + 0.05 rounds to 30, so the upload is due. The frame is far too short for a game minute,
  // which shows that the upload does not wait for one.
  Frame(0.05f);
  EXPECT_TRUE(network->IsPostingUserBehavior);
}

TEST_F(TimeManagerTest, WithoutStudentsTheNeedsWalkEndsAtOnceAndShowsNoRedDot) {
  LoadAcademy(AcademyScene(StandardBuildings()));
  TimeManager& clock = Clock();
  clock.SetHourAndMinute(10, 59);
  EventCounter redDot(EventManager::OnShowPropertyRedPoint);
  Minutes(1);
  EXPECT_EQ(clock.GetCurrentHour(), 11);
  // With nobody to visit, the walk is over by the time the hour has changed, and no later frame is
  // needed to clear the flag.
  EXPECT_FALSE(clock.IsCheckStudentProperty);
  EXPECT_EQ(redDot.count, 0);
}

TEST_F(TimeManagerTest, TheNeedsWalkTakesOneRegisteredStudentPerFrameThenShowsTheRedDot) {
  GameManager* gm = LoadAcademy(AcademyScene(StandardBuildings()));
  ASSERT_NE(gm, nullptr);
  // Two registered students and, between them, one not registered yet (and a role of another kind
  // that only looks registered).
  AddTestRole(gm, RoleID::XueSheng)->SetRegisterPointUid(0x03100003u);
  // The unregistered student stands in the middle on purpose. The walk has to pass over it within
  // a frame; if it cost a frame of its own, the walk would still be running after the single
  // Frame() below.
  for (bool registered : {true, false, true}) {
    auto* student = engine::GameObject::Create("Student")->AddComponent<Student>();
    student->RoleId = RoleID::XueSheng;
    gm->AddRole(RoleID::XueSheng, student);
    if (registered) student->Register();
  }
  TimeManager& clock = Clock();
  clock.SetHourAndMinute(10, 59);
  EventCounter redDot(EventManager::OnShowPropertyRedPoint);
  Minutes(1);
  EXPECT_TRUE(clock.IsCheckStudentProperty) << "the second registered student waits for the next frame";
  EXPECT_EQ(redDot.count, 0);
  Frame();
  EXPECT_FALSE(clock.IsCheckStudentProperty);
  EXPECT_EQ(redDot.count, 1);
  // One more frame after the end shows that the red dot is sent once per walk and not on each idle
  // frame.
  Frame();
  EXPECT_EQ(redDot.count, 1);
}

TEST_F(TimeManagerTest, AtEightTheBarracksGuideIsAskedForUntilItIsCompleted) {
  LoadAcademy(AcademyScene(StandardBuildings()));
  // The card panels are open, so a guide request stays waiting where the test can see it.
  CardSystem::CardIsOpen = true;
  TimeManager& clock = Clock();
  // A reference to the manager's own list, so the changes made here are what the clock sees at the
  // next hour.
  std::vector<int32_t>& completed = GameDataManager::instance().GetData().completeGuideIds;
  // With 400 among the completed guides, 8:00 asks for nothing. Once the list is emptied the same
  // hour does ask, so the entry alone makes the difference.
  completed = {400};
  clock.SetHourAndMinute(7, 59);
  Minutes(1);
  ASSERT_EQ(clock.GetCurrentHour(), 8);
  EXPECT_FALSE(GuideManager::HasInstance() && GuideManager::GetInstance()->IsTriggering());

  completed.clear();
  clock.SetHourAndMinute(8, 59);
  Minutes(1);
  EXPECT_FALSE(GuideManager::HasInstance() && GuideManager::GetInstance()->IsTriggering()) << "9:00 asks for none";
  clock.SetHourAndMinute(7, 59);
  Minutes(1);
  ASSERT_TRUE(GuideManager::HasInstance());
  EXPECT_TRUE(GuideManager::GetInstance()->IsTriggering());
}

TEST_F(TimeManagerTest, TheNightOfferIsShownAtHalfPastTheNightHoursAndWithdrawnFromSix) {
  TimeManager& clock = Clock();
  std::vector<bool> shown;
  auto release = EventManager::OnNightToDay.Subscribe(
      Callback<bool>::Bind(this, [&shown](const bool& isShow) { shown.push_back(isShow); }));
  struct Case {
    int32_t hour, minute;
    // An empty list means that nothing is sent, which differs from {false}, a message that
    // withdraws the offer.
    std::vector<bool> broadcasts;
  };
  const Case cases[] = {
      {0, 30, {true}}, {4, 30, {true}}, {4, 31, {}}, {3, 0, {}}, {5, 30, {}}, {6, 0, {false}}, {23, 10, {false}},
  };
  for (const Case& c : cases) {
    clock.SetHourAndMinute(c.hour, c.minute);
    // With the timer at 0 a frame of 0.01 s cannot complete a minute, so the hour and minute under
    // test are still the ones the clock looks at.
    clock.timer = 0;
    // Drops whatever setting the time may have sent, so that only the frame's own messages are
    // compared.
    shown.clear();
    Frame(0.01f);
    EXPECT_EQ(shown, c.broadcasts) << c.hour << ":" << c.minute;
  }
  // The callback writes to a local vector, so it must be unsubscribed before the test returns.
  release.Release();
}

TEST_F(TimeManagerTest, TheDebugJumpRunsTheHourAtOnceWithoutLogOrSaveAndStopsAtMidnight) {
  LoadAcademy(AcademyScene(StandardBuildings()));
  Spawner* spawner = Spawner::GetInstance();
  ASSERT_NE(spawner, nullptr);
  spawner->_busSpawnIdx = 1;
  TimeManager& clock = Clock();
  clock.SetHourAndMinute(10, 25);
  EventCounter business(EventManager::OnCheckBusiness);
  EventCounter money(EventManager::OnMoneyChanged);
  engine::LogCapture log;
  // The jump lands on the full hour: 10:25 and three hours give 13:00, not 13:25. Midnight is not
  // reached, so the bus index stays 1.
  clock.DebugAddHour(3);
  EXPECT_EQ(clock.GetCurrentHour(), 13);
  EXPECT_EQ(clock.minute, 0);
  EXPECT_EQ(spawner->_busSpawnIdx, 1);
  clock.DebugAddHour(12);  // 25 is past the day: midnight, not 1
  EXPECT_EQ(clock.GetCurrentHour(), 0);
  EXPECT_EQ(spawner->_busSpawnIdx, 0);
  // Two jumps give two hourly steps. The hours skipped in between do not run steps of their own.
  EXPECT_EQ(business.count, 2);
  EXPECT_EQ(money.count, 2);
  EXPECT_FALSE(clock.IsCheckStudentProperty);
  EXPECT_FALSE(log.Contains("当前时间"));
  EXPECT_EQ(StoredHour(), 8) << "as stored when the game was loaded";
}

TEST_F(TimeManagerTest, GoingToBattleStopsTheWalkSavesTheOnlineTimeAndClearsTheReadyFlag) {
  TimeManager& clock = Clock();
  // Half a minute's worth of time: enough to change the online time, too little to move the clock.
  Frame(0.25f);
  clock.ResetManager();
  EXPECT_FALSE(TimeManager::IsInit);
  EXPECT_FALSE(clock.IsCheckStudentProperty);
  // The online time is kept in the preferences, apart from the saved game. The default of -1 would
  // show up here if nothing had been written.
  EXPECT_FLOAT_EQ(engine::Storage::Prefs().GetFloat("OnlineTime", -1), 0.25f);
  EXPECT_EQ(StoredHour(), 8);
  // Back from battle the clock is ready again once the map scene starts its check.
  clock.StartCheckOffline(false);
  EXPECT_TRUE(TimeManager::IsInit);
}
