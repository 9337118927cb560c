// The graduation ceremony: who graduates at 6:00, the rows on the square, the instructor's speech
// (also when asked for early) and the end of the ceremony at the barracks; the instructor's walks that
// cannot finish.
#include "common/EventCounter.h"
#include "student_fixture.h"

using namespace student_test;

namespace {

TEST(GraduationRows, SevenGraduatesStandInRowsOfFiveMiddleFirstThenRightAndLeft) {
  const Vector3 F{0, 0, 1}, R{1, 0, 0};
  const std::vector<Vector3> expected = {{0, 0, 0},  {1, 0, 0},  {-1, 0, 0}, {2, 0, 0},
                                         {-2, 0, 0}, {0, 0, -1}, {1, 0, -1}};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(RE::RE_Leave::GraduationOffset(i, 7, F, R), expected[i]) << i;
  // Thirty-six graduates stand six to a row.
  EXPECT_EQ(RE::RE_Leave::GraduationOffset(6, 36, F, R), (Vector3{0, 0, -1}));
  EXPECT_EQ(RE::RE_Leave::GraduationOffset(5, 36, F, R), (Vector3{3, 0, 0}));
}

class CeremonyTest : public StudentTest {
 protected:
  TestStudent* Graduate(Vector3 at, const std::string& name, float study = 200) {
    TestStudent* s = MakeRegistered(at, name);
    s->property.Study = study;
    return s;
  }
};

TEST_F(CeremonyTest, AtSixTheStudentsWithFullStudyThatMayLeaveGraduateAndTheFirstAtTheBarracksEndsIt) {
  Load();
  SetClock(5, 50);
  JiaoGuan* instructor = MakeInstructor({20, 0, 4});
  gm->JiaoGuan = instructor;
  TestStudent* a = Graduate({0, 0, 0}, "A");
  TestStudent* busy = Graduate({1, 0, 0}, "Busy");
  TestStudent* b = Graduate({2, 0, 0}, "B");
  TestStudent* almost = Graduate({3, 0, 0}, "Almost", 199.9f);
  busy->SetBusy(true);
  EventCounter graduated(EventManager::OnStudentBiYe);
  const int32_t before = GameDataManager::instance().GetMapData().graduationNum;
  const float population = GameDataManager::instance().GetPopulation();
  Run(1);
  EXPECT_TRUE(gm->GraduatingStudents.empty()) << "no ceremony before 6:00";
  ASSERT_TRUE(RunUntil([&] { return !gm->GraduatingStudents.empty(); }, 10));
  EXPECT_EQ(clock->Hour(), 6);
  ASSERT_EQ(gm->GraduatingStudents.size(), 2u);
  EXPECT_EQ(gm->GraduatingStudents[0].Get(), a);
  EXPECT_EQ(gm->GraduatingStudents[1].Get(), b);
  EXPECT_TRUE(a->IsGraduation());
  EXPECT_FALSE(a->IsRegistered());
  EXPECT_TRUE(busy->IsRegistered()) << "mid-use: not torn from its item";
  EXPECT_TRUE(almost->IsRegistered()) << "199.9 is not full study";
  EXPECT_EQ(graduated.count, 2);
  EXPECT_EQ(GameDataManager::instance().GetMapData().graduationNum, before + 2);
  EXPECT_EQ(gm->GetRoleAmount(RoleID::XueSheng), 2) << "graduates no longer count as students";

  // Both reach their places, the instructor speaks once he stands at his point, they cheer and march.
  ASSERT_TRUE(RunUntil([&] { return gm->GraduateWaitingStudent == 2; }, 10));
  ASSERT_TRUE(RunUntil([&] { return instructor->isJiangHuaDone; }, 10));
  engine::GameObject* fireworks = PathManager::GetInstance()->LiHua.Get();
  ASSERT_TRUE(RunUntil([&] { return fireworks->activeSelf(); }, 2));
  engine::Weak<Student> wa = a, wb = b;
  ASSERT_TRUE(RunUntil([&] { return Gone(wa) || Gone(wb); }, 20));
  // The first to arrive has ended the ceremony for everyone.
  EXPECT_TRUE(gm->GraduatingStudents.empty());
  EXPECT_EQ(gm->GraduateWaitingStudent, 0);
  EXPECT_FALSE(fireworks->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return Gone(wa) && Gone(wb); }, 10));
  EXPECT_FLOAT_EQ(GameDataManager::instance().GetPopulation(), population + 2);

  // Still within the hour, the student that was busy graduates in a ceremony of its own.
  busy->SetBusy(false);
  ASSERT_TRUE(RunUntil([&] { return !gm->GraduatingStudents.empty(); }, 1));
  EXPECT_EQ(clock->Hour(), 6);
  EXPECT_EQ(gm->GraduatingStudents[0].Get(), busy);
  EXPECT_TRUE(almost->IsRegistered());
}

