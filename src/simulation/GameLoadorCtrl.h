#pragma once
// A loading overlay placed in a scene: it starts at nine tenths and fills the last tenth while the
// managers come up, then hides and is destroyed. Unlike the loading screen it does not wait for the spawner.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/ProgressBar.h"

class GameLoadorCtrl : public engine::Component {
 public:
  // Where the bar stands when the overlay comes up.
  static constexpr float kStart = 0.9f;

  engine::Weak<engine::ProgressBar> progressBar;

  // First frame: the bar at nine tenths at once, and the overlay's routine.
  void Start() override;

 private:
  engine::Routine Loading();
};
