#pragma once
// The local reward values of the ad offers, read by name by the reward-value request (PostData.h).
#include "data/Config.h"

namespace JV {

class IAdReward {
 public:
  virtual ~IAdReward() = default;
  virtual double stayAdTime() = 0;
  virtual double diamond() = 0;
  virtual double money() = 0;
};

class AdReward : public IAdReward {
 public:
  double stayAdTime() override { return Config::StayAdTime; }
  double diamond() override { return 1; }
  double money() override { return 1; }
};

}  // namespace JV
