/*
 * Plays the phone's advertising library on the desktop: classes registered in the Android bridge
 * forward calls by name to one DesktopAds object, which answers through the listener proxy. A load
 * stores the listener and sets loaded_, at once or from a waiting thread; a show uses that up and
 * either answers directly or opens an AdOverlay. Requests and answers are recorded in calls_ in
 * order. The shared state is guarded by mutex_, which must be free whenever a listener is called,
 * since the listener may come straight back with another request.
 */
#include "platform/DesktopAds.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "platform/AdOverlay.h"

namespace platform {

namespace {

// The library's one advertising manager object.
class ManagerObject : public AndroidObject {
 public:
  ManagerObject(std::shared_ptr<AndroidClass> type, DesktopAds& ads) : AndroidObject(std::move(type)), ads_(ads) {}

 protected:
  AndroidValue Invoke(const std::string& method, const AndroidArgs& args, bool& known) override {
    // A missing argument becomes an empty value, which ValueAs then turns into a null proxy or an
    // empty text, so short argument lists need no checks of their own.
    auto arg = [&args](size_t i) { return i < args.size() ? args[i] : AndroidValue{}; };
    if (method == "loadRewardAd") {
      ads_.LoadRewardAd(arg(0), ValueAs<std::shared_ptr<AndroidProxy>>(arg(1)));
      return {};
    }
    if (method == "showRewardAd") {
      ads_.ShowRewardAd(ValueAs<std::string>(arg(0)));
      return {};
    }
    if (method == "isRewardReady") {
      // IsRewardReady keeps no record itself, so the call is noted here; loadRewardAd and
      // showRewardAd are noted inside DesktopAds.
      ads_.Note("isRewardReady");
      return ads_.IsRewardReady();
    }
    if (method == "loadInterAd") {
      ads_.LoadInterAd(ValueAs<std::shared_ptr<AndroidProxy>>(arg(1)));
      return {};
    }
    if (method == "isInterReady") {
      ads_.Note("isInterReady");
      return false;
    }
    if (method == "showInterAd") {
      ads_.Note("showInterAd");
      return {};
    }
    known = false;
    return {};
  }

 private:
  DesktopAds& ads_;
};

class ManagerClass : public AndroidClass {
 public:
  explicit ManagerClass(DesktopAds& ads) : AndroidClass(kAdManagerClass), ads_(ads) {}
  // The base class makes a plain AndroidObject without the advertising methods; the manager that
  // answers them comes from getInstance.
  std::shared_ptr<AndroidObject> New(const AndroidArgs& args) override {
    ads_.Note(std::string("new ") + kAdManagerClass);
    return AndroidClass::New(args);
  }
  AndroidValue CallStatic(const std::string& method, const AndroidArgs& args, bool& known) override {
    if (method == "getInstance") {
      ads_.Note("getInstance");
      return ads_.Manager();
    }
    return AndroidClass::CallStatic(method, args, known);
  }

 private:
  DesktopAds& ads_;
};

class SdkClass : public AndroidClass {
 public:
  explicit SdkClass(DesktopAds& ads) : AndroidClass(kGameSdkClass), ads_(ads) {}
  AndroidValue CallStatic(const std::string& method, const AndroidArgs& args, bool& known) override {
    if (method == "setDebug") {
      // A missing or non-boolean argument counts as false.
      const bool debug = !args.empty() && ValueAs<bool>(args[0]);
      ads_.Note(std::string("setDebug ") + (debug ? "true" : "false"));
      engine::LogInfo("Advertising library debug {}", debug ? "on" : "off");
      return {};
    }
    return AndroidClass::CallStatic(method, args, known);
  }

 private:
  DesktopAds& ads_;
};

// The game's player activity: a plain object that the libraries take as their first argument.
class ActivityClass : public AndroidClass {
 public:
  explicit ActivityClass(DesktopAds& ads) : AndroidClass(kPlayerActivityClass), ads_(ads) {}
  AndroidValue GetStatic(const std::string& field, bool& known) override {
    if (field == "currentActivity") {
      ads_.Note("currentActivity");
      return ads_.Activity();
    }
    return AndroidClass::GetStatic(field, known);
  }

