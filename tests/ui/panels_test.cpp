/*
 * Checks that the two UI listeners react to EventManager broadcasts while they live and stop once
 * destroyed, and that SetUI matches the visible slots to a property count. Each test builds its
 * own engine::World and a few bare objects instead of loading a scene. The teardown tests destroy
 * the listener, tick one frame, then broadcast the same kinds of event again and look for effects.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/World.h"
#include "framework/EventManager.h"
#include "ui/PopUpManager.h"
#include "ui/UIMainUICtrl.h"

TEST(UIMainUICtrlTest, ShowsTheSkipNightButtonAndStopsListeningWhenDestroyed) {
  engine::World world;
  // Not parented to the view, so it outlives the view's destruction and can still be inspected at
  // the end.
  engine::GameObject* button = engine::GameObject::Create("NightToDay");
  button->SetActive(false);
  engine::GameObject* view = engine::GameObject::Create("Main");
  auto* hud = view->AddComponent<UIMainUICtrl>();
  hud->NightToDayImg = button;

  EventManager::OnNightToDay.BroadCastEvent(true);
  EXPECT_TRUE(button->activeSelf());
  EventManager::OnNightToDay.BroadCastEvent(false);
  EXPECT_FALSE(button->activeSelf());

  engine::Destroy(view);
  // The tick lets the destruction complete before the broadcasts that follow.
  world.Tick(0.016f);
  // The view is gone: its handlers must be too (a call would reach freed memory).
  EventManager::OnNightToDay.BroadCastEvent(true);
  EventManager::OnShowEarnUI.BroadCastEvent(CurrencyType::Money, 10.0f, "text_1");
  EventManager::OnLeftUIShow.BroadCastEvent(UIMainUICtrlTypes::LeftUIName::MoneyBuff, 60);
  EXPECT_FALSE(button->activeSelf());
}

TEST(PopUpManagerTest, HandlesRequestsUntilItIsDestroyed) {
  engine::World world;
  engine::LogCapture capture;
  PopUpManager::GetInstance();
  EventManager::OnPopUI.BroadCastEvent("SevenLogin");
  EXPECT_TRUE(capture.Contains("SevenLogin"));

  PopUpManager::DestroyInstance();
  world.Tick(0.016f);
  // Drops the lines logged so far, so the checks below see only what the later broadcasts cause.
  capture.Clear();
  EventManager::OnPopUI.BroadCastEvent("OfflineProfit");
  EventManager::OnShowChangeScene.BroadCastEvent(3, true);
  EXPECT_FALSE(capture.Contains("OfflineProfit"));
  EXPECT_FALSE(capture.Contains("scene change"));
}

TEST(PopUpManagerTest, SetUIShowsOneSlotPerPropertyAndIgnoresOtherCounts) {
  engine::World world;
  PopUpManager* manager = PopUpManager::GetInstance();
  engine::GameObject* popUp = engine::GameObject::Create("NewBuilding");
  engine::GameObject* group = engine::GameObject::Create("property");
  engine::GameObject* content = engine::GameObject::Create("Content");
  engine::GameObject* container = engine::GameObject::Create("Container");
  engine::GameObject* propertyGroup = engine::GameObject::Create("propertyGroup");
  container->transform()->SetParent(popUp->transform());
  content->transform()->SetParent(container->transform());
  propertyGroup->transform()->SetParent(content->transform());
  group->transform()->SetParent(propertyGroup->transform());
  // The slots sit at NewBuilding/Container/Content/propertyGroup/property, built by hand above.
  engine::GameObject* slots[3];
  for (auto& slot : slots) {
    slot = engine::GameObject::Create("slot");
    slot->transform()->SetParent(group->transform());
  }

  // The number of entries decides, not their values: two entries show slots 0 and 1 and hide slot
  // 2.
  manager->SetUI({0, 3}, popUp);
  EXPECT_TRUE(slots[0]->activeSelf());
  EXPECT_TRUE(slots[1]->activeSelf());
  EXPECT_FALSE(slots[2]->activeSelf());

  manager->SetUI({0, 1, 2, 3}, popUp);  // four properties: left as they are
  EXPECT_FALSE(slots[2]->activeSelf());
  // An empty list also changes nothing, so slot 1 stays on from the first call.
  manager->SetUI({}, popUp);
  EXPECT_TRUE(slots[1]->activeSelf());

  manager->SetUI({5}, popUp);
  EXPECT_TRUE(slots[0]->activeSelf());
  EXPECT_FALSE(slots[1]->activeSelf());
  EXPECT_FALSE(slots[2]->activeSelf());
}
