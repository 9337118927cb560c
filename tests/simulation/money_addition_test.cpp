// The income factor of a packed room uid: the world registry answers for the room and its building's
// money buff while the academy is loaded, and nothing answers once it is gone.
#include "sim_fixture.h"

using namespace sim_test;

namespace {

class MoneyAdditionTest : public SimTest {};

TEST_F(MoneyAdditionTest, RoomUidsCarryTheirBuildingsMoneyBuffWhileTheWorldExists) {
  GameManager* gm = LoadAcademy(AcademyScene(StandardBuildings()));
  ASSERT_NE(gm, nullptr);
  Room* room = gm->GetRoom(BuildingID::Teaching, 0, 0);
  ASSERT_NE(room, nullptr);
  Building* building = room->Parent();
  ASSERT_NE(building, nullptr);
  const uint32_t roomUid = Global::GetRoomUid(BuildingID::Teaching, 0, 0);
  const uint32_t pointUid = gm->GetItem(BuildingID::Teaching, 0, 0, 1)->points.at(0).uid;
  const float base = Global::MoneyAddition(static_cast<int>(room->id));

  EXPECT_FLOAT_EQ(Global::MoneyAddition(roomUid), base);

  building->IsBuffed = true;
  building->BuffType = SpecialAwardType::MoneyBuff;
  building->BuffValue = 2.5f;
  EXPECT_FLOAT_EQ(Global::MoneyAddition(roomUid), base * 2.5f);
  EXPECT_FLOAT_EQ(Global::MoneyAddition(pointUid), base * 2.5f);  // anything inside the room
  // A building uid names no room: no factor at all.
  EXPECT_FLOAT_EQ(Global::MoneyAddition(Global::GetBuildingUid(BuildingID::Teaching, 0)), 1.0f);

  building->BuffType = SpecialAwardType::TimeBuff;  // another buff does not touch income
  EXPECT_FLOAT_EQ(Global::MoneyAddition(roomUid), base);
  building->BuffType = SpecialAwardType::MoneyBuff;
  building->IsBuffed = false;  // a buff that has run out
  EXPECT_FLOAT_EQ(Global::MoneyAddition(roomUid), base);

  {
    // A room uid the world does not hold.
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(Global::MoneyAddition(Global::GetRoomUid(BuildingID::Teaching, 0, 7)), 1.0f);
    EXPECT_TRUE(log.Contains("money factor"));
  }

  building->IsBuffed = true;
  WriteScene("Battle", Json{{"name", "Battle"}, {"objects", Json::array()}});
  ASSERT_TRUE(world.scenes().LoadScene(2, engine::LoadSceneMode::Single));
  // The registry is gone: the lookup must not reach into it.
  engine::LogCapture log;
  EXPECT_FLOAT_EQ(Global::MoneyAddition(roomUid), 1.0f);
  EXPECT_TRUE(log.Contains("money factor"));
}

}  // namespace