 private:
  DesktopAds& ads_;
};

// Drops white space anywhere in the text as well as lowering case, so " Over Lay " gives
// "overlay". The casts to unsigned char are needed because the cctype functions are undefined for
// negative char values.
std::string Lower(std::string_view text) {
  std::string out;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c)))
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Accepts a number with spaces or tabs around it and nothing else: " 1.5 " gives 1.5, while "5s",
// "-1" and an empty text give none.
std::optional<float> ParseSeconds(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const size_t last = text.find_last_not_of(" \t");
  float value = 0;
  const char* end = text.data() + last + 1;
  auto [ptr, ec] = std::from_chars(text.data() + first, end, value);
  // ptr must reach the end, or "5s" would pass as 5. from_chars also reads "inf" and "nan", hence
  // the isfinite test.
  if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0 || value > DesktopAdOptions::kMaxSeconds)
    return std::nullopt;
  return value;
}

float SecondsSetting(const engine::Settings& settings, const char* key, float fallback) {
  const std::optional<std::string> text = settings.Get(key);
  if (!text) return fallback;
  if (std::optional<float> seconds = ParseSeconds(*text)) return *seconds;
  engine::LogWarning("{} = \"{}\" is not a number of seconds from 0 to {}; {} is used", key, *text,
                     DesktopAdOptions::kMaxSeconds, fallback);
  return fallback;
}

}  // namespace

std::optional<AdMode> ParseAdMode(std::string_view text) {
  const std::string mode = Lower(text);
  if (mode == "overlay") return AdMode::Overlay;
  if (mode == "instant") return AdMode::Instant;
  if (mode == "fail") return AdMode::Fail;
  if (mode == "none") return AdMode::None;
  return std::nullopt;
}

const char* AdModeName(AdMode mode) {
  switch (mode) {
    case AdMode::Overlay:
      return "overlay";
    case AdMode::Instant:
      return "instant";
    case AdMode::Fail:
      return "fail";
    case AdMode::None:
      return "none";
  }
  // Reached by a value outside the enumeration, since the switch covers the named modes.
  return "instant";
}

DesktopAdOptions DesktopAdOptions::FromSettings(const engine::Settings& settings, bool windowed) {
  DesktopAdOptions options;
  // The window decides the default mode; a valid setting overrides it, and an invalid one leaves
  // it in place with a warning.
  options.mode = windowed ? AdMode::Overlay : AdMode::Instant;
  if (const std::optional<std::string> text = settings.Get(engine::Settings::kAdMode)) {
    if (std::optional<AdMode> mode = ParseAdMode(*text))
      options.mode = *mode;
    else
      engine::LogWarning("{} = \"{}\" is not one of overlay, instant, fail, none; {} is used",
                         engine::Settings::kAdMode, *text, AdModeName(options.mode));
  }
  options.adSeconds = SecondsSetting(settings, engine::Settings::kAdSeconds, kDefaultAdSeconds);
  options.loadSeconds = SecondsSetting(settings, engine::Settings::kAdLoadSeconds, kDefaultLoadSeconds);
  return options;
}

DesktopAds& DesktopAds::Instance() {
  static DesktopAds ads;
  static std::once_flag registered;
  // Registration waits until ads is constructed, because the classes keep a reference to it;
  // call_once keeps a second caller from registering them again.
  std::call_once(registered, [] {
    android::RegisterClass(std::make_shared<ManagerClass>(ads));
    android::RegisterClass(std::make_shared<SdkClass>(ads));
    android::RegisterClass(std::make_shared<ActivityClass>(ads));
  });
  return ads;
}

DesktopAds& DesktopAds::Install(const DesktopAdOptions& options) {
  DesktopAds& ads = Instance();
  ads.SetOptions(options);
  return ads;
}

// The threads are taken out under the lock but joined without it, because a waiting load must take
// mutex_ again before it can see stopping_ and end.
DesktopAds::~DesktopAds() {
  std::vector<std::thread> loads;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    loads.swap(loads_);
  }
  wake_.notify_all();
  for (std::thread& t : loads) t.join();
}

void DesktopAds::SetOptions(const DesktopAdOptions& options) {
  std::lock_guard<std::mutex> lock(mutex_);
  options_ = options;
}

DesktopAdOptions DesktopAds::options() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return options_;
}

// Each waiting load remembers the release_ it started with. Raising the counter ends its wait
// early, and as generation_ is unchanged it still reports its advertisement as loaded.
void DesktopAds::ReleaseLoads() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++release_;
  }
  wake_.notify_all();
}

