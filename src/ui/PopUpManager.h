#pragma once
// Turns requests for pop-ups into pop-ups on screen: other parts broadcast OnPopUI with a pop-up's
// name, or a typed request event with the data one pop-up needs, and the manager opens it. Kept
// across scene loads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "framework/FEvent.h"
#include "framework/MonoSingleton.h"
#include "types/Enums.h"

class PopUpManager : public MonoSingleton<PopUpManager> {
 public:
  // Subscribes the request handlers.
  void Init() override;
  // Ends the subscriptions made by Init.
  void OnDestroy() override;

  // OnPopUI: opens the pop-up of that name.
  void OnPopUI(const std::string& uiName);
  // OnShowBuildingUI: the purchase pop-up of that building.
  void OnShowBuildingUI(BuildingID bId, int32_t bIdx);
  // OnShowRoomUI: the purchase pop-up of room rIdx of that building.
  void OnShowRoomUI(BuildingID bId, int32_t bIdx, int32_t rIdx);
  // OnShowChangeScene: the scene-change pop-up towards the battle (levelID) or back to the academy.
  void OnShowChangeScene(int32_t levelID, bool isGoToBattle);

  // Shows one to three property slots of a purchase pop-up (the children 0, 1 and 2 of
  // "Container/Content/propertyGroup/property"), one per property number, and hides the others; a
  // list of another length leaves the slots as they are.
  void SetUI(const std::vector<int32_t>& property, engine::GameObject* popUp);

 private:
  std::vector<Subscription> _subscriptions;  // from Init until the manager is destroyed
};
