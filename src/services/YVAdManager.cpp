/*
 * Passes ad calls to a Java ad manager and brings its events back to C++ listeners on the main
 * thread. The constructor fetches the Java object; without it the load and show calls do nothing
 * and the ready checks answer false. Each load call wraps its listener in a proxy, whose Invoke
 * turns a Java method name into a call of Forward, and that posts through PostToMainThread. The
 * show calls take no listener, so play and close events go to the one given when loading.
 */
#include "services/YVAdManager.h"

#include <utility>

#include "engine/World.h"

namespace {

// These names are resolved as text at run time, so the compiler cannot check them; a rename on the
// Java side needs the same change here.
constexpr const char* kAdManagerClass = "com.yurvan.AdManager";
constexpr const char* kGameSdkClass = "com.yurvan.YVGameSDK";
constexpr const char* kRewardListenerInterface = "com.yurvan.IRewardListener";
constexpr const char* kInterListenerInterface = "com.yurvan.IInterListener";

std::weak_ptr<engine::MainThreadQueue> CurrentMainThread() {
  // Without a world the handle is empty, its lock fails later, and the events of that listener are
  // dropped.
  if (!engine::World::HasCurrent()) return {};
  return engine::World::Current().mainThreadHandle();
}

// A missing argument becomes an empty text instead of a read past the end of the list.
std::string Text(const platform::AndroidArgs& args, size_t i) {
  return i < args.size() ? platform::ValueAs<std::string>(args[i]) : std::string();
}

// Hands a call of the phone side to the main thread of the world the request was made in.
template <typename Listener, typename F>
void PostToMainThread(const std::weak_ptr<engine::MainThreadQueue>& mainThread, Listener* listener,
                      const engine::Weak<engine::Object>& guard, bool guarded, F call) {
  // A null listener is allowed: an ad can be loaded without anyone hearing its events.
  if (!listener) return;
  // Only a weak handle is kept, so a late event does not keep the queue of an ended world alive;
  // it is dropped.
  std::shared_ptr<engine::MainThreadQueue> queue = mainThread.lock();
  if (!queue) return;
  // The listener is held as a plain pointer and is not owned. One that is not an engine object has
  // no guard and must outlive the calls still in the queue.
  queue->Post([listener, guard, guarded, call = std::move(call)] {
    // Checked when the call runs, not when it is posted, because the object can be destroyed while
    // the call waits.
    if (guarded && !guard) return;
    call(*listener);
  });
}

}  // namespace

YVAdManager::YVAdManager() {
  // The new object serves only to reach the static getInstance; what it returns is kept and the
  // maker is released. If either step gives nothing, the manager stays without a Java object.
  if (std::shared_ptr<platform::AndroidObject> maker = platform::android::NewObject(kAdManagerClass))
    _androidJavaObject = platform::ValueAs<std::shared_ptr<platform::AndroidObject>>(maker->CallStatic("getInstance"));
}

YVAdManager& YVAdManager::GetInstance() {
  // Created on first use and without a lock, so first calls must not come from two threads at
  // once.
  if (!_adManager) _adManager = std::make_unique<YVAdManager>();
  return *_adManager;
}

std::shared_ptr<platform::AndroidObject> YVAdManager::GetActivity() {
  // A fetched activity is kept for later calls; an empty result is not, so the next call tries
  // again.
  if (!_activity)
    _activity = platform::ValueAs<std::shared_ptr<platform::AndroidObject>>(
        platform::android::GetStatic(platform::kPlayerActivityClass, "currentActivity"));
  return _activity;
}

void YVAdManager::SetDebug(bool debug) {
  // This works without the ad manager object, since setDebug is a static method of another class.
  if (std::shared_ptr<platform::AndroidObject> sdk = platform::android::NewObject(kGameSdkClass))
    sdk->CallStatic("setDebug", {debug});
}

void YVAdManager::LoadRewardAd(YVGame::IRewardListener* listener) {
  if (!_androidJavaObject) return;
  // Each load makes a new proxy, and the manager keeps no reference to it: it lives as long as the
  // Java bridge holds it.
  _androidJavaObject->Call("loadRewardAd", {GetActivity(), std::make_shared<RewardedVideoAdCallback>(listener)});
}

void YVAdManager::ShowRewardAd(const std::string& position) {
  if (!_androidJavaObject) return;
  _androidJavaObject->Call("showRewardAd", {position});
}

bool YVAdManager::IsRewardReady() {
  // The && stops at a missing Java object, so the call is never made on null.
  return _androidJavaObject && platform::ValueAs<bool>(_androidJavaObject->Call("isRewardReady"));
}

void YVAdManager::LoadInterAd(YVGame::IInterListener* listener) {
  if (!_androidJavaObject) return;
  _androidJavaObject->Call("loadInterAd", {GetActivity(), std::make_shared<InterAdCallback>(listener)});
}

bool YVAdManager::IsInterReady() {
  return _androidJavaObject && platform::ValueAs<bool>(_androidJavaObject->Call("isInterReady"));
}

void YVAdManager::ShowInterAd() {
  if (!_androidJavaObject) return;
  _androidJavaObject->Call("showInterAd");
}

// ---- Rewarded-video listener ----

YVAdManager::RewardedVideoAdCallback::RewardedVideoAdCallback(YVGame::IRewardListener* listener)
    : platform::AndroidProxy(kRewardListenerInterface), _listener(listener), _mainThread(CurrentMainThread()) {
  // The listener interface does not show whether the object is an engine object, so the cast asks
  // at run time. The separate _guarded flag is needed because an empty _guard could mean either a
  // destroyed object or one that never had a guard. A null listener stays unguarded and is dropped
  // when posting.
  if (auto* object = dynamic_cast<engine::Object*>(listener)) {
    _guard = object;
    _guarded = true;
  }
}

