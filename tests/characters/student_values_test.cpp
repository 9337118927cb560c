// A student's values on the standard academy: the record's ties, the buffs at their edges, the hourly
// loss, gains with buff factors and caps, item gains with card and building bonuses, the saved record,
// the displays and the speech bubbles.
#include <memory>
#include <string>
#include <vector>

#include "characters/ExpressionParameter.h"
#include "characters/Student.h"
#include "data/Config.h"
#include "engine/Log.h"
#include "framework/EventManager.h"
#include "simulation/sim_fixture.h"

namespace {

using Constant::Buff;
using Constant::DialogBubbleType;
using P = StudentPropertyName;
// The room type of a bubble's default row.
const RoomType kAnyRoom = static_cast<RoomType>(-1);

// A student whose buffs, counters and registration a test may set.
struct ProbeStudent : Student {
  using Student::_buffs;
  using Student::_LimitDic;
  // The flag and the bed's point change together, so a bed of 0 puts the student back to
  // unregistered with no point left behind.
  void SetRegistered(uint32_t bed) {
    _isRegistered = bed != 0;
    SetRegisterPointUid(bed);
  }
};

// Keeps every world-following element broadcast while alive.
struct ObjUIRecorder {
  // Holds shared ownership, so the raw pointers that Of() hands out stay valid until this vector
  // is cleared or the recorder goes.
  std::vector<std::shared_ptr<ObjUIParameter>> shown;
  // The callback captures this, so the recorder has to stay where it was built. Declared after
  // shown, the subscription is created once the vector exists and is destroyed before it.
  Subscription sub =
      EventManager::OnShowObjUI.Subscribe(Callback<engine::Transform*, std::shared_ptr<ObjUIParameter>>::Bind(
          this, [this](engine::Transform* const&, const std::shared_ptr<ObjUIParameter>& p) { shown.push_back(p); }));
  // Picks the elements whose dynamic type is T or derives from it, in broadcast order. Other kinds
  // are skipped, so a test can count bubbles while faces are shown too. The result is a fresh
  // vector of borrowed pointers.
  template <class T>
  std::vector<T*> Of() const {
    std::vector<T*> out;
    for (const auto& p : shown)
      if (auto* t = dynamic_cast<T*>(p.get())) out.push_back(t);
    return out;
  }
};

// Loads a standard academy with one desk that gives values and one stand that is not bought, then
// adds a single unregistered student. Tests set the student's values directly and read the outcome
// from the record, the buffs, the saved data or the broadcast elements.
class StudentValuesTest : public sim_test::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    auto& config = GameConfigManager::instance();
    // The desk raises Study 10 and Mood 4; the tank stand (not bought) would raise Clean.
    ::ItemDataConfig desk;
    desk.itemID = 50112;
    desk.time = 10;
    desk.price = 7;
    // valueIds and values run in parallel, and an id is the property's place in the record: 4 is
    // Study and gets 10, 2 is Mood and gets 4.
    desk.valueIds = {4, 2};
    desk.values = {10, 4};
    config.ItemDataConfigDic[ItemID(50112)] = {desk};
    ::ItemDataConfig stand = desk;
    stand.itemID = 160203;
    stand.valueIds = {0};
    stand.values = {10};
    // Two rows give the stand two levels, which is why a test can take it to its highest level
    // with Lv = 2.
    config.ItemDataConfigDic[ItemID(160203)] = {stand, stand};
    ::ItemConfig standRow;
    standRow.id = 160203;
    standRow.name = "text_stand";
    config.ItemConfig.Set(160203, standRow);

