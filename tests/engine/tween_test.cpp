#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/tween/TextTyping.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// A float with a getter and setter that counts its writes.
struct Value {
  float v = 0;
  int writes = 0;
  std::function<float()> Get() {
    return [this] { return v; };
  }
  std::function<void(float)> Set() {
    return [this](float x) {
      v = x;
      ++writes;
    };
  }
};

class TweenTest : public ::testing::Test {
 protected:
  TweenerHandle<float> Run(Value& value, float end, float duration) {
    return tweens.To<float>(nullptr, value.Get(), value.Set(), end, duration).SetEase(Ease::Linear);
  }
  // Steps until the flag is set; the number of steps, or -1 after `limit`.
  int StepsUntil(const bool& flag, float dt, int limit = 1000) {
    for (int i = 1; i <= limit; ++i) {
      tweens.Step(dt, dt);
      if (flag) return i;
    }
    return -1;
  }
  TweenManager tweens;
};

// Objects need a world; shortcuts use the world's tweens.
class TweenWorldTest : public ::testing::Test {
 protected:
  World world;
  GameObject* go = GameObject::Create("panel");
  Transform* t = go->transform();
};

bool Near(Vector3 a, Vector3 b, float eps = 1e-4f) { return (a - b).Magnitude() < eps; }

}  // namespace

