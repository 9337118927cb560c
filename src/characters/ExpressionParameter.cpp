/*
 * Picks a sad or angry face from a student's property value and alternates it with that property's
 * icon in an endless tween. SetAni fixes the mood level when the animation starts; isAniShow later
 * compares the live value with the limit belonging to that mood, so the answer can change without
 * the face being chosen again.
 */
#include "characters/ExpressionParameter.h"

#include <string>

#include "characters/Student.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {

// A sad face below this value, an angry one from it; an angry face ends at the face threshold.
constexpr float kSadBelow = 40;
constexpr float kFaceBelow = 100;

constexpr float kTurn = 0.2f;
constexpr float kPulseScale = 1.4f;
constexpr float kPulse = 0.5f;
// An even count matters: with Yoyo loops the scale goes out and back twice and ends where it
// began.
constexpr int kPulses = 4;

}  // namespace

// A student that no longer exists reads as 0, which falls in the sad range.
float ExpressionParameter::Value() const {
  const ::Student* student = Student.Get();
  return student ? student->property.GetPropertyValue(static_cast<int32_t>(_propertyName)) : 0;
}

void ExpressionParameter::SetAni(engine::Transform* uiTrans) {
  if (!uiTrans) return;
  engine::Transform* angry = uiTrans->Find(objui_paths::kAngry);
  engine::Transform* sad = uiTrans->Find(objui_paths::kSad);
  for (engine::Transform* face : {angry, sad, uiTrans->Find(objui_paths::kHappy)})
    if (face) face->gameObject()->SetActive(false);

  engine::Transform* face = nullptr;
  if (Value() < kSadBelow) {
    _moodLevel = 1;
    face = sad;
  } else {
    _moodLevel = 2;
    face = angry;
  }

  engine::Transform* icon = nullptr;
  if (engine::Transform* group = uiTrans->Find(objui_paths::kPropertyGroup)) {
    const std::string_view wanted = PropertyChildName(_propertyName);
    // Every icon is switched off here and the matching one only remembered; the sequence turns it
    // on when its half comes.
    for (int i = 0; i < group->childCount(); ++i) {
      engine::Transform* child = group->GetChild(i);
      child->gameObject()->SetActive(false);
      if (child->name() == wanted) icon = child;
    }
  }

  // A face taken again from the pool starts upright at its own size.
  uiTrans->SetLocalRotation(engine::Quaternion::Identity());
  uiTrans->SetLocalScale(engine::Vector3::One());
  // The callbacks repeat for as long as the loop runs and may outlast these objects, so they hold
  // weak handles and look them up on each call.
  const engine::Weak<engine::GameObject> faceObject = face ? face->gameObject() : nullptr;
  const engine::Weak<engine::GameObject> iconObject = icon ? icon->gameObject() : nullptr;
  auto show = [faceObject, iconObject](bool showFace) {
    if (engine::GameObject* i = iconObject.Get()) i->SetActive(!showFace);
    if (engine::GameObject* f = faceObject.Get()) f->SetActive(showFace);
  };
  namespace tw = engine::tween;
  // Each half turns to 0 degrees, pulses, then turns to 90, so the swap between face and icon
  // happens while the picture is edge-on.
  engine::SequenceHandle flip = tw::Sequence();
  flip.AppendCallback([show] { show(true); })
      .Append(tw::DOLocalRotate(uiTrans, {0, 0, 0}, kTurn))
      .Append(tw::DOScale(uiTrans, kPulseScale, kPulse).SetLoops(kPulses, engine::LoopType::Yoyo))
      .Append(tw::DOLocalRotate(uiTrans, {0, 90, 0}, kTurn))
      .AppendCallback([show] { show(false); })
      .Append(tw::DOLocalRotate(uiTrans, {0, 0, 0}, kTurn))
      .Append(tw::DOScale(uiTrans, kPulseScale, kPulse).SetLoops(kPulses, engine::LoopType::Yoyo))
      .Append(tw::DOLocalRotate(uiTrans, {0, 90, 0}, kTurn))
      .SetLoops(-1);
  Keep(flip);
}

// A sad face begun at 35 holds until the value reaches 40, an angry one begun at 60 until 100; an
// angry face whose value drops under 40 stays angry.
bool ExpressionParameter::isAniShow() const {
  const float v = Value();
  return (_moodLevel == 1 && v < kSadBelow) || (_moodLevel == 2 && v < kFaceBelow);
}
