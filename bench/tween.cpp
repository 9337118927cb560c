// Stepping the tweens of a busy frame: 1,000 running tweens, as a full academy with its lifts, buses,
// walking characters and interface animations has them: moves, scales and rotations of 250 objects'
// transforms and 250 plain values, all looping so none finishes during the run.
// Goal: one step of all 1,000 well under 1 ms (a frame at 60 fps has 16.7 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/World.h"
#include "engine/tween/Tweens.h"

namespace {

void BM_StepThousandTweens(benchmark::State& state) {
  engine::World world;
  std::vector<float> values(250);
  for (int i = 0; i < 250; ++i) {
    engine::Transform* t = engine::GameObject::Create("mover")->transform();
    const float f = static_cast<float>(i);
    engine::tween::DOLocalMove(t, {f, 0, -f}, 3).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
    engine::tween::DOScale(t, 1.4f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    engine::tween::DORotate(t, {0, 90, 0}, 1).SetLoops(-1);
    float* v = &values[i];
    engine::tween::To<float>(
        nullptr, [v] { return *v; }, [v](float x) { *v = x; }, 1, 2)
        .SetLoops(-1);
  }
  if (world.tweens().Count() != 1000) state.SkipWithError("not all tweens were made");
  for (auto _ : state) {
    world.tweens().Step(1 / 60.0f, 1 / 60.0f);
    benchmark::DoNotOptimize(values.data());
  }
  state.counters["tweens"] = world.tweens().Count();
}
BENCHMARK(BM_StepThousandTweens)->Unit(benchmark::kMicrosecond);

// The faces over unhappy students: each an endless sequence that turns its element, pulses it four
// times and turns it back, twice, with a callback before each half; one per face shown, started at
// different times. Argument: the faces.
void BM_StepFaceSequences(benchmark::State& state) {
  engine::World world;
  engine::Transform* panel = engine::GameObject::Create("panel")->transform();
  namespace tw = engine::tween;
  int shown = 0;
  for (int64_t i = 0; i < state.range(0); ++i) {
    engine::GameObject* face = engine::GameObject::Create("face");
    face->transform()->SetParent(panel, false);
    engine::Transform* t = face->transform();
    tw::Sequence()
        .AppendCallback([&shown] { ++shown; })
        .Append(tw::DOLocalRotate(t, {0, 0, 0}, 0.2f))
        .Append(tw::DOScale(t, 1.4f, 0.5f).SetLoops(4, engine::LoopType::Yoyo))
        .Append(tw::DOLocalRotate(t, {0, 90, 0}, 0.2f))
        .AppendCallback([&shown] { --shown; })
        .Append(tw::DOLocalRotate(t, {0, 0, 0}, 0.2f))
        .Append(tw::DOScale(t, 1.4f, 0.5f).SetLoops(4, engine::LoopType::Yoyo))
        .Append(tw::DOLocalRotate(t, {0, 90, 0}, 0.2f))
        .SetLoops(-1)
        .SetDelay(0.013f * static_cast<float>(i));
  }
  for (auto _ : state) {
    world.tweens().Step(1 / 60.0f, 1 / 60.0f);
    benchmark::DoNotOptimize(shown);
  }
  state.counters["sequences"] = world.tweens().Count();
}
BENCHMARK(BM_StepFaceSequences)->Arg(40)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