TEST(EaseTest, EndpointsExactMidpointsAndOvershoot) {
  const Ease all[] = {Ease::Linear,     Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,  Ease::OutQuad,
                      Ease::InOutQuad,  Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart, Ease::OutQuart,
                      Ease::InOutQuart, Ease::InBack,  Ease::OutBack,  Ease::InOutBack};
  for (Ease e : all) {
    EXPECT_EQ(EvaluateEase(e, 0), 0.0) << static_cast<int>(e);
    EXPECT_EQ(EvaluateEase(e, 1), 1.0) << static_cast<int>(e);
    EXPECT_EQ(EvaluateEase(e, -0.5), 0.0) << static_cast<int>(e);  // clamped outside [0, 1]
    EXPECT_EQ(EvaluateEase(e, 2), 1.0) << static_cast<int>(e);
  }
  struct Case {
    Ease ease;
    double t, expected;
  } cases[] = {
      {Ease::Linear, 0.3, 0.3},
      {Ease::InSine, 0.5, 1 - std::sqrt(0.5)},
      {Ease::OutSine, 0.5, std::sqrt(0.5)},
      {Ease::InOutSine, 0.5, 0.5},
      {Ease::InOutSine, 0.25, (1 - std::sqrt(0.5)) / 2},
      {Ease::InQuad, 0.5, 0.25},
      {Ease::OutQuad, 0.5, 0.75},
      {Ease::InOutQuad, 0.25, 0.125},
      {Ease::InOutQuad, 0.75, 0.875},
      {Ease::InCubic, 0.5, 0.125},
      {Ease::OutCubic, 0.5, 0.875},
      {Ease::InOutCubic, 0.25, 0.0625},
      {Ease::InQuart, 0.5, 0.0625},
      {Ease::OutQuart, 0.5, 0.9375},
      {Ease::InOutQuart, 0.75, 0.96875},
      {Ease::InOutBack, 0.5, 0.5},
  };
  for (const Case& c : cases) EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-9) << static_cast<int>(c.ease);
  // The back eases overshoot by about 10 %.
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.3), 0);
  EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7), 1);
  EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5), 1.0876975, 1e-6);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndEndValueIsExact) {
  Value x{0.1f};
  bool done = false;
  tweens.To<float>(nullptr, x.Get(), x.Set(), 0.7f, 1.0f).OnComplete([&] { done = true; });
  tweens.Step(0.5f, 0.5f);
  EXPECT_NEAR(x.v, 0.1f + 0.6f * 0.75f, 1e-6);
  tweens.Step(0.5f, 0.5f);
  EXPECT_TRUE(done);
  EXPECT_EQ(x.v, 0.7f);  // exactly, not 0.1 + 0.6
  EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, FinishesOnTheFrameItsTimeIsReached) {
  struct Case {
    float duration, delay, dt;
    int frames;
  } cases[] = {
      {1.0f, 0, 0.1f, 10},     {1.0f, 0, 1 / 60.0f, 60},        {0.7f, 0, 0.1f, 7}, {0.5f, 0.25f, 1 / 30.0f, 23},
      {2.0f, 1.0f, 0.25f, 12}, {0.0625f * 7, 0, 1 / 60.0f, 27}, {0, 0, 0.1f, 1},    {0, 0.5f, 0.1f, 5},
  };
  for (const Case& c : cases) {
    Value x;
    bool done = false;
    int completions = 0;
    Run(x, 5, c.duration).SetDelay(c.delay).OnComplete([&] {
      done = true;
      ++completions;
    });
    EXPECT_EQ(x.writes, 0);  // nothing moves before the first step
    EXPECT_EQ(StepsUntil(done, c.dt), c.frames) << c.duration << " " << c.delay << " " << c.dt;
    EXPECT_EQ(x.v, 5.0f);
    tweens.Step(c.dt, c.dt);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenTest, DelayHoldsTheStartValueUntilItPasses) {
  Value x{2};
  Run(x, 4, 1).SetDelay(0.5f);
  tweens.Step(0.25f, 0.25f);
  x.v = 3;  // the start is taken when the delay ends, not when the tween is made
  tweens.Step(0.25f, 0.25f);
  EXPECT_EQ(x.v, 3);
  tweens.Step(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(x.v, 3.5f);
}

TEST_F(TweenWorldTest, ScaledAndUnscaledTime) {
  Value scaled, unscaled;
  world.tweens().To<float>(nullptr, scaled.Get(), scaled.Set(), 1, 1).SetEase(Ease::Linear);
  world.tweens().To<float>(nullptr, unscaled.Get(), unscaled.Set(), 1, 1).SetEase(Ease::Linear).SetUpdate(true);
  world.SetTimeScale(0.5f);
  for (int i = 0; i < 10; ++i) world.Tick(0.1f);
  EXPECT_NEAR(scaled.v, 0.5f, 1e-5);
  EXPECT_EQ(unscaled.v, 1.0f);
  world.SetTimeScale(0);
  world.Tick(0.1f);
  EXPECT_NEAR(scaled.v, 0.5f, 1e-5);  // paused with the world
  world.SetTimeScale(1);
  for (int i = 0; i < 5; ++i) world.Tick(0.1f);
  EXPECT_EQ(scaled.v, 1.0f);
  EXPECT_EQ(world.tweens().Count(), 0);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
  struct Case {
    int loops;
    LoopType type;
    std::vector<float> values;  // after each 0.5 s step of a 1 s linear run from 0 to 1
    int completeAfter;          // steps; 0: never
  } cases[] = {
      {2, LoopType::Restart, {0.5f, 0, 0.5f, 1}, 4},
      {2, LoopType::Yoyo, {0.5f, 1, 0.5f, 0}, 4},
      {3, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1}, 6},
      {-1, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0}, 0},
      {0, LoopType::Restart, {0.5f, 1}, 2},  // 0 loops play once
  };
  for (const Case& c : cases) {
    Value x;
    int completions = 0, step = 0, completedAt = 0;
    auto h = Run(x, 1, 1).SetLoops(c.loops, c.type).OnComplete([&] {
      ++completions;
      completedAt = step;
    });
    for (float expected : c.values) {
      ++step;
      tweens.Step(0.5f, 0.5f);
      EXPECT_NEAR(x.v, expected, 1e-6) << c.loops << " loops, step " << step;
    }
    EXPECT_EQ(completedAt, c.completeAfter) << c.loops;
    EXPECT_EQ(completions, c.completeAfter ? 1 : 0);
    EXPECT_EQ(h.IsActive(), c.completeAfter == 0);
    h.Kill();
  }
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
  Value x;
  bool done = false;
  auto h = Run(x, 1, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { done = true; });
  tweens.Step(1.25f, 1.25f);  // in the second loop, going back
  EXPECT_NEAR(x.v, 0.75f, 1e-6);
  h.Complete();
  EXPECT_TRUE(done);
  EXPECT_EQ(x.v, 0.0f);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, SequenceLaysOutAppendJoinInsertIntervalsAndCallbacks) {
  std::vector<std::string> trace;
  int step = 0;
  auto note = [&](const std::string& what) {
    return [&trace, &step, what] { trace.push_back(what + "@" + std::to_string(step)); };
  };
  Value a, b, c;
  SequenceHandle seq = tweens.CreateSequence();
  seq.Append(Run(a, 1, 1).OnComplete(note("A")))              // [0, 1]
      .Join(Run(b, 1, 0.5f).OnComplete(note("B")))            // [0, 0.5]
      .AppendInterval(0.5f)                                   // to 1.5
      .AppendCallback(note("c1"))                             // 1.5
      .Insert(0.25f, Run(c, 1, 0.25f).OnComplete(note("C")))  // [0.25, 0.5]
      .InsertCallback(0.75f, note("mid"))
      .PrependInterval(0.5f)  // everything 0.5 later: A [0.5, 1.5], B [0.5, 1], C [0.75, 1], mid 1.25, c1 2
      .OnComplete(note("seq"));
  EXPECT_EQ(tweens.Count(), 1);  // the tweens inside are the sequence's now
  for (step = 1; step <= 9; ++step) {
    tweens.Step(0.25f, 0.25f);
    if (step == 1) {
      EXPECT_EQ(a.writes, 0);  // not reached yet: untouched
    }
    if (step == 2) {
      EXPECT_EQ(a.writes, 1);  // begins at 0.5 s
      EXPECT_EQ(c.writes, 0);
    }
    if (step == 4) {
      EXPECT_NEAR(a.v, 0.5f, 1e-6);
    }
  }
  EXPECT_EQ(trace, (std::vector<std::string>{"B@4", "C@4", "mid@5", "A@6", "c1@8", "seq@8"}));
  EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, SequencedTweensStartWhereThePreviousEnded) {
  Value x;
  bool first = false;
  tweens.CreateSequence().AppendCallback([&] { first = true; }).Append(Run(x, 10, 1)).Append(Run(x, 20, 1));
  tweens.Step(0, 0);  // a callback at the very start runs on the first step
  EXPECT_TRUE(first);
  tweens.Step(1.5f, 1.5f);
  EXPECT_NEAR(x.v, 15, 1e-5);
  // A big step crosses several tweens and ends exact.
  tweens.Step(5, 5);
  EXPECT_EQ(x.v, 20);
}

