#pragma once
// Types nested in the special-event dialog; Dialog derives from this so Dialog::DialogInfoDomain
// is the same type.
#include <cstdint>
#include <string>

#include "types/SpecialAwardType.h"

struct DialogTypes {
  // The content of one dialog, in constructor order.
  struct DialogInfoDomain {
    std::string title;                                       // text key of the title
    std::string des;                                         // text key of the body text
    std::string okBtnText;                                   // OK button label, shown untranslated
    std::string adBtnText;                                   // advertisement button label, shown untranslated
    int32_t adType = 0;                                      // 0 hides the advertisement button
    SpecialAwardType awardType = SpecialAwardType::Default;  // picks the reward icon
    float awardValue = 0;                                    // reward amount put into the reward line
    std::string awardDes;                                    // reward line template; empty hides the line
    int32_t imageId = 0;                                     // banner picture number
  };
};
