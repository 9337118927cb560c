#pragma once
// The drill instructor of the graduation ceremony: placed at the army command point and started at
// each graduation, he walks to his speaking point on the square, waits for the graduates, gives his
// speech when asked, then walks back and vanishes until the next graduation.
//
// A speech asked for while he is still on his way is kept and given as soon as he stands at his point,
// and a walk that cannot finish (no path, stuck) gives up after a while and puts him at its end.
#include <cstdint>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"
#include "simulation/Character.h"

namespace engine {
class Animator;
class Transform;
namespace nav {
class PathAgent;
}
}  // namespace engine

class JiaoGuan : public Character {
 public:
  enum class Step : int32_t { GoToJiangHua = 0, Wait = 1, JiangHua = 2, GoBack = 3 };

  // Animation states of his model.
  static constexpr const char* kWalkAni = "zou";
  static constexpr const char* kWaitAni = "JIAOGUANDAIJI";
  static constexpr const char* kSpeechAni = "JIANGHUA";
  // Seconds he stands after the speech before he walks back.
  static constexpr float kAfterSpeechSeconds = 5;
  // Seconds of turning to face the square.
  static constexpr float kTurnSeconds = 0.5f;
  // Seconds a walk may take before he is put at its end.
  static constexpr float kWalkTimeoutSeconds = 60;
  // Seconds without moving on a walk after which he counts as stuck and is put at its end.
  static constexpr float kStuckSeconds = 3;

  // Starts him for a graduation.
  void Init() override;
  // Asks for the speech: given at once while he waits at his point, kept until then while he walks there.
  void JiangHua();
  void Update() override;
  void OnDestroy() override;

  bool isJiangHuaDone = false;
  Step step() const { return _step; }
  // A speech was asked for before he reached his point.
  bool isJiangHuaRequested() const { return _isJiangHuaRequested; }

 protected:
  // Walks to the point; the walk's time-out starts again.
  void WalkTo(engine::Vector3 point);
  // Whether the walk has ended: arrived, or given up (then he is put at the point).
  bool WalkEnded(float dt);
  void StartSpeech();
  void Play(const char* state);

  engine::Weak<engine::nav::PathAgent> _ai;
  engine::Weak<engine::Animator> _animator;
  Step _step = Step::GoToJiangHua;
  // Started by Init; until then (a copy of the template not yet handed a graduation) he does nothing.
  bool _isStarted = false;
  engine::Weak<engine::Transform> _jiaoGUanPoint;
  float _timer = 0;
  bool _isJiangHuaRequested = false;
  engine::Vector3 _walkEnd;
  float _walkTimer = 0;
  float _stuckTimer = 0;
  engine::Vector3 _lastPosition;
  engine::TweenHandle _turn;
};