    // A fixed seed makes the chance-based bubble tests come out the same on each run.
    world.random().Seed(3);
    gm = LoadAcademy(sim_test::AcademyScene(sim_test::StandardBuildings(), {{"root", "Environment"}}, false));
    ASSERT_NE(gm, nullptr);
    // Loading goes on across ticks, so the world is driven for at most 120 frames of 1/60 s, two
    // seconds in all, and stops early once loading is done. The assert after it catches a load
    // that never finished.
    for (int i = 0; i < 120 && !Global::IsLoadDone(); ++i) world.Tick(1.0f / 60);
    ASSERT_TRUE(Global::IsLoadDone());
    classroom = gm->GetRoom(Global::GetRoomUid(BuildingID::Teaching, 0, 0));
    ASSERT_NE(classroom, nullptr);
    // The item indices rest on the layout of the standard classroom: 1 is the desk, and the tests
    // use 3 for the tank stand. A change to that layout has to be followed here.
    desk50112 = classroom->items[1].Get();
    bedPoint = gm->GetRoom(Global::GetRoomUid(BuildingID::Dormitory, 0, 0))->items[0].Get()->points[0].uid;
    // At step 1 the student's values are not saved, so the tests start at step 2 and the saving
    // test goes back to 1 by itself.
    GameDataManager::instance().SetGuideStepId(2);

    student = engine::GameObject::Create("Student")->AddComponent<ProbeStudent>();
    student->RoleId = RoleID::XueSheng;
  }
  void TearDown() override {
    // The factor is static and outlives the test. Without the reset, a value such as 1.5 from the
    // hourly loss test would leak into later tests if that test stopped early.
    Config::RubbishFactor = 1;
    SimTest::TearDown();
  }

  // Replaces the whole record, study included, which falls to 0 unless given. Assigning the record
  // does not touch the buff list, hence the CheckBuff right after it.
  void SetNeeds(float clean, float satiety, float mood, float health, float study = 0) {
    student->property = Student::Property(clean, satiety, mood, health, study);
    student->CheckBuff();
  }
  // Finds the record by the bed's point and gives null when there is none. The pointer leads into
  // the saved list itself, so tests call this again after each change instead of keeping it.
  const StudentData* Saved() const {
    for (const StudentData& s : GameDataManager::instance().GetMapData().students)
      if (s.registerUid == bedPoint) return &s;
    return nullptr;
  }

  GameManager* gm = nullptr;
  Room* classroom = nullptr;
  Item* desk50112 = nullptr;
  uint32_t bedPoint = 0;
  ProbeStudent* student = nullptr;
};

TEST_F(StudentValuesTest, TheRecordReadsByNumberAndTiesGoToTheEarlierNeed) {
  Student::Property p(50, 50, 70, 70, 1);
  EXPECT_EQ(p.GetPropertyValue(4), 1);
  EXPECT_EQ(p.GetPropertyValue(5), 0);
  EXPECT_EQ(p.GetPropertyValue(-1), 0);
  // An out parameter: GetMin and GetMax return the value and write here which need it belongs to,
  // so it is checked after each call.
  P name;
  EXPECT_EQ(p.GetMin(name), 50);
  EXPECT_EQ(name, P::Clean);
  EXPECT_EQ(p.GetMax(name), 70);
  EXPECT_EQ(name, P::Mood);
  // Study never takes part, however low or high.
  Student::Property q(90, 80, 80, 100, 300);
  EXPECT_EQ(q.GetMin(name), 80);
  EXPECT_EQ(name, P::Satiety);
  EXPECT_EQ(q.GetMax(name), 100);
  EXPECT_EQ(name, P::Health);
  // A short list keeps the fields it does not reach; a long one is cut at five.
  q.SetProperty({1, 2});
  // Two values replace only Clean and Satiety; 80, 100 and 300 remain from the constructor.
  EXPECT_EQ(q.ToArray(), (std::vector<float>{1, 2, 80, 100, 300}));
  q.SetProperty({5, 4, 3, 2, 1, 0});
  EXPECT_EQ(q.ToArray(), (std::vector<float>{5, 4, 3, 2, 1}));
  EXPECT_EQ(Student::Property::Default().ToArray(), (std::vector<float>{140, 140, 140, 140, 0}));
}

