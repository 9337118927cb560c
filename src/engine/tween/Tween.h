#pragma once
// Tweens: a value runs from where it stands to an end value over a duration, eased, after a delay,
// looped, alone or in a sequence, with a completion callback. Tweens live in the world's TweenManager
// and advance once per frame; callers hold handles, which read empty once their tween is gone.
//
//   tween::DOLocalMoveY(panel->transform(), 0.0f, 0.2f).SetEase(Ease::InOutSine).OnComplete([] { ... });
//
// A tween may have a target object (the shortcuts set it). When the target is destroyed the tween is
// killed before it touches anything, without its OnComplete. A sequence is killed the same way when
// the target of any tween inside it is gone.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenValues.h"

namespace engine {

enum class LoopType : uint8_t {
  Restart,  // every loop starts again from the start state
  Yoyo,     // every second loop plays backwards
};

class TweenManager;
class SequenceHandle;

namespace detail {

class SequenceTween;

// The inline shortcuts of a frame (one loop of a tween, one item of a sequence) are on. Tests turn
// them off to compare them with the full walk, which must give the same to the bit.
inline bool tweenShortcuts = true;

// What a frame does not read of a tween. Each kind of tween keeps it as its last member, behind its
// own frame members (see TweenBase).
struct TweenCold {
  std::function<void()> onComplete;
  std::weak_ptr<SequenceTween> parent;
  std::shared_ptr<detail::Anchor> targetAnchor;  // keeps TweenBase::anchor_ valid
  const Object* target = nullptr;                // identity only; never read through
};

// Settings and playback of one tween. Positions are seconds from the tween's start, its delay
// included; inner times are seconds within one loop.
//
// Layout: a frame reads every running tween once, long after the last frame left it, so each cache
// line it needs is a miss. The members a frame reads come first: the base's fill the first (aligned)
// line, each kind's own follow; what only setting up, completing and looking for targets read (the
// TweenCold) comes last.
class alignas(64) TweenBase {
 public:
  // A count of ObjectsDestroyed() never reached: nothing seen alive yet.
  static constexpr uint64_t kNotSeen = ~uint64_t{0};

  TweenBase() = default;
  TweenBase(const TweenBase&) = delete;
  TweenBase& operator=(const TweenBase&) = delete;
  virtual ~TweenBase() = default;

  // Length of one loop.
  double LoopDuration() const { return loopDuration_; }
  // The delay and all loops; infinite for endless loops. A tween of no length lasts its delay.
  double Span() const {
    const double d = loopDuration_;
    if (d <= 0) return delay;
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + d * loops;
  }
  bool Endless() const { return loops < 0 && loopDuration_ > 0; }

  void SetTarget(const Object* target);
  const detail::Anchor* targetAnchor() const { return anchor_; }
  // The target of this tween or of one inside it was set anew, or a tween went into it.
  virtual void TargetsChanged() {}
  // The target of this tween, or of any tween inside it, is destroyed.
  virtual bool TargetGone() const;
  // This tween, or a tween inside it, has the (living) target.
  virtual bool Animates(const Object* target) const;

  // Moves the playhead from prev to pos (clamped to the span) and shows the state at pos. Callbacks
  // inside run when fire is set and the playhead crosses them forwards; with includePrev a callback
  // exactly at prev counts as crossed. False when a target turned out destroyed (nothing of it was
  // touched).
  //
  // A frame's playhead mostly stays inside one loop of a started tween: that case is worked out here,
  // inline, by the same steps as the loop walk (GotoLoops) takes for it; everything else goes there.
  bool Goto(double prev, double pos, bool fire, bool includePrev) {
    return GotoAs<TweenBase>(prev, pos, fire, includePrev);
  }
  // Goto, for a tween known to be of the kind Kind (TweenBase: any): its Render is called directly,
  // inline where the compiler sees it, rather than through the virtual call.
  template <class Kind>
  [[gnu::always_inline]] bool GotoAs(double prev, double pos, bool fire, bool includePrev) {
    if (OwnTargetGone()) return false;
    const double d = loopDuration_;
    if (!started || d <= 0 || !tweenShortcuts) return GotoLoops(prev, pos, fire, includePrev);
    const bool endless = loops < 0;
    const double total = endless ? std::numeric_limits<double>::infinity() : d * loops;
    const double a = std::clamp(prev - delay, 0.0, total);
    const double b = std::clamp(pos - delay, 0.0, total);
    if (a == b && !includePrev) return true;
    const int64_t ka = LastLoopCapped(LoopOf(a)), k = LastLoopCapped(LoopOf(b));
    if (ka != k) return GotoLoops(prev, pos, fire, includePrev);
    const bool odd = loopType == LoopType::Yoyo && k % 2 != 0;  // a yoyo loop played backwards
    const double from = a - static_cast<double>(k) * d;
    const double to = b - static_cast<double>(k) * d;
    const bool innerForward = (b >= a) != odd;
    const double f = odd ? d - from : from, t = odd ? d - to : to;
    if constexpr (std::is_same_v<Kind, TweenBase>)
      return Render(f, t, fire && innerForward, innerForward && includePrev);
    else
      return static_cast<Kind*>(this)->Kind::Render(f, t, fire && innerForward, innerForward && includePrev);
  }

