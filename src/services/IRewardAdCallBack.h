#pragma once
// The requester of a rewarded ad. AdManager calls exactly one of the two, on the main thread, once the
// ad it showed for the requester has ended.

class IRewardAdCallBack {
 public:
  virtual ~IRewardAdCallBack() = default;
  // The ad was watched to its reward.
  virtual void WatchSuccess() = 0;
  // The ad ended without reward.
  virtual void WatchFailed() = 0;
};
