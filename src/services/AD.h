#pragma once
// The ad pop-up "AD": money on three pages and a bus of new soldiers on a fourth, paid for watching a
// rewarded ad.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "services/IRewardAdCallBack.h"
#include "services/NetworkManager.h"
#include "types/Enums.h"

class AD : public engine::Component, public IRewardAdCallBack, public NetworkManager::IDataListener {
 public:
  // One wording of an offer (text keys).
  struct AdDesc {
    std::string tip;
    std::string desc;
    std::string watchAdDesc;
  };
  // One page of the pop-up.
  struct AdDomain {
    std::string title;
    std::vector<AdDesc> adDescList;
    std::string refuseDesc;
    float awardValue = 0;  // the reward, computed at each show
    AdType adsType = AdType::Default;
  };

  // Chooses the page and the reward factor before a show.
  void SetPage(int32_t page, float incomeFactor);

  // The ad was watched: the soldier page sends a bus of floor(awardValue) soldiers.
  void WatchSuccess() override;
  // Nothing changes; the pop-up stays open.
  void WatchFailed() override {}

  // The reward amount is ready (or is the local amount after a failure).
  void getData(float value) override;
  void failure(float value) override;

  std::vector<AdDomain> Domains;  // the pages, in page order
  float factor = 1;

 private:
  AdDomain* CurrentDomain();

  int32_t _page = 0;
};