TEST_F(TweenTest, SequenceEasedAsOneAndLoopedWithCallbacksOncePerPass) {
  Value x;
  tweens.CreateSequence().Append(Run(x, 1, 1)).SetEase(Ease::InSine);
  tweens.Step(0.5f, 0.5f);
  EXPECT_NEAR(x.v, 1 - std::sqrt(0.5), 1e-6);

  struct Case {
    LoopType type;
    std::vector<float> values;
    int callbacks;
  } cases[] = {
      {LoopType::Restart, {0.5f, 0, 0.5f, 0, 0.5f, 1}, 3},  // a restart jumps back to the start
      {LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1}, 2},     // callbacks run forwards only
  };
  for (const Case& c : cases) {
    Value y;
    int calls = 0;
    bool done = false;
    tweens.CreateSequence().Append(Run(y, 1, 1)).AppendCallback([&] { ++calls; }).SetLoops(3, c.type).OnComplete([&] {
      done = true;
    });
    for (size_t i = 0; i < c.values.size(); ++i) {
      tweens.Step(0.5f, 0.5f);
      EXPECT_NEAR(y.v, c.values[i], 1e-6) << static_cast<int>(c.type) << " step " << i + 1;
    }
    EXPECT_EQ(calls, c.callbacks);
    EXPECT_TRUE(done);
  }

  // A step of no length half way is undone by a restart until the playhead reaches it again.
  Value z, alpha;
  tweens.CreateSequence().Append(Run(z, 1, 1)).Insert(0.5f, Run(alpha, 1, 0)).SetLoops(2);
  std::vector<float> seen;
  for (int i = 0; i < 8; ++i) {
    tweens.Step(0.25f, 0.25f);
    seen.push_back(alpha.v);
  }
  EXPECT_EQ(seen, (std::vector<float>{0, 1, 1, 0, 0, 1, 1, 1}));
}

TEST_F(TweenWorldTest, GameShapedSequences) {
  // A lift: local move in 3 s (in-out sine), 1 s more, then its state changes.
  GameObject* lift = GameObject::Create("lift");
  bool arrived = false;
  tween::Sequence()
      .Append(tween::DOLocalMove(lift->transform(), {0, 6, 0}, 3).SetEase(Ease::InOutSine))
      .AppendInterval(1)
      .AppendCallback([&] { arrived = true; });
  // A bus turn: rotate to look along a direction while moving, joined, 1 s, in-out sine.
  GameObject* bus = GameObject::Create("bus");
  const Vector3 dir = Vector3(1, 0, 1).Normalized();
  tween::Sequence()
      .Append(tween::DOLookAlong(bus->transform(), dir, 1).SetEase(Ease::InOutSine))
      .Join(tween::DOMove(bus->transform(), {5, 0, 5}, 1).SetEase(Ease::InOutSine));
  // A card flip: scale out and back in 4 yoyo loops inside an endless sequence.
  GameObject* card = GameObject::Create("card");
  int faces = 0;
  tween::Sequence()
      .AppendCallback([&] { ++faces; })
      .Append(tween::DOScale(card->transform(), 1.4f, 0.5f).SetLoops(4, LoopType::Yoyo))
      .Append(tween::DORotate(card->transform(), {0, 90, 0}, 0.2f))
      .SetLoops(-1)
      .SetTarget(card->transform());

  int frames = 0;
  for (; frames < 200 && !arrived; ++frames) {
    world.Tick(1 / 30.0f);
    if (frames == 44) {
      EXPECT_NEAR(lift->transform()->localPosition().y, 3, 1e-3);  // half way at 1.5 s
    }
  }
  EXPECT_EQ(frames, 120);
  EXPECT_EQ(lift->transform()->localPosition(), Vector3(0, 6, 0));
  EXPECT_EQ(bus->transform()->position(), Vector3(5, 0, 5));
  EXPECT_TRUE(Near(bus->transform()->forward(), dir));
  // 4 s are a pass of 2.2 s and 1.8 s of the next: the start rotation is back, the fourth scale loop
  // (backwards) at 0.2 s of 0.5 s.
  EXPECT_EQ(faces, 2);
  EXPECT_NEAR(card->transform()->localScale().x, 1 + 0.4f * 0.64f, 1e-4);
  EXPECT_EQ(card->transform()->localRotation(), Quaternion::Identity());
  EXPECT_EQ(tween::KillTweensOf(card->transform()), 1);
  EXPECT_EQ(world.tweens().Count(), 0);
}

