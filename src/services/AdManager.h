#pragma once
// The one front end for rewarded video ads. Keeps one rewarded ad loaded through the advertising
// bridge (reloading every Config::Ad_ReLoad_Interval seconds while none is ready), shows it for a
// requester, and tells the requester on the main thread, 0.2 s after the ad stopped showing, whether
// the reward was earned. Kept across scene loads.
#include <string>

#include "engine/Object.h"
#include "framework/MonoSingleton.h"
#include "services/IRewardAdCallBack.h"
#include "services/YVGameListeners.h"

class AdManager : public MonoSingleton<AdManager>, public YVGame::IRewardListener {
 public:
  // Asks the bridge to load a rewarded ad with this manager as listener.
  void LoadRewardAd();
  // A rewarded ad is loaded.
  bool IsRewardLoaded() const { return _isAdReady; }
  // Keeps the requester and asks the bridge to show the ad at the position text (the decimal text of
  // an AdType number). With Config::DEBUG no ad is shown and the request counts as watched and
  // rewarded. The requester's WatchSuccess or WatchFailed follows on the main thread; a requester
  // that is an engine object destroyed meanwhile is not called.
  void ShowRewardAd(const std::string& position, IRewardAdCallBack* callback);

  // Listener callbacks of the advertising bridge, run on the main thread.
  void onRewardedVideoAdLoaded() override;
  void onRewardedVideoAdFailed(std::string code, std::string message) override;
  void onRewardedVideoAdPlayStart() override;
  void onRewardedVideoAdPlayEnd() override;
  void onRewardedVideoAdPlayFailed() override;
  void onRewardedVideoAdClosed() override;
  void onRewardedVideoAdPlayClicked() override;
  void onReward() override;

  // Reload timer, then delivery of the result.
  void Update() override;

 private:
  void SetVolume(float volume);

  bool _isShowAdIng = false;
  bool _isWillAward = false;
  bool _isWaitAd = false;
  float _showRewardDelay = 0;
  bool _isAdReady = false;
  IRewardAdCallBack* _callback = nullptr;
  engine::Weak<engine::Object> _callbackGuard;  // set when the requester is an engine object
  bool _callbackGuarded = false;
  float _loadTimer = 0;
  bool _delayCounting = false;  // the delay runs from the frame after the showing ended
};
