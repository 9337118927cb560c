// The animator: clip lengths from the controller file, the end of a one-shot at every frame rate and
// speed, clip events, parameters and transitions, and what it reports while a request is pending.
#include "engine/Animator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneBuilder.h"
#include "engine/VisualComponents.h"
#include "engine/World.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr const char* kActor = R"({
  "defaultState": "idle",
  "states": [
    {"name": "idle", "length": 2.0, "loop": true, "events": [{"time": 0.5, "function": "Step", "parameter": "L"}]},
    {"name": "wave", "length": 1.0, "loop": false,
     "events": [{"time": 0.4, "function": "TriggerEvent", "parameter": "PaiQiu"}, {"time": 0, "function": "Start"}]},
    {"name": "work", "length": 1.5, "loop": true},
    {"name": "bow", "length": 1.0, "loop": false}
  ],
  "transitions": [
    {"from": "idle", "to": "work", "conditions": [{"parameter": "isWorking", "mode": "If"}]},
    {"from": "work", "to": "idle", "conditions": [{"parameter": "isWorking", "mode": "IfNot"}]},
    {"to": "wave", "conditions": [{"parameter": "Status", "mode": "Equals", "threshold": 2}]},
    {"to": "wave", "conditions": [{"parameter": "jump", "mode": "If"}]},
    {"from": "wave", "to": "idle", "exitTime": 1.0}
  ]
})";

// Hears the animator on its object.
struct Listener : Component, AnimationEventReceiver {
  std::vector<std::string> heard;  // "function:parameter" of events, "end:state" of ends
  void OnAnimationEvent(const AnimationEvent& e) override { heard.push_back(e.function + ":" + e.parameter); }
  void OnAnimatorStateEnd(const std::string& state) override { heard.push_back("end:" + state); }
  int Count(const std::string& what) const { return static_cast<int>(std::count(heard.begin(), heard.end(), what)); }
};

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("academy-animator-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / "Animations");
    Write("Animations/Actor.json", kActor);
    Resources::SetRoot(root);
    Resources::ClearCache();
    RegisterVisualComponents();
  }
  void TearDown() override {
    Resources::ClearCache();
    fs::remove_all(root);
  }
  void Write(const std::string& path, const std::string& text) {
    std::ofstream(root / path, std::ios::binary | std::ios::trunc) << text;
  }
  Animator* MakeActor(const std::string& controller = "Actor") {
    GameObject* go = GameObject::Create("Actor");
    listener = go->AddComponent<Listener>();
    Animator* a = go->AddComponent<Animator>();
    a->controller = controller;
    return a;
  }

  fs::path root;
  World world;
  Listener* listener = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, AOneShotEndsAfterItsLengthAtAnyFrameRateAndSpeedOncePerPlay) {
  struct Case {
    float dt, speed;
    int frames;  // advancing frames after the one that enters the state
  };
  // 1 s of clip: whole numbers of frames (float sums fall just short), frames that overshoot, speeds.
  for (const Case c : {Case{1 / 60.f, 1, 60}, Case{1 / 30.f, 1, 30}, Case{0.02f, 1, 50}, Case{0.3f, 1, 4},
                       Case{1 / 60.f, 3, 20}, Case{0.1f, 3, 4}, Case{0.05f, 0.5f, 40}}) {
    SCOPED_TRACE(std::to_string(c.dt) + " s frames at speed " + std::to_string(c.speed));
    Animator* a = MakeActor();
    a->speed = c.speed;
    a->Play("bow");
    world.Tick(c.dt);  // entered, not advanced
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    int frames = 0;
    while (listener->Count("end:bow") == 0 && frames < 1000) {
      EXPECT_LT(a->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
      world.Tick(c.dt);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    // Game time from the entering frame: the clip's length over the speed, never a frame less.
    EXPECT_GE(frames * c.dt * c.speed, 1.0f - 1e-5f);
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("bow"));
    EXPECT_FALSE(info.loop);
    EXPECT_GE(info.normalizedTime, 1.0f);

    // Once per play: playing on, or asking again for the state it is in, ends nothing more.
    for (int i = 0; i < 30; ++i) world.Tick(c.dt);
    a->Play("bow");
    for (int i = 0; i < 30; ++i) world.Tick(c.dt);
    EXPECT_EQ(listener->Count("end:bow"), 1);
    EXPECT_GE(a->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
    // Played again from a time, it starts over and ends again.
    a->Play("bow", 0.0f);
    world.Tick(c.dt);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    for (int i = 0; i <= c.frames; ++i) world.Tick(c.dt);
    EXPECT_EQ(listener->Count("end:bow"), 2);
    world.DestroyImmediate(a->gameObject());
  }
}

TEST_F(AnimatorTest, ReportsAPlayedStateFromItsNextEvaluationAndFreezesWhileInactive) {
  Animator* a = MakeActor();
  EXPECT_EQ(a->currentState(), "");
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().loop) << "nothing to wait for before any state";
  world.Tick(0.1f);
  EXPECT_EQ(a->currentState(), "idle") << "the default state";
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo().length, 2.0f);

  a->Play("wave");
  EXPECT_EQ(a->currentState(), "wave");
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("idle"));
  world.Tick(0.1f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("wave"));
  world.Tick(0.1f);
  const float before = a->GetCurrentAnimatorStateInfo().normalizedTime;
  EXPECT_NEAR(before, 0.1f, 1e-5f);
  a->gameObject()->SetActive(false);
  for (int i = 0; i < 20; ++i) world.Tick(0.1f);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, before);
  a->gameObject()->SetActive(true);
  world.Tick(0.1f);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.2f, 1e-5f);
}