// Waits for the loads started so far, for their full time unless ReleaseLoads came first. It must
// not be called from a listener running on a load thread, which would then join itself.
void DesktopAds::WaitIdle() {
  std::vector<std::thread> loads;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    loads.swap(loads_);
  }
  std::vector<std::thread::id> ids;
  for (std::thread& t : loads) {
    // Read before the join, after which the thread object no longer has its id.
    ids.push_back(t.get_id());
    t.join();
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // The system may give an old id to a new thread; a stale entry would make LoadRewardAd take a
  // running load for a finished one and join it while holding the lock.
  for (const std::thread::id& id : ids) finished_.erase(id);
}

// Cancels waiting loads and forgets the past requests, keeping the options and the manager and
// activity objects. A load that began with release 4 and generation 2 sees 5 and 3: the first ends
// its wait, the second makes it leave without calling its listener.
void DesktopAds::Reset() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++generation_;
    ++release_;
  }
  wake_.notify_all();
  // Must come before the clearing below, or a load still inside its listener call could add
  // entries afterwards.
  WaitIdle();
  std::lock_guard<std::mutex> lock(mutex_);
  listener_.reset();
  loaded_ = false;
  loadRequests_ = 0;
  shown_.clear();
  calls_.clear();
}

std::vector<std::string> DesktopAds::calls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return calls_;
}

int DesktopAds::loadRequests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return loadRequests_;
}

std::vector<std::string> DesktopAds::shownPositions() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return shown_;
}

bool DesktopAds::IsRewardReady() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return loaded_;
}

// Takes mutex_, which is not recursive, so code already holding it must add to calls_ directly, as
// LoadOnThread does.
void DesktopAds::Note(std::string call) {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.push_back(std::move(call));
}

std::shared_ptr<AndroidObject> DesktopAds::Manager() {
  std::lock_guard<std::mutex> lock(mutex_);
  // FindClass takes the class table's lock while mutex_ is held; keep that order and never take
  // them the other way round.
  if (!manager_) manager_ = std::make_shared<ManagerObject>(android::FindClass(kAdManagerClass), *this);
  return manager_;
}

std::shared_ptr<AndroidObject> DesktopAds::Activity() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!activity_) activity_ = std::make_shared<AndroidObject>(android::FindClass(kPlayerActivityClass));
  return activity_;
}

// Makes the calls in order on a thread of their own and returns when they are done, which is why
// the lambda may capture by reference. The caller must not hold mutex_, and a listener that waits
// for the calling thread would hang both. The whole batch is noted first, so a request made by the
// listener is recorded after all of the batch's entries.
void DesktopAds::CallBack(const std::shared_ptr<AndroidProxy>& listener, std::vector<Callback> calls) {
  if (!listener) return;
  for (const Callback& c : calls) Note("-> " + c.method);
  std::thread([&listener, &calls] {
    for (const Callback& c : calls) listener->Invoke(c.method, c.args);
  }).join();
}

void DesktopAds::LoadRewardAd(const AndroidValue& activity, std::shared_ptr<AndroidProxy> listener) {
  Note("loadRewardAd");
  // Only a warning: the load goes on without the activity. A wrong listener, below, ends the
  // request before it is counted and leaves the earlier listener in place.
  if (!std::holds_alternative<std::shared_ptr<AndroidObject>>(activity) ||
      !ValueAs<std::shared_ptr<AndroidObject>>(activity))
    engine::LogWarning("loadRewardAd without the activity");
  if (!listener || listener->interfaceName() != kRewardListenerInterface) {
    engine::LogError("loadRewardAd needs a {} listener", kRewardListenerInterface);
    return;
  }
  DesktopAdOptions options;
  uint64_t release = 0;
  uint64_t generation = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++loadRequests_;
    listener_ = listener;
    options = options_;
    // Both counters are read at the time of the request, not in the thread, so a ReleaseLoads or
    // Reset that comes before the thread starts waiting is still noticed.
    release = release_;
    generation = generation_;
    // Loads that have made their calls give their threads back (they take the lock no more).
    std::vector<std::thread> running;
    for (std::thread& t : loads_) {
      if (finished_.erase(t.get_id()) != 0)
        t.join();
      else
        running.push_back(std::move(t));
    }
    // The old list now holds joined or moved-from threads; destroying one that is still joinable
    // would end the program.
    loads_.swap(running);
  }
  if (options.mode == AdMode::None) {
    CallBack(listener, {{"onRewardedVideoAdFailed", {std::string("3"), std::string("no advertisement to show")}}});
    return;
  }
  // Fail mode is not handled here: its loads succeed and the failure comes at the show. loaded_ is
  // set before the callback so that a listener asking isRewardReady gets true.
  if (options.mode == AdMode::Instant || options.loadSeconds <= 0) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      loaded_ = true;
    }
    CallBack(listener, {{"onRewardedVideoAdLoaded", {}}});
    return;
  }
  // Held while the thread starts, so the thread is in loads_ before it can mark itself finished.
  std::lock_guard<std::mutex> lock(mutex_);
  loads_.emplace_back([this, listener, release, generation, seconds = options.loadSeconds] {
    LoadOnThread(listener, release, generation, seconds);
  });
}

