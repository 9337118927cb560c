#pragma once
// Tween shortcuts of the interface: anchored positions of rect transforms, the alpha of graphics and
// canvas groups, the fill of images, typing texts and slider values. Each has the animated component
// as its target, so it stops when the element is destroyed and KillTweensOf(element) finds it.
#include <string>

#include "engine/tween/Tweens.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace engine::tween {

TweenerHandle<Vector2> DOAnchorPos(RectTransform* rt, Vector2 end, float duration);
TweenerHandle<float> DOAnchorPosX(RectTransform* rt, float end, float duration);
TweenerHandle<float> DOAnchorPosY(RectTransform* rt, float end, float duration);
TweenerHandle<Vector2> DOSizeDelta(RectTransform* rt, Vector2 end, float duration);
TweenerHandle<float> DOFade(Graphic* g, float endAlpha, float duration);
TweenerHandle<Color> DOColor(Graphic* g, Color end, float duration);
TweenerHandle<float> DOFade(CanvasGroup* g, float endAlpha, float duration);
TweenerHandle<float> DOFillAmount(Image* image, float end, float duration);
TweenerHandle<float> DOValue(Slider* slider, float end, float duration);
// Types the text in from empty; rich-text tags appear whole.
TweenHandle DOText(Text* text, std::string endText, float duration, bool richText = true);

}  // namespace engine::tween
