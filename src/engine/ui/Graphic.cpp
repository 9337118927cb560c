#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace engine