TEST_F(StudentValuesTest, BuffsFollowTheNeedsAtTheirEdges) {
  struct Case {
    Student::Property needs;
    std::vector<Buff> buffs;
  };
  // The good buffs start at 160, so 159.5 gives none, and the bad ones start at 40, so 41 gives
  // none. Mood at 0 adds BengKui and health at 0 adds ZhongBing on top of the ordinary bad buff.
  // The last row shows that health 0.5 is still only ShengBing. Clean and satiety have no extra
  // buff at 0.
  const Case cases[] = {
      {{160, 160, 160, 160, 0}, {Buff::GanJing, Buff::BaoShi, Buff::YuYue, Buff::JianKang}},
      {{159, 41, 100, 159.5f, 0}, {}},
      {{40, 40, 40, 40, 0}, {Buff::LaTa, Buff::JiE, Buff::JuSang, Buff::ShengBing}},
      {{0, 0, 0, 0, 0}, {Buff::LaTa, Buff::JiE, Buff::JuSang, Buff::ShengBing, Buff::BengKui, Buff::ZhongBing}},
      {{200, 100, 0, 0.5f, 0}, {Buff::GanJing, Buff::JuSang, Buff::ShengBing, Buff::BengKui}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.needs.ToArray()));
    // From the opposite state, so that every buff that should go really goes.
    SetNeeds(100, 100, 100, 100);
    SetNeeds(0, 0, 0, 0);
    SetNeeds(200, 200, 200, 200);
    student->property = c.needs;
    student->CheckBuff();
    std::vector<Buff> have = student->Buffs();
    // Both lists are sorted because the order in which buffs are held is not part of what is
    // tested.
    std::sort(have.begin(), have.end());
    std::vector<Buff> want = c.buffs;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(have, want);
  }
  // A refresh never lists a buff twice.
  SetNeeds(0, 0, 0, 0);
  student->CheckBuff();
  // Six is the full bad set: four buffs for needs at or below 40 plus the two for mood and health
  // at 0. A second refresh that appended again would give more.
  EXPECT_EQ(student->Buffs().size(), 6u);
}

TEST_F(StudentValuesTest, TheFaceShowsTheLowestNeedBelowOneHundred) {
  ObjUIRecorder ui;
  SetNeeds(100, 100, 100, 100);
  EXPECT_TRUE(ui.Of<ExpressionParameter>().empty());
  // Satiety and mood tie at 99 and the earlier one is shown. The check before this one had all
  // needs at exactly 100 and showed nothing, so the limit is strict.
  SetNeeds(120, 99, 99, 150);
  ASSERT_EQ(ui.Of<ExpressionParameter>().size(), 1u);
  EXPECT_EQ(ui.Of<ExpressionParameter>()[0]->PropertyName(), P::Satiety);
  EXPECT_EQ(ui.Of<ExpressionParameter>()[0]->Student.Get(), student);
}

TEST_F(StudentValuesTest, GainsCountTheBuffsOfTheirPropertyAndStayWithinTheCap) {
  struct Case {
    const char* what;
    Student::Property start;
    P property;
    float amount;
    float expected;
  };
  // A buff that counts moves the factor by 0.1, and the shares are added, not multiplied: cheerful
  // and healthy give 10 × 1.2 = 12, so 50 becomes 62, where multiplying would give 62.1. Cheerful
  // and gravely ill cancel out to 60. Glum alone gives 10 × 0.9 = 9, so 59. The negative study
  // amount is scaled as well: −10 × 1.1 = −11, so 50 becomes 39, while losses of the other needs
  // stay unscaled.
  const Case cases[] = {
      {"study with cheerful and healthy", {140, 140, 170, 170, 50}, P::Study, 10, 62},
      {"study with cheerful and gravely ill", {140, 140, 170, 0, 50}, P::Study, 10, 60},
      {"study with glum, ill not counted", {140, 140, 30, 30, 50}, P::Study, 10, 59},
      {"mood with glum", {140, 140, 30, 140, 0}, P::Mood, 10, 39},
      {"health while ill is not cut", {140, 140, 140, 30, 0}, P::Health, 10, 40},
      {"health while gravely ill", {140, 140, 140, 0, 0}, P::Health, 10, 9},
      {"clean while clean", {170, 140, 140, 140, 0}, P::Clean, 10, 181},
      {"satiety 199 + 10", {140, 199, 140, 140, 0}, P::Satiety, 10, 200},
      {"a loss is plain, even while dirty", {30, 140, 140, 140, 0}, P::Clean, -5, 25},
      {"a loss stops at 0", {140, 140, 3, 140, 0}, P::Mood, -5, 0},
      {"a zero amount loses nothing", {140, 140, 140, 140, 0}, P::Mood, 0, 140},
      {"a negative study amount takes the gain rule", {140, 140, 170, 140, 50}, P::Study, -10, 39},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    student->property = c.start;
    // The buffs must match the new start values before the gain, or the factors would come from
    // the previous case.
    student->CheckBuff();
    student->PropertyAddByItem(c.property, c.amount);
    EXPECT_FLOAT_EQ(student->property.GetPropertyValue(static_cast<int32_t>(c.property)), c.expected);
  }
  // A soldier's value is no part of a student.
  student->property = Student::Property::Default();
  student->PropertyAddByItem(P::Training, 10);
  EXPECT_EQ(student->property.ToArray(), Student::Property::Default().ToArray());
}

