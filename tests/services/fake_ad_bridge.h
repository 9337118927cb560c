#pragma once
// An advertising bridge the tests drive by hand. It is installed before any test runs, so the game's
// bridge wrapper picks it up on first use. Callbacks are made from a worker thread, as the phone side
// may do.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/AdBridge.h"

class FakeAdBridge : public platform::AdBridge {
 public:
  void LoadRewardAd(std::shared_ptr<platform::RewardListener> listener) override {
    ++loadRequests;
    this->listener = std::move(listener);
  }
  void ShowRewardAd(const std::string& position) override { shown.push_back(position); }
  bool IsRewardReady() override { return false; }

  // Runs a callback of the last load's listener on a worker thread.
  template <typename F>
  void Call(F f) {
    auto l = listener;
    if (!l) return;
    std::thread([l, f] { f(*l); }).join();
  }
  void Loaded() {
    Call([](platform::RewardListener& l) { l.onRewardedVideoAdLoaded(); });
  }
  // A full rewarded (or unrewarded) showing: start, optional reward, end, closed.
  void Watch(bool rewarded) {
    Call([rewarded](platform::RewardListener& l) {
      l.onRewardedVideoAdPlayStart();
      if (rewarded) l.onReward();
      l.onRewardedVideoAdPlayEnd();
      l.onRewardedVideoAdClosed();
    });
  }

  void Reset() {
    loadRequests = 0;
    shown.clear();
    listener.reset();
  }

  int loadRequests = 0;
  std::vector<std::string> shown;
  std::shared_ptr<platform::RewardListener> listener;
};

FakeAdBridge& TestAdBridge();