TEST_F(AnimatorTest, ClipEventsFireOncePerPassIncludingAddedOnes) {
  Animator* a = MakeActor();
  // Added to this animator only; a negative time is the end, which comes before the end of the play.
  EXPECT_EQ(a->AddEvent("wave", AnimationEvent{-1, "Arrive", ""}), std::optional<float>(1.0f));
  EXPECT_EQ(a->AddEvent("nothing", AnimationEvent{0.1f, "Arrive", ""}), std::nullopt);
  a->Play("wave");
  for (int i = 0; i < 12; ++i) world.Tick(0.1f);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"Start:", "TriggerEvent:PaiQiu", "Arrive:", "end:wave"}));

  // A loop delivers its events in every cycle, also several cycles in one long frame.
  listener->heard.clear();
  a->Play("idle", 0.0f);
  for (int i = 0; i < 60; ++i) world.Tick(0.1f);  // 5.9 s into the state: cycles at 0.5, 2.5, 4.5
  EXPECT_EQ(listener->Count("Step:L"), 3);
  world.Tick(4.0f);  // to 9.9 s: 6.5 and 8.5
  EXPECT_EQ(listener->Count("Step:L"), 5);
  MakeActor()->Play("wave");
  world.Tick(0.1f);
  EXPECT_EQ(listener->Count("Arrive:"), 0) << "another animator of the same controller has no added event";
}

TEST_F(AnimatorTest, ParametersDriveTheTransitions) {
  Animator* a = MakeActor();
  world.Tick(0.1f);
  a->SetBool("isWorking", true);
  world.Tick(0.1f);
  EXPECT_EQ(a->currentState(), "work");
  EXPECT_TRUE(a->GetBool("isWorking"));
  a->SetBool("isWorking", false);
  world.Tick(0.1f);
  EXPECT_EQ(a->currentState(), "idle");

  // From any state on an integer; back by exit time once the one-shot has played through.
  a->SetInteger("Status", 2);
  world.Tick(0.1f);
  EXPECT_EQ(a->currentState(), "wave");
  a->SetInteger("Status", 1);
  EXPECT_EQ(a->GetInteger("Status"), 1);
  for (int i = 0; i < 10; ++i) world.Tick(0.1f);
  EXPECT_EQ(a->currentState(), "idle");
  EXPECT_EQ(listener->Count("end:wave"), 1);

  // A trigger is used up by the transition it fires.
  a->SetTrigger("jump");
  EXPECT_TRUE(a->GetTrigger("jump"));
  world.Tick(0.1f);
  EXPECT_EQ(a->currentState(), "wave");
  EXPECT_FALSE(a->GetTrigger("jump"));
  a->SetFloat("currentSpeed", 2.5f);
  EXPECT_EQ(a->GetFloat("currentSpeed"), 2.5f);
  EXPECT_EQ(a->GetFloat("unset"), 0.0f);
}

