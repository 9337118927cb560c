#pragma once
// The game-side listener of the advertising library's rewarded videos. The bridge wrapper (YVAdManager)
// calls these on the main thread, whatever thread the library reported on.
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

}  // namespace YVGame
