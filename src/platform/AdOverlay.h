#pragma once
// The desktop's rewarded advertisement: a full-window overlay over the game, made from the interface
// prefab "Prefabs/UI/AdOverlay". It says that it is an advertisement and counts down its seconds; the
// close button can be used once the countdown has run, and then earns the reward; the skip button closes
// it at any time without the reward. It lives in the scene that survives scene loads and destroys
// itself when closed.
//
// The countdown runs on the world's frame time, so tests and the headless driver move it by ticking.
#include <functional>
#include <string>

#include "engine/Component.h"

namespace platform {

class AdOverlay : public engine::Component {
 public:
  static constexpr const char* kPrefab = "Prefabs/UI/AdOverlay";
  static constexpr const char* kName = "AdOverlay";
  // Child paths the overlay looks up (from its root).
  static constexpr const char* kTitlePath = "Panel/Title/Text";
  static constexpr const char* kCountdownPath = "Panel/Countdown";
  static constexpr const char* kWaitingPath = "Panel/Waiting";
  static constexpr const char* kDonePath = "Panel/Done";
  static constexpr const char* kCloseButtonPath = "Panel/CloseBtn";
  static constexpr const char* kSkipButtonPath = "Panel/SkipBtn";
  static constexpr const char* const kPaths[] = {kTitlePath, kCountdownPath,   kWaitingPath,
                                                 kDonePath,  kCloseButtonPath, kSkipButtonPath};

  struct Handlers {
    std::function<void()> countdownDone;        // the advertisement has run its seconds
    std::function<void(bool rewarded)> closed;  // closed by the player, with or without its reward
  };

  // Puts an overlay of `seconds` over the current world; none (with an error log) when its prefab
  // cannot be made or lacks one of its elements.
  static AdOverlay* Show(float seconds, Handlers handlers);

  float secondsLeft() const { return secondsLeft_; }
  bool countdownDone() const { return done_; }

  void Update() override;
  // An overlay destroyed without being closed (its world ends) ends the advertisement without reward.
  void OnDestroy() override;

 private:
  void ShowSecondsLeft();
  void FinishCountdown();
  void Close(bool rewarded);

  Handlers handlers_;
  float secondsLeft_ = 0;
  bool done_ = false;
  bool closed_ = false;
};

}  // namespace platform
