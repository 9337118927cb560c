#pragma once
// Slides the battle dialogs' sub-panels in from below and back out, 89.87 local units each way; a
// panel hidden this way stands at its starting place, inactive, ready to open again. Callers reach it
// through inst, which reads empty once its object is gone.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class PanelTweenTools : public engine::Component {
 public:
  inline static engine::Weak<PanelTweenTools> inst;
  static constexpr float kSlide = 89.87f;

  void Awake() override;

  // Puts the panel 89.87 below where it stands, activates it and slides it up to its place.
  void OpenPanel(engine::GameObject* obj, float duration);
  // Slides the panel 89.87 down; when the slide ends, puts it back at its height and deactivates it.
  void HidePanel(engine::GameObject* obj, float duration);
};
