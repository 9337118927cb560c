#include "ui/PopUpManager.h"

#include "engine/Log.h"
#include "framework/EventManager.h"

void PopUpManager::Init() {
  MonoSingleton<PopUpManager>::Init();
  _subscriptions.push_back(EventManager::OnPopUI.Subscribe(this, &PopUpManager::OnPopUI));
  _subscriptions.push_back(EventManager::OnShowBuildingUI.Subscribe(this, &PopUpManager::OnShowBuildingUI));
  _subscriptions.push_back(EventManager::OnShowRoomUI.Subscribe(this, &PopUpManager::OnShowRoomUI));
  _subscriptions.push_back(EventManager::OnShowChangeScene.Subscribe(this, &PopUpManager::OnShowChangeScene));
}

void PopUpManager::OnDestroy() {
  MonoSingleton<PopUpManager>::OnDestroy();
  _subscriptions.clear();  // each handle ends its subscription
}

// The pop-ups are made by name from the interface framework's pop-up templates and shown through its
// queue; until the framework has pop-ups a request is only logged.

void PopUpManager::OnPopUI(const std::string& uiName) { engine::LogInfo("PopUpManager: pop-up requested: {}", uiName); }

void PopUpManager::OnShowBuildingUI(BuildingID bId, int32_t bIdx) {
  engine::LogInfo("PopUpManager: building purchase requested: {} {}", static_cast<int32_t>(bId), bIdx);
}

void PopUpManager::OnShowRoomUI(BuildingID bId, int32_t bIdx, int32_t rIdx) {
  engine::LogInfo("PopUpManager: room purchase requested: {} {} {}", static_cast<int32_t>(bId), bIdx, rIdx);
}

void PopUpManager::OnShowChangeScene(int32_t levelID, bool isGoToBattle) {
  // The "ChangeScene" pop-up (ChangeScene.SetLevelID) performs the scene switch; it is created from
  // its template once the framework has pop-ups.
  engine::LogInfo("PopUpManager: scene change requested: level {} toBattle {}", levelID, isGoToBattle);
}

void PopUpManager::SetUI(const std::vector<int32_t>& property, engine::GameObject* popUp) {
  if (!popUp || property.empty() || property.size() > 3) return;
  engine::Transform* group = popUp->transform()->Find("Container/Content/propertyGroup/property");
  if (!group) return;
  // The slot's icon ("Image/property/{n}") and name text are filled once the framework has images
  // and texts.
  for (int i = 0; i < 3 && i < group->childCount(); ++i)
    group->GetChild(i)->gameObject()->SetActive(static_cast<size_t>(i) < property.size());
}
