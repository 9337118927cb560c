// The world registry: indexing the scene under packed uids and by kind, the faults it refuses, and the
// queries with their tie-breaks and first-point rules.
#include <fmt/format.h>

#include "sim_fixture.h"

using namespace sim_test;

namespace {

class RegistryTest : public SimTest {
 protected:
  GameManager* LoadStandard() {
    GameManager* gm = LoadAcademy(AcademyScene(StandardBuildings()));
    EXPECT_NE(gm, nullptr);
    return gm;
  }
  uint32_t PointUid(GameManager* gm, BuildingID b, int bIdx, int rIdx, int iIdx, int pIdx) {
    Item* item = gm->GetItem(b, bIdx, rIdx, iIdx);
    return item ? item->points.at(static_cast<size_t>(pIdx)).uid : 0;
  }
};

}  // namespace

TEST_F(RegistryTest, IndexesTheSceneUnderPackedUidsInHierarchyOrder) {
  GameManager* gm = LoadStandard();
  ASSERT_NE(gm, nullptr);
  // Registry order is scene order; the lists by kind are sorted by building index.
  std::vector<std::string> names;
  for (Building* b : gm->GetBuildings()) names.push_back(b->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Building3_1", "Building3_0", "Building5_0"}));
  std::vector<int> dormIndexes;
  for (Building* b : gm->GetBuildings(BuildingID::Dormitory)) dormIndexes.push_back(b->Index());
  EXPECT_EQ(dormIndexes, (std::vector<int>{0, 1}));
  EXPECT_TRUE(gm->GetBuildings(BuildingID::Clinic).empty());

  Building* dorm0 = gm->GetBuilding(BuildingID::Dormitory, 0);
  ASSERT_NE(dorm0, nullptr);
  EXPECT_EQ(dorm0->Uid, 0x03100000u);
  Room* room1 = gm->GetRoom(BuildingID::Dormitory, 0, 1);
  ASSERT_NE(room1, nullptr);
  EXPECT_EQ(room1->Uid, 0x03102000u);
  // Any uid finds the building and room it lies in.
  const uint32_t point = PointUid(gm, BuildingID::Dormitory, 0, 0, 1, 0);
  EXPECT_EQ(point, 0x03101021u);
  EXPECT_EQ(gm->GetBuilding(point), dorm0);
  EXPECT_EQ(gm->GetRoom(point), gm->GetRoom(BuildingID::Dormitory, 0, 0));
  EXPECT_EQ(gm->GetItem(point), gm->GetItem(BuildingID::Dormitory, 0, 0, 1));
  EXPECT_EQ(gm->GetPoint(point), &gm->GetItem(point)->points[0]);
  EXPECT_EQ(gm->GetBuilding(BuildingID::Clinic, 0), nullptr);
  EXPECT_EQ(gm->GetRoom(BuildingID::Dormitory, 0, 5), nullptr);

  EXPECT_EQ(gm->GetRooms().size(), 4u);
  EXPECT_EQ(gm->GetItems().size(), 8u);
  EXPECT_EQ(gm->GetRoomsByRoomId(RoomID::BedRoom).size(), 3u);
  ASSERT_EQ(gm->GetRoomsByType(RoomType::JiaoShi).size(), 1u);
  EXPECT_TRUE(gm->GetRoomsByType(RoomType::Shop).empty());
  EXPECT_EQ(gm->GetItemsByItemId(ItemID::Chuang).size(), 4u);
  ASSERT_EQ(gm->GetJiangTais().size(), 1u);
  EXPECT_EQ(gm->GetJiangTais()[0]->id, ItemID::JiangTai_Hai);
  // A tank stand is indexed under its id and in the stands' own list.
  ASSERT_EQ(gm->GetTankWeiItem().size(), 1u);
  EXPECT_EQ(gm->GetItemsByItemId(ItemID::TanKeWei), gm->GetTankWeiItem());

  engine::LogCapture log;
  EXPECT_TRUE(gm->GetItemsByItemId(ItemID::MaTong_JS).empty());
  EXPECT_EQ(gm->GetItem(0x07100010u), nullptr);
  EXPECT_EQ(gm->GetPoint(0x07100011u), nullptr);
  EXPECT_EQ(log.Lines().size(), 3u);
}

TEST_F(RegistryTest, FallsBackToTheEnvironmentObjectOrLogsWithoutIt) {
  GameManager* gm = LoadAcademy(AcademyScene(StandardBuildings(), Json::object()));
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->GetBuildings().size(), 3u);

  Json scene = AcademyScene(Json::array(), Json::object());
  scene["objects"].back()["name"] = "Elsewhere";
  engine::LogCapture log;
  gm = LoadAcademy(scene);
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(log.Contains("没有找到建筑根节点"));
  EXPECT_TRUE(gm->GetBuildings().empty());
}

