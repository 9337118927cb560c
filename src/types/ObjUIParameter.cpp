/*
 * Turns a payload into what a player sees on a world-following element. SetAni gets the placed
 * element, looks up its children by the names in objui_paths, puts them back to a starting state
 * and starts bars or tweens. Elements are reused, so whatever an earlier showing faded, moved or
 * filled has to be reset first. Tweens go through Keep, which lets KillTweens stop them before the
 * next showing; progress bars run on their own target and are not in that list. Property bars have
 * a second stage, ShowChange, called separately for each value.
 */
#include "types/ObjUIParameter.h"

#include <cmath>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

namespace {

// Passes null through, so a failed Find can be handed straight in and only the final component
// needs a test.
template <class T>
T* ComponentAt(engine::Transform* t) {
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

void SetActive(engine::Transform* t, bool active) {
  if (t) t->gameObject()->SetActive(active);
}

// Reaches direct children only, and needs a non-null element.
void HideChildren(engine::Transform* t) {
  for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(false);
}

// Where a value stands on a bar from min to max, 0 to 1.
float BarShare(float value, float min, float max) { return max > min ? (value - min) / (max - min) : 1.0f; }

// The text of a number: whole numbers without a decimal point, others with one decimal.
std::string OneDecimal(double tenths) {
  char buf[48];
  // The input counts tenths: 1000 leaves no remainder and gives "100", while 22 gives "2.2".
  if (std::fmod(tenths, 10.0) == 0.0)
    std::snprintf(buf, sizeof buf, "%.0f", tenths / 10.0);
  else
    std::snprintf(buf, sizeof buf, "%.1f", tenths / 10.0);
  return buf;
}

}  // namespace

std::string_view PropertyChildName(StudentPropertyName name) {
  switch (name) {
    case StudentPropertyName::Clean:
      return "clean";
    case StudentPropertyName::Satiety:
      return "satiety";
    case StudentPropertyName::Mood:
      return "mood";
    case StudentPropertyName::Health:
      return "health";
    case StudentPropertyName::Study:
      return "study";
    case StudentPropertyName::Training:
      return "training";
    case StudentPropertyName::Default:
      break;
  }
  return "default";
}

// The float's stored value decides the rounding: 2.35f lies just below 2.35, so it gives 23 tenths
// and "+2.3".
std::string MoneyNumText(float value) {
  // Rounding the tenths to the nearest whole number, ties to even (the default rounding mode).
  const double tenths = std::nearbyint(static_cast<double>(value) * 10.0);
  std::string text(1, '+');
  // The comparison also matches negative zero: -0.04 rounds to -0 tenths, which would otherwise
  // print a minus sign.
  text += OneDecimal(tenths == 0 ? 0.0 : tenths);
  return text;
}

std::string PropertyChangeText(float curValue, float targetValue) {
  const float difference = targetValue - curValue;
  const double change = std::nearbyint(static_cast<double>(difference));
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.0f", change == 0 ? 0.0 : change);
  // The sign comes from the unrounded difference, and a fall gets its minus from the number: 50 to
  // 47.5 is -2.5, rounded to "-2".
  std::string text(difference > 0 ? 1 : 0, '+');
  text += buf;
  return text;
}

ObjUIParameter::~ObjUIParameter() = default;

// Emptying the list makes a second call harmless and keeps finished handles from piling up when
// the payload is shown again.
void ObjUIParameter::KillTweens() {
  for (engine::TweenHandle& tween : _tweens) tween.Kill();
  _tweens.clear();
}

void CircleProgressParameter::SetAni(engine::Transform* uiTrans) {
  engine::ProgressBar* bar = ComponentAt<engine::ProgressBar>(uiTrans);
  if (!bar) {
    engine::LogError("CircleProgress: {} has no progress bar", uiTrans ? uiTrans->name() : std::string("(none)"));
    return;
  }
  // Back to empty first: a ring taken again from the pool would otherwise stand full and not count.
  bar->SetValue(0);
  bar->SetTarget(1, Duration);
}

void PropertyProgressParameter::SetAni(engine::Transform* uiTrans) {
  if (!uiTrans) return;
  // Bars left visible by an earlier payload go first; only those named in PropertyDomains are
  // shown again below.
  HideChildren(uiTrans);
  SetActive(uiTrans->Find(objui_paths::kEarnGroup), false);
  for (const PropertyProgressDomain& domain : PropertyDomains) {
    const std::string name = std::string(PropertyChildName(domain.name)) + objui_paths::kProgressorSuffix;
    engine::Transform* progressor = uiTrans->Find(name);
    if (!progressor) {
      engine::LogError("没找到realProgressor  name:{}", name);
      // A missing bar drops this value alone; the others still fill.
      continue;
    }
    SetActive(progressor, true);
    if (engine::ProgressBar* real = ComponentAt<engine::ProgressBar>(progressor)) {
      // With a range of 0 to 100, a current value of 30 and a target of 80, the bar starts at 0.3
      // and runs to 0.8. Values outside the range are not clamped here.
      real->SetValue(BarShare(domain.curValue, domain.minValue, domain.maxValue));
      real->SetTarget(BarShare(domain.targetValue, domain.minValue, domain.maxValue), Duration);
    }
    // The optional second bar stands at the target from the start, marking where the moving one
    // will end.
    if (engine::ProgressBar* will = ComponentAt<engine::ProgressBar>(progressor->Find(objui_paths::kWillProgressor)))
      will->SetValue(BarShare(domain.targetValue, domain.minValue, domain.maxValue));
  }
}

// Does not activate the label group, which SetAni left hidden.
bool PropertyProgressParameter::ShowChange(engine::Transform* uiTrans, const PropertyProgressDomain& domain) {
  engine::Transform* group = uiTrans ? uiTrans->Find(objui_paths::kEarnGroup) : nullptr;
  auto* groupRect = ComponentAt<engine::RectTransform>(group);
  auto* image = ComponentAt<engine::Image>(uiTrans ? uiTrans->Find(objui_paths::kEarnImage) : nullptr);
  auto* text = ComponentAt<engine::Text>(uiTrans ? uiTrans->Find(objui_paths::kEarnText) : nullptr);
  if (!groupRect || !image || !text) return false;
  groupRect->SetAnchoredPosition({0, 0});
  engine::Transform* progressor =
      uiTrans->Find(std::string(PropertyChildName(domain.name)) + objui_paths::kProgressorSuffix);
  if (!progressor) return false;
  if (auto* icon = ComponentAt<engine::Image>(progressor->Find(objui_paths::kIcon))) image->sprite = icon->sprite;
  // The fade below leaves the icon transparent, so each label starts again from opaque white.
  image->color = engine::Color{1, 1, 1, 1};
  text->SetText(PropertyChangeText(domain.curValue, domain.targetValue));
  if (auto* bar = ComponentAt<engine::Image>(progressor->Find(objui_paths::kBar))) {
    // The label takes its bar's colour at full opacity, which also undoes the text's last fade.
    engine::Color c = bar->color;
    c.a = 1;
    text->color = c;
  }
  // Rises for 0.5 s, holds for 0.5 s, then fades icon and text together, 1.5 s in all; Join is
  // what makes the two fades run side by side.
  engine::SequenceHandle rise = engine::tween::Sequence();
  rise.Append(engine::tween::DOAnchorPosY(groupRect, 30, 0.5f))
      .AppendInterval(0.5f)
      .Append(engine::tween::DOFade(image, 0, 0.5f))
      .Join(engine::tween::DOFade(text, 0, 0.5f));
  Keep(rise);
  return true;
}

void MoneyNumParameter::SetAni(engine::Transform* uiTrans) {
  engine::Transform* child = uiTrans ? uiTrans->Find(objui_paths::kText) : nullptr;
  auto* rect = ComponentAt<engine::RectTransform>(child);
  auto* text = ComponentAt<engine::Text>(child);
  if (!rect || !text) {
    engine::LogError("MoneyNum: the element has no {} child", objui_paths::kText);
  } else {
    rect->SetAnchoredPosition({0, 0});
    text->SetText(MoneyNumText(_value));
    engine::SequenceHandle rise = engine::tween::Sequence();
    // The zero-length fade restores the opacity that the last step took away; without it a reused
    // text would rise unseen.
    rise.Append(engine::tween::DOFade(text, 1, 0))
        .Append(engine::tween::DOAnchorPosY(rect, 40, 0.5f))
        .AppendInterval(0.5f)
        .Append(engine::tween::DOFade(text, 0, 0.5f));
    Keep(rise);
  }
  // Matches the three half-second steps above. It is set even when the child is missing, and
  // Duration stays 0 until SetAni has run, so read it afterwards.
  Duration = 1.5f;
}

void DialogBubbleParameter::SetAni(engine::Transform* uiTrans) {
  if (!uiTrans) return;
  auto* text = ComponentAt<engine::Text>(uiTrans->Find(objui_paths::kText));
  // Done before the text check, so a bubble without a text child still carries its room type.
  if (uiTrans->childCount() > 1) uiTrans->GetChild(1)->gameObject()->SetName(std::to_string(roomType));
  if (!text) {
    engine::LogError("DialogBubble: the element has no {} child", objui_paths::kText);
    return;
  }
  text->SetText("");
  // The typing time is fixed, so a Duration under 1.5 s ends the bubble before its line is
  // complete.
  Keep(engine::tween::DOText(text, _showText, 1.5f, true));
}
