#pragma once
// The one front end for rewarded video ads. Keeps one rewarded ad loaded through the advertising
// bridge (reloading every Config::Ad_ReLoad_Interval seconds while none is ready), shows it for a
// requester, mutes the game while it plays, and tells the requester on the main thread, 0.2 s after
// the ad stopped showing, whether the reward was earned. Kept across scene loads.
//
// Every show request gets exactly one answer:
// - a second request while one is under way is refused: its requester hears WatchFailed at the next
//   frame, and the first request goes on;
// - an ad whose play fails, or that has not started playing kShowStartTimeout seconds after the
//   request, ends in WatchFailed 0.2 s later;
// - a requester that is gone by then (deleted, or a scene component destroyed) is not called.
// The sound muted for an ad is turned back up with its answer, and when the manager goes.
#include <memory>
#include <string>
#include <vector>

#include "engine/MainThreadQueue.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/MonoSingleton.h"
#include "services/IRewardAdCallBack.h"
#include "services/YVGameListeners.h"

class AdManager : public MonoSingleton<AdManager>, public YVGame::IRewardListener {
 public:
  // Seconds from a show request to the start of its ad after which the request fails.
  static constexpr float kShowStartTimeout = 10;
  // Seconds from the end of the showing to the answer.
  static constexpr float kShowRewardDelay = 0.2f;

  void Init() override;
  void Start() override;
  void OnDestroy() override;

  // Asks the bridge to load a rewarded ad with this manager as listener.
  void LoadRewardAd();
  // A rewarded ad is loaded.
  bool IsRewardLoaded() const { return _isAdReady; }
  // Holds the requester and asks the bridge to show the ad at the position text (the decimal text of
  // an AdType number). In a debug build with Config::DEBUG set no ad is shown and the request counts
  // as watched and rewarded; a release build always shows the ad.
  void ShowRewardAd(const std::string& position, IRewardAdCallBack* callback);
  // An ad request is under way (from ShowRewardAd to its answer).
  bool IsShowing() const { return _isRequested; }

  // Listener callbacks of the advertising bridge, run on the main thread.
  void onRewardedVideoAdLoaded() override;
  void onRewardedVideoAdFailed(std::string code, std::string message) override;
  void onRewardedVideoAdPlayStart() override;
  void onRewardedVideoAdPlayEnd() override;
  void onRewardedVideoAdPlayFailed() override;
  void onRewardedVideoAdClosed() override;
  void onRewardedVideoAdPlayClicked() override;
  void onReward() override;

  // A free-form message from the phone side: logged.
  void NativeToVeln(const std::string& msg);
  // An ad-result message code from the phone side, from any thread: it is handed to the main thread
  // and takes effect at the start of the next frame ("1" reward earned, "3" error, "4" closed, which
  // also loads the next ad, "5" shown; other codes do nothing).
  void NativeToVelnOnThread(const std::string& msg);

  // Reload timer, refused requests, the start watchdog, then delivery of the result.
  void Update() override;

 private:
  void RunMessage(const std::string& msg);
  void EndRequest();
  void SetVolume(float volume);
  bool DebugWithoutAd() const;
  engine::Routine StartUpAnnouncement();

  bool _isShowAdIng = false;
  bool _isWillAward = false;
  bool _isWaitAd = false;
  float _showRewardDelay = 0;
  bool _isAdReady = false;
  RewardAdRequester _callback;
  float _loadTimer = 0;

  bool _isRequested = false;                // a show request waits for its answer
  float _startWatchdog = 0;                 // seconds since the request while its ad has not started
  bool _delayCounting = false;              // the delay runs from the frame after the showing ended
  bool _muted = false;                      // the sound is down for an ad
  std::vector<RewardAdRequester> _refused;  // requests made while another was under way
  std::weak_ptr<engine::MainThreadQueue> _mainThread;
  engine::Weak<AdManager> _self;
};