TEST_F(StudentValuesTest, TheHourlyLossIsHeavierUnderTheBadBuffs) {
  struct Case {
    const char* what;
    float rubbish;
    Student::Property start;
    std::vector<float> after;
  };
  // A need loses 2 an hour, or 4 while its own bad buff is on, and Study loses nothing. The
  // rubbish factor multiplies the loss of Clean alone: dirty at 1.5 loses 4 × 1.5 = 6, so 30
  // becomes 24, and without the buff 2 × 1.5 = 3, so 100 becomes 97. In the last row 3 − 4 and 2 −
  // 4 stop at 0.
  const Case cases[] = {
      {"no buffs", 1, {140, 140, 140, 140, 20}, {138, 138, 138, 138, 20}},
      {"every bad buff", 1, {40, 40, 40, 40, 20}, {36, 36, 36, 36, 20}},
      {"dirty with more rubbish", 1.5f, {30, 100, 100, 100, 0}, {24, 98, 98, 98, 0}},
      {"clean with more rubbish", 1.5f, {100, 100, 100, 100, 0}, {97, 98, 98, 98, 0}},
      {"never below 0", 1, {1, 3, 0, 2, 0}, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Config::RubbishFactor = c.rubbish;
    student->property = c.start;
    student->CheckBuff();
    student->PropertyReduceByHour();
    EXPECT_EQ(student->property.ToArray(), c.after);
  }
  // The loss refreshes the buffs: 42 → 40 is hungry now.
  student->property = Student::Property(140, 42, 140, 140, 0);
  student->CheckBuff();
  student->PropertyReduceByHour();
  EXPECT_TRUE(student->HasBuff(Buff::JiE));
}

TEST_F(StudentValuesTest, AnHourTakesOneOffTheCountersOfHourLimitedActivitiesOnly) {
  auto& activities = GameConfigManager::instance().StudentActivity;
  // The row stores the limit type as a plain number, so the enum has to be converted by hand.
  const auto limit = [](Constant::StudentActivityLimitType t) { return static_cast<int32_t>(t); };
  activities.Set(RoomType::ShiTangHC,
                 RoomCondition{RoomType::ShiTangHC, 10, {1}, limit(Constant::StudentActivityLimitType::HourLimit)});
  activities.Set(RoomType::YiWuShi,
                 RoomCondition{RoomType::YiWuShi, 10, {3}, limit(Constant::StudentActivityLimitType::HourLimit)});
  activities.Set(RoomType::JiaoShi,
                 RoomCondition{RoomType::JiaoShi, 10, {4}, limit(Constant::StudentActivityLimitType::TimeLineLimit)});
  student->_LimitDic = {{RoomType::ShiTangHC, 3}, {RoomType::YiWuShi, 0}, {RoomType::JiaoShi, 2}};
  // Four hours are one more than the largest hour counter, so the 3 reaches 0 and then has to stay
  // there, as does the counter that starts at 0.
  for (int hour = 0; hour < 4; ++hour) student->PropertyReduceByHour();
  EXPECT_EQ(student->_LimitDic.at(RoomType::ShiTangHC), 0);
  EXPECT_EQ(student->_LimitDic.at(RoomType::YiWuShi), 0);
  EXPECT_EQ(student->_LimitDic.at(RoomType::JiaoShi), 2) << "a window index is no hour counter";
  // A counter that has run down to 0 keeps its entry, and no entry is added for other rooms.
  EXPECT_EQ(student->_LimitDic.size(), 3u);
}

TEST_F(StudentValuesTest, ItemGainsAddCardAndBuildingBonusesOnlyToWhatTheItemGives) {
  // A study card for classrooms, owned at level 1: +3 study per use.
  ::CardConfig card;
  card.id = 1;
  card.attributeType = "0,4";
  // The card names its target room as text, so the enum's number is written out as a string.
  card.targetData = std::to_string(static_cast<int32_t>(RoomType::JiaoShi));
  card.attributeBase = 3;
  card.chipFactor = 1;
  GameConfigManager::instance().CardConfigDic.Set(1, card);
  GameDataManager::instance().GetData().CardSaveDic.Set(1, CardData{0, 1});
  Building* teaching = classroom->Parent();
  ASSERT_NE(teaching, nullptr);

  struct Case {
    const char* what;
    SpecialAwardType buff;
    float buffValue;
    float study, mood, health;
  };
  // The desk gives 10 Study and 4 Mood from a start of 0 and 140. The card makes Study 10 + 3 =
  // 13, a study buff of 5 makes it 18, and a mood buff makes Mood 140 + 4 + 5 = 149. Health stays
  // at 140 under its buff because the desk gives no Health to add to.
  const Case cases[] = {
      {"card only", SpecialAwardType::Default, 0, 13, 144, 140},
      {"study buff", SpecialAwardType::StudyBuff, 5, 18, 144, 140},
      {"mood buff", SpecialAwardType::MoodBuff, 5, 13, 149, 140},
      {"health buff creates nothing", SpecialAwardType::HealthBuff, 5, 13, 144, 140},
      {"money buff adds no value", SpecialAwardType::MoneyBuff, 5, 13, 144, 140},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    teaching->IsBuffed = c.buff != SpecialAwardType::Default;
    teaching->BuffType = c.buff;
    teaching->BuffValue = c.buffValue;
    // The default needs of 140 lie between the bad and good edges, so no buff factor bends the
    // sums expected below.
    student->property = Student::Property::Default();
    student->CheckBuff();
    student->PropertyAddByItem(desk50112->Uid);
    EXPECT_FLOAT_EQ(student->property.Study, c.study);
    EXPECT_FLOAT_EQ(student->property.Mood, c.mood);
    EXPECT_FLOAT_EQ(student->property.Health, c.health);
    EXPECT_FLOAT_EQ(student->property.Clean, 140);
  }
  // The building keeps its buff between calls, so it is switched off here and the checks that
  // follow count the card alone.
  teaching->IsBuffed = false;

  // The tank stand is not bought: nothing, neither its own value nor a bonus.
  student->property = Student::Property::Default();
  student->PropertyAddByItem(classroom->items[3].Get()->Uid);
  EXPECT_EQ(student->property.ToArray(), Student::Property::Default().ToArray());
  // The room form takes every item in order: the desk's gain and the card's once.
  student->PropertyAddByRoom(classroom->Uid);
  EXPECT_FLOAT_EQ(student->property.Study, 13);
  // The bars of the desk show the gain with the card, from the current values, uncapped.
  student->property = Student::Property(140, 140, 198, 140, 100);
  const Student::PropertyBars bars = student->GetPropertyUIDomain(desk50112->Uid, false);
  // One bar for each property the desk raises, in the order the desk lists them, so Study comes
  // before Mood.
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0].name, P::Study);
  EXPECT_FLOAT_EQ(bars[0].curValue, 100);
  EXPECT_FLOAT_EQ(bars[0].targetValue, 113);
  EXPECT_EQ(bars[1].name, P::Mood);
  // 198 + 4 passes the cap: the bar reports the plain sum of 202 while its maximum stays 200.
  EXPECT_FLOAT_EQ(bars[1].targetValue, 202);
  EXPECT_FLOAT_EQ(bars[1].maxValue, 200);
}