template <typename F>
void YVAdManager::RewardedVideoAdCallback::Forward(F call) {
  PostToMainThread(_mainThread, _listener, _guard, _guarded, std::move(call));
}

platform::AndroidValue YVAdManager::RewardedVideoAdCallback::Invoke(const std::string& method,
                                                                    const platform::AndroidArgs& args) {
  // The names must equal the Java interface's method names letter for letter, because a name that
  // matches none is ignored without a log line.
  if (method == "onRewardedVideoAdLoaded")
    onRewardedVideoAdLoaded();
  else if (method == "onRewardedVideoAdFailed")
    onRewardedVideoAdFailed(Text(args, 0), Text(args, 1));
  else if (method == "onRewardedVideoAdPlayStart")
    onRewardedVideoAdPlayStart();
  else if (method == "onRewardedVideoAdPlayEnd")
    onRewardedVideoAdPlayEnd();
  else if (method == "onRewardedVideoAdPlayFailed")
    onRewardedVideoAdPlayFailed();
  else if (method == "onRewardedVideoAdClosed")
    onRewardedVideoAdClosed();
  else if (method == "onRewardedVideoAdPlayClicked")
    onRewardedVideoAdPlayClicked();
  else if (method == "onReward")
    onReward();
  return {};
}

void YVAdManager::RewardedVideoAdCallback::onRewardedVideoAdLoaded() {
  Forward([](YVGame::IRewardListener& l) { l.onRewardedVideoAdLoaded(); });
}
void YVAdManager::RewardedVideoAdCallback::onRewardedVideoAdFailed(const std::string& code,
                                                                   const std::string& message) {
  // Both texts are captured as copies: the references point to temporaries of Invoke, which are
  // gone by the time the main thread runs the call.
  Forward([code, message](YVGame::IRewardListener& l) { l.onRewardedVideoAdFailed(code, message); });
}
void YVAdManager::RewardedVideoAdCallback::onRewardedVideoAdPlayStart() {
  Forward([](YVGame::IRewardListener& l) { l.onRewardedVideoAdPlayStart(); });
}
void YVAdManager::RewardedVideoAdCallback::onRewardedVideoAdPlayEnd() {
  Forward([](YVGame::IRewardListener& l) { l.onRewardedVideoAdPlayEnd(); });
}
void YVAdManager::RewardedVideoAdCallback::onRewardedVideoAdPlayFailed() {
  Forward([](YVGame::IRewardListener& l) { l.onRewardedVideoAdPlayFailed(); });
}
void YVAdManager::RewardedVideoAdCallback::onRewardedVideoAdClosed() {
  Forward([](YVGame::IRewardListener& l) { l.onRewardedVideoAdClosed(); });
}
void YVAdManager::RewardedVideoAdCallback::onRewardedVideoAdPlayClicked() {
  Forward([](YVGame::IRewardListener& l) { l.onRewardedVideoAdPlayClicked(); });
}
void YVAdManager::RewardedVideoAdCallback::onReward() {
  // The reward and the close arrive as separate events and nothing here links them, so the
  // listener has to combine them itself.
  Forward([](YVGame::IRewardListener& l) { l.onReward(); });
}

// ---- Interstitial listener ----

YVAdManager::InterAdCallback::InterAdCallback(YVGame::IInterListener* listener)
    : platform::AndroidProxy(kInterListenerInterface), _listener(listener), _mainThread(CurrentMainThread()) {
  // The same guard rule as for the rewarded listener: only an engine object can be checked for
  // destruction before the call.
  if (auto* object = dynamic_cast<engine::Object*>(listener)) {
    _guard = object;
    _guarded = true;
  }
}

template <typename F>
void YVAdManager::InterAdCallback::Forward(F call) {
  PostToMainThread(_mainThread, _listener, _guard, _guarded, std::move(call));
}

platform::AndroidValue YVAdManager::InterAdCallback::Invoke(const std::string& method,
                                                            const platform::AndroidArgs& args) {
  using L = YVGame::IInterListener;
  // Here the calls are forwarded in place. The failure branch reads its texts while the lambda is
  // being made, so args need not outlive Invoke.
  if (method == "onInterstitialAdLoaded")
    Forward([](L& l) { l.onInterstitialAdLoaded(); });
  else if (method == "onInterstitialAdLoadFail")
    Forward([code = Text(args, 0), message = Text(args, 1)](L& l) { l.onInterstitialAdLoadFail(code, message); });
  else if (method == "onInterstitialAdClicked")
    Forward([](L& l) { l.onInterstitialAdClicked(); });
  else if (method == "onInterstitialAdShow")
    Forward([](L& l) { l.onInterstitialAdShow(); });
  else if (method == "onInterstitialAdClose")
    Forward([](L& l) { l.onInterstitialAdClose(); });
  else if (method == "onInterstitialAdVideoStart")
    Forward([](L& l) { l.onInterstitialAdVideoStart(); });
  else if (method == "onInterstitialAdVideoEnd")
    Forward([](L& l) { l.onInterstitialAdVideoEnd(); });
  else if (method == "onInterstitialAdVideoError")
    Forward([](L& l) { l.onInterstitialAdVideoError(); });
  // The empty value answers known and unknown names alike; the Java side gets no result from the
  // listener, whose call may still be waiting.
  return {};
}
