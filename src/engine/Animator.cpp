#include "engine/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/World.h"

namespace engine {

namespace {

// A clip time is reached by the same rule as every timed wait of the engine: frame times of float
// precision add up in double and may fall a hair short of a whole number of frames.
double Due(double t) { return t - kWaitTolerancePerSecond * std::max(t, 1.0); }

// At most this many cycles of a looping clip deliver their events in one frame (a very short clip
// and a long frame); the latest ones are kept.
constexpr int64_t kMaxCyclesPerFrame = 64;

}  // namespace

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

int32_t Animator::GetInteger(const std::string& name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

// Looks the name up without inserting it: an entry made by a mere read would make Holds take the
// parameter for a float and ignore its integer value.
float Animator::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

void Animator::Play(const std::string& stateName, std::optional<float> normalizedTime) {
  pending_.emplace(stateName, normalizedTime);
  SetLateUpdateIdle(false);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
  if (!hasState_) return {};
  return AnimatorStateInfo{state_, length_, loop_, NormalizedTime()};
}

std::optional<float> Animator::GetStateLength(const std::string& stateName) const {
  const AnimatorControllerData* data = Controller();
  const AnimatorStateData* state = data ? data->FindState(stateName) : nullptr;
  if (!state) return std::nullopt;
  return state->length;
}

std::optional<float> Animator::AddEvent(const std::string& stateName, AnimationEvent event) {
  SetLateUpdateIdle(false);
  std::optional<float> length = GetStateLength(stateName);
  if (!length) return std::nullopt;
  event.time = event.time < 0 ? *length : std::min(event.time, *length);
  addedEvents_[stateName].push_back(event);
  // The state in play has its own copy of the events, so the new one goes in there too, after
  // those of equal time. The search needs events_ in time order. A time already passed is not
  // heard until the next cycle or play.
  if (hasState_ && state_ == stateName) {
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, event);
  }
  return length;
}

void Animator::RemoveAddedEvents(const std::string& stateName) {
  auto it = addedEvents_.find(stateName);
  if (it == addedEvents_.end()) return;
  if (hasState_ && state_ == stateName) {
    // The playing state's list holds the controller's events and the added ones; the added go.
    for (const AnimationEvent& added : it->second) {
      // One match is erased per added event, so duplicates each go once. If a controller event
      // with the same three values is the one erased, an equal event stays behind.
      auto at = std::find_if(events_.begin(), events_.end(), [&added](const AnimationEvent& e) {
        return e.time == added.time && e.function == added.function && e.parameter == added.parameter;
      });
      if (at != events_.end()) events_.erase(at);
    }
  }
  addedEvents_.erase(it);
}

namespace {
// The same text. Inline and eight (or four) bytes at a time: the controller's name is compared on
// every evaluation, and names are short (the last bytes are compared where they overlap the others).
[[gnu::always_inline]] inline bool SameText(const std::string& a, const std::string& b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char* x = a.data();
  const char* y = b.data();
  auto word = [](const char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
  };
  auto half = [](const char* p) {
    uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
  };
  if (n < 8) {
    // Four to seven bytes: the first four and the last four, which overlap.
    if (n >= 4) return half(x) == half(y) && half(x + n - 4) == half(y + n - 4);
    for (size_t i = 0; i < n; ++i)
      if (x[i] != y[i]) return false;
    return true;
  }
  for (size_t i = 0; i + 8 < n; i += 8)
    if (word(x + i) != word(y + i)) return false;
  return word(x + n - 8) == word(y + n - 8);
}
}  // namespace

// Inline: every evaluation asks for the controller, and it is nearly always the one kept.
inline const AnimatorControllerData* Animator::Controller() const {
  if (loadedGeneration_ == Resources::CacheGeneration() && SameText(loadedName_, controller)) return data_.get();
  return ReadController();
}

const AnimatorControllerData* Animator::ReadController() const {
  loadedName_ = controller;
  loadedGeneration_ = Resources::CacheGeneration();
  data_ = controller.empty() ? nullptr : LoadAnimatorController(controller);
  leavingKnown_ = false;
  return data_.get();
}

inline void Animator::Advance(double delta) {
  if (delta <= 0) return;
  const double from = time_;
  time_ += delta;
  if (!events_.empty()) QueueEvents(from, time_);
  if (!loop_ && !ended_) CheckEnd();
}

// (Called once a state is entered: hasState_ holds.)
inline void Animator::TakeTransition() {
  const AnimatorControllerData* data = Controller();
  if (!data) return;
  // With the transitions that leave the state known, and none of them or none whose conditions hold,
  // none fires (FindTransition would pass over each): nothing to look at until a parameter or the
  // state changes. (Holds left unknown for no transitions are found when there are some again: a new
  // state or controller finds leaving_ anew and forgets them.)
  if (leavingKnown_ && (leaving_.empty() || (holdsKnown_ && !anyHolds_))) return;
  FindTransition(data);
}

// The usual evaluation (a state that plays on, with nothing to tell) runs inline here; entering a
// state, events, ends, transitions that may fire and the telling of notices are out of line.
inline void Animator::Evaluate(float deltaTime) {
  if (pending_ || !hasState_) [[unlikely]] {
    if (!Begin(deltaTime)) return;
  } else {
    Advance(static_cast<double>(deltaTime) * std::max(speed, 0.0f));
  }
  TakeTransition();
  if (!notices_.empty()) [[unlikely]]
    Tell();
}

void Animator::LateUpdate() {
  // Without a controller, nothing asked for and nothing to tell, an evaluation changes nothing that can
  // be seen (no state, or an ended one-shot of length 0 without events): the animator rests until asked.
  if (controller.empty() && !pending_ && notices_.empty()) {
    SetLateUpdateIdle(true);
    return;
  }
  Evaluate(World::Current().time().deltaTime);
}

bool Animator::Begin(float deltaTime) {
  if (pending_) {
    auto [name, normalizedTime] = std::move(*pending_);
    pending_.reset();
    if (normalizedTime || !hasState_ || state_ != name)
      Enter(name, normalizedTime.value_or(0.0f));
    else
      Advance(static_cast<double>(deltaTime) * std::max(speed, 0.0f));
    return true;
  }
  const AnimatorControllerData* data = Controller();
  if (!data || data->defaultState.empty()) return false;
  Enter(data->defaultState, 0);
  return true;
}

void Animator::Tell() {
  std::vector<Notice> notices;
  notices.swap(notices_);
  Weak<Animator> self(this);
  for (const Notice& n : notices) {
    if (!self) return;
    for (AnimationEventReceiver* receiver : gameObject()->GetComponents<AnimationEventReceiver>()) {
      if (n.isEnd)
        receiver->OnAnimatorStateEnd(n.state);
      else
        receiver->OnAnimationEvent(n.event);
    }
  }
}

void Animator::Enter(const std::string& name, float normalizedTime) {
  hasState_ = true;
  state_ = name;
  leavingKnown_ = false;
  ended_ = false;
  const AnimatorControllerData* data = Controller();
  const AnimatorStateData* state = data ? data->FindState(name) : nullptr;
  if (state) {
    length_ = state->length;
    loop_ = state->loop;
    events_ = state->events;
  } else {
    length_ = 0;
    loop_ = false;
    events_.clear();
    if (warned_.insert(name).second) {
      if (data)
        LogWarning("Animator on \"{}\": controller \"{}\" has no state \"{}\"", this->name(), controller, name);
      else
        LogDebug("Animator on \"{}\" has no controller for state \"{}\"", this->name(), name);
    }
  }
  if (auto it = addedEvents_.find(name); it != addedEvents_.end()) {
    events_.insert(events_.end(), it->second.begin(), it->second.end());
    std::stable_sort(events_.begin(), events_.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  const float start = std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.0f) : 0.0f;
  time_ = static_cast<double>(start) * length_;
  // Events at the very start time belong to this entry.
  QueueEvents(Due(time_) - 1e-9, time_);
  CheckEnd();
}

void Animator::QueueEvents(double from, double to) {
  if (events_.empty()) return;
  auto queue = [&](double offset) {
    for (const AnimationEvent& e : events_) {
      const double due = Due(offset + e.time);
      // The open lower bound keeps an event from being queued twice, as the next window starts
      // where this one stopped.
      if (due > from && due <= to) notices_.push_back(Notice{false, e, {}});
    }
  };
  if (!loop_ || length_ <= 0) {
    queue(0);
    return;
  }
  const double length = length_;
  // With length 2 and a window from 1.9 to 4.1, cycles 0 to 3 are tried; an event at 0.5 falls due
  // near 0.5, 2.5, 4.5 and 6.5, and just the second is queued. The extra last cycle is needed
  // because Due can place a cycle's first event slightly before its boundary.
  int64_t first = std::max<int64_t>(0, static_cast<int64_t>(std::floor(from / length)) - 1);
  const auto last = static_cast<int64_t>(std::floor(to / length)) + 1;
  first = std::max(first, last - kMaxCyclesPerFrame);
  for (int64_t cycle = first; cycle <= last; ++cycle) queue(static_cast<double>(cycle) * length);
}

void Animator::CheckEnd() {
  // ended_ limits the notice to one per entry. The time is raised to the length because the wait
  // rule can pass slightly early, and the normalised time must then read at least 1.
  if (loop_ || ended_ || !WaitOver(time_, 0, length_)) return;
  ended_ = true;
  time_ = std::max(time_, static_cast<double>(length_));
  notices_.push_back(Notice{true, {}, state_});
}

bool Animator::Holds(const AnimatorCondition& c) const {
  auto number = [&]() -> double {
    if (auto f = floats_.find(c.parameter); f != floats_.end()) return f->second;
    return GetInteger(c.parameter);
  };
  switch (c.mode) {
    case AnimatorConditionMode::If:
      return GetTrigger(c.parameter) || GetBool(c.parameter);
    case AnimatorConditionMode::IfNot:
      return !GetTrigger(c.parameter) && !GetBool(c.parameter);
    case AnimatorConditionMode::Greater:
      return number() > c.threshold;
    case AnimatorConditionMode::Less:
      return number() < c.threshold;
    case AnimatorConditionMode::Equals:
      // The threshold is rounded, not the parameter: 1.6 matches 2, and a float parameter of 1.5
      // matches nothing.
      return number() == std::round(c.threshold);
    case AnimatorConditionMode::NotEqual:
      return number() != std::round(c.threshold);
  }
  return false;
}

void Animator::FindTransition(const AnimatorControllerData* data) {
  if (!leavingKnown_) {
    leaving_.clear();
    for (size_t i = 0; i < data->transitions.size(); ++i) {
      const AnimatorTransition& t = data->transitions[i];
      if (t.from.empty() ? t.to == state_ : t.from != state_) continue;
      // A transition needs a reason to fire, or it would fire on every frame.
      if (t.conditions.empty() && t.exitTime < 0) continue;
      leaving_.push_back(static_cast<uint32_t>(i));
    }
    leavingKnown_ = true;
    holdsKnown_ = false;
  }
  if (!holdsKnown_) {
    leavingHolds_.resize(leaving_.size());
    anyHolds_ = false;
    for (size_t k = 0; k < leaving_.size(); ++k) {
      const AnimatorTransition& t = data->transitions[leaving_[k]];
      leavingHolds_[k] = std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return Holds(c); });
      anyHolds_ = anyHolds_ || leavingHolds_[k];
    }
    holdsKnown_ = true;
  }
  for (size_t k = 0; k < leaving_.size(); ++k) {
    const AnimatorTransition& t = data->transitions[leaving_[k]];
    if (t.exitTime >= 0 && NormalizedTime() < t.exitTime - 1e-6f) continue;
    if (!leavingHolds_[k]) continue;
    for (const AnimatorCondition& c : t.conditions)
      if (c.mode == AnimatorConditionMode::If) triggers_.erase(c.parameter);
    holdsKnown_ = false;
    Enter(t.to, 0);
    return;
  }
}

}  // namespace engine