  // The outermost tween holding this one; null when a sequence around it is already gone.
  std::shared_ptr<TweenBase> LockRoot(const std::shared_ptr<TweenBase>& self) const;
  // The outermost tween, for use while it is being played (it is alive then).
  TweenBase* root = this;

  double elapsed = 0;  // outermost tweens: where the playhead stands
  double delay = 0;

 protected:
  // Set by each kind of tween, and only before the tween can start (the loop length of a playing
  // tween never changes).
  double loopDuration_ = 0;

 private:
  const detail::Anchor* anchor_ = nullptr;  // targetAnchor_, read every frame

 public:
  int loops = 1;  // < 0: endless
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool nested = false;
  bool started = false;            // the start values are taken
  bool killed = false;             // finished, completed or killed; the manager drops it
  bool playing = false;            // outermost tweens: inside Goto
  bool completeRequested = false;  // completed from a callback while playing

  // A SequenceTween (for fetching ahead without a virtual call).
  bool IsSequence() const { return isSequence_; }
  // The kind of value tween this is, so that a sequence plays the usual kinds without a virtual call.
  enum class Kind : uint8_t { Other, Float, Vector3, Quaternion };
  Kind kind() const { return kind_; }

 protected:
  bool isSequence_ = false;
  Kind kind_ = Kind::Other;

 private:
  mutable uint64_t targetSeenAliveAt_ = kNotSeen;  // ObjectsDestroyed() when the target was last seen alive

 protected:
  // The loop a position within the loops (p >= 0) falls in, before the last loop's cap: p / d
  // truncated, which is its floor. The last one found is kept with its position (the division is the
  // slow part, and a frame's playhead starts where the last one's ended): an equal position gives the
  // same loop, as the loop length of a started tween never changes (setting a duration forgets it; no
  // position is negative, so the first one is always worked out).
  int64_t LoopOf(double p) {
    if (p != loopMemoAt_) {
      loopMemoK_ = static_cast<int64_t>(p / loopDuration_);
      loopMemoAt_ = p;
    }
    return loopMemoK_;
  }
  void ForgetLoop() { loopMemoAt_ = -1; }
  // The very end belongs to the last loop.
  int64_t LastLoopCapped(int64_t k) const { return loops < 0 ? k : std::min<int64_t>(k, loops - 1); }

 private:
  double loopMemoAt_ = -1;
  int64_t loopMemoK_ = 0;

 protected:
  // Goto, walking loop by loop: the start, tweens of no length, and a playhead that leaves its loop.
  bool GotoLoops(double prev, double pos, bool fire, bool includePrev);

  // Takes the start values; runs once, when the playhead first passes the delay.
  virtual void Startup() {}
  // Shows the state of one loop at inner time `to`, coming from `from` (both within the loop; a tween
  // of no length gets -1 for its start state and 0 for its end).
  virtual bool Render(double from, double to, bool fire, bool includeFrom) = 0;

  // The own target is destroyed. Called every frame: the target's anchor is only read again after some
  // object was destroyed since it was last seen alive (see ObjectsDestroyed).
  bool OwnTargetGone() const {
    if (!anchor_) return false;
    const uint64_t destroyed = ObjectsDestroyed();
    if (targetSeenAliveAt_ == destroyed) return false;
    if (!anchor_->alive) return true;
    targetSeenAliveAt_ = destroyed;
    return false;
  }

