/*
 * Registers SevenDayLogin under its string name and ties its two buttons and slot parent to string
 * keys for prefab data.
 */
#include "progression/LoginRewardComponents.h"

#include "engine/ComponentRegistry.h"
#include "progression/SevenDayLogin.h"

void RegisterLoginRewardComponents() {
  engine::ComponentRegistry::Instance()
      .Register<SevenDayLogin>("SevenDayLogin")
      .Ref("mGetButton", &SevenDayLogin::mGetButton)
      .Ref("mAdGetButton", &SevenDayLogin::mAdGetButton)
      .Ref("mParent", &SevenDayLogin::mParent);
}
