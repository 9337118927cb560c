/*
 * Forwards showing and hiding to the drawer found in Awake, and does nothing when there is none. A
 * subclass that overrides Update must call this one to keep the overlay close.
 */
#include "ui/UIDrawerCtrlBase.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/UISystem.h"

void UIDrawerCtrlBase::Awake() {
  ctrlView = GetComponent<engine::UIDrawer>();
  if (engine::UIDrawer* d = ctrlView.Get())
    d->drawerName = name();
  else
    engine::LogError("{}: no drawer on the controller's object", name());
}

void UIDrawerCtrlBase::Update() {
  engine::UIDrawer* d = ctrlView.Get();
  if (!d || d->IsClosed() || !IsOverlayClose) return;
  // The touched test matters when the drawer has no overlay: without it, null would equal null and
  // the drawer would close with no press.
  engine::GameObject* touched = engine::World::Current().ui().currentTouch();
  if (touched && touched == d->overlay.Get()) Hide(false);
}

void UIDrawerCtrlBase::Show(bool instantAction) {
  if (engine::UIDrawer* d = ctrlView.Get()) d->Open(instantAction);
}

void UIDrawerCtrlBase::Hide(bool instantAction) {
  if (engine::UIDrawer* d = ctrlView.Get()) d->Close(instantAction);
}
