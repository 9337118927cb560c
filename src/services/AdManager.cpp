/*
 * Turns the advertising bridge's callbacks into one delayed answer per show request. ShowRewardAd
 * stores the requester and sets _isRequested; the callbacks and the phone side's message codes
 * then mostly just set flags, and Update reads those flags each frame, runs the timers and calls
 * WatchSuccess or WatchFailed. Requests refused because another is under way wait in their own
 * list and are answered by Update too, so no requester is called from inside its own ShowRewardAd.
 */
#include "services/AdManager.h"

#include <utility>

#include "data/Config.h"
#include "data/GameDataManager.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "services/NativeBridgeManager.h"
#include "services/YVAdManager.h"
#include "types/Enums.h"
#include "types/WorldHooks.h"

namespace {

constexpr float kStartUpCheckSeconds = 0.5f;
// The guide step at which a new player's first ad offer is announced.
constexpr int32_t kAnnounceGuideStep = 3;
constexpr const char* kRewardCallBackEvent = "Reward_CallBack_Total";

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

}  // namespace

// The queue handle and the weak self reference are taken here so that NativeToVelnOnThread, which
// may run on another thread, has only to read them.
void AdManager::Init() {
  MonoSingleton<AdManager>::Init();
  _mainThread = engine::World::Current().mainThreadHandle();
  _self = this;
}

void AdManager::Start() { StartRoutine(StartUpAnnouncement()); }

void AdManager::OnDestroy() {
  MonoSingleton<AdManager>::OnDestroy();
  // The volume is touched only when an ad muted it, so that destroying an idle manager leaves the
  // listener's volume as it is.
  if (_muted) SetVolume(1);
}

void AdManager::LoadRewardAd() { YVAdManager::GetInstance().LoadRewardAd(this); }

// Both conditions are needed: with NDEBUG defined the constant is false, and Config::DEBUG alone
// changes nothing.
bool AdManager::DebugWithoutAd() const { return kDebugBuild && Config::DEBUG; }

void AdManager::ShowRewardAd(const std::string& position, IRewardAdCallBack* callback) {
  RewardAdRequester requester(callback);
  if (_isRequested) {
    engine::LogWarning("ShowRewardAd {}: another ad is under way, this request fails", position);
    // The refusal is queued and the flags of the request under way stay untouched, so its result
    // still reaches the first requester.
    _refused.push_back(requester);
    return;
  }
  _callback = requester;
  _isRequested = true;
  _startWatchdog = 0;
  // A reward reported for no request (or for an earlier one) never pays this one.
  _isWillAward = false;
  if (DebugWithoutAd()) {
    // These flags imitate an ad that has just closed with its reward earned, so Update runs the
    // usual delay and then calls WatchSuccess.
    SetVolume(0);
    _isWaitAd = true;
    _isShowAdIng = false;
    _isWillAward = true;
    return;
  }
  // No check of _isAdReady comes first: if nothing starts to play, the watchdog in Update ends the
  // request.
  YVAdManager::GetInstance().ShowRewardAd(position);
}

void AdManager::onRewardedVideoAdLoaded() {
  engine::LogInfo("onRewardedVideoAdLoaded");
  EventManager::OnAdLoaded.BroadCastEvent(true);
  _isAdReady = true;
}

void AdManager::onRewardedVideoAdFailed(std::string /*code*/, std::string message) {
  engine::LogInfo("onRewardedVideoAdFailed {}", message);
  _isAdReady = false;
}

void AdManager::onRewardedVideoAdPlayStart() {
  engine::LogInfo("onRewardedVideoAdPlayStart");
  SetVolume(0);
  // Set without asking for a request, unlike in the close: an ad that starts after its request
  // timed out still passes through the delay once it has closed, and so gets the sound back.
  _isWaitAd = true;
  _isShowAdIng = true;
}

void AdManager::onRewardedVideoAdPlayEnd() { engine::LogInfo("onRewardedVideoAdPlayEnd"); }

void AdManager::onRewardedVideoAdPlayFailed() {
  engine::LogInfo("onRewardedVideoAdPlayFailed");
  _isAdReady = false;
  // The requested ad will not play (or stopped): its requester is answered as for a closed ad.
  if (_isRequested) {
    _isShowAdIng = false;
    _isWaitAd = true;
  }
}

void AdManager::onRewardedVideoAdClosed() {
  engine::LogInfo("onRewardedVideoAdClosed");
  _isShowAdIng = false;
  _isAdReady = false;
  if (_isRequested) _isWaitAd = true;
}

void AdManager::onRewardedVideoAdPlayClicked() { engine::LogInfo("onRewardedVideoAdPlayClicked"); }

void AdManager::onReward() {
  engine::LogInfo("onReward");
  // The flag is read when the delay in Update ends, so a reward reported shortly after the close
  // still counts.
  _isWillAward = true;
}

void AdManager::NativeToVeln(const std::string& msg) { engine::LogInfo("Native to Veln, msg = {}", msg); }

