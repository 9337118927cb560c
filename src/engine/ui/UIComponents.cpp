#include "engine/ui/UIComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUIComponents() {
  auto& r = ComponentRegistry::Instance();
  r.Register<Text>("Text").Field("text", &Text::text).Field("color", &Text::color);
  r.Register<Image>("Image")
      .Field("sprite", &Image::sprite)
      .Field("fillAmount", &Image::fillAmount)
      .Field("color", &Image::color);
  r.Register<ProgressBar>("ProgressBar")
      .Field("value", &ProgressBar::value)
      .Field("duration", &ProgressBar::duration)
      .Ref("fill", &ProgressBar::fill);
  r.Register<Camera>("Camera")
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("depth", &Camera::depth);
  r.Register<Canvas>("Canvas")
      .Field("isMasterCanvas", &Canvas::isMasterCanvas)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Ref("worldCamera", &Canvas::worldCamera);
  r.Register<CanvasScaler>("CanvasScaler")
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

}  // namespace engine
