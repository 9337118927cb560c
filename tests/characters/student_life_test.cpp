// A student's life: registration and restore, going home when registration closes, the drop-out
// countdown on and off screen with its one fee, and the looks at items.
#include "common/EventCounter.h"
#include "student_fixture.h"

using namespace student_test;

namespace {

TEST_F(StudentTest, RegistrationTakesABedPaysTheAdmissionAndARestoreKeepsTheBodyKind) {
  Load();
  EventCounter registered(EventManager::OnStudentRegister);
  EarnLog earn;
  auto& earned = earn.entries;
  const double before = GameDataManager::instance().GetMoney();
  TestStudent* s = MakeStudent();
  s->Sex = 1;
  world.Tick(1.0f / 60);
  EXPECT_EQ(s->TargetRoomId, RoomID::RegisterRoom) << "a new arrival heads for registration";
  s->Register();
  ASSERT_TRUE(s->IsRegistered());
  const uint32_t bed = s->RegisterPointUid();
  EXPECT_NE(bed, 0u);
  EXPECT_EQ(registered.count, 1);
  EXPECT_DOUBLE_EQ(GameDataManager::instance().GetMoney(), before + 100);
  ASSERT_EQ(earned.size(), 1u);
  EXPECT_EQ(earned[0], std::make_pair(100.0f, std::string("text_7")));

  // Restored from the record: in its bed's room, registered, with its body kind and values.
  StudentData data{bed, {10, 20, 30, 40, 50}, 1};
  TestStudent* back = MakeStudent({5, 0, 5}, "Restored");
  back->InitBySaveData(data);
  EXPECT_TRUE(back->IsRegistered());
  EXPECT_TRUE(back->IsInRoom);
  EXPECT_EQ(back->Sex, 1);
  EXPECT_EQ(back->property.ToArray(), (std::vector<float>{10, 20, 30, 40, 50}));
  world.Tick(1.0f / 60);
  EXPECT_EQ(back->TargetRoomId, RoomID::BedRoom);

  // A record whose bed names no item restores a new arrival.
  TestStudent* ghost = MakeStudent({6, 0, 5}, "Ghost");
  ghost->InitBySaveData(StudentData{0x0AB00011u, {1, 1, 1, 1, 1}, 0});
  EXPECT_FALSE(ghost->IsRegistered());
  EXPECT_EQ(ghost->RegisterPointUid(), 0u);
}

TEST_F(StudentTest, OneBodyVariantIsShownAndTheModelHidesAtAnItemWithoutShowingAnother) {
  Load();
  TestStudent* s = MakeStudent();
  world.Tick(1.0f / 60);
  engine::GameObject* model = s->TargetStudentModel();
  ASSERT_NE(model, nullptr);
  int shown = 0;
  for (int i = 0; i < s->transform()->childCount(); ++i)
    shown += s->transform()->GetChild(i)->gameObject()->activeSelf();
  EXPECT_EQ(shown, 1);
  s->HideModelAtItem(true);
  EXPECT_FALSE(model->activeSelf());
  s->HideModelAtItem(false);
  EXPECT_TRUE(model->activeSelf());
  shown = 0;
  for (int i = 0; i < s->transform()->childCount(); ++i)
    shown += s->transform()->GetChild(i)->gameObject()->activeSelf();
  EXPECT_EQ(shown, 1) << "showing again brings back the student's own body only";

  // The blush and the undressed look on the model's "Npc" shapes only, on and off with the work.
  Item* toilet = gm->GetItemsByItemId(ItemID::Chuang).front();
  const ItemID was = toilet->id;
  engine::MeshShape* npc = model->transform()->Find("Npc_Body")->gameObject()->GetComponent<engine::MeshShape>();
  engine::MeshShape* hair = model->transform()->Find("Hair")->gameObject()->GetComponent<engine::MeshShape>();
  for (const auto& [id, property] :
       std::vector<std::pair<ItemID, const char*>>{{ItemID::MaTong_JS, Student::ExpressionSwitch},
                                                   {ItemID::MaTong_SS, Student::ExpressionSwitch},
                                                   {ItemID::MuYu_SS, Student::ClothT}}) {
    SCOPED_TRACE(static_cast<int>(id));
    toilet->id = id;
    s->OnStartItemWork(*toilet);
    EXPECT_EQ(npc->GetFloat(property), 1);
    EXPECT_EQ(hair->GetFloat(property), 0);
    s->OnEndItemWork(*toilet);
    EXPECT_EQ(npc->GetFloat(property), 0);
  }
  // An item that carries its user: followed until the follow ends.
  toilet->id = was;
  toilet->isStudentFollow = true;
  engine::GameObject* follow = world.CreateGameObject("Follow");
  follow->transform()->SetPosition({3, 0, 7});
  toilet->followTrans = follow->transform();
  s->SetTargetUid(toilet->Uid);
  s->OnStartItemWork(*toilet);
  EXPECT_TRUE(s->IsFollowItem());
  world.Tick(1.0f / 60);
  EXPECT_EQ(s->transform()->position(), (Vector3{3, 0, 7}));
  s->OnEndItemFollow();
  EXPECT_FALSE(s->IsFollowItem());
}

TEST_F(StudentTest, ArrivalsWithoutStudyGoHomeWhenRegistrationClosesAndAreRemovedAtTheLeavePoint) {
  Load();
  SetClock(17, 50);
  TestStudent* home = MakeStudent({0, 0, 0}, "Home");
  TestStudent* studied = MakeStudent({2, 0, 0}, "Studied");
  studied->property.Study = 1;
  world.Tick(1.0f / 60);
  EventCounter left(EventManager::OnStudentTuiXue);
  Run(1);
  EXPECT_EQ(home->CurrentRoleEvent(), home->GetRoleEvent(Student::REName::Routine)) << "registration is still open";
  ASSERT_TRUE(RunUntil([&] { return clock->Hour() == 18; }, 5));
  world.Tick(1.0f / 60);
  world.Tick(1.0f / 60);
  EXPECT_EQ(home->CurrentRoleEvent(), home->GetRoleEvent(Student::REName::Leave));
  EXPECT_FALSE(home->IsGraduation());
  EXPECT_EQ(studied->CurrentRoleEvent(), studied->GetRoleEvent(Student::REName::Routine))
      << "a student who has gained study stays";
  engine::Weak<Student> weak = home;
  ASSERT_TRUE(RunUntil([&] { return Gone(weak); }, 20));
  EXPECT_EQ(left.count, 1);
  EXPECT_EQ(gm->RoleDic().Of(RoleID::XueSheng).size(), 1u);
}

// Health at 0 from 20:00 on: the countdown passes eight game hours at 4:00, but the student drops out at
// 6:00; on screen or off screen (where the role runs in slices of about 0.2 s) the countdown is the
// game time that passed, and the fee is one amount charged and shown.
class DropOutTest : public StudentTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DropOutTest, ADropOutComesAtSixAfterTheSameCountdownOnAndOffScreen) {
  const bool onScreen = GetParam();
  {
    Load();
    if (!onScreen) gm->MainCamera = nullptr;
    TestStudent* s = MakeRegistered({0, 0, 3});
    const uint32_t bed = s->RegisterPointUid();
    GameDataManager::instance().UpdateStudentData(bed, s->property.ToArray(), 0);
    EventCounter droppedOut(EventManager::OnStudentTuiXue);
    SetClock(20, 0);
    s->property.Health = 0;
    const float dt = 1.0f / 20;
    // One game hour in: the countdown is the time that passed (plus at most the 0.2 s of leaving the
    // screen), not a sum of saved-up time.
    Run(30);
    EXPECT_NEAR(s->DeadCutDown(), 30, 0.25);
    ASSERT_TRUE(RunUntil([&] { return clock->Hour() == 4 && clock->minute == 30; }, 400, dt));
    EXPECT_GT(s->DeadCutDown(), 240);
    EXPECT_TRUE(s->IsRegistered()) << "no drop-out before 6:00";
    ASSERT_TRUE(RunUntil([&] { return !s->IsRegistered(); }, 100, dt));
    EXPECT_EQ(clock->Hour(), 6);
    EXPECT_EQ(clock->minute, 0);
    EXPECT_EQ(droppedOut.count, 1);
    EXPECT_EQ(s->RegisterPointUid(), 0u);
    const auto& students = GameDataManager::instance().GetMapData().students;
    EXPECT_TRUE(
        std::none_of(students.begin(), students.end(), [bed](const StudentData& d) { return d.registerUid == bed; }));
    EXPECT_TRUE(RunUntil([&] { return s->CurrentRoleEvent() == s->GetRoleEvent(Student::REName::Leave); }, 1, dt));
  }
}