 public:
  virtual TweenCold& cold() = 0;
  const TweenCold& cold() const { return const_cast<TweenBase*>(this)->cold(); }
  std::function<void()>& onComplete() { return cold().onComplete; }
  std::weak_ptr<SequenceTween>& parent() { return cold().parent; }
};

// A value of type T read through a getter and written through a setter.
template <Tweenable T>
class ValueTween final : public TweenBase {
 public:
  ValueTween() {
    if constexpr (std::same_as<T, float>) kind_ = Kind::Float;
    if constexpr (std::same_as<T, Vector3>) kind_ = Kind::Vector3;
    if constexpr (std::same_as<T, Quaternion>) kind_ = Kind::Quaternion;
  }
  // Only before the tween starts.
  void SetDuration(double seconds) {
    loopDuration_ = seconds;
    ForgetLoop();
  }
  TweenCold& cold() override { return cold_; }

  std::function<void(T)> setter;
  T start{};
  T end{};

  // Runs to a new end from the current value, the whole duration again (a tween still in its delay
  // keeps waiting and takes its start when it begins).
  void Retarget(T newEnd) {
    end = newEnd;
    if (!started) return;
    start = getter();
    elapsed = delay;
  }

 protected:
  friend class TweenBase;  // GotoAs
  void Startup() override { start = getter(); }
  bool Render(double, double to, bool, bool) override {
    const double d = loopDuration_;
    const double p = d > 0 ? EvaluateEase(ease, to / d) : (to < 0 ? 0.0 : 1.0);
    setter(p == 0 ? start : p == 1 ? end : Lerp(p));
    return true;
  }

 private:
  // Rotations measure the arc between their ends once: ends is MeasureSlerp(from, to), and is
  // measured again whenever start or end differs from those by a bit (a start taken, a new end), so a
  // hit gives what TweenLerp would. It starts out measured for the default ends.
  struct SlerpMemo {
    Quaternion from, to;
    SlerpEnds ends = MeasureSlerp(from, to);
  };
  struct NoMemo {};

  T Lerp(double p) {
    if constexpr (std::same_as<T, Quaternion>) {
      SlerpMemo& m = slerp_;
      if (std::memcmp(&m.from, &start, sizeof(T)) != 0 || std::memcmp(&m.to, &end, sizeof(T)) != 0) {
        m.ends = MeasureSlerp(start, end);
        m.from = start;
        m.to = end;
      }
      return Slerp(start, end, m.ends, p);
    } else {
      return TweenLerp(start, end, p);
    }
  }

  [[no_unique_address]] std::conditional_t<std::same_as<T, Quaternion>, SlerpMemo, NoMemo> slerp_;

 public:
  std::function<T()> getter;  // read only when the tween starts or is sent to a new end

 private:
  TweenCold cold_;
};

// Reveals a text character by character; rich-text tags take no time and are never cut.
class TextTween final : public TweenBase {
 public:
  TextTween(std::function<void(const std::string&)> setter, std::string endText, double duration, bool richText);
  TweenCold& cold() override { return cold_; }

 protected:
  bool Render(double, double to, bool, bool) override;

 private:
  std::function<void(const std::string&)> setter_;
  std::string end_;
  bool richText_;
  size_t visible_;
  TweenCold cold_;
};

// Tweens and callbacks laid out on a timeline.
class SequenceTween final : public TweenBase {
 public:
  SequenceTween() {
    ease = Ease::Linear;
    isSequence_ = true;
  }
  TweenCold& cold() override { return cold_; }

  // Asks the memory for what the next Render will most likely read first: the item found alone (the
  // one the last frame ended in) and the tween inside the sequence played last. Only fetches; a hint
  // that turns out wrong costs nothing but the fetch.
  void FetchAhead() const {
    if (alone_ < items_.size()) __builtin_prefetch(&items_[alone_]);
    const char* played = reinterpret_cast<const char*>(lastPlayed_);
    __builtin_prefetch(played);
    __builtin_prefetch(played + 64);
    __builtin_prefetch(played + 128);
  }
  // Inline: read every frame, and mostly answered by the count of destroyed objects alone.
  bool TargetGone() const override {
    if (anchorsKnown_ && anchorsSeenAliveAt_ == ObjectsDestroyed()) return false;
    return AnchorsGone();
  }
  bool Animates(const Object* target) const override;
  void TargetsChanged() override { anchorsKnown_ = false; }