TEST_F(TweenWorldTest, KillByTargetStopsWithoutCompletingOrCompletes) {
  GameObject* other = GameObject::Create("other");
  int completions = 0;
  auto count = [&] { ++completions; };
  tween::DOLocalMoveX(t, 10, 1).SetEase(Ease::Linear).OnComplete(count);
  tween::DOLocalMoveY(t, 10, 1).SetEase(Ease::Linear).OnComplete(count);
  auto seq = tween::Sequence().Append(tween::DOScale(t, 2, 1)).OnComplete(count);
  auto others = tween::DOLocalMoveX(other->transform(), 10, 1).SetEase(Ease::Linear);
  world.Tick(0.5f);
  EXPECT_EQ(tween::KillTweensOf(t), 3);  // its two moves and the sequence holding its scale
  EXPECT_FALSE(seq.IsActive());
  const Vector3 stood = t->localPosition();
  EXPECT_EQ(stood, Vector3(5, 5, 0));
  world.Tick(0.5f);
  EXPECT_EQ(t->localPosition(), stood);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(other->transform()->localPosition().x, 10);  // the other object's tween ran on
  EXPECT_FALSE(others.IsActive());

  tween::DOLocalMoveZ(t, 3, 1).OnComplete(count);
  world.Tick(0.1f);
  EXPECT_EQ(tween::KillTweensOf(t, true), 1);
  EXPECT_EQ(t->localPosition().z, 3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tween::KillTweensOf(nullptr), 0);
}

TEST_F(TweenWorldTest, DestroyedTargetStopsTheTweenUntouched) {
  struct Case {
    bool inSequence;
    bool component;  // the target is a component instead of the transform
    bool nested;     // the sequence lies inside another
  } cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
  for (const Case& c : cases) {
    GameObject* doomed = GameObject::Create("doomed");
    Transform* dt = doomed->transform();
    Component* comp = doomed->AddComponent<Component>();
    bool completed = false, touched = false;
    TweenHandle h;
    if (c.component)
      h = tween::To<float>(
          comp, [comp] { return comp->enabled() ? 1.0f : 0.0f; }, [&touched](float) { touched = true; }, 0, 1);
    else
      h = tween::DOMove(dt, {1, 2, 3}, 1);
    h.OnComplete([&] { completed = true; });
    if (c.inSequence) h = tween::Sequence().AppendInterval(0.1f).Append(h).OnComplete([&] { completed = true; });
    if (c.nested) h = tween::Sequence().Append(tween::Sequence().AppendInterval(0.05f).Append(h));
    world.Tick(0.2f);
    touched = false;
    world.Destroy(doomed);  // gone at the end of this frame
    world.Tick(0.2f);
    touched = false;
    world.Tick(0.2f);  // the tween sees its target gone and stops; under ASan a touch would fail
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_FALSE(touched);
    EXPECT_EQ(world.tweens().Count(), 0);
  }
}

TEST_F(TweenWorldTest, ASequenceDiesWithTheTargetOfATweenInsideItGivenOnceItPlays) {
  GameObject* doomed = GameObject::Create("doomed");
  Component* comp = doomed->AddComponent<Component>();
  bool touched = false, completed = false;
  TweenHandle later = tween::To<float>(
      nullptr, [] { return 0.0f; }, [&touched](float) { touched = true; }, 1, 1);
  auto seq =
      tween::Sequence().Append(tween::Sequence().AppendInterval(1).Append(later)).OnComplete([&] { completed = true; });
  world.Tick(0.2f);  // in its interval, the tween inside not reached yet
  later.SetTarget(comp);
  world.Destroy(doomed);
  world.Tick(0.2f);
  world.Tick(0.2f);
  EXPECT_FALSE(seq.IsActive());
  world.Tick(2);
  EXPECT_FALSE(touched);
  EXPECT_FALSE(completed);
}

TEST_F(TweenWorldTest, TargetDestroyedByACallbackMidSequence) {
  GameObject* doomed = GameObject::Create("doomed");
  bool after = false, completed = false;
  auto seq = tween::Sequence()
                 .AppendInterval(0.5f)
                 .AppendCallback([&] { world.Destroy(doomed); })
                 .Append(tween::DOMove(doomed->transform(), {1, 1, 1}, 0.5f))
                 .AppendCallback([&] { after = true; })
                 .OnComplete([&] { completed = true; });
  world.Tick(0.6f);  // the callback asks for the destruction; the object goes at the end of the frame
  EXPECT_TRUE(seq.IsActive());
  world.Tick(2);  // the next frame finds its target gone before touching it
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(after);
  EXPECT_FALSE(completed);
}