void DesktopAds::LoadOnThread(std::shared_ptr<AndroidProxy> listener, uint64_t release, uint64_t generation,
                              float seconds) {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // Running out of time and being released both mean the advertisement has loaded, so the result
    // is not looked at; stopping and cancelling are told apart below.
    wake_.wait_for(lock, std::chrono::duration<float>(seconds), [&] { return stopping_ || release_ != release; });
    if (stopping_ || generation_ != generation) {
      finished_.insert(std::this_thread::get_id());
      return;
    }
    loaded_ = true;
    calls_.push_back("-> onRewardedVideoAdLoaded");
  }
  // Called directly, not through CallBack, as this is already a thread of its own. The id goes
  // into finished_ after the call, as the last step, so whoever joins this thread under the lock
  // does not wait for a listener.
  listener->Invoke("onRewardedVideoAdLoaded", {});
  std::lock_guard<std::mutex> lock(mutex_);
  finished_.insert(std::this_thread::get_id());
}

void DesktopAds::ShowRewardAd(const std::string& position) {
  Note("showRewardAd " + position);
  std::shared_ptr<AndroidProxy> listener;
  bool loaded = false;
  DesktopAdOptions options;
  {
    // The position is recorded even when nothing can play. The mode is the one set now, which may
    // differ from the one at the load.
    std::lock_guard<std::mutex> lock(mutex_);
    shown_.push_back(position);
    listener = listener_;
    loaded = loaded_;
    options = options_;
  }
  if (!listener) {
    engine::LogWarning("showRewardAd {} before any loadRewardAd: nobody to tell", position);
    return;
  }
  // None mode leaves loaded_ as it is, so an advertisement loaded earlier can still be shown after
  // a change of mode.
  if (!loaded || options.mode == AdMode::None) {
    CallBack(listener, {{"onRewardedVideoAdPlayFailed", {}}});
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    loaded_ = false;  // a shown advertisement is used up, whether it plays or not
  }
  if (options.mode == AdMode::Fail) {
    CallBack(listener, {{"onRewardedVideoAdPlayFailed", {}}});
    return;
  }
  if (options.mode == AdMode::Instant) {
    CallBack(listener, {{"onRewardedVideoAdPlayStart", {}},
                        {"onReward", {}},
                        {"onRewardedVideoAdPlayEnd", {}},
                        {"onRewardedVideoAdClosed", {}}});
    return;
  }
  ShowOverlay(listener, options.adSeconds);
}

void DesktopAds::ShowOverlay(const std::shared_ptr<AndroidProxy>& listener, float seconds) {
  AdOverlay* overlay = nullptr;
  if (engine::World::HasCurrent()) {
    AdOverlay::Handlers handlers;
    // The reward is given when the countdown ends, not when the overlay is closed, so the closed
    // handler ignores its flag. Skipping early gives play start and closed, with no reward or play
    // end.
    handlers.countdownDone = [this, listener] {
      CallBack(listener, {{"onReward", {}}, {"onRewardedVideoAdPlayEnd", {}}});
    };
    handlers.closed = [this, listener](bool /*rewarded*/) { CallBack(listener, {{"onRewardedVideoAdClosed", {}}}); };
    overlay = AdOverlay::Show(seconds, std::move(handlers));
  }
  if (!overlay) {
    CallBack(listener, {{"onRewardedVideoAdPlayFailed", {}}});
    return;
  }
  // Reported after Show because a failed overlay must answer play failed instead; the countdown
  // cannot end before this, as it moves in Update.
  CallBack(listener, {{"onRewardedVideoAdPlayStart", {}}});
}

// A proper listener is told at once that the load failed, which agrees with isInterReady answering
// false.
void DesktopAds::LoadInterAd(std::shared_ptr<AndroidProxy> listener) {
  Note("loadInterAd");
  if (!listener || listener->interfaceName() != kInterListenerInterface) {
    engine::LogError("loadInterAd needs a {} listener", kInterListenerInterface);
    return;
  }
  CallBack(listener,
           {{"onInterstitialAdLoadFail", {std::string("3"), std::string("no interstitial advertisements here")}}});
}

}  // namespace platform