// The transitions that may leave a state are those of the state now played and of the controller
// now named: the same state under another controller, or a controller read again, leaves by its own.
TEST_F(AnimatorTest, TheTransitionsFollowTheStateAndTheControllerAsTheyChange) {
  Write("Animations/Other.json", R"({
    "defaultState": "idle",
    "states": [{"name": "idle", "length": 2.0, "loop": true}, {"name": "rest", "length": 1.0, "loop": true}],
    "transitions": [{"from": "idle", "to": "rest", "conditions": [{"parameter": "isWorking", "mode": "If"}]}]
  })");
  Animator* a = MakeActor();
  world.Tick(0.1f);
  EXPECT_EQ(a->currentState(), "idle");
  a->controller = "Other";
  a->SetBool("isWorking", true);
  world.Tick(0.1f);
  EXPECT_EQ(a->currentState(), "rest") << "idle leaves by the new controller's transition";

  a->controller = "Actor";
  a->SetInteger("Status", 2);
  world.Tick(0.1f);
  EXPECT_EQ(a->currentState(), "wave") << "from any state, under the first controller again";
  a->SetInteger("Status", 1);
  for (int i = 0; i < 12; ++i) world.Tick(0.1f);
  EXPECT_EQ(a->currentState(), "work") << "back to idle by exit time, then on to work";

  // The file changed and the cache cleared: the controller is read again, with its new transitions.
  Write("Animations/Actor.json", R"({
    "defaultState": "work",
    "states": [{"name": "work", "length": 1.5, "loop": true}, {"name": "bow", "length": 1.0, "loop": false}],
    "transitions": [{"from": "work", "to": "bow", "conditions": [{"parameter": "isWorking", "mode": "If"}]}]
  })");
  Resources::ClearCache();
  world.Tick(0.1f);
  EXPECT_EQ(a->currentState(), "bow");
}

// A state whose transitions cannot fire is passed over frame after frame; each kind of parameter
// change (and a trigger set or reset, a new state) is seen from the next evaluation all the same.
TEST_F(AnimatorTest, AStateWaitingOnItsConditionsLeavesOnceTheyHold) {
  Write("Animations/Gates.json", R"({
    "defaultState": "a",
    "states": [{"name": "a", "length": 1.0, "loop": true}, {"name": "b", "length": 1.0, "loop": true},
               {"name": "c", "length": 1.0, "loop": true}, {"name": "d", "length": 1.0, "loop": true}],
    "transitions": [
      {"from": "a", "to": "b", "conditions": [{"parameter": "fast", "mode": "Greater", "threshold": 1}]},
      {"from": "b", "to": "c", "conditions": [{"parameter": "go", "mode": "If"},
                                              {"parameter": "level", "mode": "Equals", "threshold": 3}]},
      {"from": "d", "to": "a", "conditions": [{"parameter": "held", "mode": "IfNot"}]}
    ]
  })");
  Animator* a = MakeActor("Gates");
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) world.Tick(0.1f);
  };
  run(3);
  for (float f : {0.5f, 1.0f, 0.0f}) {
    a->SetFloat("fast", f);
    run(3);
    EXPECT_EQ(a->currentState(), "a") << f;
  }
  a->SetFloat("fast", 1.5f);
  run(1);
  EXPECT_EQ(a->currentState(), "b");

  // Both conditions must hold; a trigger reset before an evaluation fires nothing.
  a->SetTrigger("go");
  run(3);
  EXPECT_EQ(a->currentState(), "b");
  a->ResetTrigger("go");
  a->SetInteger("level", 3);
  run(3);
  EXPECT_EQ(a->currentState(), "b");
  a->SetTrigger("go");
  run(1);
  EXPECT_EQ(a->currentState(), "c");
  EXPECT_FALSE(a->GetTrigger("go"));

  // Nothing leaves c: parameters set there are seen by the state played next.
  a->SetBool("held", true);
  run(3);
  EXPECT_EQ(a->currentState(), "c");
  a->Play("d");
  run(3);
  EXPECT_EQ(a->currentState(), "d");
  a->SetBool("held", false);
  run(1);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "a");
  run(1);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "b") << "fast is still 1.5";
}

// The controller named now is the one read, whatever the length of its name and wherever it differs
// from the name read before (names of the same length differing in one place, first, last or within).
TEST_F(AnimatorTest, EachControllerNameReadsItsOwnController) {
  const std::vector<std::string> names{"A",
                                       "B",
                                       "Abc",
                                       "Abd",
                                       "Abcd",
                                       "Abce",
                                       "Xbcd",
                                       "Abcdefg",
                                       "Abcdefh",
                                       "Abcxefg",
                                       "Abcdefgh",
                                       "Abcdefgi",
                                       "Abcdxfgh",
                                       "Abcdefghi",
                                       "Xbcdefghi",
                                       "Abcdefghx",
                                       "Abcdefghijklmnopq"};
  for (size_t i = 0; i < names.size(); ++i)
    Write("Animations/" + names[i] + ".json",
          R"({"defaultState": "s", "states": [{"name": "s", "length": )" + std::to_string(i + 1) + "}]}");
  Animator* a = MakeActor(names[0]);
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < names.size(); ++i) {
      a->controller = names[i];
      EXPECT_EQ(a->GetStateLength("s"), static_cast<float>(i + 1)) << names[i];
    }
}

