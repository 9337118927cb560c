#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Log.h"
#include "engine/tween/TextTyping.h"

namespace engine {

namespace detail {

namespace {
// A frame that passes more loops than this plays only the last of them; the others would leave
// nothing different behind but their callbacks.
constexpr int64_t kMaxLoopsPerFrame = 1000;
}  // namespace

void TweenBase::SetTarget(const Object* target) {
  TweenCold& c = cold();
  c.target = target;
  targetSeenAliveAt_ = kNotSeen;
  if (target)
    c.targetAnchor = target->anchor();
  else
    c.targetAnchor.reset();
  anchor_ = c.targetAnchor.get();
  TargetsChanged();
  for (auto p = c.parent.lock(); p; p = p->parent().lock()) p->TargetsChanged();
}

bool TweenBase::TargetGone() const { return OwnTargetGone(); }

bool TweenBase::Animates(const Object* target) const {
  return target && cold().target == target && anchor_ && anchor_->alive;
}

std::shared_ptr<TweenBase> TweenBase::LockRoot(const std::shared_ptr<TweenBase>& self) const {
  std::shared_ptr<TweenBase> at = self;
  while (at && at->nested) at = at->parent().lock();
  return at;
}

bool TweenBase::GotoLoops(double prev, double pos, bool fire, bool includePrev) {
  const double d = LoopDuration();
  if (!started) {
    if (pos < prev || pos < delay) return true;  // not begun (a rewind of what never began changes nothing)
    started = true;
    Startup();
    prev = delay;
    includePrev = true;
  }
  // A tween of no length shows its end once begun, and its start again when played back past it.
  if (d <= 0) return Render(0, pos < prev && pos <= delay ? -1 : 0, fire, includePrev);

  const bool endless = loops < 0;
  const double total = endless ? std::numeric_limits<double>::infinity() : d * loops;
  const double a = std::clamp(prev - delay, 0.0, total);
  const double b = std::clamp(pos - delay, 0.0, total);
  if (a == b && !includePrev) return true;
  // The loop a position falls in; the very end belongs to the last loop. Positions are clamped to
  // [0, total] above, so p / d >= 0 and truncation is the floor (LoopOf).
  auto loopOf = [&](double p) { return LastLoopCapped(LoopOf(p)); };
  auto inner = [&](int64_t k, double local) { return loopType == LoopType::Yoyo && k % 2 != 0 ? d - local : local; };
  const int dir = b >= a ? 1 : -1;
  int64_t ka = loopOf(a);
  const int64_t kb = loopOf(b);
  bool skipped = false;
  if ((kb - ka) * dir > kMaxLoopsPerFrame) {
    ka = kb;
    skipped = true;
  }
  for (int64_t k = ka;; k += dir) {
    const bool entering = k != ka || skipped;  // the playhead comes into this loop from another
    const double from = entering ? (dir > 0 ? 0 : d) : a - static_cast<double>(k) * d;
    const double to = k == kb ? b - static_cast<double>(k) * d : (dir > 0 ? d : 0);
    if (entering && loopType == LoopType::Restart) {
      // The seam between two restart loops: the state jumps back to the start (backwards, to the end).
      if (!Render(dir > 0 ? d : 0, dir > 0 ? 0 : d, false, false)) return false;
    }
    // Callbacks inside run only while the inner playhead moves forwards.
    const bool innerForward = (dir > 0) != (loopType == LoopType::Yoyo && k % 2 != 0);
    const bool include = innerForward && (entering || (k == ka && includePrev));
    if (!Render(inner(k, from), inner(k, to), fire && innerForward, include)) return false;
    if (root->killed || k == kb) break;
  }
  return true;
}

TextTween::TextTween(std::function<void(const std::string&)> setter, std::string endText, double duration,
                     bool richText)
    : setter_(std::move(setter)),
      end_(std::move(endText)),
      richText_(richText),
      visible_(VisibleLength(end_, richText)) {
  loopDuration_ = duration;
}

bool TextTween::Render(double, double to, bool, bool) {
  const double d = loopDuration_;
  const double p = d > 0 ? EvaluateEase(ease, to / d) : (to < 0 ? 0.0 : 1.0);
  if (p >= 1) {
    setter_(end_);
    return true;
  }
  // A character shows once its whole share of the time has passed.
  const double shown = std::floor(std::max(0.0, p) * static_cast<double>(visible_) + 1e-9);
  setter_(TypedPrefix(end_, static_cast<size_t>(shown), richText_));
  return true;
}

bool SequenceTween::AnchorsGone() const {
  if (!anchorsKnown_) {
    anchors_.clear();
    CollectAnchors(anchors_);
    anchorsKnown_ = true;
    anchorsSeenAliveAt_ = kNotSeen;
  }
  const uint64_t destroyed = ObjectsDestroyed();
  if (anchorsSeenAliveAt_ == destroyed) return false;
  for (const detail::Anchor* anchor : anchors_)
    if (!anchor->alive) return true;
  anchorsSeenAliveAt_ = destroyed;
  return false;
}

void SequenceTween::CollectAnchors(std::vector<const detail::Anchor*>& out) const {
  // Each target once (the tweens of a sequence mostly animate one object).
  auto add = [&out](const detail::Anchor* anchor) {
    if (anchor && std::find(out.begin(), out.end(), anchor) == out.end()) out.push_back(anchor);
  };
  add(targetAnchor());
  for (const Item& item : items_) {
    if (!item.tween) continue;
    if (const auto* seq = dynamic_cast<const SequenceTween*>(item.tween.get()))
      seq->CollectAnchors(out);
    else
      add(item.tween->targetAnchor());
  }
}

bool SequenceTween::Animates(const Object* target) const {
  if (TweenBase::Animates(target)) return true;
  for (const Item& item : items_)
    if (item.tween && item.tween->Animates(target)) return true;
  return false;
}

bool SequenceTween::Editable() const {
  if (killed) return false;
  if (nested) {
    LogError("Tween: a sequence inside another sequence cannot be changed");
    return false;
  }
  if (started) {
    LogError("Tween: a sequence cannot be changed once it has started");
    return false;
  }
  return true;
}

void SequenceTween::SetRoot(TweenBase* r) {
  root = r;
  for (Item& item : items_) {
    if (!item.tween) continue;
    item.tween->root = r;
    if (auto* seq = dynamic_cast<SequenceTween*>(item.tween.get())) seq->SetRoot(r);
  }
}

void SequenceTween::Place(Item item) {
  item.end = item.tween ? item.start + item.tween->Span() : item.start;
  auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                             [](double start, const Item& other) { return start < other.start; });
  items_.insert(at, std::move(item));
  ItemsChanged();
}

void SequenceTween::ItemsChanged() {
  double reach = -std::numeric_limits<double>::infinity();
  for (Item& item : items_) {
    reach = std::max(reach, item.end);
    item.reach = reach;
  }
  cursor_ = 0;
  cursorFrom_ = -std::numeric_limits<double>::infinity();
  aloneAfter_ = std::numeric_limits<double>::infinity();
  aloneBefore_ = -std::numeric_limits<double>::infinity();
}

void SequenceTween::KeepAlone(size_t i) {
  alone_ = static_cast<uint32_t>(i);
  aloneAfter_ = i > 0 ? items_[i - 1].reach : -std::numeric_limits<double>::infinity();
  aloneBefore_ = i + 1 < items_.size() ? items_[i + 1].start : std::numeric_limits<double>::infinity();
}

bool SequenceTween::Insert(double at, const std::shared_ptr<TweenBase>& self, const std::shared_ptr<TweenBase>& tween) {
  if (!Editable()) return false;
  const char* refusal = nullptr;
  if (!tween || tween->killed)
    refusal = "the tween is gone";
  else if (tween.get() == this)
    refusal = "a sequence cannot hold itself";
  else if (tween->nested)
    refusal = "the tween is already inside a sequence";
  else if (tween->started || tween->elapsed > 0)
    refusal = "the tween has already started";
  else if (tween->Endless())
    refusal = "a tween that loops endlessly has no end in a sequence";
  if (refusal) {
    LogError("Tween: not added to the sequence: {}", refusal);
    return false;
  }
  tween->nested = true;
  tween->parent() = std::static_pointer_cast<SequenceTween>(self);
  tween->root = root;
  if (auto* seq = dynamic_cast<SequenceTween*>(tween.get())) seq->SetRoot(root);
  at = std::max(0.0, at);
  loopDuration_ = std::max(loopDuration_, at + tween->Span());
  lastStart_ = at;
  Place(Item{.start = at, .tween = tween});
  TargetsChanged();
  return true;
}

void SequenceTween::InsertCallback(double at, std::function<void()> callback) {
  if (!Editable()) return;
  at = std::max(0.0, at);
  loopDuration_ = std::max(loopDuration_, at);
  lastStart_ = at;
  if (callback) Place(Item{.start = at, .callback = std::move(callback)});
}

void SequenceTween::AppendInterval(double seconds) {
  if (!Editable()) return;
  lastStart_ = loopDuration_;
  loopDuration_ += std::max(0.0, seconds);
}

void SequenceTween::PrependInterval(double seconds) {
  if (!Editable()) return;
  seconds = std::max(0.0, seconds);
  for (Item& item : items_) {
    item.start += seconds;
    item.end = item.tween ? item.start + item.tween->Span() : item.start;
  }
  ItemsChanged();
  loopDuration_ += seconds;
  lastStart_ += seconds;
}

bool SequenceTween::Walk(double f, double t, bool fire, bool includeFrom) {
  const bool forward = t >= f;
  // Forwards in time order, backwards in reverse, so the earliest tween has the last word on a rewind.
  // Only items that span some of [min(f, t), max(f, t)] are visited: the items are by start time, so
  // none from the first one starting after max(f, t) on is reached, and none up to the last one whose
  // reach gets to min(f, t) is (its tween has ended before the range, its callback lies before it).
  const double lo = forward ? f : t, hi = forward ? t : f;
  const size_t n = items_.size();
  size_t first = lo >= cursorFrom_ ? cursor_ : 0;
  while (first < n && items_[first].reach < lo) ++first;
  cursor_ = static_cast<uint32_t>(first);
  cursorFrom_ = lo;
  size_t last = first;  // one past the last item begun by hi
  while (last < n && items_[last].start <= hi) ++last;
  // The next frame's range starts where this one ends: in the last item begun by hi going forwards,
  // in the first one visited going backwards.
  const size_t next = forward && last > first ? last - 1 : first;
  if (next < n) KeepAlone(next);
  if (forward) {
    for (size_t i = first; i < last; ++i) {
      if (!Visit<false>(items_[i], f, t, forward, fire, includeFrom)) return false;
      if (root->killed) return true;
    }
    return true;
  }
  for (size_t i = last; i-- > first;) {
    if (!Visit<false>(items_[i], f, t, forward, fire, includeFrom)) return false;
    if (root->killed) return true;
  }
  return true;
}

void Finish(TweenBase& tween, bool complete) {
  if (tween.killed) return;
  if (!complete) {
    tween.killed = true;
    return;
  }
  if (tween.playing) {
    tween.completeRequested = true;
    return;
  }
  if (tween.TargetGone()) {
    tween.killed = true;
    return;
  }
  if (tween.Endless()) {
    // It ends with its current loop: as many loops as reach that far.
    const double into = std::max(0.0, tween.elapsed - tween.delay);
    const double played = std::floor(into / tween.LoopDuration()) + 1;
    tween.loops = played < 1e9 ? static_cast<int>(played) : 1'000'000'000;
  }
  const double end = tween.Span();
  tween.playing = true;
  const bool ok = tween.Goto(tween.elapsed, end, true, false);
  tween.playing = false;
  tween.elapsed = end;
  if (tween.killed) return;  // killed by a callback on the way
  tween.killed = true;
  if (ok && tween.onComplete()) {
    auto callback = std::move(tween.onComplete());
    callback();
  }
}

}  // namespace detail

