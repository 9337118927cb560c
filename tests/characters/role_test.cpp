// The role base: held objects, arrival, buffered animations, the off-screen update rhythm, and the
// arrival signal travelling from the path agent through the routine to its current meta-event.
#include <memory>

#include "characters/RoleEvent.h"
#include "role_fixture.h"

using namespace role_test;

namespace {

// A routine of one walking meta-event that records what reaches it.
struct WalkThere : RE::MetaEvents::MetaEvent {
  int reached = 0;
  explicit WalkThere(Role* role) : MetaEvent(role, true) {
    _stepActions[0] = [this] {
      _isReachTarget = false;
      _isStepCompleted = true;
      _isNeedReachTarget = true;
    };
  }
  void OnEnter() override {
    MetaEvent::OnEnter();
    _stepActions[0]();
  }
  void OnTargetReached() override {
    MetaEvent::OnTargetReached();
    ++reached;
  }
};

struct Errand : RE::RoleEvent {
  WalkThere* walk = nullptr;
  int checks = 0;
  int moves = 0;
  explicit Errand(Role* role) : RoleEvent(role) {
    auto w = std::make_unique<WalkThere>(role);
    walk = w.get();
    AddMetaEvent(0, std::move(w));
  }
  void OnEnter() override {
    RoleEvent::OnEnter();
    walk->OnEnter();
  }
  int32_t GetEndName() override { return 0; }
  void RoleActionCondition() override { ++checks; }
  void MoveNextTarget() override {
    ++moves;
    OnExit();
  }
  std::string TypeName() const override { return "test::Errand"; }
  float Interval() const { return checkInterval; }
  void Tick(float dt) { TickCondition(dt); }
};

// A role that owns its routine, as every kind of character does.
struct ErrandRunner : Role {
  std::unique_ptr<Errand> errand = std::make_unique<Errand>(this);
};

}  // namespace

TEST_F(RoleTest, HeldObjectsShowByNameByLevelChoiceAndLoadOntoTheirBone) {
  Role* role = MakeRole({0, 0, -8});
  ASSERT_EQ(role->InHandObjectDic.size(), 1u);
  role->SetObjectShow("Dj_001_Book");
  EXPECT_EQ(role->GetObjectShow(), "Dj_001_Book");
  role->SetObjectShow("");
  EXPECT_EQ(role->GetObjectShow(), "Dj_001_Book") << "the empty text changes nothing";
  role->SetObjectShow("Dj_000");
  EXPECT_EQ(role->GetObjectShow(), "") << "Dj_000 hides everything";

  // A name the model lacks is loaded from its bone's folder onto the bone; a name of fewer than three
  // pieces stops the list there.
  role->SetObjectShow("Dj_012_RHAND_SAOBA,Dj_X,Dj_001_Book");
  EXPECT_EQ(role->GetObjectShow(), "Dj_012_RHAND_SAOBA");
  const auto* loaded = role->InHandObjectDic.Find("Dj_012_RHAND_SAOBA");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Get()->transform()->parent()->name(), "Bip001 R Hand");
  EXPECT_FALSE(role->InHandObjectDic.Find("Dj_001_Book")->Get()->activeSelf());

  // Shown again, the loaded copy comes back: a character keeps one copy of each held object.
  engine::GameObject* copy = loaded->Get();
  const engine::Transform* hand = copy->transform()->parent();
  const int onHand = hand->childCount();
  for (int i = 0; i < 3; ++i) {
    role->SetObjectShow("Dj_000");
    role->SetObjectShow("Dj_012_RHAND_SAOBA");
  }
  EXPECT_EQ(role->InHandObjectDic.Find("Dj_012_RHAND_SAOBA")->Get(), copy);
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(hand->childCount(), onHand);
  EXPECT_EQ(role->InHandObjectDic.size(), 2u);
}

TEST_F(RoleTest, ArrivalDropsToTheDestinationsHeightAndAnimationsAreBuffered) {
  Role* role = MakeRole({0, 0.2f, -8});
  role->AI->SetDestination({0.3f, 0, -8});
  EXPECT_TRUE(role->IsReachDestination()) << "within end-reached distance + radius / 2 on the ground plane";
  EXPECT_FLOAT_EQ(role->transform()->position().y, 0);
  role->AI->SetDestination({2, 0, -8});
  EXPECT_FALSE(role->IsReachDestination());

  Run(1);
  role->AI->maxSpeed = 10;
  role->PlayAni("wave");
  role->PlayAni("XS_zou");
  Run(2);
  EXPECT_EQ(Playing(role), "XS_zou") << "only the last request plays";
  EXPECT_FLOAT_EQ(role->Animator()->speed, 2) << "walks play at maximum speed / 5";
  role->PlayAni("work");
  Run(2);
  EXPECT_FLOAT_EQ(role->Animator()->speed, 1);
}