TEST_F(RegistryTest, RefusesRepeatedAndUnpackablePlacesWithALogLine) {
  Json buildings = StandardBuildings();
  // A second object claiming dormitory 0, a building index past 14, a room index past 254 and an item with
  // more points than a uid can number.
  buildings.push_back(BuildingNode("Building3_0", 3, {{301, {{30101, {1}}}}}));
  buildings.push_back(BuildingNode("Building3_15", 3, {{301, {{30101, {1}}}}}));
  buildings.push_back(
      BuildingNode("Building6_0", 6, {{601, {{60101, {1}}}, 255}, {601, {{60101, std::vector<int>(16, 1)}}}}));
  engine::LogCapture log;
  GameManager* gm = LoadAcademy(AcademyScene(buildings));
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(log.Contains("repeats uid 0x03100000"));
  EXPECT_TRUE(log.Contains("Building3_15"));
  EXPECT_TRUE(log.Contains("room Room0 (index 255)"));
  EXPECT_TRUE(log.Contains("point 15 of item Item0"));
  // The first dormitory 0 keeps its uid and its rooms; the refused places index nothing.
  EXPECT_EQ(gm->GetBuildings().size(), 4u);
  EXPECT_EQ(gm->GetBuilding(BuildingID::Dormitory, 0)->rooms.size(), 2u);
  EXPECT_EQ(gm->GetBuildings(BuildingID::Dormitory).size(), 2u);
  Item* crowded = gm->GetItem(static_cast<BuildingID>(6), 0, 1, 0);
  ASSERT_NE(crowded, nullptr);
  EXPECT_EQ(crowded->points[14].uid, 0x0610201Fu);
  EXPECT_EQ(crowded->points[15].uid, 0u);
  EXPECT_EQ(gm->GetRoom(static_cast<BuildingID>(6), 0, 0), nullptr);
}

TEST_F(RegistryTest, LeastCrowdedRoomTieBreaks) {
  Json buildings = Json::array({BuildingNode("Building5_0", 5, {{501, {}}, {501, {}}, {501, {}}, {502, {}}})});
  GameManager* gm = LoadAcademy(AcademyScene(buildings));
  ASSERT_NE(gm, nullptr);
  std::vector<Room*> rooms = gm->GetRooms();
  ASSERT_EQ(rooms.size(), 4u);
  // The saved record of building 5 has one room, so only room 0 shows as built; set the rest by hand.
  for (Room* r : rooms) r->IsBuilt = true;
  rooms[0]->WillEnterRoleNum = 1;
  EXPECT_EQ(gm->GetMinRoleRoom(static_cast<RoomID>(501)), rooms[1]) << "both empty, one with someone on the way";
  rooms[0]->WillEnterRoleNum = 0;
  EXPECT_EQ(gm->GetMinRoleRoom(static_cast<RoomID>(501)), rooms[0]) << "the first of equals";
  rooms[0]->RoleNum = 2;
  rooms[1]->RoleNum = 1;
  rooms[1]->WillEnterRoleNum = 5;
  rooms[2]->RoleNum = 1;
  rooms[2]->WillEnterRoleNum = 5;
  EXPECT_EQ(gm->GetMinRoleRoom(static_cast<RoomID>(501)), rooms[1]) << "fewer inside wins over fewer on the way";
  rooms[1]->IsBuilt = false;
  EXPECT_EQ(gm->GetMinRoleRoom(static_cast<RoomID>(501)), rooms[2]);
  EXPECT_EQ(gm->GetMinRoleRoom(static_cast<RoomID>(503)), nullptr);
  EXPECT_EQ(gm->GetMinRoleRoomInBuilding(static_cast<RoomID>(502), rooms[3]->Uid), rooms[3]);
  engine::LogCapture log;
  EXPECT_EQ(gm->GetMinRoleRoomInBuilding(static_cast<RoomID>(501), 0x09100000u), nullptr);
  EXPECT_TRUE(log.Contains("没有在此建筑物找到目标room:501"));
}

