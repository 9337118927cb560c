// What items add to the values of their users: own rows, supporting items (interactID), the
// staffing test, and a room's weighted totals.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/Log.h"
#include "game_data_fixture.h"

namespace {

using game_data_test::GameDataTest;

constexpr StudentPropertyName kClean = StudentPropertyName::Clean;
constexpr StudentPropertyName kSatiety = StudentPropertyName::Satiety;
constexpr StudentPropertyName kMood = StudentPropertyName::Mood;
constexpr StudentPropertyName kHealth = StudentPropertyName::Health;
constexpr StudentPropertyName kStudy = StudentPropertyName::Study;
constexpr StudentPropertyName kTraining = StudentPropertyName::Training;

// Items of a classroom (501). Own rows at level 1 unless noted; "supports" is interactID.
constexpr int32_t kA = 50101;         // Study 3 (level 2: Study 5 and an empty slot)
constexpr int32_t kB = 50102;         // Study 1, Mood 2; supports A
constexpr int32_t kStaffed = 50103;   // Health 4; supports A; a teacher's point and a student's point
constexpr int32_t kSelf = 50104;      // Clean 2; supports itself
constexpr int32_t kBoth = 50105;      // Mood 1; supports A and B
constexpr int32_t kNobody = 50106;    // Training 1; supports an item the room does not hold
constexpr int32_t kRepeated = 50107;  // Satiety 2 and Satiety 6 in one row
constexpr int32_t kNoRows = 50108;    // configured, but without level rows

// Map 1: Teaching (5) slot 0, built: classroom 501 built with A, B and the staffed item, each at 1.
constexpr const char* kClassroomSave = R"({
  "diamond": 0, "money": 0, "offLineTime": "", "offLineHour": 0, "guideStepId": 1,
  "maps": [{"id": 1, "merit": 0, "population": 0, "isUnLocked": 1, "graduationNum": 0, "doubleIncomeTime": 0,
    "offLineHour": 0, "offLineTime": "2026/1/1 8:00:00",
    "buildings": [{"id": 5, "isBuilt": 1, "workers": [5], "rooms": [
      {"id": 501, "isBuilt": 1, "items": [{"id": 50101, "Lv": 1}, {"id": 50102, "Lv": 1}, {"id": 50103, "Lv": 1}]}]}]}]
})";

ItemDataConfig Row(std::vector<int32_t> ids, std::vector<float> values) {
  ItemDataConfig row;
  row.valueIds = std::move(ids);
  row.values = std::move(values);
  return row;
}

RoomData Room(std::vector<ItemData> items, int32_t isBuilt = 1) {
  RoomData room;
  room.id = 501;
  room.isBuilt = isBuilt;
  room.items = std::move(items);
  return room;
}

using Values = std::vector<std::pair<StudentPropertyName, float>>;

Values Entries(const ItemPropertyValues& values) { return Values(values.begin(), values.end()); }

class ItemValuesTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    GameConfigManager& config = GameConfigManager::instance();
    const auto student = static_cast<int32_t>(RoleID::XueSheng);
    const auto teacher = static_cast<int32_t>(RoleID::LaoShi);
    AddItem(kA, {student}, {}, {Row({4}, {3}), Row({4, -1}, {5, 9})});
    AddItem(kB, {student}, {kA}, {Row({4, 2}, {1, 2})});
    AddItem(kStaffed, {teacher, student}, {kA}, {Row({3}, {4})});
    AddItem(kSelf, {student}, {kSelf}, {Row({0}, {2})});
    AddItem(kBoth, {student}, {kA, kB}, {Row({2}, {1})});
    AddItem(kNobody, {static_cast<int32_t>(RoleID::EveryOne)}, {50199}, {Row({5}, {1})});
    AddItem(kRepeated, {student}, {}, {Row({1, 1}, {2, 6})});
    AddItem(kNoRows, {student}, {kA}, {});
    config.ItemDataConfigDic.Erase(static_cast<ItemID>(kNoRows));
  }

  void TearDown() override {
    WorldHooks::Current().GetRolesAt = nullptr;  // the lambdas below refer to this test's people
    GameDataTest::TearDown();
  }

  static void AddItem(int32_t id, std::vector<int32_t> pointRoles, std::vector<int32_t> supports,
                      std::vector<ItemDataConfig> rows) {
    GameConfigManager& config = GameConfigManager::instance();
    ItemConfig item;
    item.id = id;
    for (int32_t role : pointRoles) item.points.push_back(PointConfig{role, "", "", ""});
    item.interactID = std::move(supports);
    config.ItemConfig.Set(id, item);
    config.ItemDataConfigDic[static_cast<ItemID>(id)] = std::move(rows);
  }

  GameDataManager& LoadClassroom() {
    game_data_test::WriteText(root_ / "Config" / "initSaveConfig.json", kClassroomSave);
    return NewGame();
  }

  // The live teachers the staffing test sees.
  static void SetTeachers(const std::vector<StaffOnDuty>* teachers) { SetStaff(RoleID::LaoShi, teachers); }
  // The live staff of one kind, answered per place as the roster's index does.
  static void SetStaff(RoleID kind, const std::vector<StaffOnDuty>* staff) {
    WorldHooks::Current().GetRolesAt = [kind, staff](RoleID id, uint32_t place) {
      std::vector<StaffOnDuty> out;
      if (id == kind)
        for (const StaffOnDuty& person : *staff)
          if (person.TargetUid == place) out.push_back(person);
      return out;
    };
  }

  const uint32_t roomUid_ = Global::GetRoomUid(BuildingID::Teaching, 0, 0);
  uint32_t ItemUid(int index) const { return Global::GetItemUid(roomUid_, index); }
};

