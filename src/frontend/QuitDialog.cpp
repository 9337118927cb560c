/*
 * Shows the quit question as an engine popup, built on the first Show and reused while popup_
 * still holds it. The buttons act later through their listeners: one sets the flag behind quit_,
 * the other hides the popup.
 */
#include "frontend/QuitDialog.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Selectable.h"

namespace frontend {

namespace {

engine::Button* ButtonAt(engine::UIPopup* popup, const char* path) {
  engine::Transform* t = popup->transform()->Find(path);
  engine::Button* button = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
  if (!button) engine::LogWarning("the quit question has no button {}", path);
  return button;
}

}  // namespace

bool QuitDialog::Show() {
  engine::UIPopupManager& manager = engine::UIPopupManager::Instance();
  if (!popup_) {
    engine::UIPopup* popup = manager.CreatePopup(kQuitDialog);
    if (!popup) return false;
    popup->gameObject()->SetName(kQuitDialog);
    engine::Button* quit = ButtonAt(popup, kQuitDialogQuit);
    engine::Button* stay = ButtonAt(popup, kQuitDialogStay);
    // Checked before popup_ is set, so a popup lacking a button is discarded and the next Show
    // builds a new one.
    if (!quit || !stay) {
      popup->gameObject()->SetActive(false);
      engine::World::Current().Destroy(popup->gameObject());
      return false;
    }
    quit->onClick.AddListener([flag = quit_] { *flag = true; });
    // Held weakly, so a click does nothing once the popup is gone.
    stay->onClick.AddListener([weak = engine::Weak<engine::UIPopup>(popup)] {
      if (engine::UIPopup* p = weak.Get()) engine::UIPopupManager::Instance().HidePopup(p);
    });
    popup_ = popup;
  }
  engine::UIPopup* popup = popup_.Get();
  manager.ShowPopup(popup, popup->addToPopupQueue, popup->showInstantly);
  return true;
}

}  // namespace frontend