TEST_F(RegistryTest, StudentPointsAreThoseNobodyHeadsFor) {
  GameManager* gm = LoadStandard();
  ASSERT_NE(gm, nullptr);
  const uint32_t room = gm->GetRoom(BuildingID::Dormitory, 0, 0)->Uid;
  const uint32_t bedA = PointUid(gm, BuildingID::Dormitory, 0, 0, 0, 0);
  const uint32_t bedB = PointUid(gm, BuildingID::Dormitory, 0, 0, 0, 1);
  // Nobody alive: no point is offered and the room counts as in use.
  EXPECT_EQ(gm->GetNoStudentTargetItemPointInRoom(room, ItemID::Chuang), 0u);
  EXPECT_TRUE(gm->isHaveStudentUsing(room, ItemID::Chuang));
  // The unbought second bed is never offered; the first free point of the bought one is.
  TestRole* first = AddTestRole(gm, RoleID::XueSheng);
  EXPECT_EQ(gm->GetNoStudentTargetItemPointInRoom(room, ItemID::Chuang), bedA);
  EXPECT_FALSE(gm->isHaveStudentUsing(room, ItemID::Chuang));
  // A soldier heading for it takes it out, even though its second point is free.
  AddTestRole(gm, RoleID::Soldier, bedA);
  EXPECT_EQ(gm->GetNoStudentTargetItemPointInRoom(room, ItemID::Chuang), 0u);
  EXPECT_TRUE(gm->isHaveStudentUsing(room, ItemID::Chuang));
  // Once the first point is in use, the free second one is what is offered.
  gm->GetItem(bedA)->StartUsePoint(bedA);
  EXPECT_EQ(gm->GetNoStudentTargetItemPointInRoom(room, ItemID::Chuang), bedB);
  first->SetWishTargetUid(bedB);
  EXPECT_EQ(gm->GetNoStudentTargetItemPointInRoom(room, ItemID::Chuang), 0u);
  // Once the wish moves on, the point is free again: the index follows every write.
  first->SetWishTargetUid(0);
  EXPECT_EQ(gm->GetNoStudentTargetItemPointInRoom(room, ItemID::Chuang), bedB);

  // The queue point: the first bought item of the kind in the role's target room, even when in use.
  EXPECT_EQ(gm->GetMinQueueItemPoint(*MakeTestRole(RoleID::XueSheng, room), ItemID::Chuang), bedB);
  EXPECT_EQ(gm->GetMinQueueItemPoint(*MakeTestRole(RoleID::LaoShi, room), ItemID::Chuang), 0u);
}

// The points serve soldiers as well as students: a soldier finds one while no student is about.
TEST_F(RegistryTest, ASoldierFindsAFreePointWithNoStudentAbout) {
  GameManager* gm = LoadStandard();
  ASSERT_NE(gm, nullptr);
  const uint32_t room = gm->GetRoom(BuildingID::Dormitory, 0, 0)->Uid;
  AddTestRole(gm, RoleID::Soldier);
  EXPECT_EQ(gm->GetNoStudentTargetItemPointInRoom(room, ItemID::Chuang),
            PointUid(gm, BuildingID::Dormitory, 0, 0, 0, 0));
  EXPECT_FALSE(gm->isHaveStudentUsing(room, ItemID::Chuang));
}

TEST_F(RegistryTest, LecternsAndTheirTeachers) {
  GameManager* gm = LoadStandard();
  ASSERT_NE(gm, nullptr);
  const uint32_t classroom = gm->GetRoom(BuildingID::Teaching, 0, 0)->Uid;
  const uint32_t lectern = gm->GetItem(BuildingID::Teaching, 0, 0, 0)->Uid;
  const uint32_t teacherPoint = PointUid(gm, BuildingID::Teaching, 0, 0, 0, 0);
  uint32_t jt = 7;
  EXPECT_FALSE(gm->isHaveTeachInJiangTai(classroom, jt));
  EXPECT_EQ(jt, 0u);
  EXPECT_EQ(gm->GetNoTeacherTargetJiangTaiPoint(), teacherPoint);
  TestRole* teacher = AddTestRole(gm, RoleID::LaoShi);
  teacher->SetWishTargetUid(teacherPoint);
  EXPECT_EQ(gm->GetNoTeacherTargetJiangTaiPoint(), 0u);
  EXPECT_FALSE(gm->isHaveTeachInJiangTai(classroom, jt)) << "only a teacher whose target it is counts";
  teacher->SetTargetUid(teacherPoint);
  EXPECT_TRUE(gm->isHaveTeachInJiangTai(classroom, jt));
  EXPECT_EQ(jt, lectern);
  EXPECT_FALSE(gm->isHaveTeachInJiangTai(gm->GetRoom(BuildingID::Dormitory, 0, 0)->Uid, jt));
}

