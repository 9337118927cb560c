#pragma once
// The question the window asks before the game quits on Escape: the pop-up "QuitDialog" over the game,
// which goes on behind it. Its button "Panel/Quit" quits (the quit hooks save first); "Panel/Stay", and
// Escape as for every pop-up, close it.
#include <memory>

#include "engine/Object.h"

namespace engine {
class UIPopup;
}

namespace frontend {

inline constexpr const char* kQuitDialog = "QuitDialog";
inline constexpr const char* kQuitDialogQuit = "Panel/Quit";
inline constexpr const char* kQuitDialogStay = "Panel/Stay";

class QuitDialog {
 public:
  // Shows the question, made from its template the first time (and again if the one made is gone); false
  // (logged) when it cannot be made.
  bool Show();
  // Whether the player chose to quit; it stays so.
  bool quitChosen() const { return *quit_; }
  // The pop-up, once made.
  engine::UIPopup* popup() const { return popup_.Get(); }

 private:
  engine::Weak<engine::UIPopup> popup_;
  // Shared with the button's listener, which the pop-up keeps and which may outlive this object.
  std::shared_ptr<bool> quit_ = std::make_shared<bool>(false);
};

}  // namespace frontend