INSTANTIATE_TEST_SUITE_P(Screen, DropOutTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OnScreen" : "OffScreen"; });

TEST_F(StudentTest, TheCountdownStartsAgainWhenMoodRisesAndWaitsWhileTheStudentIsBusy) {
  Load();
  TestStudent* s = MakeRegistered({0, 0, 3});
  s->property.Mood = 0;
  Run(10);
  EXPECT_NEAR(s->DeadCutDown(), 10, 0.1);
  s->property.Mood = 1;
  world.Tick(1.0f / 60);
  EXPECT_EQ(s->DeadCutDown(), 0);
  s->property.Mood = 0;
  Run(5);
  EXPECT_NEAR(s->DeadCutDown(), 5, 0.1);

  // Past the countdown at 10:00, but mid-use: it waits, the countdown running on.
  s->SetBusy(true);
  Run(240);
  EXPECT_TRUE(s->IsRegistered());
  EXPECT_GT(s->DeadCutDown(), 240);
  s->SetBusy(false);
  // The fee is one amount: what is charged is what the earn bar shows.
  EarnLog earn;
  double money = GameDataManager::instance().GetMoney();
  world.Tick(1.0f / 60);
  EXPECT_FALSE(s->IsRegistered());
  EXPECT_DOUBLE_EQ(GameDataManager::instance().GetMoney(), money - Student::kDropOutFee);
  ASSERT_EQ(earn.entries.size(), 1u);
  EXPECT_EQ(earn.entries[0], std::make_pair(static_cast<float>(-Student::kDropOutFee), std::string("text_8")));
  // A second drop-out request does nothing.
  money = GameDataManager::instance().GetMoney();
  s->tuiXue();
  EXPECT_DOUBLE_EQ(GameDataManager::instance().GetMoney(), money);
}

}  // namespace
