#pragma once
// The money prop of the academy: each tap pays coins, more the longer the player left it alone, with a
// coin burst and the amount floating over it.
//
// A tap pays 1 coin when the previous accepted tap was at most 2 s ago (wall clock), otherwise half a coin
// per second of rest, at most 200. Taps are accepted at most every 0.15 s (game time). Once more than 200
// taps have been counted, the next accepted tap still pays and then hides the child "money" for 300 s,
// during which taps are ignored; afterwards the money shows again and the count starts at 0. The count and
// the time of the last tap are not saved: a new prop starts at 0 taps, rested since it was made.
//
// Scene fields: "particlePrefab", the resource path of the coin burst (an object with a particle system).
// Bursts are made under the prop on first use and kept for reuse once their play has lasted its duration.
#include <cstdint>
#include <deque>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Routine.h"

class TapMoney : public engine::Component, public engine::IPointerClickHandler {
 public:
  static constexpr int32_t kPauseAfterTaps = 200;
  static constexpr float kPauseSeconds = 300;
  static constexpr float kCoolDownSeconds = 0.15f;
  static constexpr double kRestedAfterSeconds = 2;
  static constexpr double kCoinsPerRestSecond = 0.5;
  static constexpr double kMaxCoins = 200;

  std::string particlePrefab;

  void Awake() override;

  void OnTap(const engine::PointerEvent& finger);
  void OnPointerClick(const engine::PointerEvent& event) override { OnTap(event); }

  // The coins a tap pays after that many wall-clock seconds of rest.
  static int32_t Payout(double restSeconds);

  bool isCanTap() const { return _isCanTap; }
  int32_t tapCount() const { return _tapCount; }
  int64_t preTapTime() const { return _preTapTime; }
  size_t idleBursts() const { return _particleGos.size(); }

 private:
  engine::Routine CoolDown();
  engine::Routine PutBack(engine::Weak<engine::GameObject> burst, float seconds);
  engine::GameObject* TakeBurst();
  void AddMoney(engine::GameObject* burst);

  std::deque<engine::Weak<engine::GameObject>> _particleGos;
  bool _isCanTap = true;
  int32_t _tapCount = 0;
  int64_t _preTapTime = 0;  // wall-clock ticks (UTC) of the last accepted tap
};