void AdManager::NativeToVelnOnThread(const std::string& msg) {
  std::shared_ptr<engine::MainThreadQueue> queue = _mainThread.lock();
  if (!queue) return;
  // Only the weak reference and a copy of the text cross over; whether the manager still exists is
  // decided on the main thread, when the posted call runs.
  queue->Post([self = _self, msg] {
    if (AdManager* manager = self.Get()) manager->RunMessage(msg);
  });
}

void AdManager::RunMessage(const std::string& msg) {
  if (msg == "1") {
    _isWillAward = true;
  } else if (msg == "3") {
    _isShowAdIng = false;
    if (_isRequested) _isWaitAd = true;
    engine::LogError("rewardVideoAd error");
  } else if (msg == "4") {
    _isShowAdIng = false;
    if (_isRequested) _isWaitAd = true;
    engine::LogInfo("rewardVideoAd close");
    // This code asks for the next ad at once, whereas onRewardedVideoAdClosed leaves that to the
    // reload timer.
    LoadRewardAd();
  } else if (msg == "5") {
    engine::LogInfo("rewardVideoAd show");
  }
  // "0", "2" and anything else: nothing.
}

void AdManager::Update() {
  const float dt = engine::World::Current().time().deltaTime;

  if (_isAdReady) {
    _loadTimer = 0;
  } else {
    // Restarting the timer with each load request spaces the attempts by the full interval until
    // an ad reports itself loaded.
    _loadTimer += dt;
    if (_loadTimer >= static_cast<float>(Config::Ad_ReLoad_Interval)) {
      _loadTimer = 0;
      LoadRewardAd();
    }
  }

  if (!_refused.empty()) {
    // The list is moved out first because WatchFailed may lead to another ShowRewardAd, which
    // could append to _refused during the loop. Such a new refusal is answered in the next Update.
    std::vector<RewardAdRequester> refused = std::move(_refused);
    _refused.clear();
    for (const RewardAdRequester& r : refused) {
      if (IRewardAdCallBack* requester = r.Get()) requester->WatchFailed();
      NativeBridgeManager::SendUmengEvent(kRewardCallBackEvent);
    }
  }

  // The watchdog runs until _isWaitAd is set, which a play start, a failed play or a close does.
  if (_isRequested && !_isWaitAd) {
    _startWatchdog += dt;
    if (_startWatchdog >= kShowStartTimeout) {
      engine::LogWarning("The rewarded ad did not start within {} s: the request fails", kShowStartTimeout);
      // The timeout is passed on as a showing that ended without reward. The block below picks it
      // up in this same frame, so WatchFailed comes about 10.2 s after the request.
      _isWaitAd = true;
      _isShowAdIng = false;
      _isWillAward = false;
    }
  }

  if (!_isWaitAd || _isShowAdIng) {
    _delayCounting = false;
  } else if (!_delayCounting) {
    // The frame in which the showing ended does not count: the result never arrives in it.
    _delayCounting = true;
  } else {
    // With frames of 0.03 s the sum is 0.18 after six counted frames and 0.21 after seven, so the
    // answer goes out in the seventh.
    _showRewardDelay += dt;
    if (_showRewardDelay >= kShowRewardDelay) {
      _delayCounting = false;
      // Requester and result are copied to locals because EndRequest clears both.
      IRewardAdCallBack* requester = _callback.Get();
      const bool rewarded = _isWillAward;
      // The request is over and the sound back before the requester hears: it may ask for the next ad.
      EndRequest();
      SetVolume(1);
      if (requester) {
        if (rewarded)
          requester->WatchSuccess();
        else
          requester->WatchFailed();
      }
      NativeBridgeManager::SendUmengEvent(kRewardCallBackEvent);
    }
  }
}

void AdManager::EndRequest() {
  _showRewardDelay = 0;
  _isWillAward = false;
  _isWaitAd = false;
  _isRequested = false;
  _startWatchdog = 0;
  // The answer is given once: a later play (or a stray callback) reaches nobody.
  _callback.Reset();
}

void AdManager::SetVolume(float volume) {
  // All game sound follows the listener volume.
  engine::AudioListener::volume = volume;
  // OnDestroy relies on this: volume 0 marks the sound as muted, volume 1 clears the mark.
  _muted = volume < 1;
}

engine::Routine AdManager::StartUpAnnouncement() {
  // IsLoadDone includes the game manager's start-up.
  while (!Global::IsLoadDone()) co_await engine::WaitSeconds(kStartUpCheckSeconds);
  // Steps before 3 keep the loop polling, step 3 broadcasts once and ends it, and a player already
  // past step 3, or with no guide running, gets no announcement.
  bool announced = false;
  while (WorldHooks::Current().GuideRunning() && !announced &&
         GameDataManager::instance().GetGuideStepId() <= kAnnounceGuideStep) {
    if (GameDataManager::instance().GetGuideStepId() == kAnnounceGuideStep) {
      EventManager::OnAdsArrive.BroadCastEvent(AdType::Right_AD_Money_1);
      announced = true;
    }
    co_await engine::WaitSeconds(kStartUpCheckSeconds);
  }
}