// Handles.

std::shared_ptr<detail::TweenBase> TweenHandleBase::Live() const {
  auto core = core_.lock();
  if (!core) return nullptr;
  auto root = core->LockRoot(core);
  if (!root || root->killed) return nullptr;
  return core;
}

std::shared_ptr<detail::TweenBase> TweenHandleBase::Changeable(const char* what) const {
  auto core = Live();
  if (core && core->nested) {
    LogWarning("Tween: a tween inside a sequence cannot {}; its sequence controls it", what);
    return nullptr;
  }
  return core;
}

bool TweenHandleBase::IsActive() const { return Live() != nullptr; }

void TweenHandleBase::Kill(bool complete) {
  if (auto core = Changeable(complete ? "be completed on its own" : "be killed on its own"))
    detail::Finish(*core, complete);
}

void TweenHandleBase::ApplyEase(Ease ease) const {
  if (auto core = Live()) core->ease = ease;
}

void TweenHandleBase::ApplyDelay(float seconds) const {
  auto core = Changeable("change its delay");
  if (!core) return;
  if (core->started) {
    LogWarning("Tween: the delay of a tween that has started cannot change");
    return;
  }
  core->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
}

void TweenHandleBase::ApplyLoops(int loops, LoopType type) const {
  auto core = Changeable("change its loops");
  if (!core) return;
  if (core->started) {
    LogWarning("Tween: the loops of a tween that has started cannot change");
    return;
  }
  core->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
  core->loopType = type;
}

