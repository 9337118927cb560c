/*
 * Builds the advertisement overlay from its prefab, runs its countdown on frame time and tells the
 * caller's handlers how it ended. Show checks the elements and wires the two buttons, Update
 * lowers secondsLeft_ until FinishCountdown sets done_, and Close or OnDestroy ends the overlay by
 * setting closed_. Both flags go from false to true once and are set before their handler is
 * called, so neither handler runs twice.
 */
#include "platform/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneBuilder.h"
#include "engine/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace platform {

namespace {

engine::GameObject* Child(const engine::GameObject* root, const char* path) {
  engine::Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

template <typename T>
T* ChildComponent(const engine::GameObject* root, const char* path) {
  engine::GameObject* go = Child(root, path);
  return go ? go->GetComponent<T>() : nullptr;
}

// Show may be called inside a tick or outside one; a ticking world is asked for Destroy instead of
// having objects removed under its loop.
void DestroyNowOrLater(engine::GameObject* go) {
  engine::World& world = engine::World::Current();
  if (world.ticking())
    world.Destroy(go);
  else
    world.DestroyImmediate(go);
}

}  // namespace

// A failure returns before the component is added, so no handler runs and the caller must act on
// the null itself.
AdOverlay* AdOverlay::Show(float seconds, Handlers handlers) {
  engine::GameObject* root = engine::Instantiate(kPrefab);
  if (!root) {
    engine::LogError("The advertisement overlay {} cannot be made", kPrefab);
    return nullptr;
  }
  for (const char* path : kPaths) {
    if (Child(root, path)) continue;
    engine::LogError("The advertisement overlay {} has no element {}", kPrefab, path);
    DestroyNowOrLater(root);
    return nullptr;
  }
  auto* close = ChildComponent<engine::Button>(root, kCloseButtonPath);
  auto* skip = ChildComponent<engine::Button>(root, kSkipButtonPath);
  if (!close || !skip || !ChildComponent<engine::Text>(root, kCountdownPath)) {
    engine::LogError("The advertisement overlay {} lacks its buttons or its countdown text", kPrefab);
    DestroyNowOrLater(root);
    return nullptr;
  }
  root->SetName(kName);
  engine::DontDestroyOnLoad(root);
  auto* overlay = root->AddComponent<AdOverlay>();
  overlay->handlers_ = std::move(handlers);
  overlay->secondsLeft_ = std::max(0.0f, seconds);
  // The buttons' listeners hold a weak handle, so a click that comes after the overlay is gone
  // does nothing.
  const engine::Weak<AdOverlay> self = overlay;
  close->interactable = false;
  close->onClick.RemoveAllListeners();
  close->onClick.AddListener([self] {
    if (AdOverlay* o = self.Get()) o->Close(true);
  });
  skip->onClick.RemoveAllListeners();
  skip->onClick.AddListener([self] {
    if (AdOverlay* o = self.Get()) o->Close(false);
  });
  overlay->ShowSecondsLeft();
  return overlay;
}

void AdOverlay::Update() {
  if (done_ || closed_) return;
  // The countdown's end is seen from the first frame after the overlay appeared, so the phone side's
  // calls keep their order (play start first) even for an advertisement of no seconds.
  secondsLeft_ = std::max(0.0f, secondsLeft_ - engine::World::Current().time().deltaTime);
  ShowSecondsLeft();
  if (secondsLeft_ <= 0) FinishCountdown();
}

// Rounds up: 4.2 seconds left reads 5, 0.1 reads 1, and 0 appears when the countdown is over.
void AdOverlay::ShowSecondsLeft() {
  if (auto* text = ChildComponent<engine::Text>(gameObject(), kCountdownPath))
    text->SetText(std::to_string(static_cast<int>(std::ceil(secondsLeft_))));
}

void AdOverlay::FinishCountdown() {
  // Stops Update from counting on and lets Close(true) through from now on.
  done_ = true;
  if (engine::GameObject* go = Child(gameObject(), kCountdownPath)) go->SetActive(false);
  if (engine::GameObject* go = Child(gameObject(), kWaitingPath)) go->SetActive(false);
  if (engine::GameObject* go = Child(gameObject(), kDonePath)) go->SetActive(true);
  if (engine::GameObject* go = Child(gameObject(), kSkipButtonPath)) go->SetActive(false);
  if (auto* close = ChildComponent<engine::Button>(gameObject(), kCloseButtonPath)) close->interactable = true;
  if (handlers_.countdownDone) handlers_.countdownDone();
}

// After Close this finds closed_ set, so the destruction that follows does not report a second
// end.
void AdOverlay::OnDestroy() {
  if (closed_) return;
  closed_ = true;
  if (handlers_.closed) handlers_.closed(false);
}

// A rewarded close is ignored until the countdown is done; one without reward goes through at any
// time.
void AdOverlay::Close(bool rewarded) {
  if (closed_ || (rewarded && !done_)) return;
  closed_ = true;
  if (handlers_.closed) handlers_.closed(rewarded);
  // Hidden at once; destroyed from the next frame on, so the button that closed it outlives its click.
  gameObject()->SetActive(false);
  engine::World& world = engine::World::Current();
  // The weak handle covers an overlay that is destroyed before the posted call runs.
  world.mainThread().Post([&world, go = engine::Weak<engine::GameObject>(gameObject())] {
    if (engine::GameObject* root = go.Get()) world.Destroy(root);
  });
}

}  // namespace platform
