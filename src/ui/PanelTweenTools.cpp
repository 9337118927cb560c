/*
 * Moves panels vertically by a fixed distance; HidePanel restores the starting height at the end,
 * so OpenPanel can use it as its target again.
 */
#include "ui/PanelTweenTools.h"

#include "engine/Log.h"
#include "engine/tween/Tweens.h"

void PanelTweenTools::Awake() { inst = this; }

void PanelTweenTools::OpenPanel(engine::GameObject* obj, float duration) {
  if (!obj) {
    engine::LogWarning("PanelTweenTools.OpenPanel: no panel");
    return;
  }
  engine::Transform* t = obj->transform();
  const engine::Vector3 p = t->localPosition();
  // A panel standing at y 100 drops to 10.13 and slides back to 100.
  t->SetLocalPosition({p.x, p.y - kSlide, p.z});
  obj->SetActive(true);
  engine::tween::DOLocalMoveY(t, p.y, duration);
}

void PanelTweenTools::HidePanel(engine::GameObject* obj, float duration) {
  if (!obj) {
    engine::LogWarning("PanelTweenTools.HidePanel: no panel");
    return;
  }
  engine::Transform* t = obj->transform();
  const float target = t->localPosition().y - kSlide;
  engine::Weak<engine::GameObject> panel(obj);
  engine::tween::DOLocalMoveY(t, target, duration).OnComplete([panel, target] {
    engine::GameObject* go = panel.Get();
    if (!go) return;
    const engine::Vector3 now = go->transform()->localPosition();
    // target + kSlide is the height before the slide; x and z are read now, so sideways moves made
    // meanwhile are kept.
    go->transform()->SetLocalPosition({now.x, target + kSlide, now.z});
    go->SetActive(false);
  });
}