TEST_F(ItemValuesTest, AnItemGivesItsOwnRowPlusTheRowsOfTheItemsSupportingIt) {
  GameDataManager& data = LoadClassroom();
  struct Case {
    const char* what;
    RoomData room;
    int item;  // index in the room
    Values expected;
  };
  const Case cases[] = {
      {"unbuilt room", Room({{kA, 1}, {kB, 1}}, 0), 0, {}},
      {"item not bought", Room({{kA, 0}, {kB, 1}}), 0, {}},
      {"supported by B", Room({{kA, 1}, {kB, 1}}), 0, {{kStudy, 4}, {kMood, 2}}},
      {"supporter not bought", Room({{kA, 1}, {kB, 0}}), 0, {{kStudy, 3}}},
      {"B is supported by nobody", Room({{kA, 1}, {kB, 1}}), 1, {{kStudy, 1}, {kMood, 2}}},
      {"two supporters", Room({{kA, 1}, {kB, 1}, {kBoth, 1}}), 0, {{kStudy, 4}, {kMood, 3}}},
      {"empty slot of a row", Room({{kA, 2}}), 0, {{kStudy, 5}}},
      {"an item supporting itself counts twice", Room({{kSelf, 1}}), 0, {{kClean, 4}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Entries(data.GetItemRealValue(c.room, c.room.items[static_cast<size_t>(c.item)], roomUid_)), c.expected)
        << c.what;
}

TEST_F(ItemValuesTest, BrokenRowsAreReadSafelyAndLogged) {
  GameDataManager& data = LoadClassroom();
  engine::LogCapture log;
  const RoomData repeated = Room({{kRepeated, 1}});
  EXPECT_EQ(Entries(data.GetItemRealValue(repeated, repeated.items[0], roomUid_)), (Values{{kSatiety, 6}}));
  EXPECT_TRUE(log.Contains("属性1重复"));

  // A bought supporter without level rows adds nothing; its own value is empty.
  const RoomData noRows = Room({{kA, 1}, {kNoRows, 1}});
  EXPECT_EQ(Entries(data.GetItemRealValue(noRows, noRows.items[0], roomUid_)), (Values{{kStudy, 3}}));
  EXPECT_TRUE(Entries(data.GetItemRealValue(noRows, noRows.items[1], roomUid_)).empty());
  EXPECT_TRUE(log.Contains("itemDataConfig里没找到:50108"));

  // A row listing more properties than amounts reads 0 for the rest.
  GameConfigManager::instance().ItemDataConfigDic[static_cast<ItemID>(kSelf)] = {Row({0, 2}, {2})};
  const RoomData shortRow = Room({{kSelf, 1}});
  EXPECT_EQ(Entries(data.GetRoomTotalItemValue(shortRow, 0)), (Values{{kClean, 2}, {kMood, 0}}));
  EXPECT_TRUE(log.Contains("itemDataConfig 50104 的values比valueIds少"));
}

TEST_F(ItemValuesTest, ASupporterThatNeedsStaffCountsOnlyWhileItsStaffWorksThereInPosition) {
  GameDataManager& data = LoadClassroom();
  const uint32_t atStaffed = Global::GetPointUid(ItemUid(2), 0);
  const uint32_t atA = Global::GetPointUid(ItemUid(0), 0);
  const Values without = {{kStudy, 4}, {kMood, 2}};
  const Values with = {{kStudy, 4}, {kMood, 2}, {kHealth, 4}};
  struct Case {
    const char* what;
    std::vector<StaffOnDuty> teachers;
    Values expected;
  };
  const std::vector<Case> cases = {
      {"nobody", {}, without},
      {"walking toward it", {{true, true, atStaffed, false}}, without},
      {"standing there, not working", {{true, false, atStaffed, true}}, without},
      {"not a staff member", {{false, true, atStaffed, true}}, without},
      {"working at another item", {{true, true, atA, true}}, without},
      {"working there in position", {{true, true, atStaffed, true}}, with},
      {"the second teacher is", {{true, true, atA, true}, {true, true, atStaffed, true}}, with},
  };
  for (const Case& c : cases) {
    SetTeachers(&c.teachers);
    EXPECT_EQ(Entries(data.GetItemRealValue(ItemUid(0))), c.expected) << c.what;
  }
  // A cook standing at the teacher's point does not staff it.
  const std::vector<StaffOnDuty> cook = {{true, true, atStaffed, true}};
  SetStaff(RoleID::ChuShi, &cook);
  EXPECT_EQ(Entries(data.GetItemRealValue(ItemUid(0))), without);
}

TEST_F(ItemValuesTest, ValuesOfSeveralItemsAddUpPerProperty) {
  GameDataManager& data = LoadClassroom();
  const std::vector<uint32_t> uids = {ItemUid(0), ItemUid(1)};
  EXPECT_EQ(Entries(data.GetItemsRealValue(uids)), (Values{{kStudy, 5}, {kMood, 4}}));
  EXPECT_TRUE(Entries(data.GetItemsRealValue({})).empty());
  engine::LogCapture log;
  const std::vector<uint32_t> missing = {ItemUid(7)};
  EXPECT_TRUE(Entries(data.GetItemsRealValue(missing)).empty());
  EXPECT_FALSE(log.Lines().empty());
}

TEST_F(ItemValuesTest, RoomTotalsWeighEachRowByTheBoughtItemsItSupports) {
  GameDataManager& data = LoadClassroom();
  struct Case {
    const char* what;
    RoomData room;
    Values expected;
  };
  const Case cases[] = {
      // A once; B supports one A; Both supports A and B; Nobody's item is absent, so weight 0.
      {"weights", Room({{kA, 1}, {kB, 1}, {kBoth, 1}, {kNobody, 1}}), {{kStudy, 4}, {kMood, 4}, {kTraining, 0}}},
      {"two supported items", Room({{kA, 1}, {kA, 2}, {kB, 1}}), {{kStudy, 3 + 5 + 2}, {kMood, 4}}},
      {"supported item not bought", Room({{kA, 0}, {kB, 1}}), {{kStudy, 0}, {kMood, 0}}},
      {"room state not looked at", Room({{kA, 1}}, 0), {{kStudy, 3}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Entries(data.GetRoomTotalItemValue(c.room, 0)), c.expected) << c.what;

  // The saved classroom: 0 skips the staffing test, the identifier applies it.
  RoomData* classroom = data.GetRoomData(roomUid_);
  ASSERT_NE(classroom, nullptr);
  EXPECT_EQ(Entries(data.GetRoomTotalItemValue(*classroom, 0)), (Values{{kStudy, 4}, {kMood, 2}, {kHealth, 4}}));
  EXPECT_EQ(Entries(data.GetRoomTotalItemValue(roomUid_)), (Values{{kStudy, 4}, {kMood, 2}}));
  const std::vector<StaffOnDuty> teachers = {{true, true, Global::GetPointUid(ItemUid(2), 0), true}};
  SetTeachers(&teachers);
  EXPECT_EQ(Entries(data.GetRoomTotalItemValue(roomUid_)), (Values{{kStudy, 4}, {kMood, 2}, {kHealth, 4}}));
}

}  // namespace
