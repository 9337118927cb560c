// The academy's tappable props: the money prop's payout by rest, its cool-down, its pause after many taps
// and its reused coin bursts; the barracks prop's window request; both reached by a tap on the world.
#include <memory>
#include <vector>

#include "engine/Physics.h"
#include "engine/Time.h"
#include "framework/EventManager.h"
#include "sim_fixture.h"
#include "simulation/TapMoney.h"
#include "simulation/TapObject.h"
#include "types/ObjUIParameter.h"

using namespace sim_test;

namespace {

// Runs a scene with one money prop and one barracks prop on a hand-driven wall clock. Tests let
// time pass with Wait, tap through Tap or a physics ray, and read the result from the saved money
// and the amounts the UI event reported.
class TapPropsTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    std::filesystem::create_directories(root_ / "Prefabs/Effects");
    // Inactive, not looping and one second long, so a burst's end can be timed exactly by the
    // waits below.
    Write("Prefabs/Effects/Burst.json", R"({"name": "Burst", "active": false, "components": [
      {"type": "ParticleSystem", "fields": {"loop": false, "playOnAwake": false, "duration": 1.0}}]})");
    // The manual clock goes in before the scene loads, so the prop's first rest is measured from
    // this fixed time. The world takes ownership; clock_ is only a borrowed pointer for advancing
    // it.
    auto clock = std::make_unique<engine::ManualClock>(engine::TicksFromDate(2026, 3, 1, 9));
    clock_ = clock.get();
    world.SetClock(std::move(clock));
    WriteScene("Academy", Json::parse(R"({"name": "Academy", "objects": [
      {"name": "MoneyProp", "components": [
        {"type": "BoxCollider", "fields": {"center": [0, 1, 0], "size": [2, 2, 2]}},
        {"type": "TapMoney", "fields": {"particlePrefab": "Prefabs/Effects/Burst"}}],
       "children": [{"name": "money"}]},
      {"name": "BarracksProp", "position": [10, 0, 0], "components": [
        {"type": "BoxCollider", "fields": {"center": [0, 1, 0], "size": [2, 2, 2]}},
        {"type": "TapObject", "fields": {"objectType": 0}}]}]})"));
    EXPECT_TRUE(world.scenes().LoadScene(1, engine::LoadSceneMode::Single));
    engine::GameObject* prop = engine::GameObject::Find("MoneyProp");
    // A fatal failure in SetUp keeps the test body from running, so the tests use money_ without
    // checking it.
    ASSERT_NE(prop, nullptr);
    money_ = prop->GetComponent<TapMoney>();
    ASSERT_NE(money_, nullptr);
    // Other kinds of UI parameter fail the cast and are skipped, so amounts_ holds money numbers
    // only.
    shown_ = EventManager::OnShowObjUI.Subscribe(Callback<engine::Transform*, std::shared_ptr<ObjUIParameter>>::Bind(
        this, [this](engine::Transform* const&, const std::shared_ptr<ObjUIParameter>& p) {
          if (auto* amount = dynamic_cast<MoneyNumParameter*>(p.get())) amounts_.push_back(amount->Value());
        }));
  }

  // Game time and the wall clock move on together, in frames of 0.05 s.
  void Wait(double seconds) {
    // The small margin keeps rounding in the summed steps from adding a frame: 0.1 s is two
    // frames. The clock advances before the tick, so components update with the new time.
    for (double t = 0; t < seconds - 1e-9; t += 0.05) {
      clock_->Advance(0.05);
      world.Tick(0.05f);
    }
  }

  // Taps the prop and says what it paid (0 when the tap was ignored).
  double Tap() {
    // Calls the prop directly, without a ray, and measures the payout as the change in the
    // balance.
    const double before = GameDataManager::instance().GetMoney();
    money_->OnTap(engine::PointerEvent{});
    return GameDataManager::instance().GetMoney() - before;
  }

  bool MoneyShown() const { return money_->transform()->Find("money")->gameObject()->activeSelf(); }

  engine::ManualClock* clock_ = nullptr;
  TapMoney* money_ = nullptr;
  std::vector<float> amounts_;
  Subscription shown_;
};

}  // namespace

TEST(TapMoneyPayout, HalfACoinPerSecondOfRestBetweenOneAndTwoHundred) {
  // Half the rest, rounded down, then held between 1 and 200: 3 s gives 1.5 and pays 1, 399 s
  // gives 199.5 and pays 199, 401 s stops at 200.
  const std::pair<double, int32_t> cases[] = {{0, 1},    {1, 1},     {2, 1},     {3, 1},     {4, 2},
                                              {100, 50}, {399, 199}, {400, 200}, {401, 200}, {100000, 200}};
  for (const auto& [rest, coins] : cases) EXPECT_EQ(TapMoney::Payout(rest), coins) << rest << " s of rest";
}

