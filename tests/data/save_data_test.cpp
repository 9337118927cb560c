/*
 * Pins the JSON text of a save by writing a small hand-built one, comparing it character for
 * character, then reading it back and writing it again. Partial text is read as well, to show
 * which values absent members keep, and a large amount of money makes the round trip to show its
 * precision.
 */
#include <gtest/gtest.h>

#include "data/save/SaveData.h"
#include "engine/Json.h"

namespace {

// Members not set here, such as the tasks and the last login date, appear in the golden text with
// their defaults. Keys 4 and 1 go in out of numeric order on purpose: sorting a dictionary on
// writing would change the text.
SaveData SmallSave() {
  SaveData s;
  s.diamond = 20;
  s.money = 150;
  s.guideStepId = 1;
  s.completeGuideIds = {2};
  MapData m;
  m.id = 1;
  m.money = 0;
  m.merit = 0.5f;
  m.population = 3;
  m.isUnLocked = 1;
  m.graduationNum = 0;
  m.doubleIncomeTime = 0;
  m.offLineHour = 8;
  BuildingData b{3, 1, {RoomData{301, 1, {ItemData{30101, 2}}}}, {4}};
  m.buildings.push_back(b);
  // The identifier is written in decimal, so 0x03110111 appears as 51446033.
  m.students.push_back(StudentData{0x03110111u, {140, 140, 140, 140, 0}, 1});
  m.rubbishPointsDic["Dormitory0"] = {RubbishData{"p1", 2}};
  m.lvSoldierNumDic[4] = 7;
  m.lvSoldierNumDic[1] = 2;
  s.maps.push_back(m);
  s.CardBoxSaveDic[4] = CardBoxData{0, 30, 1};
  s.CardBoxSaveDic[1] = CardBoxData{};
  s.AdDataDic[5] = AdData{"2026/12/27", 1, 0};
  return s;
}

}  // namespace

TEST(SaveDataFormat, GoldenText) {
  // The adjacent literals join into one line without breaks. Member order, the ".0" of whole
  // floating-point numbers and dictionary keys as strings are all part of the comparison.
  const std::string expected =
      R"({"diamond":20.0,"money":150.0,"offLineTime":"","offLineHour":0,"guideStepId":1,"completeGuideIds":[2],)"
      R"("maps":[{"id":1,"money":0.0,"merit":0.5,"population":3.0,"isUnLocked":1,"graduationNum":0,)"
      R"("buildings":[{"id":3,"isBuilt":1,"rooms":[{"id":301,"isBuilt":1,"items":[{"id":30101,"Lv":2}]}],"workers":[4]}],)"
      R"("tasks":[],"taskCompletedIds":[],"achievements":[],"achievementCompletedIds":[],"doubleIncomeTime":0,)"
      R"("doubleIncomeAdTimes":0,"doubleIncomeDate":"","offLineTime":"","offLineHour":8,"soldierTrainingLv":1,)"
      R"("students":[{"registerUid":51446033,"property":[140.0,140.0,140.0,140.0,0.0],"sex":1}],"soldiers":[],)"
      R"("offLineSecond":0,"rubbishPointsDic":{"Dormitory0":[{"pointId":"p1","rubbishType":2}]},)"
      R"("lvSoldierNumDic":{"4":7,"1":2}}],"CardSaveDic":{},"CardBoxSaveDic":{"4":{"curAdCount":0,"curTimer":30,)"
      R"("curTimerIndex":1},"1":{"curAdCount":0,"curTimer":0,"curTimerIndex":0}},"LevelSaveList":[],)"
      R"("lastOpenCardDate":"","lastLoginDate":"","loginDays":0,"AdDataDic":{"5":{"lastOpenDate":"2026/12/27",)"
      R"("playAdCount":1,"refuseAdCount":0}},"loginRewardDate":""})";
  EXPECT_EQ(engine::ToJsonText(SmallSave()), expected);
  auto back = engine::FromJsonText<SaveData>(expected);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(engine::ToJsonText(*back), expected);
  // Insertion order survives reading too: 4 stays ahead of 1.
  EXPECT_EQ(back->maps[0].lvSoldierNumDic.Keys(), (std::vector<int32_t>{4, 1}));
}

TEST(SaveDataFormat, MissingMembersKeepConstructorValuesAndUnknownOnesAreIgnored) {
  auto s = engine::FromJsonText<SaveData>(R"({"diamond":5,"maps":[{"id":2,"offLineSecond":77,"extra":true}],"new":1})");
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->money, -1);
  EXPECT_EQ(s->guideStepId, -1);
  EXPECT_EQ(s->maps[0].merit, -1);
  EXPECT_EQ(s->maps[0].soldierTrainingLv, 1);
  EXPECT_EQ(s->maps[0].offLineSecond, 77);  // carried through unchanged
  EXPECT_NE(engine::ToJsonText(*s).find(R"("offLineSecond":77)"), std::string::npos);
}

TEST(SaveDataFormat, LargeMoneyKeepsSmallIncomes) {
  SaveData s;
  // A 32-bit float steps by 2 at this size and would drop the 0.25, while a double holds the sum
  // exactly.
  s.money = 20'000'000.0;
  s.money += 0.25;
  auto back = engine::FromJsonText<SaveData>(engine::ToJsonText(s));
  ASSERT_TRUE(back.has_value());
  EXPECT_DOUBLE_EQ(back->money, 20'000'000.25);
}
