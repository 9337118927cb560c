#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Everything a sequence did, in order: each value written (who, its bits) and each callback run.
struct Record {
  std::vector<std::pair<int, uint64_t>> events;
  template <typename T>
  std::function<void(T)> Writer(int who) {
    return [this, who](T v) {
      uint64_t bits = 0;
      static_assert(sizeof(T) <= 16);
      uint32_t words[4] = {};
      std::memcpy(words, &v, sizeof(T));
      for (uint32_t w : words) bits = bits * 0x100000001b3ull ^ w;
      events.emplace_back(who, bits);
    };
  }
  std::function<void()> Callback(int who) {
    return [this, who] { events.emplace_back(who, 0); };
  }
};

// A sequence shaped like the game's: callbacks at the seams, tweens back to back, a pulse of yoyo
// loops, overlapping tweens, a callback inside a tween, a sequence inside, a tween of no length,
// OnComplete callbacks of tweens inside, all looped as the case says.
SequenceHandle Build(TweenManager& m, Record& log, LoopType type, Ease ease) {
  auto value = [&](int who, float end, float duration) {
    return m.To<float>(
        nullptr, [] { return 0.0f; }, log.Writer<float>(who), end, duration);
  };
  SequenceHandle inner = m.CreateSequence();
  inner.AppendCallback(log.Callback(50)).Append(value(5, 2, 0.25f).SetEase(Ease::InOutQuad));
  SequenceHandle seq = m.CreateSequence();
  seq.AppendCallback(log.Callback(101))
      .Append(m.To<Vector3>(
          nullptr, [] { return Vector3(1, 1, 1); }, log.Writer<Vector3>(1), Vector3(1.4f, 1.4f, 1.4f), 0.2f))
      .Append(value(2, 1.4f, 0.5f).SetLoops(4, LoopType::Yoyo))
      .Append(value(3, 90, 0.2f).SetEase(Ease::InOutSine).SetDelay(0.05f))
      .AppendCallback(log.Callback(102))
      .Append(value(4, -1, 0.3f).SetLoops(3, LoopType::Restart).OnComplete(log.Callback(103)))
      .Join(m.To<Quaternion>(
          nullptr, [] { return Quaternion::Identity(); }, log.Writer<Quaternion>(6), Quaternion::Euler({0, 90, 0}),
          0.3f))
      .AppendInterval(0.1f)
      .Append(inner)
      .Append(value(7, 3, 0).OnComplete(log.Callback(104)))
      .InsertCallback(0.9f, log.Callback(105))
      .SetLoops(-1, type)
      .SetEase(ease);
  return seq;
}

}  // namespace

TEST(TweenShortcutTest, FramesTakingTheShortcutsEqualTheFullWalkToTheBit) {
  // Two copies of a sequence stepped alike, one with the frame's shortcuts (one loop of a tween, one
  // item of a sequence), one walking everything in full: after every step both wrote the same values
  // to the bit in the same order and ran the same callbacks in the same order. The steps are small,
  // odd, zero, exactly on seams and long enough to pass several loops; the sequence loops by restart
  // and by yoyo (played backwards), linear and eased, and is completed at last.
  const float steps[] = {1 / 60.0f, 0.013f, 1 / 64.0f, 0.29f, 0.2f, 0.5f, 1e-7f, 0, 0.05f, 1 / 60.0f, 1.1f, 7.3f};
  struct Case {
    LoopType type;
    Ease ease;
  } cases[] = {{LoopType::Restart, Ease::Linear},
               {LoopType::Yoyo, Ease::Linear},
               {LoopType::Restart, Ease::InOutSine},
               {LoopType::Yoyo, Ease::OutBack}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loops " << static_cast<int>(c.type) << " ease " << static_cast<int>(c.ease));
    TweenManager fast, full;
    Record fastLog, fullLog;
    SequenceHandle fastSeq = Build(fast, fastLog, c.type, c.ease);
    SequenceHandle fullSeq = Build(full, fullLog, c.type, c.ease);
    auto walkingInFull = [](auto&& what) {
      detail::tweenShortcuts = false;
      what();
      detail::tweenShortcuts = true;
    };
    for (int step = 0; step < 1500; ++step) {
      // Mostly frames of a sixtieth, with an odd step now and then.
      const float dt = step % 5 == 0 ? steps[(step / 5) % std::size(steps)] : 1 / 60.0f;
      fast.Step(dt, dt);
      walkingInFull([&] { full.Step(dt, dt); });
      ASSERT_EQ(fastLog.events, fullLog.events) << "step " << step;
    }
    fastSeq.Complete();
    walkingInFull([&] { fullSeq.Complete(); });
    EXPECT_EQ(fastLog.events, fullLog.events);
    EXPECT_FALSE(fastSeq.IsActive());
    EXPECT_GT(fastLog.events.size(), 1500u);
  }
}

