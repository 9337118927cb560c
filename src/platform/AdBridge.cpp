#include "platform/AdBridge.h"

#include <functional>
#include <thread>
#include <utility>

#include "engine/Log.h"

namespace platform {

namespace {

// Runs the answer on a thread of its own and waits for it, so callers see the phone side's threading
// and tests see a fixed order.
void AnswerOnWorker(const std::function<void()>& answer) { std::thread(answer).join(); }

std::shared_ptr<AdBridge>& Installed() {
  static std::shared_ptr<AdBridge> bridge;
  return bridge;
}

}  // namespace

void StandInAdBridge::LoadRewardAd(std::shared_ptr<RewardListener> listener) {
  ++loadRequests_;
  listener_ = std::move(listener);
  loaded_ = true;
  engine::LogDebug("stand-in ad bridge: loadRewardAd");
  if (auto l = listener_) AnswerOnWorker([l] { l->onRewardedVideoAdLoaded(); });
}

void StandInAdBridge::ShowRewardAd(const std::string& position) {
  shownPositions_.push_back(position);
  engine::LogDebug("stand-in ad bridge: showRewardAd {}", position);
  auto l = listener_;
  if (!l) return;  // nobody ever asked for an ad, so nobody can be told
  if (!loaded_) {
    AnswerOnWorker([l] { l->onRewardedVideoAdPlayFailed(); });
    return;
  }
  loaded_ = false;
  const bool rewarding = rewarding_;
  AnswerOnWorker([l, rewarding] {
    l->onRewardedVideoAdPlayStart();
    if (rewarding) l->onReward();
    l->onRewardedVideoAdPlayEnd();
    l->onRewardedVideoAdClosed();
  });
}

bool StandInAdBridge::IsRewardReady() { return loaded_; }

void StandInAdBridge::SetRewarding(bool rewarding) { rewarding_ = rewarding; }

std::shared_ptr<AdBridge> GetAdBridge() {
  auto& bridge = Installed();
  if (!bridge) bridge = std::make_shared<StandInAdBridge>();
  return bridge;
}

void SetAdBridge(std::shared_ptr<AdBridge> bridge) { Installed() = std::move(bridge); }

}  // namespace platform
