#pragma once
// The desktop's advertising provider: the classes of the advertising library that the game's bridge
// calls by name ("com.yurvan.AdManager" with its one manager object, "com.yurvan.YVGameSDK"), and the
// game's player activity class. It answers as the phone's library does, from threads of its own:
//
// - loadRewardAd(activity, listener): after the load time (ad_load_seconds) a thread of the provider
//   calls the listener's onRewardedVideoAdLoaded. With no load time the call returns once that thread
//   has made its call, so headless runs see the answer at a fixed frame.
// - showRewardAd(position): without a loaded ad, onRewardedVideoAdPlayFailed. With one (it is used up):
//   overlay mode puts the advertisement overlay (AdOverlay.h) over the window and calls
//   onRewardedVideoAdPlayStart; when its countdown has run, onReward and onRewardedVideoAdPlayEnd; when
//   the player closes it, onRewardedVideoAdClosed (after a skip, without onReward). Instant mode calls
//   play start, reward, play end and closed at once.
// - Modes (setting ad_mode): overlay (the window's default), instant (headless default: every ad is
//   watched at once), fail (ads load, every play fails), none (no ad ever loads: each load reports
//   onRewardedVideoAdFailed).
// - isRewardReady: whether an ad is loaded. Interstitial ads do not exist here: loadInterAd reports
//   onInterstitialAdLoadFail, isInterReady is false, showInterAd does nothing. YVGameSDK.setDebug is
//   logged.
//
// Every call of the game and every callback made is noted in calls(), so tests can check the names.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/AndroidBridge.h"

namespace engine {
class Settings;
}

namespace platform {

inline constexpr const char* kAdManagerClass = "com.yurvan.AdManager";
inline constexpr const char* kGameSdkClass = "com.yurvan.YVGameSDK";
inline constexpr const char* kRewardListenerInterface = "com.yurvan.IRewardListener";
inline constexpr const char* kInterListenerInterface = "com.yurvan.IInterListener";

enum class AdMode { Overlay, Instant, Fail, None };

std::optional<AdMode> ParseAdMode(std::string_view text);
const char* AdModeName(AdMode mode);

struct DesktopAdOptions {
  static constexpr float kDefaultAdSeconds = 5;
  static constexpr float kDefaultLoadSeconds = 1;
  static constexpr float kMaxSeconds = 600;

  AdMode mode = AdMode::Instant;
  float adSeconds = kDefaultAdSeconds;      // the overlay's countdown
  float loadSeconds = kDefaultLoadSeconds;  // how long a load takes (not in instant mode)

  // From the settings ad_mode, ad_seconds and ad_load_seconds; the mode defaults to overlay in the
  // window and to instant headless. A value that cannot be used is reported and the default kept.
  static DesktopAdOptions FromSettings(const engine::Settings& settings, bool windowed);
};

class DesktopAds {
 public:
  // The one provider of the process; its classes are registered in the bridge on first use.
  static DesktopAds& Instance();
  // Instance() with these options.
  static DesktopAds& Install(const DesktopAdOptions& options);

  ~DesktopAds();
  DesktopAds(const DesktopAds&) = delete;
  DesktopAds& operator=(const DesktopAds&) = delete;

  void SetOptions(const DesktopAdOptions& options);
  DesktopAdOptions options() const;

  // ---- For tests ----
  // Loads still waiting for their time finish now.
  void ReleaseLoads();
  // Returns once every load under way has made its calls (release them first, or this waits out
  // their load time).
  void WaitIdle();
  // Forgets the loaded ad, the listener and the notes (waits for the loads under way first).
  void Reset();
  // What the game called ("getInstance", "loadRewardAd", "showRewardAd 5", ...) and what the provider
  // called back ("-> onRewardedVideoAdLoaded", ...), in order.
  std::vector<std::string> calls() const;
  int loadRequests() const;
  std::vector<std::string> shownPositions() const;
  bool IsRewardReady() const;

  // ---- The library's calls (made by the classes registered in the bridge) ----
  std::shared_ptr<AndroidObject> Manager();
  std::shared_ptr<AndroidObject> Activity();
  void LoadRewardAd(const AndroidValue& activity, std::shared_ptr<AndroidProxy> listener);
  void ShowRewardAd(const std::string& position);
  void LoadInterAd(std::shared_ptr<AndroidProxy> listener);
  void Note(std::string call);

 private:
  struct Callback {
    std::string method;
    AndroidArgs args;
  };

  DesktopAds() = default;
  // Calls the methods on the listener, in order, from a thread of the provider; returns when done.
  void CallBack(const std::shared_ptr<AndroidProxy>& listener, std::vector<Callback> calls);
  // A load's thread: waits for the load time (or a release), then reports the ad loaded, unless the
  // provider was reset (another generation) or is stopping meanwhile.
  void LoadOnThread(std::shared_ptr<AndroidProxy> listener, uint64_t release, uint64_t generation, float seconds);
  void ShowOverlay(const std::shared_ptr<AndroidProxy>& listener, float seconds);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  DesktopAdOptions options_;
  std::shared_ptr<AndroidProxy> listener_;  // the last load's listener: it hears the shows too
  std::shared_ptr<AndroidObject> manager_;
  std::shared_ptr<AndroidObject> activity_;
  bool loaded_ = false;
  uint64_t release_ = 0;     // raised by ReleaseLoads
  uint64_t generation_ = 0;  // raised by Reset
  bool stopping_ = false;
  int loadRequests_ = 0;
  std::vector<std::string> shown_;
  std::vector<std::string> calls_;
  std::vector<std::thread> loads_;
  std::set<std::thread::id> finished_;  // loads that have made their calls
};

}  // namespace platform