TEST_F(TweenWorldTest, TargetDestroyedAtOnceMidStepStopsTheSequenceBeforeTheNextTouch) {
  // The scale was seen alive in the first pass; in the second the callback before it frees its
  // target in the middle of the step, and the sequence stops there (under ASan a touch would fail).
  GameObject* doomed = GameObject::Create("doomed");
  Transform* dt = doomed->transform();
  int passes = 0;
  auto seq = tween::Sequence()
                 .AppendInterval(0.5f)
                 .AppendCallback([&] {
                   if (++passes == 2) world.DestroyImmediate(doomed);
                 })
                 .Append(tween::DOScale(dt, 2, 0.5f))
                 .SetLoops(-1);
  for (int i = 0; i < 8; ++i) world.tweens().Step(0.2f, 0.2f);  // into the second pass
  EXPECT_EQ(passes, 2);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(world.tweens().Count(), 0);
}

TEST_F(TweenTest, SequenceShowsEveryTweenAtTheSequencesTimeWhateverItPassed) {
  // Overlapping tweens, one long one over several short ones, and a callback: after every step each
  // value stands where the sequence's (eased, looped) time puts it, whether the step played it,
  // passed it by, jumped a loop or ran backwards.
  struct Part {
    float at, duration, end;
  };
  const Part parts[] = {{0, 0.6f, 1},    {0.2f, 1.8f, 2}, {0.8f, 0.2f, 3},
                        {1.2f, 0.3f, 4}, {2.1f, 0.5f, 5}, {2.4f, 0.6f, 6}};
  constexpr float kCallbackAt = 2.3f;
  double length = 0;
  for (const Part& p : parts) length = std::max(length, double(p.at) + double(p.duration));
  struct Case {
    LoopType type;
    Ease ease;
    float dt;
    int steps;
  } cases[] = {
      {LoopType::Restart, Ease::Linear, 1 / 60.0f, 400},
      {LoopType::Yoyo, Ease::InOutSine, 1 / 60.0f, 400},
      {LoopType::Yoyo, Ease::OutBack, 0.35f, 40},
      {LoopType::Restart, Ease::InBack, 0.7f, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " ease " << static_cast<int>(c.ease) << " dt "
                                    << c.dt);
    std::vector<Value> values(std::size(parts));
    int calls = 0;
    SequenceHandle seq = tweens.CreateSequence();
    for (size_t i = 0; i < values.size(); ++i) seq.Insert(parts[i].at, Run(values[i], parts[i].end, parts[i].duration));
    seq.InsertCallback(kCallbackAt, [&] { ++calls; }).SetLoops(-1, c.type).SetEase(c.ease);
    double elapsed = 0, time = 0;
    int64_t loop = 0;
    for (int step = 1; step <= c.steps; ++step) {
      tweens.Step(c.dt, c.dt);
      elapsed += c.dt;
      loop = static_cast<int64_t>(std::floor(elapsed / length));
      double local = elapsed - static_cast<double>(loop) * length;
      if (c.type == LoopType::Yoyo && loop % 2 != 0) local = length - local;
      time = std::clamp(length * EvaluateEase(c.ease, local / length), 0.0, length);
      for (size_t i = 0; i < values.size(); ++i) {
        const double progress = std::clamp((time - parts[i].at) / parts[i].duration, 0.0, 1.0);
        ASSERT_NEAR(values[i].v, parts[i].end * progress, 1e-4) << "step " << step << " tween " << i;
      }
    }
    // The callback runs once in every pass played forwards.
    const auto forwards = [&](int64_t k) { return c.type == LoopType::Restart || k % 2 == 0; };
    int passes = 0;
    for (int64_t k = 0; k < loop; ++k) passes += forwards(k) ? 1 : 0;
    if (forwards(loop) && time >= kCallbackAt) ++passes;
    EXPECT_EQ(calls, passes);
    seq.Kill();
  }
}

