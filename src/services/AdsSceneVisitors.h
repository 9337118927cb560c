#pragma once
// The academy's ad visitors as its scene places them: the scene's object holds the visitors' root
// objects as children and names the three visitors. On its first frame it hands the car and the
// headmaster to the ad manager, starts every visitor (Init, with this object as their root, so they
// come and go with the academy's scene), puts them at their start positions of the current map, and
// from then on hears the ad pop-up's close: the manager sends the car or the headmaster away, and the
// helicopter, which has no slot of the manager's, leaves when the offer of its own slot closes.
#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/FEvent.h"
#include "services/AdsVisitors.h"
#include "types/Enums.h"

class AdsSceneVisitors : public engine::Component {
 public:
  engine::Weak<AdsCar> adsCar;
  engine::Weak<AdsSchoolMaster> adsSchoolMaster;
  engine::Weak<AdsHelicopter> adsHelicopter;

  void Start() override;
  void OnAdsClose(AdType type);

 private:
  Subscription _adsClose;
};