TEST(TweenShortcutTest, TransformShortcutsSetWhatTheirGeneralTweensSet) {
  // A face flip like the game's built from the transform shortcuts (with a move, a world move and a world rotation
  // added) leaves, after every step, the same bits in its transform as the same flip built from general tweens with
  // std::function setters, and runs its callbacks alike.
  World world;
  Transform* fast = GameObject::Create("fast")->transform();
  Transform* full = GameObject::Create("full")->transform();
  int fastCalls = 0, fullCalls = 0;
  namespace tw = tween;
  tw::Sequence()
      .AppendCallback([&] { ++fastCalls; })
      .Append(tw::DOLocalRotate(fast, {0, 0, 0}, 0.2f))
      .Append(tw::DOScale(fast, 1.4f, 0.5f).SetLoops(4, LoopType::Yoyo))
      .Append(tw::DOLocalRotate(fast, {0, 90, 0}, 0.2f).SetEase(Ease::InOutBack))
      .AppendCallback([&] { ++fastCalls; })
      .Append(tw::DOLocalMove(fast, {3, -2, 1}, 0.3f).SetLoops(2, LoopType::Restart))
      .Append(tw::DOMove(fast, {-1, 0, 4}, 0.25f))
      .Append(tw::DORotate(fast, {10, 0, 30}, 0.2f))
      .SetLoops(-1);
  auto general = [&](auto get, auto set, auto end, float duration) {
    using T = decltype(end);
    return tw::To<T>(
        full, [=] { return get(full); }, [=](T v) { set(full, v); }, end, duration);
  };
  auto scale = [](Transform* t) { return t->localScale(); };
  auto setScale = [](Transform* t, Vector3 v) { t->SetLocalScale(v); };
  auto rotation = [](Transform* t) { return t->localRotation(); };
  auto setRotation = [](Transform* t, Quaternion q) { t->SetLocalRotation(q); };
  tw::Sequence()
      .AppendCallback([&] { ++fullCalls; })
      .Append(general(rotation, setRotation, Quaternion::Euler({0, 0, 0}), 0.2f))
      .Append(general(scale, setScale, Vector3(1.4f, 1.4f, 1.4f), 0.5f).SetLoops(4, LoopType::Yoyo))
      .Append(general(rotation, setRotation, Quaternion::Euler({0, 90, 0}), 0.2f).SetEase(Ease::InOutBack))
      .AppendCallback([&] { ++fullCalls; })
      .Append(general([](Transform* t) { return t->localPosition(); },
                      [](Transform* t, Vector3 p) { t->SetLocalPosition(p); }, Vector3(3, -2, 1), 0.3f)
                  .SetLoops(2, LoopType::Restart))
      .Append(general([](Transform* t) { return t->position(); }, [](Transform* t, Vector3 p) { t->SetPosition(p); },
                      Vector3(-1, 0, 4), 0.25f))
      .Append(general([](Transform* t) { return t->rotation(); }, [](Transform* t, Quaternion q) { t->SetRotation(q); },
                      Quaternion::Euler({10, 0, 30}), 0.2f))
      .SetLoops(-1);
  auto bits = [](Transform* t) {
    std::vector<uint32_t> out(10);
    const Vector3 p = t->localPosition(), s = t->localScale();
    const Quaternion q = t->localRotation();
    std::memcpy(out.data(), &p, sizeof p);
    std::memcpy(out.data() + 3, &s, sizeof s);
    std::memcpy(out.data() + 6, &q, sizeof q);
    return out;
  };
  for (int step = 0; step < 900; ++step) {
    const float dt = step % 7 == 0 ? 0.031f : 1 / 60.0f;
    world.tweens().Step(dt, dt);
    ASSERT_EQ(bits(fast), bits(full)) << "step " << step;
    ASSERT_EQ(fastCalls, fullCalls) << "step " << step;
  }
  EXPECT_GT(fastCalls, 4);
}
