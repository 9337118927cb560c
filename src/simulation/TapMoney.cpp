/*
 * Pays money for taps through a gate that an accepted tap closes and the cool-down routine
 * reopens. The payout depends on the wall-clock gap since the previous accepted tap, while the
 * waits run as routines. Burst objects leave the idle queue for a tap and return to it when their
 * play time ends.
 */
#include "simulation/TapMoney.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/SceneBuilder.h"
#include "engine/World.h"
#include "framework/EventManager.h"
#include "types/ObjUIParameter.h"

namespace {
int64_t NowTicks() { return engine::World::Current().clock().UtcNowTicks(); }
}  // namespace

void TapMoney::Awake() { _preTapTime = NowTicks(); }

int32_t TapMoney::Payout(double restSeconds) {
  if (restSeconds <= kRestedAfterSeconds) return 1;
  // A rest of 9 s gives 4.5, floored to 4; from 400 s on the cap holds at 200, applied before the
  // cast so a huge rest cannot overflow it.
  return static_cast<int32_t>(std::floor(std::min(std::max(kCoinsPerRestSecond * restSeconds, 1.0), kMaxCoins)));
}

void TapMoney::OnTap(const engine::PointerEvent& finger) {
  (void)finger;
  if (!_isCanTap) return;
  _isCanTap = false;
  // The cool-down decides on the count before this tap is added to it.
  StartRoutine(CoolDown());
  ++_tapCount;
  AddMoney(TakeBurst());
  // Stamped after AddMoney, which measures the rest from the old value; stamping first would make
  // the rest near 0 and the payout 1.
  _preTapTime = NowTicks();
}

engine::Routine TapMoney::CoolDown() {
  // With 201 taps counted, the 202nd starts the pause.
  if (_tapCount > kPauseAfterTaps) {
    if (engine::Transform* money = transform()->Find("money")) money->gameObject()->SetActive(false);
    co_await engine::WaitSeconds(kPauseSeconds);
    // Looked up again because the child may have gone during the wait.
    if (engine::Transform* money = transform()->Find("money")) money->gameObject()->SetActive(true);
    _tapCount = 0;
    _isCanTap = true;
    co_return;
  }
  co_await engine::WaitSeconds(kCoolDownSeconds);
  _isCanTap = true;
}

engine::GameObject* TapMoney::TakeBurst() {
  while (!_particleGos.empty()) {
    engine::GameObject* kept = _particleGos.front().Get();
    _particleGos.pop_front();
    // A burst destroyed while idle reads as null and is dropped.
    if (kept) {
      kept->SetActive(true);
      return kept;
    }
  }
  if (particlePrefab.empty()) return nullptr;
  engine::GameObject* burst = engine::Instantiate(particlePrefab, transform());
  if (!burst) {
    engine::LogWarning("TapMoney: the coin burst {} cannot be made", particlePrefab);
    return nullptr;
  }
  burst->SetActive(true);
  return burst;
}

void TapMoney::AddMoney(engine::GameObject* burst) {
  engine::ParticleSystem* particles = burst ? burst->GetComponent<engine::ParticleSystem>() : nullptr;
  if (particles) particles->Play();
  const double rest = static_cast<double>(NowTicks() - _preTapTime) / engine::kTicksPerSecond;
  const int32_t amount = Payout(rest);
  GameDataManager::instance().AddMoney(amount);
  // Without a burst the amount shows over the prop itself.
  engine::Transform* over = burst ? burst->transform() : transform();
  EventManager::OnShowObjUI.BroadCastEvent(over, std::make_shared<MoneyNumParameter>(static_cast<float>(amount)));
  if (burst) StartRoutine(PutBack(engine::Weak<engine::GameObject>(burst), particles ? particles->duration : 0));
}

engine::Routine TapMoney::PutBack(engine::Weak<engine::GameObject> burst, float seconds) {
  co_await engine::WaitSeconds(seconds);
  if (engine::GameObject* go = burst.Get()) {
    go->SetActive(false);
    // Queued only now, so a tap during the play takes another burst.
    _particleGos.push_back(burst);
  }
}