TEST_F(RoleTest, TheArrivalSignalReachesTheCurrentMetaEventOnce) {
  Role* role = MakeRole<ErrandRunner>({-8, 0, -8}, 4);
  Errand& errand = *static_cast<ErrandRunner*>(role)->errand;
  Run(1);
  role->SetRoleEvent(&errand);
  // A hidden character hides its model only: it keeps walking and its routine keeps running.
  role->ShowModel(false);
  role->FSM().TransitionToState(FSM::StateName::Walk, nullptr, false);
  role->AI->SetDestination({8, 0, 8});
  Run(80);  // around the block
  EXPECT_TRUE(role->AI->reachedEndOfPath());
  EXPECT_EQ(errand.walk->reached, 1);
  EXPECT_EQ(errand.moves, 1) << "the walk ended and the routine chose what next";
  EXPECT_TRUE(errand.isCompleted());
  EXPECT_FALSE(role->targetModel.Get()->gameObject()->activeSelf());
  EXPECT_TRUE(role->gameObject()->activeInHierarchy());
  // No obstacle was walked through.
  EXPECT_FALSE(std::abs(role->transform()->position().x) < 3 && std::abs(role->transform()->position().z) < 3);
}

TEST_F(RoleTest, ConditionsAreCheckedAtMostOncePerUpdate) {
  Role* role = MakeRole({-8, 0, -8});
  Errand errand(role);
  errand.Tick(1.0f);
  EXPECT_EQ(errand.checks, 1);
  EXPECT_NEAR(errand.Interval(), 0.7f, 1e-5);
  errand.Tick(0.1f);
  EXPECT_EQ(errand.checks, 2);
}

TEST_F(RoleTest, AnOffScreenRoleUpdatesEveryFifthOfASecondWithTheSavedTime) {
  Role* role = MakeRole({-8, 0, -8});
  for (int i = 0; i < 3; ++i) world.Tick(0.05f);
  // The first update comes at once and sets the interval; then every 0.2 s of saved time.
  EXPECT_FLOAT_EQ(role->_interval, 0.2f);
  EXPECT_FALSE(role->_isUsedDelta) << "0.1 s saved since the first update";
  EXPECT_NEAR(role->deltaTime, 0.1f, 1e-5);
  world.Tick(0.05f);
  world.Tick(0.05f);
  EXPECT_TRUE(role->_isUsedDelta);
  EXPECT_NEAR(role->deltaTime, 0.2f, 1e-5);
}

TEST_F(RoleTest, TheAnimatorHoldsTheAgentsSpeedAndARestingAnimatorIsWokenByIt) {
  Role* role = MakeRole({-8, 0, -8}, 4);
  engine::Animator* anim = role->Animator();
  Run(1);
  role->FSM().TransitionToState(FSM::StateName::Walk, nullptr, false);
  role->AI->SetDestination({8, 0, 8});
  bool walked = false;
  for (int i = 0; i < 30; ++i) {
    Run(1);
    walked = walked || role->AI->CurrentSpeed() > 0;
    ASSERT_EQ(anim->GetFloat("currentSpeed"), role->AI->CurrentSpeed()) << "frame " << i;
  }
  EXPECT_TRUE(walked);
  // Standing, the same speed every update. An animator without a controller rests after its evaluation;
  // the role's next setting of the speed (the same value) wakes it, so a controller given meanwhile is
  // evaluated again.
  role->AI->canMove = false;
  role->AI->SetDestination(role->transform()->position());
  Run(3);
  const std::string controller = anim->controller;
  anim->controller.clear();
  Run(2);
  anim->controller = controller;
  const float before = anim->GetCurrentAnimatorStateInfo().normalizedTime;
  Run(2);
  EXPECT_GT(anim->GetCurrentAnimatorStateInfo().normalizedTime, before);
  EXPECT_EQ(anim->GetFloat("currentSpeed"), role->AI->CurrentSpeed());
}
