/*
 * Times the toast by the pop-up's own events: a finished show starts the timer and a finished hide
 * stops it. Both handlers share _delay, so at most one timer is waiting.
 */
#include "ui/Toast.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

void Toast::Awake() {
  _popup = GetComponent<engine::UIPopup>();
  engine::UIPopup* popup = _popup.Get();
  if (!popup) {
    engine::LogError("Toast {}: no pop-up on its object", name());
    return;
  }
  engine::Weak<Toast> self(this);
  // Hidden by whatever means: a timer still waiting must not cut the next showing short.
  popup->onHideFinished.AddListener([self] {
    if (Toast* t = self.Get()) t->StopRoutine(t->_delay);
  });
  popup->onShowFinished.AddListener([self] {
    if (Toast* t = self.Get()) {
      // A show finishing while a timer waits starts the full second again.
      t->StopRoutine(t->_delay);
      t->_delay = t->StartRoutine(t->Delay());
    }
  });
}

void Toast::OnShow(const std::string& text) {
  engine::LogInfo("Show");
  if (engine::Text* t = mText.Get()) t->SetText(text);
}

engine::Routine Toast::Delay() {
  co_await engine::WaitSeconds(1);
  if (engine::UIPopup* popup = _popup.Get()) popup->Hide();
}