TEST_F(RegistryTest, PartnerAtThePairedPoint) {
  Json buildings = StandardBuildings();
  buildings.push_back(BuildingNode("Building4_0", 4, {{401, {{40101, {1, 1, 7}}}}}));
  GameManager* gm = LoadAcademy(AcademyScene(buildings));
  ASSERT_NE(gm, nullptr);
  const uint32_t user = PointUid(gm, BuildingID::Teaching, 0, 0, 2, 0);
  const uint32_t staff = PointUid(gm, BuildingID::Teaching, 0, 0, 2, 1);
  TestRole* cook = AddTestRole(gm, RoleID::ChuShi, staff);
  TestRole* student = AddTestRole(gm, RoleID::XueSheng, user);
  EXPECT_EQ(gm->GetOtherRole(RoleID::XueSheng, user), nullptr) << "the cook is not in position yet";
  cook->IsInPosition = true;
  student->IsInPosition = true;
  EXPECT_EQ(gm->GetOtherRole(RoleID::XueSheng, user), cook);
  EXPECT_EQ(gm->GetOtherRole(RoleID::Soldier, user), cook) << "a soldier asks as a student";
  EXPECT_EQ(gm->GetOtherRole(RoleID::ChuShi, staff), student);

  engine::LogCapture log;
  const uint32_t unpaired = PointUid(gm, BuildingID::Canteen, 0, 0, 0, 0);
  EXPECT_EQ(gm->GetOtherRole(RoleID::XueSheng, unpaired), nullptr);
  EXPECT_TRUE(log.Contains("40101-40101的工作点和学生点没有相对应"));
  EXPECT_EQ(gm->GetOtherRole(RoleID::XueSheng, staff), nullptr) << "a student asking at a staff point";
}

TEST_F(RegistryTest, RegistrationPointsAndCounts) {
  GameManager* gm = LoadStandard();
  ASSERT_NE(gm, nullptr);
  const uint32_t bedA = PointUid(gm, BuildingID::Dormitory, 0, 0, 0, 0);
  const uint32_t bedB = PointUid(gm, BuildingID::Dormitory, 0, 0, 0, 1);
  {
    // No student yet: the first point of a bought bed, without a log line; unbought beds offer nothing.
    engine::LogCapture log;
    EXPECT_EQ(gm->RoleRegisterPoint(ItemID::Chuang, RoleID::XueSheng), bedA);
    EXPECT_TRUE(log.Lines().empty());
  }
  EXPECT_EQ(gm->GetItemPointAmount(ItemID::Chuang, RoleID::XueSheng), 2);
  AddTestRole(gm, RoleID::XueSheng)->SetRegisterPointUid(bedA);
  TestRole* graduating = AddTestRole(gm, RoleID::XueSheng);
  graduating->graduating = true;
  {
    engine::LogCapture log;
    EXPECT_EQ(gm->RoleRegisterPoint(ItemID::Chuang, RoleID::XueSheng), bedB);
    EXPECT_TRUE(log.Contains(fmt::format("学生 注册点位->30101->1->{:x}", bedB)));
  }
  EXPECT_EQ(gm->GetIdleItemPointAmount(ItemID::Chuang, RoleID::XueSheng), 1);
  EXPECT_EQ(gm->GetRoleAmount(RoleID::XueSheng), 1) << "a graduating student is not counted";
  EXPECT_EQ(gm->GetRegRoleAmount(RoleID::XueSheng), 1);
  EXPECT_EQ(gm->GetUnRegRoleAmount(RoleID::XueSheng), 1);
  graduating->SetRegisterPointUid(bedB);
  {
    engine::LogCapture log;
    EXPECT_EQ(gm->RoleRegisterPoint(ItemID::Chuang, RoleID::XueSheng), 0u);
    EXPECT_TRUE(log.Contains("没有找到符合的点:30101->1)"));
  }
  // The one-item form does not ask whether the item is bought.
  Item* unbought = gm->GetItem(BuildingID::Dormitory, 0, 0, 1);
  EXPECT_EQ(gm->RoleRegisterPoint(unbought, RoleID::XueSheng), unbought->points[0].uid);

  TestRole* cook = AddTestRole(gm, RoleID::ChuShi);
  cook->workBuilding = BuildingID::Teaching;
  cook->workBuildingIdx = 0;
  EXPECT_EQ(gm->GetWorkerAmountInBuilding(RoleID::ChuShi, BuildingID::Teaching, 0), 1);
  EXPECT_EQ(gm->GetWorkerAmountInBuilding(RoleID::ChuShi, BuildingID::Teaching, 1), 0);
  EXPECT_EQ(gm->GetRoleAmount(RoleID::LaoShi), 0);
}