  // Whether tweens may still be laid out (not started, not nested, not killed); logs why not.
  bool Editable() const;
  // Puts a tween at the given time; false (logged) when the tween cannot go into a sequence.
  bool Insert(double at, const std::shared_ptr<TweenBase>& self, const std::shared_ptr<TweenBase>& tween);
  void InsertCallback(double at, std::function<void()> callback);
  void AppendInterval(double seconds);
  void PrependInterval(double seconds);
  double duration() const { return loopDuration_; }
  double lastStart() const { return lastStart_; }

 protected:
  friend class TweenBase;  // GotoAs
  // Inline, for the manager's frame of a sequence, which mostly takes the shortcut.
  [[gnu::always_inline]] bool Render(double from, double to, bool fire, bool includeFrom) override {
    const double f = Warp(from), t = Warp(to);
    const bool forward = t >= f;
    const double lo = forward ? f : t, hi = forward ? t : f;
    // The range inside the window of the item found alone: the walk would visit just that one.
    if (lo > aloneAfter_ && hi < aloneBefore_ && tweenShortcuts)
      return Visit<true>(items_[alone_], f, t, forward, fire, includeFrom);
    return Walk(f, t, fire, includeFrom);
  }

 private:
  struct Item {
    double start;
    double end = 0;                    // start plus the tween's span, which stays once the tween is inside
    double reach = 0;                  // the latest end of this item and of every item before it
    std::shared_ptr<TweenBase> tween;  // or else a callback
    std::function<void()> callback;
  };
  void Place(Item item);
  // The items changed: their reaches are measured again and the render cursor starts over.
  void ItemsChanged();
  // The sequence's own ease bends its time; the tweens inside keep theirs.
  double Warp(double x) {
    const double d = loopDuration_;
    if (ease == Ease::Linear && x == warpMemoIn_) return warpMemoOut_;
    const double y = d > 0 ? std::clamp(d * EaseOf(ease, x / d), 0.0, d) : 0.0;
    if (ease == Ease::Linear) {
      warpMemoIn_ = x;
      warpMemoOut_ = y;
    }
    return y;
  }
  // EvaluateEase, with the linear ease of most sequences written out here (as EvaluateEase has it).
  static double EaseOf(Ease ease, double t) {
    if (ease != Ease::Linear) return EvaluateEase(ease, t);
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return t;
  }
  // Render's full walk over the items, in warped times.
  [[gnu::noinline]] bool Walk(double f, double t, bool fire, bool includeFrom);
  // Plays one item over the range; with kKnownKinds a value tween of the usual kinds is played
  // without a virtual call (Render's shortcut, which is little more than this).
  template <bool kKnownKinds>
  [[gnu::always_inline]] bool Visit(Item& item, double f, double t, bool forward, bool fire, bool includeFrom) {
    auto crossed = [&](double at) { return at <= t && (at > f || (includeFrom && at == f)); };
    if (!item.tween) {
      if (fire && forward && crossed(item.start)) {
        auto callback = item.callback;  // the callback may replace itself
        callback();
      }
      return true;
    }
    const double start = item.start, end = item.end;
    if (forward ? (start > t || end < f) : (start > f || end < t)) return true;
    TweenBase& tween = *item.tween;
    lastPlayed_ = &tween;
    // Whether the playhead passes the end is known before the tween plays (it reads locals only).
    const bool passesEnd = fire && forward && crossed(end);
    const bool ok = kKnownKinds ? GotoKnown(tween, f - start, t - start, fire, includeFrom)
                                : tween.Goto(f - start, t - start, fire, includeFrom);
    if (!ok) return false;
    if (root->killed) return true;
    if (passesEnd && tween.onComplete()) {
      auto callback = tween.onComplete();
      callback();
    }
    return true;
  }
  // Goto of a tween inside, its Render called directly for the usual kinds of value tween.
  [[gnu::always_inline]] static bool GotoKnown(TweenBase& tween, double prev, double pos, bool fire, bool includePrev) {
    switch (tween.kind()) {
      case Kind::Vector3:
        return tween.GotoAs<ValueTween<Vector3>>(prev, pos, fire, includePrev);
      case Kind::Quaternion:
        return tween.GotoAs<ValueTween<Quaternion>>(prev, pos, fire, includePrev);
      case Kind::Float:
        return tween.GotoAs<ValueTween<float>>(prev, pos, fire, includePrev);
      case Kind::Other:
        break;
    }
    return tween.Goto(prev, pos, fire, includePrev);
  }
  // Makes items_[i] the item found alone (see alone_).
  void KeepAlone(size_t i);
  void SetRoot(TweenBase* r);

