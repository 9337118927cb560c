/*
 * Finds a graphic's rectangle on its own object, and tells that object when the pointer-hit flag
 * really changes.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::SetRaycastTarget(bool value) {
  if (raycastTarget_ == value) return;
  raycastTarget_ = value;
  if (GameObject* go = gameObject()) go->NoteLayoutChange();
}

}  // namespace engine