TEST_F(StudentValuesTest, ValuesGoIntoTheBedsRecordExceptDuringTheRegistrationTutorial) {
  // Without a bed there is no record to write.
  student->PropertyAddByItem(P::Mood, -10);
  EXPECT_TRUE(GameDataManager::instance().GetMapData().students.empty());

  student->SetRegistered(bedPoint);
  student->Sex = 1;
  // The registration tutorial is the saved guide (step 1): its values are not kept, whether or not
  // its guide is showing yet.
  GameDataManager::instance().SetGuideStepId(1);
  student->PropertyAddByItem(P::Mood, -10);
  student->PropertyReduceByHour();
  // Neither the item path nor the hourly path may create a record at this step, so both are run
  // before the check.
  EXPECT_EQ(Saved(), nullptr);

  GameDataManager::instance().SetGuideStepId(2);
  student->PropertyAddByItem(P::Study, 5);
  ASSERT_NE(Saved(), nullptr);
  // The gain and the hourly loss are each followed by a comparison with the live values, since
  // both have to write the record on their own.
  EXPECT_EQ(Saved()->property, student->property.ToArray());
  EXPECT_EQ(Saved()->sex, 1);
  student->PropertyReduceByHour();
  EXPECT_EQ(Saved()->property, student->property.ToArray());
  // Two saves for the same bed leave one entry, so the second updated the first and did not
  // append.
  EXPECT_EQ(GameDataManager::instance().GetMapData().students.size(), 1u);
}

