#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"

namespace engine {

namespace {
// A tween whose elapsed time is this close to its end finishes on this frame.
constexpr double kEndTolerance = 1e-6;
}  // namespace

TweenManager::~TweenManager() {
  // The tweens go without completing; their callbacks are dropped unrun.
  for (auto& t : tweens_) t->killed = true;
}

double TweenManager::CheckedDuration(float seconds) {
  if (std::isfinite(seconds) && seconds >= 0) return seconds;
  LogWarning("Tween: duration {} is not a time; the tween ends at once", seconds);
  return 0;
}

std::weak_ptr<detail::TweenBase> TweenManager::Add(std::shared_ptr<detail::TweenBase> tween) {
  tweens_.push_back(tween);
  return tween;
}

TweenerHandle<float> TweenManager::ToAlpha(const Object* target, std::function<Color()> getter,
                                           std::function<void(Color)> setter, float endAlpha, float duration) {
  if (!getter || !setter) {
    LogError("Tween: a fade needs a getter and a setter; none was made");
    return {};
  }
  return To<float>(
      target, [getter] { return getter().a; },
      [getter, setter](float a) {
        Color c = getter();
        c.a = a;
        setter(c);
      },
      endAlpha, duration);
}

TweenHandle TweenManager::DOText(const Object* target, std::function<void(const std::string&)> setter,
                                 std::string endText, float duration, bool richText) {
  if (!setter) {
    LogError("Tween: a typing text needs a setter; none was made");
    return {};
  }
  auto tween =
      std::make_shared<detail::TextTween>(std::move(setter), std::move(endText), CheckedDuration(duration), richText);
  tween->ease = Ease::Linear;
  tween->SetTarget(target);
  return TweenHandle(Add(tween));
}

SequenceHandle TweenManager::CreateSequence() { return SequenceHandle(Add(std::make_shared<detail::SequenceTween>())); }

int TweenManager::KillTweensOf(const Object* target, bool complete) {
  if (!target) return 0;
  // A completion may add tweens, so the list is walked as it stood.
  const auto snapshot = tweens_;
  int count = 0;
  for (const auto& t : snapshot) {
    if (t->killed || t->nested || !t->Animates(target)) continue;
    detail::Finish(*t, complete);
    ++count;
  }
  return count;
}

int TweenManager::Count() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed && !t->nested; }));
}

// Inline in Step, its only caller: once for every running tween.
[[gnu::always_inline]] inline void TweenManager::Advance(detail::TweenBase& t, double dt) {
  if (t.killed || t.nested) return;
  // A sequence's answer is inline (most tweens that run every frame are sequences).
  if (t.IsSequence() ? static_cast<const detail::SequenceTween&>(t).TargetGone() : t.TargetGone()) {
    t.killed = true;
    return;
  }
  const double prev = t.elapsed;
  double pos = prev + dt;
  const double span = t.Span();
  const bool done = pos >= span - kEndTolerance;
  if (done) pos = span;
  t.elapsed = pos;
  t.playing = true;
  // A sequence plays inline, down to the usual tweens inside.
  const bool ok = t.IsSequence()
                      ? static_cast<detail::SequenceTween&>(t).GotoAs<detail::SequenceTween>(prev, pos, true, false)
                      : t.Goto(prev, pos, true, false);
  t.playing = false;
  if (!ok) {
    t.killed = true;  // a target went while it played: stopped there, without OnComplete
    return;
  }
  if (t.killed) return;
  if (done) {
    t.killed = true;
    if (t.onComplete()) {
      auto callback = std::move(t.onComplete());
      callback();
    }
  } else if (t.completeRequested) {
    detail::Finish(t, true);
  }
}

void TweenManager::Step(float deltaTime, float unscaledDeltaTime) {
  if (stepping_) {
    LogError("Tween: the tweens are already being stepped; a second step in the same frame is ignored");
    return;
  }
  stepping_ = true;
  const double scaled = std::isfinite(deltaTime) ? std::max(0.0f, deltaTime) : 0.0;
  const double unscaled = std::isfinite(unscaledDeltaTime) ? std::max(0.0f, unscaledDeltaTime) : 0.0;
  // Tweens made by callbacks of this step are appended behind n and first run on the next step.
  // The list only grows while it is stepped (a killed tween leaves it below), so each tween stays alive
  // through its callbacks without a count taken on it.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    // Fetched ahead while this tween plays, as each is read once a frame, long after the last: the
    // first three cache lines (its frame members) of the tween four on, and what a sequence two on will
    // read through its own members (fetched two tweens ago).
    if (i + 8 < n) {
      const char* ahead = reinterpret_cast<const char*>(tweens_[i + 8].get());
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + 64);
      __builtin_prefetch(ahead + 128);
    }
    if (i + 4 < n && tweens_[i + 4]->IsSequence())
      static_cast<const detail::SequenceTween&>(*tweens_[i + 4]).FetchAhead();
    detail::TweenBase* t = tweens_[i].get();
    Advance(*t, t->unscaled ? unscaled : scaled);
  }
  std::erase_if(tweens_, [](const auto& t) { return t->killed || t->nested; });
  stepping_ = false;
}

TweenManager& CurrentTweens() { return World::Current().tweens(); }

}  // namespace engine
