/*
 * Builds tweens that animate one property of an interface component. Most functions hand On a
 * reader and a writer for the property; On wraps both around a weak handle and starts the generic
 * To tween. The text variant takes another path: it passes a writer to the general typing tween,
 * which produces the strings to show. A null component is logged and gives back an empty handle
 * instead of a tween.
 */
#include "engine/ui/UITweens.h"

#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::tween {

namespace {

// A value tween on a member of a component, which the tween reaches through a weak handle.
template <class T, class C, class Get, class Set>
TweenerHandle<T> On(C* c, const char* what, Get get, Set set, T end, float duration) {
  // Callers get a default handle here, so a missing element costs a warning and no tween is
  // started.
  if (!c) {
    LogWarning("{} tween without an element", what);
    return {};
  }
  Weak<C> w(c);
  // The component itself is passed as the tween's target, while the lambdas hold only the weak
  // handle. Once the component is gone, the reader yields T{} and the writer does nothing.
  return To<T>(
      c, [w, get]() -> T { return w ? get(*w.Get()) : T{}; },
      [w, set](T v) {
        if (C* e = w.Get()) set(*e, v);
      },
      end, duration);
}

}  // namespace

TweenerHandle<Vector2> DOAnchorPos(RectTransform* rt, Vector2 end, float duration) {
  return On<Vector2>(
      rt, "Anchor", [](RectTransform& r) { return r.anchoredPosition(); },
      [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); }, end, duration);
}

TweenerHandle<float> DOAnchorPosX(RectTransform* rt, float end, float duration) {
  return On<float>(
      rt, "Anchor", [](RectTransform& r) { return r.anchoredPosition().x; },
      [](RectTransform& r, float v) { r.SetAnchoredPositionX(v); }, end, duration);
}

TweenerHandle<float> DOAnchorPosY(RectTransform* rt, float end, float duration) {
  return On<float>(
      rt, "Anchor", [](RectTransform& r) { return r.anchoredPosition().y; },
      [](RectTransform& r, float v) { r.SetAnchoredPositionY(v); }, end, duration);
}

TweenerHandle<Vector2> DOSizeDelta(RectTransform* rt, Vector2 end, float duration) {
  return On<Vector2>(
      rt, "Size", [](RectTransform& r) { return r.sizeDelta(); },
      [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); }, end, duration);
}

TweenerHandle<float> DOFade(Graphic* g, float endAlpha, float duration) {
  // Writes the alpha channel alone and leaves red, green and blue as they are. DOColor writes
  // alpha too, so running both on one graphic makes them overwrite each other's alpha.
  return On<float>(
      g, "Fade", [](Graphic& x) { return x.color.a; }, [](Graphic& x, float a) { x.color.a = a; }, endAlpha, duration);
}

TweenerHandle<Color> DOColor(Graphic* g, Color end, float duration) {
  return On<Color>(
      g, "Colour", [](Graphic& x) { return x.color; }, [](Graphic& x, Color c) { x.color = c; }, end, duration);
}

TweenerHandle<float> DOFade(CanvasGroup* g, float endAlpha, float duration) {
  return On<float>(
      g, "Fade", [](CanvasGroup& x) { return x.alpha; }, [](CanvasGroup& x, float a) { x.alpha = a; }, endAlpha,
      duration);
}

TweenerHandle<float> DOFillAmount(Image* image, float end, float duration) {
  // Clamped on each write, because an easing that overshoots can pass the end: 1.05 is stored as
  // 1.
  return On<float>(
      image, "Fill", [](Image& x) { return x.fillAmount; }, [](Image& x, float v) { x.fillAmount = Clamp01(v); }, end,
      duration);
}

TweenerHandle<float> DOValue(Slider* slider, float end, float duration) {
  return On<float>(
      slider, "Slider", [](Slider& x) { return x.value(); }, [](Slider& x, float v) { x.SetValue(v); }, end, duration);
}

TweenHandle DOText(Text* text, std::string endText, float duration, bool richText) {
  if (!text) {
    LogWarning("Text tween without an element");
    return {};
  }
  Weak<Text> w(text);
  // The lambda as second argument selects the overload that takes a writer, not this function
  // again.
  return tween::DOText(
      text,
      [w](const std::string& s) {
        if (Text* t = w.Get()) t->text = s;
      },
      std::move(endText), duration, richText);
}

}  // namespace engine::tween
