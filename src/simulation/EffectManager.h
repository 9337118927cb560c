#pragma once
// Particle effects of the academy, kept across scene loads. So far its readiness flag and the entry
// points that the world objects call; the entry points only log until the effects are built.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/MeshShape.h"
#include "framework/MonoSingleton.h"

class EffectManager : public MonoSingleton<EffectManager> {
 public:
  // Effects played at world positions or on the interface.
  enum class ParticleName : int32_t {
    QieHuan = 0,
    UIMoney = 1,
    ObjectMoney = 2,
    PaiQiu = 3,
    TouLan = 4,
    YanWu = 5,
    UIDiamond = 6,
    UICard = 7,
  };

  // Set at the end of the manager's set-up.
  inline static bool IsInit = false;

  // Set-up when the component comes to life; it ends by declaring the manager ready.
  void Init() override { IsInit = true; }

  // Plays an effect at pos; a zero dir or scale leaves the effect's own. delayAction may be empty.
  void PlayParticle(ParticleName name, engine::Vector3 pos, engine::Vector3 dir, engine::Vector3 scale,
                    std::function<void()> delayAction = nullptr) {
    (void)delayAction;
    engine::LogDebug("PlayParticle {} at ({}, {}, {}) dir ({}, {}, {}) scale ({}, {}, {})", static_cast<int32_t>(name),
                     pos.x, pos.y, pos.z, dir.x, dir.y, dir.z, scale.x, scale.y, scale.z);
  }

  // The level-up preview of an item: blinking of a bought item's materials, the green highlight of an
  // item not bought yet.
  void Blink(const std::vector<std::string>& materials) { engine::LogDebug("Blink {} materials", materials.size()); }
  void StopBlink(engine::MeshShape* renderer) { engine::LogDebug("StopBlink {}", Name(renderer)); }
  void Green(engine::MeshShape* renderer) { engine::LogDebug("Green {}", Name(renderer)); }
  void StopGreen(engine::MeshShape* renderer) { engine::LogDebug("StopGreen {}", Name(renderer)); }

 private:
  static std::string Name(const engine::MeshShape* renderer) { return renderer ? renderer->name() : std::string(); }
};