TEST_F(StudentValuesTest, BubblesPickTheRoomRowAndNameItsWeakestItem) {
  auto& rows = GameConfigManager::instance().DialogBubbleConfig;
  const int32_t clean = static_cast<int32_t>(DialogBubbleType::CleanBad);
  const int32_t mood = static_cast<int32_t>(DialogBubbleType::MoodBad);
  // Both types have a classroom row and a default row with different texts, so the text shown
  // tells which row was picked. The chance of 100 keeps luck out of this test.
  rows = {
      {clean, RoomType::JiaoShi, 0, 100, {"fix @ to #"}},
      {mood, RoomType::JiaoShi, 0, 100, {"only # here"}},
      {clean, kAnyRoom, 0, 100, {"dirty @ #"}},
      {mood, kAnyRoom, 0, 100, {"sad"}},
  };
  // The target point belongs to the classroom's desk. With IsInRoom set, this is what leads to the
  // classroom rows.
  student->SetTargetUid(desk50112->points[0].uid);
  ObjUIRecorder ui;
  // Call this only after a bubble has been recorded, as back() on an empty list is undefined. The
  // pointer outlives the temporary vector because the recorder owns the element.
  const auto last = [&ui] { return ui.Of<DialogBubbleParameter>().back(); };

  // Unregistered: nothing at all.
  student->IsInRoom = true;
  student->ShowDialogBubble(DialogBubbleType::CleanBad);
  EXPECT_TRUE(ui.Of<DialogBubbleParameter>().empty());

  student->SetRegistered(bedPoint);
  student->ShowDialogBubble(DialogBubbleType::CleanBad);
  ASSERT_EQ(ui.Of<DialogBubbleParameter>().size(), 1u);
  // The weakest item raising Clean is the unbought tank stand: "#" says build, "@" its name in red.
  EXPECT_EQ(last()->ShowText(), "fix <color=#ff0000>text_stand</color> to 建造");
  EXPECT_EQ(last()->roomType, static_cast<int32_t>(RoomType::JiaoShi));
  EXPECT_FLOAT_EQ(last()->Duration, 5);
  // Without an at sign the "#" stays.
  student->ShowDialogBubble(DialogBubbleType::MoodBad);
  EXPECT_EQ(last()->ShowText(), "only # here");
  // Once the stand is at its highest level, the default row speaks, with nothing replaced.
  Item* stand = classroom->items[3].Get();
  // With the stand at its top level no item that raises Clean is left to build or upgrade, so the
  // classroom row has nothing to name.
  stand->Lv = 2;
  student->ShowDialogBubble(DialogBubbleType::CleanBad);
  EXPECT_EQ(last()->ShowText(), "dirty @ #");
  EXPECT_EQ(last()->roomType, -1);
  stand->Lv = 0;
  // Outside a room, the default row.
  student->IsInRoom = false;
  student->ShowDialogBubble(DialogBubbleType::CleanBad);
  EXPECT_EQ(last()->ShowText(), "dirty @ #");
  // A type without a default row is logged and shows nothing.
  engine::LogCapture log;
  const size_t before = ui.shown.size();
  student->ShowDialogBubble(DialogBubbleType::QueueTooLong);
  // All kinds of elements are counted here, not only bubbles, so nothing at all may be broadcast
  // for the missing row.
  EXPECT_EQ(ui.shown.size(), before);
  EXPECT_TRUE(log.Contains("ID 11 在表中没有找到roomType = -1 的值"));
}

