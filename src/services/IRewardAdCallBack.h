#pragma once
// The requester of a rewarded ad, and the handle by which AdManager holds it. AdManager answers every
// show request with exactly one of the two calls, on the main thread, once the ad it showed for the
// requester has ended (or the request could not be served).
#include <memory>

#include "engine/Object.h"

class IRewardAdCallBack {
 public:
  IRewardAdCallBack() = default;
  // A copy is a requester of its own, with a life of its own.
  IRewardAdCallBack(const IRewardAdCallBack&) {}
  IRewardAdCallBack& operator=(const IRewardAdCallBack&) { return *this; }
  virtual ~IRewardAdCallBack() = default;

  // The ad was watched to its reward.
  virtual void WatchSuccess() = 0;
  // The ad ended without reward, or could not be shown.
  virtual void WatchFailed() = 0;

 private:
  friend class RewardAdRequester;
  std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
};

// A requester held across frames: reads empty once the requester is gone (deleted, or, for a requester
// that is a scene component, destroyed), so a late answer reaches nobody instead of a dead object.
class RewardAdRequester {
 public:
  RewardAdRequester() = default;
  explicit RewardAdRequester(IRewardAdCallBack* requester) : requester_(requester) {
    if (!requester) return;
    life_ = requester->life_;
    if (auto* object = dynamic_cast<engine::Object*>(requester)) {
      object_ = object;
      isObject_ = true;
    }
  }

  // The requester while it lives; none otherwise, and none for an empty handle.
  IRewardAdCallBack* Get() const {
    if (!requester_ || life_.expired()) return nullptr;
    if (isObject_ && !object_) return nullptr;
    return requester_;
  }
  void Reset() { *this = RewardAdRequester(); }

 private:
  IRewardAdCallBack* requester_ = nullptr;
  std::weak_ptr<const bool> life_;
  engine::Weak<engine::Object> object_;
  bool isObject_ = false;
};
