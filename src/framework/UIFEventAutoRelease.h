#pragma once
// Base of interface panels: collects the release handles of the panel's subscriptions and
// releases them all when the panel is destroyed, so no event keeps calling a dead panel.
#include <vector>

#include "engine/Component.h"
#include "framework/FEvent.h"

class UIFEventAutoRelease : public engine::Component {
 public:
  // Releases the handles still held, in collection order. A panel destroyed before it was ever
  // activated gets no OnDestroy, so its subscriptions end here.
  ~UIFEventAutoRelease() override;

  // Keeps the handle for release at destruction, e.g.
  // AutoRelease(EventManager::OnMoneyChanged.Subscribe(this, &Panel::OnMoney)).
  void AutoRelease(Subscription release);

  // Releases every collected handle in collection order; the list keeps its entries, and
  // releasing again finds nothing left to remove.
  void RemoveAllListener();

  // Destruction handler. Panels that override it call this base version.
  void OnDestroy() override;

  std::vector<Subscription> releaseIDList;
};
