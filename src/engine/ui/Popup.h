#pragma once
// Pop-ups: screens made from templates by name, shown over everything else, one after another when
// they join the pop-up queue.
//
// The pop-up database makes a pop-up from the template "Prefabs/UI/Popups/<name>" under the pop-up
// canvas (a canvas above the others that survives scene loads); the new object is named
// "<name>(Clone)", as made copies are. A name without a template gives none, with one log line, and
// leaves nothing behind.
//
// The pop-up queue: a pop-up shown with the queue waits while another queued pop-up is up, and comes
// up when the ones in front of it have hidden, first in first out. A pop-up shown without the queue
// comes up at once. Showing a pop-up that is up (or already waiting) shows that same pop-up again; it
// is never queued twice.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/ShowHide.h"

namespace engine {

class Button;
class GameObject;
class Image;
class Text;

class UIPopup : public UIShowHide {
 public:
  std::string popupName;
  // The pop-up's texts, pictures and buttons by position, for the code that fills it.
  std::vector<Weak<Text>> labels;
  std::vector<Weak<Image>> images;
  std::vector<Weak<Button>> buttons;
  // Whether showing it through the manager joins the pop-up queue.
  bool addToPopupQueue = true;
  // Whether the manager shows it without its show animation.
  bool showInstantly = false;
  // Whether the back key (Escape) may close it.
  bool hideOnBackButton = true;

  UIPopup() { showAnimation.kind = UIAnimation::Kind::Scale; }
  void OnDestroy() override;

 protected:
  // Once hidden, the next queued pop-up may come up.
  void Settled() override;
};

class UIPopupManager {
 public:
  static UIPopupManager& Instance();

  // Shows the pop-up now or when its turn in the queue comes.
  void ShowPopup(UIPopup* popup, bool addToQueue, bool instant);
  void HidePopup(UIPopup* popup, bool instant = false);
  // Closes the pop-up shown last that may be closed by the back key; false when there is none.
  bool HideTopPopup();

  // Pop-ups that are not hidden, in the order they were shown.
  std::vector<UIPopup*> VisiblePopups() const;
  bool AnyPopupVisible() const { return !VisiblePopups().empty(); }
  // Pop-ups waiting their turn, in order.
  std::vector<UIPopup*> QueuedPopups() const;

  // The canvas pop-ups live under; made on first use and kept across scene loads.
  GameObject* PopupCanvas();
  // A new pop-up from its template, under the pop-up canvas; none when there is no such template.
  UIPopup* CreatePopup(std::string_view name);
  // Whether a template of that name exists; logs nothing.
  static bool HasTemplate(std::string_view name);

  // Called by pop-ups.
  void PopupHidden(UIPopup* popup);
  void PopupDestroyed(UIPopup* popup);

  // Forgets every pop-up (tests, and a world that goes away).
  void Reset();

 private:
  void ShowNow(UIPopup* popup, bool instant, bool queued);
  void Compact();

  struct Waiting {
    Weak<UIPopup> popup;
    bool instant;
  };
  std::deque<Waiting> queue_;
  Weak<UIPopup> current_;             // the queued pop-up that is up
  std::vector<Weak<UIPopup>> shown_;  // every pop-up up, in showing order
  Weak<GameObject> canvas_;
};

}  // namespace engine
