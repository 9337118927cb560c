#pragma once
// Wrapper of the advertising library: holds the library's one advertising object, forwards load and
// show requests to it, and turns the library's listener callbacks into calls on the game's listener.
// The library may call back from a thread of its own; every callback is handed to the main-thread
// queue of the engine and reaches the game's listener at the start of the next frame.
#include <memory>
#include <string>

#include "engine/Object.h"
#include "platform/AdBridge.h"
#include "services/YVGameListeners.h"

class YVAdManager {
 public:
  // The one wrapper, made on first use (main thread).
  static YVAdManager& GetInstance();

  // Asks the library to load a rewarded ad; `listener` hears the outcome through a new callback
  // object. Nothing happens when the library's object is missing.
  void LoadRewardAd(YVGame::IRewardListener* listener);
  // Asks the library to show the loaded rewarded ad at the ad position text.
  void ShowRewardAd(const std::string& position);
  // false when the library's object is missing.
  bool IsRewardReady();

  // The library's listener of one load request: forwards each callback, with its arguments
  // unchanged, to `_listener` on the main thread. A listener that is an engine object destroyed
  // meanwhile is not called.
  class RewardedVideoAdCallback : public platform::RewardListener {
   public:
    explicit RewardedVideoAdCallback(YVGame::IRewardListener* listener);

    void onRewardedVideoAdLoaded() override;
    void onRewardedVideoAdFailed(const std::string& code, const std::string& message) override;
    void onRewardedVideoAdPlayStart() override;
    void onRewardedVideoAdPlayEnd() override;
    void onRewardedVideoAdPlayFailed() override;
    void onRewardedVideoAdClosed() override;
    void onRewardedVideoAdPlayClicked() override;
    void onReward() override;

   private:
    template <typename F>
    void Forward(F call);

    YVGame::IRewardListener* _listener;
    engine::Weak<engine::Object> _guard;  // set when the listener is an engine object
    bool _guarded = false;
  };

 private:
  YVAdManager();

  std::shared_ptr<platform::AdBridge> _androidJavaObject;
};