TEST_F(CeremonyTest, WithoutAnInstructorTheCeremonyDoesNotWaitForASpeech) {
  Load();
  SetClock(6, 0);
  TestStudent* a = Graduate({0, 0, 0}, "A");
  engine::Weak<Student> wa = a;
  ASSERT_TRUE(RunUntil([&] { return Gone(wa); }, 30));
  EXPECT_TRUE(gm->GraduatingStudents.empty());
}

TEST_F(StudentTest, TheInstructorKeepsAnEarlySpeechRequestAndWalksOffFiveSecondsAfterTheSpeech) {
  Load();
  JiaoGuan* instructor = MakeInstructor({20, 0, 4});
  instructor->Init();
  world.Tick(1.0f / 60);
  EXPECT_EQ(instructor->step(), JiaoGuan::Step::GoToJiangHua);
  instructor->JiangHua();
  EXPECT_TRUE(instructor->isJiangHuaRequested());
  ASSERT_TRUE(RunUntil([&] { return instructor->step() != JiaoGuan::Step::GoToJiangHua; }, 10));
  EXPECT_EQ(instructor->step(), JiaoGuan::Step::JiangHua) << "the early request is honoured on arrival";
  instructor->JiangHua();  // a second request during the speech changes nothing
  EXPECT_EQ(instructor->step(), JiaoGuan::Step::JiangHua);
  ASSERT_TRUE(RunUntil([&] { return instructor->isJiangHuaDone; }, 5));
  const double done = world.time().time;
  ASSERT_TRUE(RunUntil([&] { return instructor->step() == JiaoGuan::Step::GoBack; }, 10));
  EXPECT_NEAR(world.time().time - done, JiaoGuan::kAfterSpeechSeconds, 0.1);
  ASSERT_TRUE(RunUntil([&] { return !instructor->gameObject()->activeSelf(); }, 10));

  // Started again, he asks for nothing until a graduate does.
  instructor->Init();
  EXPECT_FALSE(instructor->isJiangHuaDone);
  EXPECT_FALSE(instructor->isJiangHuaRequested());
}

TEST_F(StudentTest, AnInstructorWhoseWalkCannotFinishIsPutAtItsEnd) {
  Load();
  // His speaking point lies far off the walkable ground: the walk stops short and he stands stuck.
  PathManager::GetInstance()->JiaoGuanPoint->SetPosition({10, 0, 90});
  JiaoGuan* instructor = MakeInstructor({20, 0, 4});
  instructor->Init();
  ASSERT_TRUE(RunUntil([&] { return instructor->step() == JiaoGuan::Step::Wait; }, JiaoGuan::kWalkTimeoutSeconds + 5));
  EXPECT_EQ(instructor->transform()->position(), (Vector3{10, 0, 90}));
  instructor->JiangHua();
  EXPECT_EQ(instructor->step(), JiaoGuan::Step::JiangHua);

  // Without an agent at all he is put there at once.
  engine::GameObject* bare = world.CreateGameObject("Bare");
  auto* plain = bare->AddComponent<JiaoGuan>();
  plain->Init();
  world.Tick(1.0f / 60);
  EXPECT_EQ(plain->step(), JiaoGuan::Step::Wait);
  EXPECT_EQ(bare->transform()->position(), (Vector3{10, 0, 90}));
}

}  // namespace
