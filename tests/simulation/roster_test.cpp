// The roster of live characters: students made during the needs walk wait to join, leavers stay listed
// until the frame step (which also waits for the spawner), and the index by place follows every write.
#include "engine/World.h"
#include "sim_fixture.h"
#include "simulation/RoleRoster.h"

using namespace sim_test;

namespace {

class RosterTest : public SimTest {
 protected:
  void TearDown() override {
    Spawner::IsInit = false;
    SimTest::TearDown();
  }
  void Frame() { world.Tick(1.0f / 60); }
};

}  // namespace

TEST_F(RosterTest, TheNeedsWalkHoldsBackJoiningStudentsAndEveryRemoval) {
  GameManager* gm = LoadAcademy(AcademyScene(StandardBuildings()));
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(TimeManager::HasInstance());
  Spawner::IsInit = true;
  TimeManager& clock = *TimeManager::GetInstance();
  TestRole* early = AddTestRole(gm, RoleID::XueSheng);
  early->SetRegisterPointUid(0x03100001);

  clock.IsCheckStudentProperty = true;
  TestRole* late = AddTestRole(gm, RoleID::XueSheng, 0x03100000);
  TestRole* cook = AddTestRole(gm, RoleID::ChuShi);
  gm->RemoveRole(early);
  Frame();
  EXPECT_EQ(gm->RoleDic().Of(RoleID::XueSheng), (std::vector<Character*>{early})) << "the walk's list stays as it is";
  EXPECT_EQ(gm->RoleDic().Of(RoleID::ChuShi), (std::vector<Character*>{cook})) << "other kinds join at once";
  EXPECT_EQ(early->RegisterPointUid(), 0u) << "the leaver gave up its bed at once";
  EXPECT_TRUE(gm->RoleDic().At(RoleRoster::Index::Register, 0x03100001).empty());
  EXPECT_TRUE(gm->RoleDic().At(RoleRoster::Index::Target, 0x03100000).empty()) << "not indexed before it joins";

  clock.IsCheckStudentProperty = false;
  Spawner::IsInit = false;
  Frame();
  EXPECT_EQ(gm->RoleDic().Of(RoleID::XueSheng), (std::vector<Character*>{early, late}))
      << "the waiting student joins; the leaver waits for the spawner";
  EXPECT_EQ(gm->RoleDic().At(RoleRoster::Index::Target, 0x03100000), (std::vector<Character*>{late}));

  Spawner::IsInit = true;
  engine::Weak<Role> gone = early;
  Frame();
  Frame();
  EXPECT_EQ(gm->RoleDic().Of(RoleID::XueSheng), (std::vector<Character*>{late}));
  EXPECT_FALSE(gone) << "taken out and destroyed";

  // A kind without a list is ignored; a role destroyed by other means takes itself out.
  TestRole* stranger = MakeTestRole(RoleID::YiSheng);
  gm->RemoveRole(stranger);
  EXPECT_EQ(gm->LeavingCount(), 0u);
  engine::Destroy(cook->gameObject());
  Frame();
  EXPECT_TRUE(gm->RoleDic().Of(RoleID::ChuShi).empty());
  EXPECT_TRUE(gm->RoleDic().HasList(RoleID::ChuShi)) << "a kind's list is kept";
}