  // TargetGone, gathering the anchors first where they are not known.
  bool AnchorsGone() const;
  // The targets' anchors of this sequence and of every tween inside it, at any depth: what TargetGone
  // looks at every frame, gathered again after TargetsChanged.
  void CollectAnchors(std::vector<const detail::Anchor*>& out) const;

  std::vector<Item> items_;  // by start time; equal starts in the order they were added
  // Render's first item worth a visit for a playhead range starting at cursorFrom_: no item before it
  // reaches that far. The reaches only grow along the items, so for a range starting no earlier the
  // first such item is this one or a later one: a playhead that moves on reads the items it plays,
  // not every one it passed. Made anew whenever the items change. 32 bits keep the frame members in
  // two cache lines; a cursor cut short would only start the search earlier, which stays correct.
  double cursorFrom_ = -std::numeric_limits<double>::infinity();
  const TweenBase* lastPlayed_ = this;  // the tween inside last played; only an address to fetch
  // ObjectsDestroyed() when every one of anchors_ was last seen alive; they are all still alive while
  // the count stays the same (gathering them anew forgets it).
  mutable uint64_t anchorsSeenAliveAt_ = kNotSeen;
  uint32_t cursor_ = 0;
  // An item that a playhead range (lo, hi) with aloneAfter_ < lo and hi < aloneBefore_ finds alone:
  // every item before it ends before lo (their reach is aloneAfter_) and every item after it starts
  // after hi (the next one at aloneBefore_), so a full walk would visit this one item and nothing
  // else. Render visits it straight away then. Taken from the last full walk (the item its playhead
  // ended in) and a fact of the items alone, which never change once the sequence plays; the empty
  // window (+inf, -inf) until then and whenever the items change.
  uint32_t alone_ = 0;
  double aloneAfter_ = std::numeric_limits<double>::infinity();
  double aloneBefore_ = -std::numeric_limits<double>::infinity();
  mutable bool anchorsKnown_ = false;
  // The last time warped under the linear ease, and what it gave: a frame's range starts where the
  // last one's ended. The warp is a function of the time, the ease and the loop length alone, and the
  // length of a started sequence never changes (Render only runs once it has started); another ease
  // neither reads nor writes it.
  double warpMemoIn_ = std::numeric_limits<double>::quiet_NaN();
  double warpMemoOut_ = 0;
  mutable std::vector<const detail::Anchor*> anchors_;
  double lastStart_ = 0;  // where the last tween, callback or interval was put: Join goes there
  TweenCold cold_;
};

// Ends a tween: killed where it stands, or first run to its end (callbacks on the way included) with
// its OnComplete. A tween completed from a callback during its own playback completes after it.
void Finish(TweenBase& tween, bool complete);

}  // namespace detail

// What every handle can do. A default handle, and the handle of a tween that is gone, is empty:
// IsActive() is false and everything else does nothing.
class TweenHandleBase {
 public:
  // The tween exists and has neither finished nor been killed. A tween inside a sequence is active
  // as long as its sequence is.
  bool IsActive() const;
  // Stops the tween where it stands, without OnComplete; with complete, it first jumps to its end and
  // runs OnComplete (see Complete). A tween inside a sequence is controlled through its sequence.
  void Kill(bool complete = false);
  // Jumps to the end at once, as if it had played there in one frame (callbacks of a sequence on the
  // way run), runs OnComplete and ends. An endless tween jumps to the end of its current loop.
  void Complete() { Kill(true); }

 protected:
  TweenHandleBase() = default;
  explicit TweenHandleBase(std::weak_ptr<detail::TweenBase> core) : core_(std::move(core)) {}
  static const std::weak_ptr<detail::TweenBase>& CoreOf(const TweenHandleBase& h) { return h.core_; }
  // The tween, while alive and not killed.
  std::shared_ptr<detail::TweenBase> Live() const;
  // The tween, when its settings may still change: alive and not inside a sequence (else logged).
  std::shared_ptr<detail::TweenBase> Changeable(const char* what) const;

