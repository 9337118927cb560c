#include "services/YVAdManager.h"

#include <utility>

#include "engine/World.h"

YVAdManager& YVAdManager::GetInstance() {
  static YVAdManager manager;
  return manager;
}

YVAdManager::YVAdManager() : _androidJavaObject(platform::GetAdBridge()) {}

void YVAdManager::LoadRewardAd(YVGame::IRewardListener* listener) {
  if (!_androidJavaObject) return;
  _androidJavaObject->LoadRewardAd(std::make_shared<RewardedVideoAdCallback>(listener));
}

void YVAdManager::ShowRewardAd(const std::string& position) {
  if (!_androidJavaObject) return;
  _androidJavaObject->ShowRewardAd(position);
}

bool YVAdManager::IsRewardReady() { return _androidJavaObject && _androidJavaObject->IsRewardReady(); }

YVAdManager::RewardedVideoAdCallback::RewardedVideoAdCallback(YVGame::IRewardListener* listener) : _listener(listener) {
  if (auto* object = dynamic_cast<engine::Object*>(listener)) {
    _guard = object;
    _guarded = true;
  }
}

template <typename F>
void YVAdManager::RewardedVideoAdCallback::Forward(F call) {
  YVGame::IRewardListener* listener = _listener;
  if (!listener) return;
  engine::Weak<engine::Object> guard = _guard;
  const bool guarded = _guarded;
  // The world of the program outlives the phone side's callbacks; without one there is no frame to
  // run the callback in.
  if (!engine::World::HasCurrent()) return;
  engine::World::Current().mainThread().Post([listener, guard, guarded, call = std::move(call)] {
    if (guarded && !guard) return;
    call(*listener);
  });
}

void YVAdManager::RewardedVideoAdCallback::onRewardedVideoAdLoaded() {
  Forward([](YVGame::IRewardListener& l) { l.onRewardedVideoAdLoaded(); });
}
void YVAdManager::RewardedVideoAdCallback::onRewardedVideoAdFailed(const std::string& code,
                                                                   const std::string& message) {
  Forward([code, message](YVGame::IRewardListener& l) { l.onRewardedVideoAdFailed(code, message); });
}
void YVAdManager::RewardedVideoAdCallback::onRewardedVideoAdPlayStart() {
  Forward([](YVGame::IRewardListener& l) { l.onRewardedVideoAdPlayStart(); });
}
void YVAdManager::RewardedVideoAdCallback::onRewardedVideoAdPlayEnd() {
  Forward([](YVGame::IRewardListener& l) { l.onRewardedVideoAdPlayEnd(); });
}
void YVAdManager::RewardedVideoAdCallback::onRewardedVideoAdPlayFailed() {
  Forward([](YVGame::IRewardListener& l) { l.onRewardedVideoAdPlayFailed(); });
}
void YVAdManager::RewardedVideoAdCallback::onRewardedVideoAdClosed() {
  Forward([](YVGame::IRewardListener& l) { l.onRewardedVideoAdClosed(); });
}
void YVAdManager::RewardedVideoAdCallback::onRewardedVideoAdPlayClicked() {
  Forward([](YVGame::IRewardListener& l) { l.onRewardedVideoAdPlayClicked(); });
}
void YVAdManager::RewardedVideoAdCallback::onReward() {
  Forward([](YVGame::IRewardListener& l) { l.onReward(); });
}
