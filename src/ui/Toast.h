#pragma once
// The toast: the pop-up "Toast", one line of text that comes up, stays one second after its show
// animation has finished, and hides itself. Requested with OnShowToast("Toast", text); the pop-up
// manager passes the text to OnShow and shows the pop-up.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class Toast : public engine::Component {
 public:
  engine::Weak<engine::Text> mText;
  // The content rectangle; not used by the code.
  engine::Weak<engine::RectTransform> mContent;

  // Binds the pop-up and its show-finished and hide-finished handlers.
  void Awake() override;
  // Logs "Show" and sets the text; showing is the caller's.
  void OnShow(const std::string& text);
  // The hide timer: one second, then the pop-up hides with its animation.
  engine::Routine Delay();

 private:
  engine::Weak<engine::UIPopup> _popup;
  engine::RoutineHandle _delay;
};
