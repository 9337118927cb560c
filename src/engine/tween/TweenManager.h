#pragma once
// The tweens of a world. World::Tick steps them once per frame, after the routines and before
// LateUpdate; each tween runs on scaled or unscaled time as it was told.
//
// Timing: a tween first advances on the first Step after it was created (one created by a callback
// during a Step, on the next one). Elapsed time is summed in double; a tween finishes on the Step
// where its elapsed time reaches its delay plus loops within 1e-6 s, with the end value set exactly,
// then runs its OnComplete. Callbacks run inside Step and may create and kill tweens.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenManager {
 public:
  TweenManager() = default;
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Advances every tween by one frame's time.
  void Step(float deltaTime, float unscaledDeltaTime);

  // A tween of any value read by getter and written by setter, from its value at the start to end.
  // The target (may be null) is the object whose death stops the tween.
  template <Tweenable T>
  TweenerHandle<T> To(const Object* target, std::type_identity_t<std::function<T()>> getter,
                      std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    if (!getter || !setter) {
      LogError("Tween: a value tween needs a getter and a setter; none was made");
      return {};
    }
    auto tween = std::make_shared<detail::ValueTween<T>>();
    tween->getter = std::move(getter);
    tween->setter = std::move(setter);
    tween->end = end;
    tween->SetDuration(CheckedDuration(duration));
    tween->SetTarget(target);
    return TweenerHandle<T>(Add(tween));
  }

  // The alpha of a colour, the colour's other channels as they stand at each frame.
  TweenerHandle<float> ToAlpha(const Object* target, std::function<Color()> getter, std::function<void(Color)> setter,
                               float endAlpha, float duration);

  // Types endText over the duration, from the empty text: the setter gets a growing beginning of it,
  // whole characters only (UTF-8). With richText, tags such as <color=#ff0000> and </color> count as
  // no characters and are never cut. Linear unless told otherwise.
  TweenHandle DOText(const Object* target, std::function<void(const std::string&)> setter, std::string endText,
                     float duration, bool richText = true);

  // An empty sequence, to be filled the frame it is made.
  SequenceHandle CreateSequence();

  // Ends every tween that animates the target: each running tween whose target it is, and each
  // sequence that holds a tween of it (after the call nothing animates the target). Without
  // complete they stop where they stand and skip OnComplete. Returns how many were ended.
  int KillTweensOf(const Object* target, bool complete = false);

  // Running tweens, sequences counting as one.
  int Count() const;

 private:
  static double CheckedDuration(float seconds);
  std::weak_ptr<detail::TweenBase> Add(std::shared_ptr<detail::TweenBase> tween);
  void Advance(detail::TweenBase& tween, double dt);

  std::vector<std::shared_ptr<detail::TweenBase>> tweens_;  // creation order
  bool stepping_ = false;
};

// The tweens of the current world (World::Current()).
TweenManager& CurrentTweens();

}  // namespace engine