TEST_F(RegistryTest, ItemLevelHelpers) {
  GameConfigManager& config = GameConfigManager::instance();
  // Item 30101's rows: times 10, 20, 30; it cleans (interaction -1). Item 50112 raises property 4.
  auto& bedRows = config.ItemDataConfigDic[ItemID::Chuang];
  for (size_t i = 0; i < bedRows.size(); ++i) bedRows[i].time = 10.0f * static_cast<float>(i + 1);
  ::ItemConfig bed;
  bed.id = 30101;
  bed.interactID = {-1};
  config.ItemConfig.Set(30101, bed);
  config.ItemDataConfigDic[ItemID::KeZhuo_Hai][0].valueIds = {4};
  config.ItemDataConfigDic[static_cast<ItemID>(40101)][0].valueIds = {2, 4};
  GameManager* gm = LoadStandard();
  ASSERT_NE(gm, nullptr);
  // Room 0 of dormitory 0 has a bed at level 1 and one not bought: the bought one's row 1 counts.
  EXPECT_FLOAT_EQ(GameManager::GetSuSheItemCdAdd(BuildingID::Dormitory, 0, 0), 10);
  GameDataManager::instance().GetRoomData(BuildingID::Dormitory, 0, 0)->items[0].Lv = 3;
  EXPECT_FLOAT_EQ(GameManager::GetSuSheItemCdAdd(BuildingID::Dormitory, 0, 0), 30);
  {
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(GameManager::GetSuSheItemCdAdd(BuildingID::Teaching, 0, 0), 0);
    EXPECT_TRUE(log.Contains("has no saved item 30101"));
  }

  Room* classroom = gm->GetRoom(BuildingID::Teaching, 0, 0);
  Item* desk = gm->GetItem(BuildingID::Teaching, 0, 0, 1);
  Item* pair = gm->GetItem(BuildingID::Teaching, 0, 0, 2);
  EXPECT_EQ(GameManager::GetRoomMinLevelItem(classroom, 4), desk) << "equal levels: the first in the room";
  pair->Lv = 0;
  EXPECT_EQ(GameManager::GetRoomMinLevelItem(classroom, 4), pair);
  EXPECT_EQ(GameManager::GetRoomMinLevelItem(classroom, 3), nullptr);
  EXPECT_TRUE(GameManager::ItemIsMaxLv(desk));
  EXPECT_FALSE(GameManager::ItemIsMaxLv(gm->GetItem(BuildingID::Dormitory, 0, 0, 0)));

  EXPECT_EQ(GameManager::NumbersInStringsAddSpace("第12关共3人"), "第 12 关共 3 人");
}

TEST_F(RegistryTest, ConfigurationLookupsSeeTheWorldWhileItExists) {
  GameManager* gm = LoadStandard();
  ASSERT_NE(gm, nullptr);
  const uint32_t desk = gm->GetItem(BuildingID::Teaching, 0, 0, 1)->Uid;
  EXPECT_FLOAT_EQ(GameConfigManager::instance().GetItemCheckTime(desk), 10);
  WriteScene("Battle", Json{{"name", "Battle"}, {"objects", Json::array()}});
  ASSERT_TRUE(world.scenes().LoadScene(2, engine::LoadSceneMode::Single));
  engine::LogCapture log;
  EXPECT_FLOAT_EQ(GameConfigManager::instance().GetItemCheckTime(desk), 0);
  EXPECT_FALSE(log.Lines().empty());
}

TEST_F(RegistryTest, AnItemFoundBeforeIsNoLongerFoundOnceDestroyed) {
  GameManager* gm = LoadStandard();
  ASSERT_NE(gm, nullptr);
  const uint32_t point = PointUid(gm, BuildingID::Dormitory, 0, 0, 1, 0);
  Item* bed = gm->GetItem(point);
  ASSERT_NE(bed, nullptr);
  EXPECT_EQ(gm->GetItem(point), bed) << "asked again";
  EXPECT_EQ(gm->GetItem(bed->Uid), bed) << "by its own uid";
  world.DestroyImmediate(bed->gameObject());
  engine::LogCapture log;
  EXPECT_EQ(gm->GetItem(point), nullptr);
  EXPECT_EQ(log.Lines().size(), 1u) << "a miss is logged";
  EXPECT_NE(gm->GetItem(BuildingID::Dormitory, 0, 0, 0), nullptr) << "the other bed is still there";
}