  void ApplyEase(Ease ease) const;
  void ApplyDelay(float seconds) const;
  void ApplyLoops(int loops, LoopType type) const;
  void ApplyUpdate(bool unscaled) const;
  void ApplyOnComplete(std::function<void()> fn) const;
  void ApplyTarget(const Object* target) const;

  std::weak_ptr<detail::TweenBase> core_;
  friend class SequenceHandle;
};

// The settings, chained on creation: tween::DOScale(t, 1.4f, 0.5f).SetLoops(4, LoopType::Yoyo).
template <typename Self>
class TweenSetup : public TweenHandleBase {
 public:
  Self& SetEase(Ease ease) {
    ApplyEase(ease);
    return self();
  }
  // Waits this long before starting (only before the first loop). Only before the tween starts.
  Self& SetDelay(float seconds) {
    ApplyDelay(seconds);
    return self();
  }
  // Plays loops times (-1: endless; 0 counts as 1). Only before the tween starts.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    ApplyLoops(loops, type);
    return self();
  }
  // With unscaled, the tween runs on real time and ignores the world's time scale.
  Self& SetUpdate(bool unscaled) {
    ApplyUpdate(unscaled);
    return self();
  }
  // Runs once when the tween reaches its end or is completed; never when it is killed.
  Self& OnComplete(std::function<void()> fn) {
    ApplyOnComplete(std::move(fn));
    return self();
  }
  // The object the tween animates; the tween dies with it and KillTweensOf finds it by it.
  Self& SetTarget(const Object* target) {
    ApplyTarget(target);
    return self();
  }

 protected:
  using TweenHandleBase::TweenHandleBase;

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

// A handle of any tween, for keeping.
class TweenHandle final : public TweenSetup<TweenHandle> {
 public:
  TweenHandle() = default;
  TweenHandle(const TweenHandleBase& other) : TweenSetup(CoreOf(other)) {}  // NOLINT: any handle converts

 private:
  explicit TweenHandle(std::weak_ptr<detail::TweenBase> core) : TweenSetup(std::move(core)) {}
  friend class TweenManager;
};

// A handle of a value tween.
template <Tweenable T>
class TweenerHandle final : public TweenSetup<TweenerHandle<T>> {
 public:
  TweenerHandle() = default;

  // Runs to a new end value from where the value now stands, over the whole duration again.
  TweenerHandle& ChangeEndValue(T newEnd) {
    if (auto core = this->Changeable("change its end value")) {
      auto& value = static_cast<detail::ValueTween<T>&>(*core);
      if (value.TargetGone())
        value.killed = true;
      else
        value.Retarget(newEnd);
    }
    return *this;
  }

 private:
  explicit TweenerHandle(std::weak_ptr<detail::TweenBase> core) : TweenSetup<TweenerHandle<T>>(std::move(core)) {}
  friend class TweenManager;
};

// A handle of a sequence: tweens and callbacks laid out in time, played as one tween. A tween put into
// a sequence leaves the manager and plays as part of the sequence (its own delay and loops count, its
// time scale setting does not); it must not have started yet and must not loop endlessly. Tweens go
// in before the sequence starts (the frame it is built). Callbacks run when the playhead passes them
// forwards, once per loop. Restart loops jump everything back to where the sequence began.
class SequenceHandle final : public TweenSetup<SequenceHandle> {
 public:
  SequenceHandle() = default;

  // At the end of the sequence.
  SequenceHandle& Append(const TweenHandleBase& tween);
  // At the start of the last tween, callback or interval added.
  SequenceHandle& Join(const TweenHandleBase& tween);
  // At the given time.
  SequenceHandle& Insert(float atPosition, const TweenHandleBase& tween);
  // A pause at the end, or at the start (everything else moves later).
  SequenceHandle& AppendInterval(float seconds);
  SequenceHandle& PrependInterval(float seconds);
  SequenceHandle& AppendCallback(std::function<void()> callback);
  SequenceHandle& InsertCallback(float atPosition, std::function<void()> callback);

 private:
  explicit SequenceHandle(std::weak_ptr<detail::TweenBase> core) : TweenSetup(std::move(core)) {}
  std::shared_ptr<detail::SequenceTween> Editable() const;
  SequenceHandle& Put(double at, const TweenHandleBase& tween);
  friend class TweenManager;
};

}  // namespace engine
