#pragma once
// Wrapper of the phone's advertising library: holds the library's advertising manager object (class
// "com.yurvan.AdManager", reached through the bridge to the phone's classes), forwards load and show
// requests to it, and turns the library's listener interfaces into calls on the game's listeners.
//
// The library may call its listeners from a thread of its own; every call is handed to the main-thread
// queue of the world in which the request was made and reaches the game's listener at the start of the
// next frame. A listener that is a scene component destroyed meanwhile is not called; work that arrives
// after its world is gone is dropped.
#include <memory>
#include <string>

#include "engine/MainThreadQueue.h"
#include "engine/Object.h"
#include "platform/AndroidBridge.h"
#include "services/YVGameListeners.h"

class YVAdManager {
 public:
  // Obtains the library's object: makes a "com.yurvan.AdManager" and asks its class for "getInstance".
  // The game makes one through GetInstance; tests make their own against the class table they set up.
  YVAdManager();

  // The one wrapper, made on first use (main thread).
  static YVAdManager& GetInstance();
  // The game's current activity, read once from the player activity class and kept.
  static std::shared_ptr<platform::AndroidObject> GetActivity();
  // Switches the library's debug mode (no caller in the game).
  static void SetDebug(bool debug);

  // Asks the library to load a rewarded ad; `listener` hears the outcome through a new callback
  // object. Nothing happens when the library's object is missing.
  void LoadRewardAd(YVGame::IRewardListener* listener);
  // Asks the library to show the loaded rewarded ad at the ad position text.
  void ShowRewardAd(const std::string& position);
  // false when the library's object is missing.
  bool IsRewardReady();
  // Interstitial ads (no caller in the game).
  void LoadInterAd(YVGame::IInterListener* listener);
  bool IsInterReady();
  void ShowInterAd();

  bool HasLibrary() const { return static_cast<bool>(_androidJavaObject); }

  // The library's listener of one rewarded-ad load request ("com.yurvan.IRewardListener"): forwards
  // each call, with its arguments unchanged, to `_listener` on the main thread.
  class RewardedVideoAdCallback : public platform::AndroidProxy {
   public:
    explicit RewardedVideoAdCallback(YVGame::IRewardListener* listener);
    platform::AndroidValue Invoke(const std::string& method, const platform::AndroidArgs& args) override;

    void onRewardedVideoAdLoaded();
    void onRewardedVideoAdFailed(const std::string& code, const std::string& message);
    void onRewardedVideoAdPlayStart();
    void onRewardedVideoAdPlayEnd();
    void onRewardedVideoAdPlayFailed();
    void onRewardedVideoAdClosed();
    void onRewardedVideoAdPlayClicked();
    void onReward();

   private:
    template <typename F>
    void Forward(F call);

    YVGame::IRewardListener* _listener;
    engine::Weak<engine::Object> _guard;  // set when the listener is an engine object
    bool _guarded = false;
    std::weak_ptr<engine::MainThreadQueue> _mainThread;
  };

  // The library's listener of one interstitial load request ("com.yurvan.IInterListener").
  class InterAdCallback : public platform::AndroidProxy {
   public:
    explicit InterAdCallback(YVGame::IInterListener* listener);
    platform::AndroidValue Invoke(const std::string& method, const platform::AndroidArgs& args) override;

   private:
    template <typename F>
    void Forward(F call);

    YVGame::IInterListener* _listener;
    engine::Weak<engine::Object> _guard;
    bool _guarded = false;
    std::weak_ptr<engine::MainThreadQueue> _mainThread;
  };

 private:
  std::shared_ptr<platform::AndroidObject> _androidJavaObject;
  inline static std::unique_ptr<YVAdManager> _adManager;
  inline static std::shared_ptr<platform::AndroidObject> _activity;
};