TEST_F(TweenTest, FrameByFrameEqualsAFreshSequenceSteppedAtOnceToTheBit) {
  // A tween keeps the loop and the warped time of its last frame for the next one. Stepped frame by
  // frame, a sequence shows to the bit what a fresh copy shows stepped to the same time at once (whose
  // kept values are all new), and has run as many callbacks: through loop seams, yoyo turns, tweens of
  // several loops inside, with a linear and an eased sequence.
  constexpr float kDt = 1 / 64.0f;  // sums of it are exact in float and in double
  struct Case {
    LoopType type;
    Ease ease;
  } cases[] = {{LoopType::Restart, Ease::Linear}, {LoopType::Yoyo, Ease::Linear}, {LoopType::Restart, Ease::InOutSine}};
  auto build = [](TweenManager& m, std::vector<Value>& v, int& calls, const Case& c) {
    auto run = [&m](Value& value, float end, float duration) {
      return m.To<float>(nullptr, value.Get(), value.Set(), end, duration);
    };
    SequenceHandle seq = m.CreateSequence();
    seq.AppendCallback([&calls] { ++calls; })
        .Append(run(v[0], 1, 0.2f))
        .Append(run(v[1], 1.4f, 0.5f).SetLoops(4, LoopType::Yoyo))
        .Append(run(v[2], 90, 0.2f).SetEase(Ease::InOutSine))
        .AppendCallback([&calls] { calls += 10; })
        .Append(run(v[0], -1, 0.3f).SetLoops(3, LoopType::Restart))
        .SetLoops(-1, c.type)
        .SetEase(c.ease);
    return seq;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " ease " << static_cast<int>(c.ease));
    std::vector<Value> values(3);
    int calls = 0;
    SequenceHandle seq = build(tweens, values, calls, c);
    for (int step = 1; step <= 900; ++step) {
      tweens.Step(kDt, kDt);
      if (step % 7 != 0 && step % 64 != 0) continue;
      TweenManager once;
      std::vector<Value> fresh(3);
      int freshCalls = 0;
      build(once, fresh, freshCalls, c);
      once.Step(static_cast<float>(step) * kDt, 0);
      for (size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(std::bit_cast<uint32_t>(values[i].v), std::bit_cast<uint32_t>(fresh[i].v))
            << "step " << step << " value " << i << ": " << values[i].v << " vs " << fresh[i].v;
      ASSERT_EQ(calls, freshCalls) << "step " << step;
    }
    seq.Kill();
  }
}

TEST_F(TweenTest, ChangeEndValueRunsFromWhereItStands) {
  Vector2 pos{0, 0};
  auto get = [&] { return pos; };
  auto set = [&](Vector2 p) { pos = p; };
  auto h = tweens.To<Vector2>(nullptr, get, set, Vector2(0, -45), 0.5f).SetEase(Ease::Linear);
  tweens.Step(0.25f, 0.25f);
  EXPECT_EQ(pos, Vector2(0, -22.5f));
  h.ChangeEndValue({0, -90});
  tweens.Step(0.25f, 0.25f);
  EXPECT_EQ(pos, Vector2(0, -56.25f));  // half way from -22.5 to -90: the whole duration again
  tweens.Step(0.25f, 0.25f);
  EXPECT_EQ(pos, Vector2(0, -90));
  EXPECT_FALSE(h.IsActive());
  h.ChangeEndValue({1, 1});  // gone: nothing happens
  EXPECT_EQ(tweens.Count(), 0);

  // Still in its delay: only the end changes; the start is taken when it begins.
  auto late = tweens.To<Vector2>(nullptr, get, set, Vector2(0, 10), 1).SetEase(Ease::Linear).SetDelay(1);
  tweens.Step(0.5f, 0.5f);
  late.ChangeEndValue({0, 0});
  tweens.Step(1, 1);
  EXPECT_NEAR(pos.y, -45, 1e-4);
}

