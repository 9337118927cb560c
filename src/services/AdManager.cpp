#include "services/AdManager.h"

#include "data/Config.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "framework/EventManager.h"
#include "services/NativeBridgeManager.h"
#include "services/YVAdManager.h"

namespace {
constexpr float kShowRewardDelay = 0.2f;  // seconds from the end of the showing to the result
}

void AdManager::LoadRewardAd() { YVAdManager::GetInstance().LoadRewardAd(this); }

void AdManager::ShowRewardAd(const std::string& position, IRewardAdCallBack* callback) {
  _callback = callback;
  _callbackGuard.Reset();
  _callbackGuarded = false;
  if (auto* object = dynamic_cast<engine::Object*>(callback)) {
    _callbackGuard = object;
    _callbackGuarded = true;
  }
  if (Config::DEBUG) {
    SetVolume(0);
    _isWaitAd = true;
    _isShowAdIng = false;
    _isWillAward = true;
    return;
  }
  YVAdManager::GetInstance().ShowRewardAd(position);
}

void AdManager::onRewardedVideoAdLoaded() {
  engine::LogInfo("onRewardedVideoAdLoaded");
  EventManager::OnAdLoaded.BroadCastEvent(true);
  _isAdReady = true;
}

void AdManager::onRewardedVideoAdFailed(std::string /*code*/, std::string message) {
  engine::LogInfo("onRewardedVideoAdFailed {}", message);
  _isAdReady = false;
}

void AdManager::onRewardedVideoAdPlayStart() {
  engine::LogInfo("onRewardedVideoAdPlayStart");
  SetVolume(0);
  _isWaitAd = true;
  _isShowAdIng = true;
}

void AdManager::onRewardedVideoAdPlayEnd() { engine::LogInfo("onRewardedVideoAdPlayEnd"); }

void AdManager::onRewardedVideoAdPlayFailed() {
  engine::LogInfo("onRewardedVideoAdPlayFailed");
  _isAdReady = false;
}

void AdManager::onRewardedVideoAdClosed() {
  engine::LogInfo("onRewardedVideoAdClosed");
  _isShowAdIng = false;
  _isAdReady = false;
}

void AdManager::onRewardedVideoAdPlayClicked() { engine::LogInfo("onRewardedVideoAdPlayClicked"); }

void AdManager::onReward() {
  engine::LogInfo("onReward");
  _isWillAward = true;
}

void AdManager::Update() {
  const float dt = engine::World::Current().time().deltaTime;

  if (_isAdReady) {
    _loadTimer = 0;
  } else {
    _loadTimer += dt;
    if (_loadTimer >= static_cast<float>(Config::Ad_ReLoad_Interval)) {
      _loadTimer = 0;
      LoadRewardAd();
    }
  }

  if (!_isWaitAd || _isShowAdIng) {
    _delayCounting = false;
  } else if (!_delayCounting) {
    // The frame in which the showing ended does not count: the result never arrives in it.
    _delayCounting = true;
  } else {
    _showRewardDelay += dt;
    if (_showRewardDelay >= kShowRewardDelay) {
      _delayCounting = false;
      IRewardAdCallBack* callback = _callback;
      const bool alive = callback && (!_callbackGuarded || _callbackGuard);
      _showRewardDelay = 0;
      _isWaitAd = false;
      const bool rewarded = _isWillAward;
      _isWillAward = false;
      if (alive) {
        if (rewarded)
          callback->WatchSuccess();
        else
          callback->WatchFailed();
      }
      NativeBridgeManager::SendUmengEvent("Reward_CallBack_Total");
      SetVolume(1);
    }
  }
}

void AdManager::SetVolume(float /*volume*/) {
  // All game sound follows the engine's audio listener volume; the engine has no audio output in
  // this build, so there is nothing to mute or restore.
}