TEST_F(TapPropsTest, PaysByRestAndIgnoresTapsDuringTheCoolDown) {
  Wait(100);
  EXPECT_EQ(Tap(), 50) << "rested since the prop was made";
  ASSERT_EQ(amounts_.size(), 1u);
  EXPECT_FLOAT_EQ(amounts_[0], 50);
  const int64_t firstTap = money_->preTapTime();
  Wait(0.1);
  EXPECT_EQ(Tap(), 0);
  EXPECT_EQ(money_->preTapTime(), firstTap) << "an ignored tap does not count as the last tap";
  EXPECT_EQ(money_->tapCount(), 1);
  // Now 1.0 s after the paid tap; half a coin is raised to the minimum of 1.
  Wait(0.9);
  EXPECT_EQ(Tap(), 1);
  Wait(3);
  EXPECT_EQ(Tap(), 1);
  Wait(401);
  EXPECT_EQ(Tap(), 200);
  // Five taps, four of them paid: the ignored one reports no amount.
  EXPECT_EQ(amounts_.size(), 4u);
}

TEST_F(TapPropsTest, PausesWithTheMoneyHiddenAfterTwoHundredTaps) {
  // 0.2 s is long enough to pass the cool-down, yet short enough that each tap pays the minimum.
  // The 201 taps leave the prop open; the next one starts the pause.
  for (int tap = 1; tap <= 201; ++tap) {
    ASSERT_EQ(Tap(), 1) << "tap " << tap;
    Wait(0.2);
  }
  EXPECT_TRUE(MoneyShown());
  EXPECT_EQ(Tap(), 1) << "the tap that starts the pause still pays";
  EXPECT_FALSE(MoneyShown());
  Wait(150);
  EXPECT_EQ(Tap(), 0);
  // 299 s into the pause it still holds; the 1.1 s wait below carries it past 300 s.
  Wait(149);
  EXPECT_EQ(Tap(), 0);
  EXPECT_FALSE(MoneyShown());
  Wait(1.1);
  EXPECT_TRUE(MoneyShown());
  EXPECT_EQ(money_->tapCount(), 0);
  // The ignored taps did not restart the rest, which has run about 300 s since the last paid tap.
  EXPECT_GT(Tap(), 1) << "rested through the pause";
  EXPECT_EQ(money_->tapCount(), 1);
}

TEST_F(TapPropsTest, BurstsAreReusedOnceTheyHavePlayed) {
  const int children = money_->transform()->childCount();
  Tap();
  EXPECT_EQ(money_->transform()->childCount(), children + 1);
  Wait(0.2);
  Tap();  // the first burst still plays: a second one is made
  EXPECT_EQ(money_->transform()->childCount(), children + 2);
  // Longer than a burst's one second, so both have finished and are kept for reuse.
  Wait(1.2);
  EXPECT_EQ(money_->idleBursts(), 2u);
  Tap();
  EXPECT_EQ(money_->idleBursts(), 1u);
  EXPECT_EQ(money_->transform()->childCount(), children + 2) << "taken from the kept bursts";
}

TEST_F(TapPropsTest, TapsOnTheWorldReachThePropsAndTheBarracksAsksForTheTroopsWindow) {
  // Declared before the subscription whose callback writes to it, so it is destroyed after it.
  std::vector<std::string> popups;
  Subscription asked = EventManager::OnPopUI.Subscribe(
      Callback<std::string>::Bind(this, [&popups](const std::string& name) { popups.push_back(name); }));
  const engine::Vector3 down{0, -1, 0};
  // The ray falls from y 20 onto the prop's box, which spans x 9 to 11 and y 0 to 2.
  EXPECT_EQ(engine::Physics::Tap(engine::Ray({10, 20, 0}, down)), engine::GameObject::Find("BarracksProp"));
  EXPECT_EQ(popups, std::vector<std::string>{"TroopsWnd"});
  // Ten seconds of rest make the tap below pay 5; the barracks tap does not affect it.
  Wait(10);
  const double before = GameDataManager::instance().GetMoney();
  EXPECT_EQ(engine::Physics::Tap(engine::Ray({0, 20, 0}, down)), money_->gameObject());
  EXPECT_EQ(GameDataManager::instance().GetMoney() - before, 5);
  // The tutorial's step taps the prop without a finger.
  engine::GameObject::Find("BarracksProp")->GetComponent<TapObject>()->OnTap();
  EXPECT_EQ(popups.size(), 2u);
}