TEST_F(StudentValuesTest, ABubbleShowsWithTheRowsChance) {
  auto& rows = GameConfigManager::instance().DialogBubbleConfig;
  const int32_t id = static_cast<int32_t>(DialogBubbleType::SomethingTodo);
  student->SetRegistered(bedPoint);
  ObjUIRecorder ui;
  struct Case {
    float probit;
    // Inclusive bounds on the bubbles seen in 200 tries. At 50 % the mean is 100 with a standard
    // deviation of about 7, so 70 to 130 leaves more than four deviations on either side.
    int low, high;
  };
  // 200 tries each: never below 0 %, always at 100 %, about half at 50 %.
  for (const Case& c : {Case{-1, 0, 0}, Case{100, 200, 200}, Case{50, 70, 130}}) {
    rows = {{id, kAnyRoom, 0, c.probit, {"x"}}};
    // The recorder lives through all three cases, so it is emptied to make each count start at 0.
    ui.shown.clear();
    for (int i = 0; i < 200; ++i) student->ShowDialogBubble(DialogBubbleType::SomethingTodo);
    const int n = static_cast<int>(ui.Of<DialogBubbleParameter>().size());
    EXPECT_GE(n, c.low) << c.probit;
    EXPECT_LE(n, c.high) << c.probit;
  }
}

TEST_F(StudentValuesTest, TheHourlyCheckSpeaksOfTheLowestNeed) {
  auto& rows = GameConfigManager::instance().DialogBubbleConfig;
  rows.clear();
  // Each type from 1 to 10 gets a text carrying its own number, so the text alone reveals which
  // type the check chose. The chance of 100 makes a chosen bubble certain to show.
  for (int32_t id = 1; id <= 10; ++id) rows.push_back({id, kAnyRoom, 0, 100, {"b" + std::to_string(id)}});
  gm->AddRole(RoleID::XueSheng, student);
  student->SetRegistered(bedPoint);
  ObjUIRecorder ui;
  struct Case {
    Student::Property needs;
    const char* text;  // nullptr: no bubble
  };
  // A mood of 0 goes before a health of 0, and otherwise the lowest need speaks. Exactly 40 is
  // still the milder type, 39 the worse one, and exactly 100 is silent. In the last row clean at 0
  // is the lowest and stays silent, and mood at 50 does not take its place.
  const Case cases[] = {
      {{120, 120, 0, 0, 0}, "b9"},                                          // mood at 0 first
      {{120, 120, 50, 0, 0}, "b10"},                                        // then health at 0
      {{39, 120, 50, 120, 0}, "b5"},                                        // clean below 40: worse
      {{120, 40, 50, 120, 0}, "b2"},                                        // satiety at 40: bad
      {{120, 120, 99, 120, 0}, "b3"},                                       // mood just below 100
      {{120, 120, 100, 120, 0}, nullptr}, {{0, 120, 50, 120, 0}, nullptr},  // clean at 0 says nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.needs.ToArray()));
    ui.shown.clear();
    student->property = c.needs;
    student->CheckStateToShowDialog();
    // The simulation runs on before the bubbles are counted, in the silent cases too, so that a
    // bubble arriving late would also be noticed.
    Run(1.1);
    const auto bubbles = ui.Of<DialogBubbleParameter>();
    if (!c.text) {
      EXPECT_TRUE(bubbles.empty());
      // Goes on to the next case, since the checks below read the first bubble and here there is
      // none.
      continue;
    }
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0]->ShowText(), c.text);
  }
}

}  // namespace
