#pragma once
// Work finished on other threads hands its results to the main thread through this queue; the world
// drains it at the start of every frame.
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class MainThreadQueue {
 public:
  void Post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(fn));
  }
  // Runs what was posted before this call, in order; work posted meanwhile waits for the next drain.
  void Drain() {
    // Most frames find nothing; an empty queue is left as it is (making a deque allocates).
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (queue_.empty()) return;
    }
    std::deque<std::function<void()>> batch;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      batch.swap(queue_);
    }
    for (auto& fn : batch) fn();
  }
  size_t Pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
};

}  // namespace engine