void TweenHandleBase::ApplyUpdate(bool unscaled) const {
  if (auto core = Live()) core->unscaled = unscaled;
}

void TweenHandleBase::ApplyOnComplete(std::function<void()> fn) const {
  if (auto core = Live()) core->onComplete() = std::move(fn);
}

void TweenHandleBase::ApplyTarget(const Object* target) const {
  if (auto core = Live()) core->SetTarget(target);
}

std::shared_ptr<detail::SequenceTween> SequenceHandle::Editable() const {
  auto core = std::static_pointer_cast<detail::SequenceTween>(Live());
  if (core && !core->Editable()) return nullptr;
  return core;
}

SequenceHandle& SequenceHandle::Put(double at, const TweenHandleBase& tween) {
  if (auto seq = Editable()) seq->Insert(at, seq, CoreOf(tween).lock());
  return *this;
}

SequenceHandle& SequenceHandle::Append(const TweenHandleBase& tween) {
  if (auto seq = Editable()) Put(seq->duration(), tween);
  return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandleBase& tween) {
  if (auto seq = Editable()) Put(seq->lastStart(), tween);
  return *this;
}

SequenceHandle& SequenceHandle::Insert(float atPosition, const TweenHandleBase& tween) {
  return Put(atPosition, tween);
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
  if (auto seq = Editable()) seq->AppendInterval(seconds);
  return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
  if (auto seq = Editable()) seq->PrependInterval(seconds);
  return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
  if (auto seq = Editable()) seq->InsertCallback(seq->duration(), std::move(callback));
  return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float atPosition, std::function<void()> callback) {
  if (auto seq = Editable()) seq->InsertCallback(atPosition, std::move(callback));
  return *this;
}

}  // namespace engine
