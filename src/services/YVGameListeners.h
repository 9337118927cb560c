#pragma once
// The game-side listeners of the advertising library: rewarded videos and interstitial ads. The bridge
// wrapper (YVAdManager) calls these on the main thread, whatever thread the library reported on.
#include <string>

namespace YVGame {

class IRewardListener {
 public:
  virtual ~IRewardListener() = default;
  virtual void onRewardedVideoAdLoaded() = 0;
  virtual void onRewardedVideoAdFailed(std::string code, std::string message) = 0;
  virtual void onRewardedVideoAdPlayStart() = 0;
  virtual void onRewardedVideoAdPlayEnd() = 0;
  virtual void onRewardedVideoAdPlayFailed() = 0;
  virtual void onRewardedVideoAdClosed() = 0;
  virtual void onRewardedVideoAdPlayClicked() = 0;
  virtual void onReward() = 0;
};

class IInterListener {
 public:
  virtual ~IInterListener() = default;
  virtual void onInterstitialAdLoaded() = 0;
  virtual void onInterstitialAdLoadFail(std::string code, std::string message) = 0;
  virtual void onInterstitialAdClicked() = 0;
  virtual void onInterstitialAdShow() = 0;
  virtual void onInterstitialAdClose() = 0;
  virtual void onInterstitialAdVideoStart() = 0;
  virtual void onInterstitialAdVideoEnd() = 0;
  virtual void onInterstitialAdVideoError() = 0;
};

}  // namespace YVGame
