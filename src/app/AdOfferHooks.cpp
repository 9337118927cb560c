// The hooks of the ad offers (services) and the seven-day login (progression) into the clock, the
// registry, the effects and the sounds (simulation).
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "app/WorldHooksInstall.h"
#include "engine/Log.h"
#include "simulation/AudioManager.h"
#include "simulation/EffectManager.h"
#include "simulation/GameManager.h"
#include "simulation/TimeManager.h"
#include "types/WorldHooks.h"

// Every hook looks its manager up when it is called, so installing does not need the managers to
// exist yet. Without its manager a hook falls back quietly: the clock skip returns false, the
// point amount is 0, a sound gives null, and setting the timer or stopping a sound does nothing.
void InstallAdOfferHooks() {
  WorldHooks& hooks = WorldHooks::Current();
  hooks.SkipClockTo = [](int32_t hour, int32_t minute) {
    return TimeManager::HasInstance() && TimeManager::GetInstance()->SkipTo(hour, minute);
  };
  hooks.SetLackMoneyTimer = [](float seconds) {
    if (TimeManager::HasInstance()) TimeManager::GetInstance()->LackMoneyTimer = seconds;
  };
  hooks.GetItemPointAmount = [](ItemID item, RoleID role) {
    GameManager* gm = GameManager::GetInstance();
    return gm ? gm->GetItemPointAmount(item, role) : 0;
  };
  // The action is handed to the effect when there is an effect manager and run at once when there
  // is none, so whatever the caller hung on the effect is not lost. It is moved in the first
  // branch only, so the fallback still finds it intact.
  hooks.PlayRewardEffect = [](RewardEffect effect, std::function<void()> action) {
    using Name = EffectManager::ParticleName;
    // Money and diamonds have their own particles; every other reward effect shows the card
    // particle.
    const Name name = effect == RewardEffect::Money     ? Name::UIMoney
                      : effect == RewardEffect::Diamond ? Name::UIDiamond
                                                        : Name::UICard;
    if (EffectManager* effects = EffectManager::HasInstance() ? EffectManager::GetInstance() : nullptr)
      effects->PlayParticle(name, engine::Vector3::Zero(), engine::Vector3::Zero(), engine::Vector3::Zero(),
                            std::move(action));
    else if (action)
      action();
  };
  hooks.PlaySound = [](const std::string& sound, engine::Transform* at, bool loop) -> engine::AudioSource* {
    if (sound.empty() || !AudioManager::HasInstance() || !AudioManager::IsInit) return nullptr;
    const std::optional<AudioManager::SoundName> name = AudioManager::ParseSoundName(sound);
    if (!name) {
      // The set lives as long as the process, so an unknown name asked for again and again is
      // logged the first time only.
      static std::set<std::string> reported;
      if (reported.insert(sound).second) engine::LogWarning("No sound {} in the sound table", sound);
      return nullptr;
    }
    AudioManager* audio = AudioManager::GetInstance();
    // A sound at an object is heard in the world; one without an object is an interface sound.
    return audio->PlaySound(*name, at ? at : audio->transform(), loop, at != nullptr);
  };
  hooks.StopSound = [](engine::AudioSource* source) {
    if (source && AudioManager::HasInstance()) AudioManager::GetInstance()->StopSound(source);
  };
}