TEST_F(AnimatorTest, UnknownStatesEndAtOnceAndBadControllersAreReported) {
  LogCapture logs;
  Animator* a = MakeActor();
  a->Play("fly");
  world.Tick(0.1f);
  EXPECT_GE(a->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f) << "a wait for its end never hangs";
  EXPECT_EQ(listener->Count("end:fly"), 1);
  a->Play("fly", 0.0f);
  world.Tick(0.1f);
  EXPECT_EQ(logs.Count("controller \"Actor\" has no state \"fly\""), 1u) << "logged once";

  Write("Animations/Broken.json", R"({"states": [{"name": "a", "length": 1}],
    "transitions": [{"from": "a", "to": "b"}]})");
  Write("Animations/BadMode.json", R"({"states": [{"name": "a", "length": 1}],
    "transitions": [{"to": "a", "conditions": [{"parameter": "x", "mode": "Sometimes"}]}]})");
  for (const char* name : {"Broken", "BadMode", "Missing"}) MakeActor(name)->Play("a");
  world.Tick(0.1f);
  EXPECT_TRUE(logs.Contains("\"Animations/Broken\" is not valid: transition to unknown state \"b\""));
  EXPECT_TRUE(logs.Contains("unknown condition mode \"Sometimes\""));
  EXPECT_TRUE(logs.Contains("Animation controller not found: \"Animations/Missing\""));
  std::string error;
  EXPECT_EQ(ParseAnimatorController(Json::parse(R"({"states": [{"name": "a", "length": -1}]})"), error), nullptr);
  EXPECT_EQ(error, "state \"a\" has no valid length");
}

TEST_F(AnimatorTest, AnAnimatorWithoutAControllerRestsUntilAskedAndAnswersAsBefore) {
  Animator* a = MakeActor("");
  for (int i = 0; i < 3; ++i) world.Tick(0.1f);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "") << "nothing played";
  // Each play from the start, however long after the last, is entered and ended at its next
  // evaluation, once.
  for (int round = 0; round < 3; ++round) {
    a->Play("open", 0.0f);
    EXPECT_EQ(listener->Count("end:open"), round);
    world.Tick(0.1f);
    EXPECT_EQ(listener->Count("end:open"), round + 1);
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo();
    EXPECT_EQ(info.name, "open");
    EXPECT_EQ(info.normalizedTime, 1.0f);
    EXPECT_FALSE(info.loop);
    for (int i = 0; i <= round * 5; ++i) world.Tick(0.1f);
    EXPECT_EQ(listener->Count("end:open"), round + 1);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
  }
  // A play asked for in the frame's LateUpdate by a component after the animator waits for the next frame.
  struct LateAsker : Component {
    Animator* animator = nullptr;
    bool ask = false;
    void LateUpdate() override {
      if (std::exchange(ask, false)) animator->Play("close");
    }
  };
  auto* asker = a->gameObject()->AddComponent<LateAsker>();
  asker->animator = a;
  world.Tick(0.1f);
  asker->ask = true;
  world.Tick(0.1f);
  EXPECT_EQ(a->currentState(), "close");
  EXPECT_EQ(listener->Count("end:close"), 0);
  world.Tick(0.1f);
  EXPECT_EQ(listener->Count("end:close"), 1);
}

TEST_F(AnimatorTest, PrefabsSetTheControllerAndSpeed) {
  Write("Model.json", R"({"name": "Model", "components": [
    {"type": "Animator", "fields": {"controller": "Actor", "speed": 2}}]})");
  GameObject* model = Instantiate("Model");
  ASSERT_NE(model, nullptr);
  auto* a = model->GetComponent<Animator>();
  EXPECT_EQ(a->speed, 2.0f);
  EXPECT_EQ(a->GetStateLength("work"), std::optional<float>(1.5f));
  world.Tick(0.1f);
  world.Tick(0.1f);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.1f, 1e-5f) << "0.2 s of a 2 s idle";
}
