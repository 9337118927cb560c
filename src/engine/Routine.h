#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the world's frame.
//
//   engine::Routine Blink() {
//     while (true) { co_await engine::WaitSeconds(0.5f); Toggle(); }
//   }
//   StartRoutine(Blink());
//
// Normal waits resume after Update, end-of-frame waits after LateUpdate. Awaiting another Routine runs it
// as a child: it starts at once and the parent continues when it finishes.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
struct RoutineState;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;

  bool valid() const { return static_cast<bool>(h_); }
  Handle handle() const { return h_; }

  // Awaiting a routine runs it as a child of the awaiting one.
  struct ChildAwaiter {
    Routine& child;
    bool await_ready() const noexcept { return !child.h_ || child.h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{*this}; }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, Realtime, Until };

// One suspension of a routine; the world decides when it resumes.
struct WaitInstruction {
  WaitKind kind = WaitKind::NextFrame;
  double seconds = 0;
  std::function<bool()> predicate;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// How every timed wait of the engine ends (routine waits, Invoke and InvokeRepeating): a wait of
// `length` seconds begun when a clock read `start` is over in the first later frame in which that
// clock, read after the frame's time was added, has advanced by at least `length` less a tolerance
// of one microsecond per second of length (one microsecond for waits under a second). Clocks add
// frame times of float precision in double, so a length that is a whole number of frames (0.3 s of
// 0.1 s frames, 0.2 s at 50 frames a second) can fall short by float rounding alone; the tolerance
// covers that rounding with room to spare and stays far below any frame: 0.3 s of 0.1 s frames
// resumes in the third frame, 0.25 s of 0.1 s frames in the third.
inline constexpr double kWaitTolerancePerSecond = 1e-6;
// The advance of the clock that ends a wait of `length` seconds (a routine works it out once, when its
// wait begins).
constexpr double WaitNeed(double length) {
  const double tolerance = kWaitTolerancePerSecond * (length > 1.0 ? length : 1.0);
  return length - tolerance;
}
constexpr bool WaitOver(double now, double start, double length) { return now - start >= WaitNeed(length); }

// Waits for that many seconds of game time (scaled); always at least until the next frame.
WaitInstruction WaitSeconds(float seconds);
// Waits for that many seconds of real time, whatever the time scale; always at least until the
// next frame.
WaitInstruction WaitRealtime(float seconds);
WaitInstruction NextFrame();
WaitInstruction EndOfFrame();
// Checks the predicate once per frame from the next frame on and resumes when it holds.
WaitInstruction WaitUntil(std::function<bool()> predicate);

// A handle on a started routine; it reads as not running once the routine ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  const std::weak_ptr<RoutineState>& state() const { return state_; }

 private:
  std::weak_ptr<RoutineState> state_;
};

// Runs every routine of a world. Not used directly by game code.
class RoutineRunner {
 public:
  RoutineRunner();
  ~RoutineRunner();
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAll(const Component* owner);
  // Resumes the routines whose normal waits are over (after Update) or that wait for the end of frame.
  void RunNormal(int64_t frame, double time, double realtime);
  void RunEndOfFrame(int64_t frame);
  size_t Count() const;

 private:
  void Resume(RoutineState* s);
  void Remove(RoutineState* s);
  std::vector<RoutineState*> BeginPass();
  void EndPass(std::vector<RoutineState*>&& snapshot);
  std::vector<std::shared_ptr<RoutineState>> routines_;
  // The routines taken out while a pass runs, kept alive until it ends (a pass may run inside another);
  // the last pass's list, whose memory the next one reuses.
  std::vector<std::shared_ptr<RoutineState>> retired_;
  std::vector<RoutineState*> spare_;
  int passing_ = 0;
};

}  // namespace engine