// A rotation measures the arc between its ends once, and again whenever an end changes: a tween sent
// to a new end shows, frame for frame and bit for bit, what a new tween between the same ends shows.
TEST_F(TweenTest, RotationSentToANewEndMatchesAFreshTween) {
  const Quaternion quarter = Quaternion::Euler({0, 90, 0});
  struct Case {
    const char* name;
    Quaternion (*end)(Quaternion standing, Quaternion quarter);
  };
  const Case cases[] = {
      {"another arc",
       [](Quaternion, Quaternion) {
         return Quaternion::Euler({30, 0, 60});
       }},
      {"the far side, taken the shorter way",
       [](Quaternion, Quaternion q) { return Quaternion(-q.x, -q.y, -q.z, -q.w); }},
      {"a straight blend to where it nearly stands",
       [](Quaternion s, Quaternion) { return Quaternion(s.x, s.y + 1e-3f, s.z, s.w); }},
      {"the same end again", [](Quaternion, Quaternion q) { return q; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quaternion sent, fresh;
    auto h = tweens.To<Quaternion>(
        nullptr, [&] { return sent; }, [&](Quaternion q) { sent = q; }, quarter, 1);
    for (int i = 0; i < 4; ++i) tweens.Step(0.1f, 0.1f);
    const Quaternion end = c.end(sent, quarter);
    h.ChangeEndValue(end);
    fresh = sent;
    tweens.To<Quaternion>(
        nullptr, [&] { return fresh; }, [&](Quaternion q) { fresh = q; }, end, 1);
    for (int i = 0; i < 12; ++i) {
      tweens.Step(0.1f, 0.1f);
      ASSERT_EQ(sent, fresh) << "frame " << i;
    }
    EXPECT_EQ(sent, end);
  }
}

TEST_F(TweenTest, CompleteAtOnce) {
  std::string shown;
  int completions = 0;
  auto typing = tweens
                    .DOText(
                        nullptr, [&](const std::string& s) { shown = s; }, "<color=#2AE23B>你好</color>!", 3)
                    .OnComplete([&] { ++completions; });
  typing.Complete();  // before it ever ran
  EXPECT_EQ(shown, "<color=#2AE23B>你好</color>!");
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(typing.IsActive());
  typing.Complete();
  EXPECT_EQ(completions, 1);

  // A sequence completed at once passes its callbacks on the way, as if it had played there.
  Value x;
  std::vector<int> order;
  auto seq = tweens.CreateSequence()
                 .Append(Run(x, 1, 1).OnComplete([&] { order.push_back(1); }))
                 .AppendCallback([&] {
                   order.push_back(2);
                   x.v = 0;
                 })
                 .OnComplete([&] { order.push_back(3); });
  tweens.Step(0.5f, 0.5f);
  seq.Kill(true);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(x.v, 0);
}

TEST_F(TweenTest, TypingTextRevealsWholeCharactersAndTags) {
  std::string shown;
  std::vector<std::string> frames;
  tweens.DOText(
      nullptr, [&](const std::string& s) { shown = s; }, "<color=#ff0000>ab</color>c", 3);
  for (int i = 0; i < 3; ++i) {
    tweens.Step(1, 1);
    frames.push_back(shown);
  }
  EXPECT_EQ(frames,
            (std::vector<std::string>{"<color=#ff0000>a", "<color=#ff0000>ab</color>", "<color=#ff0000>ab</color>c"}));

  struct Case {
    std::string text;
    bool rich;
    size_t visible;
  } cases[] = {
      {"<color=#ff0000>ab</color>c", true, 3},
      {"<color=#ff0000>ab</color>c", false, 26},
      {"通过<b>了</b><size=30>吗</size>", true, 4},
      {"a < b > c <foo>x</foo>", true, 22},     // no known tag: ordinary characters
      {"<color=red>unclosed <colo", true, 14},  // a cut-off tag at the end is text
      {"<quad material=1 size=20 x=0.1>x", true, 1},
      {"", true, 0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(VisibleLength(c.text, c.rich), c.visible) << c.text;
    for (size_t n = 0; n <= c.visible + 1; ++n) {
      const std::string prefix = TypedPrefix(c.text, n, c.rich);
      ASSERT_EQ(c.text.compare(0, prefix.size(), prefix), 0);
      // Never half a tag or half a character: both parts count up to the whole.
      EXPECT_EQ(VisibleLength(prefix, c.rich), std::min(n, c.visible)) << c.text << " " << n;
      EXPECT_EQ(VisibleLength(c.text.substr(prefix.size()), c.rich), c.visible - std::min(n, c.visible))
          << c.text << " " << n;
    }
  }
  EXPECT_EQ(TypedPrefix("通过<b>了</b>", 2, true), "通过<b>");
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweens) {
  Value a, later, victim, made;
  TweenerHandle<float> victimHandle;
  TweenerHandle<float> madeHandle;
  bool victimDone = false;
  Run(a, 1, 0.5f).OnComplete([&] {
    victimHandle.Kill();
    madeHandle = Run(made, 1, 1);  // starts on the next step
  });
  victimHandle = Run(victim, 1, 1).OnComplete([&] { victimDone = true; });
  tweens.Step(0.5f, 0.5f);
  EXPECT_EQ(made.writes, 0);
  EXPECT_EQ(victim.writes, 0);  // killed before its turn in this very step
  EXPECT_FALSE(victimHandle.IsActive());
  EXPECT_TRUE(madeHandle.IsActive());
  tweens.Step(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(made.v, 0.5f);
  EXPECT_FALSE(victimDone);

  // A sequence whose callback kills it: nothing after runs, no OnComplete.
  bool after = false, completed = false;
  SequenceHandle seq = tweens.CreateSequence();
  seq.AppendCallback([&] { seq.Kill(); }).AppendCallback([&] { after = true; }).OnComplete([&] { completed = true; });
  tweens.Step(0.1f, 0.1f);
  EXPECT_FALSE(after);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(seq.IsActive());

  // A sequence completed from its own callback completes once that callback is done.
  Value y;
  int completions = 0;
  SequenceHandle self = tweens.CreateSequence();
  self.AppendCallback([&] { self.Complete(); }).Append(Run(y, 1, 1)).OnComplete([&] { ++completions; });
  tweens.Step(0.1f, 0.1f);
  EXPECT_EQ(y.v, 1);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenTest, SequenceRefusesWhatItCannotPlay) {
  LogCapture log;
  Value x, y, z;
  auto running = Run(x, 1, 1);
  tweens.Step(0.1f, 0.1f);
  SequenceHandle seq = tweens.CreateSequence();
  seq.Append(running);                    // already started
  seq.Append(Run(y, 1, 1).SetLoops(-1));  // no end
  seq.Append(seq);                        // itself
  auto inside = Run(z, 1, 1);
  seq.Append(inside);
  EXPECT_EQ(log.Count("not added to the sequence"), 3u);
  EXPECT_EQ(tweens.Count(), 3);  // the refused ones run on their own
  // A tween inside a sequence is controlled through it.
  inside.Kill();
  inside.SetDelay(1);
  EXPECT_EQ(log.Count("inside a sequence cannot"), 2u);
  EXPECT_TRUE(inside.IsActive());
  tweens.Step(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(z.v, 0.5f);
  seq.Append(Run(y, 1, 1));  // the sequence has started
  EXPECT_TRUE(log.Contains("cannot be changed once it has started"));
  tweens.Step(0.5f, 0.5f);
  EXPECT_FALSE(inside.IsActive());  // done with its sequence
}

TEST_F(TweenTest, HandlesReadEmptyOnceTheTweenIsGone) {
  TweenHandle empty;
  EXPECT_FALSE(empty.IsActive());
  empty.Kill(true);
  empty.SetEase(Ease::InBack).OnComplete([] {});
  TweenHandle kept;
  {
    TweenManager local;
    Value x;
    kept = local.To<float>(nullptr, x.Get(), x.Set(), 1, 1);
    EXPECT_TRUE(kept.IsActive());
  }
  EXPECT_FALSE(kept.IsActive());  // the manager went with its tweens
  kept.Complete();

  LogCapture log;
  EXPECT_FALSE(tweens
                   .To<float>(
                       nullptr, nullptr, [](float) {}, 1, 1)
                   .IsActive());
  Value x;
  bool done = false;
  Run(x, 3, NAN).OnComplete([&] { done = true; });  // not a time: ends at once
  tweens.Step(0.1f, 0.1f);
  EXPECT_TRUE(done);
  EXPECT_EQ(x.v, 3);
  EXPECT_TRUE(log.Contains("is not a time"));
}

TEST_F(TweenWorldTest, StepsAfterUpdateAndBeforeLateUpdate) {
  struct Mover : Component {
    std::vector<float> seenInLate;
    bool made = false;
    void Update() override {
      if (made) return;
      made = true;
      tween::DOLocalMoveX(transform(), 1, 1).SetEase(Ease::Linear);
    }
    void LateUpdate() override { seenInLate.push_back(transform()->localPosition().x); }
  };
  auto* m = go->AddComponent<Mover>();
  world.Tick(0.25f);
  world.Tick(0.25f);
  // Made in the first frame's Update, the tween first ran in that frame's step, before LateUpdate.
  ASSERT_EQ(m->seenInLate.size(), 2u);
  EXPECT_FLOAT_EQ(m->seenInLate[0], 0.25f);
  EXPECT_FLOAT_EQ(m->seenInLate[1], 0.5f);
}

TEST_F(TweenWorldTest, TransformShortcuts) {
  t->SetLocalPosition({1, 2, 3});
  tween::DOLocalMoveX(t, 5, 1);
  tween::DOLocalMoveY(t, -89.87f, 1);  // each axis on its own; the other axes stay where others put them
  tween::DOScale(t, 1.4f, 0.5f);
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(t, false);
  tween::DOMoveZ(child->transform(), 10, 1);
  GameObject* turner = GameObject::Create("turner");
  tween::DORotate(turner->transform(), {0, 90, 0}, 0.5f);
  tween::DOLocalRotate(child->transform(), {0, 0, 45}, 0.5f);

  // A fade keeps the colour's other channels as they stand.
  Color color{1, 0, 0, 1};
  auto fade = tween::ToAlpha(
      nullptr, [&] { return color; }, [&](Color c) { color = c; }, 0, 1);
  world.Tick(0.5f);
  color.g = 1;
  for (int i = 0; i < 10; ++i) world.Tick(0.1f);

  EXPECT_EQ(t->localPosition(), Vector3(5, -89.87f, 3));
  EXPECT_EQ(t->localScale(), Vector3(1.4f, 1.4f, 1.4f));
  EXPECT_NEAR(child->transform()->position().z, 10, 1e-4);
  EXPECT_TRUE(Near(turner->transform()->forward(), Vector3::Right()));
  EXPECT_TRUE(Near(child->transform()->localEulerAngles(), {0, 0, 45}, 1e-3f));
  EXPECT_EQ(color, Color(1, 1, 0, 0));
  EXPECT_FALSE(fade.IsActive());

  LogCapture log;
  EXPECT_FALSE(tween::DOMove(nullptr, {}, 1).IsActive());
  EXPECT_TRUE(log.Contains("no transform"));
}
