#pragma once
// The phone side's advertising library, as the game sees it: load and show a rewarded video ad, and
// the listener whose callbacks report what happened. The library may call its listeners from a thread
// of its own, so a listener must hand the work to the main thread itself.
//
// No phone side exists in this build: the bridge in use is a stand-in that answers every request at
// once and deterministically (an ad is always loaded, every shown ad is rewarded). The program may
// install another bridge with SetAdBridge before the game first asks for one.
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Callbacks of a rewarded-video request, in the order the library declares them.
class RewardListener {
 public:
  virtual ~RewardListener() = default;
  virtual void onRewardedVideoAdLoaded() = 0;
  virtual void onRewardedVideoAdFailed(const std::string& code, const std::string& message) = 0;
  virtual void onRewardedVideoAdPlayStart() = 0;
  virtual void onRewardedVideoAdPlayEnd() = 0;
  virtual void onRewardedVideoAdPlayFailed() = 0;
  virtual void onRewardedVideoAdClosed() = 0;
  virtual void onRewardedVideoAdPlayClicked() = 0;
  virtual void onReward() = 0;
};

class AdBridge {
 public:
  virtual ~AdBridge() = default;
  // Starts loading a rewarded ad; the listener hears the outcome and, later, the showing of that ad.
  virtual void LoadRewardAd(std::shared_ptr<RewardListener> listener) = 0;
  // Shows the loaded rewarded ad for the given ad position text.
  virtual void ShowRewardAd(const std::string& position) = 0;
  virtual bool IsRewardReady() = 0;
};

// The desktop and headless stand-in. Each request is answered on a worker thread of its own, as the
// phone side does, and the call returns once that thread has finished, so the answers are always in
// place before the next frame and their order never varies.
class StandInAdBridge : public AdBridge {
 public:
  // A load reports "loaded". A show of a loaded ad reports play start, reward (when rewarding is on),
  // play end and closed, and uses the ad up; a show without a loaded ad reports play failed.
  void LoadRewardAd(std::shared_ptr<RewardListener> listener) override;
  void ShowRewardAd(const std::string& position) override;
  bool IsRewardReady() override;

  // Whether a shown ad ends with its reward (on by default).
  void SetRewarding(bool rewarding);

  int loadRequests() const { return loadRequests_; }
  const std::vector<std::string>& shownPositions() const { return shownPositions_; }

 private:
  std::shared_ptr<RewardListener> listener_;
  bool loaded_ = false;
  bool rewarding_ = true;
  int loadRequests_ = 0;
  std::vector<std::string> shownPositions_;
};

// The bridge of this program; a StandInAdBridge unless another one was installed.
std::shared_ptr<AdBridge> GetAdBridge();
void SetAdBridge(std::shared_ptr<AdBridge> bridge);

}  // namespace platform
