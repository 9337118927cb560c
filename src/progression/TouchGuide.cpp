/*
 * Runs what touch steps share: it waits for the guide panel's layout, converts the target's screen
 * point into the finger's anchored position, tweens the finger there and judges taps.
 * targetScreenPos has to be set before StartUp, since the finger, its pose and the default hole
 * are all derived from it. IsActive is set when the move starts, but Input ignores taps until
 * isFingerMoveEnd is set on arrival. Finish undoes what PlaceFinger showed.
 */
#include "progression/TouchGuide.h"

#include <optional>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "framework/TextParse.h"
#include "progression/GuideManager.h"
#include "progression/GuideMask.h"
#include "types/GuideNames.h"

namespace Guide {

namespace {

constexpr float kFingerMoveSeconds = 0.5f;
// The time for one direction; with the Yoyo loop a full bob takes twice as long, 1 s.
constexpr float kFingerBobSeconds = 0.5f;
// How many frames the finger waits for a guide canvas that was just switched on to be laid out.
constexpr int kLayoutFrames = 10;
// The side of the hole the mask leaves round a target in the world, in canvas units.
constexpr float kWorldHoleUnits = 300;

GuideManager* Manager() { return GuideManager::HasInstance() ? GuideManager::GetInstance() : nullptr; }

// The finger's anchored position that puts its pivot on a screen point: the point's offset, in the
// panel's units, from the finger's anchor reference point in the panel. None while the panel has not
// been laid out.
std::optional<engine::Vector2> FingerPointFor(const engine::RectTransform& panel, const engine::RectTransform& finger,
                                              engine::Vector2 screen) {
  const engine::Rect area = panel.screenRect();
  const engine::Vector2 scale = panel.screenScale();
  // Besides catching a panel without layout, this keeps the divisions below from dividing by zero.
  if (!panel.laidOut() || area.width <= 0 || area.height <= 0 || scale.x <= 0 || scale.y <= 0) return std::nullopt;
  const engine::Vector2 pivot = finger.pivot();
  const engine::Vector2 lo = finger.anchorMin(), hi = finger.anchorMax();
  // With split anchors the reference lies between them in proportion to the pivot; when both
  // anchors coincide it is simply that point.
  const engine::Vector2 anchor{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
  const engine::Vector2 reference{area.x + area.width * anchor.x, area.y + area.height * anchor.y};
  // For a 1920 by 1080 panel at the origin with scale 2 and centred anchors, the reference is
  // (960, 540), so the screen point (1160, 440) becomes (100, -50).
  return engine::Vector2{(screen.x - reference.x) / scale.x, (screen.y - reference.y) / scale.y};
}

GuideMask* MaskOf(GuideManager* manager) {
  engine::GameObject* overlay = manager ? manager->OverLay.Get() : nullptr;
  return overlay ? overlay->GetComponentInChildren<GuideMask>(true) : nullptr;
}

}  // namespace

std::optional<TouchTargetType> ParseTouchTargetType(std::string_view text) {
  return text::ParseEnum<TouchTargetType>(text, guide_names::kTouchTarget);
}

TouchGuide::TouchGuide() {
  type = GuideType::Touch;
  if (GuideManager* manager = Manager()) _uiCamera = manager->UICamera();
}

TouchGuide::~TouchGuide() = default;

TouchGuide::FingerPose TouchGuide::PoseFor(engine::Vector2 viewport) {
  // Both limits belong to the left and lower cases. A target at (0.9, 0.1) gives a turn of 180 and
  // a bob of (-20, 20), up and to the left; (0.5, 0.5) gives 0 and (20, -20).
  if (viewport.x <= 0.7f) return viewport.y <= 0.3f ? FingerPose{90, {20, 20}} : FingerPose{0, {20, -20}};
  return viewport.y <= 0.3f ? FingerPose{180, {-20, 20}} : FingerPose{-90, {-20, -20}};
}

engine::Rect TouchGuide::HoleOnScreen(engine::Vector2 pixelsPerUnit) const {
  // At 2 pixels per unit the side is 600 pixels, so a target at (1000, 500) gets a hole whose
  // lower left corner is (700, 200).
  const float w = kWorldHoleUnits * pixelsPerUnit.x, h = kWorldHoleUnits * pixelsPerUnit.y;
  return {targetScreenPos.x - w / 2, targetScreenPos.y - h / 2, w, h};
}

void TouchGuide::NextStep() { GuideManager::GetInstance()->nextStep(); }

engine::Routine TouchGuide::StartUp() { co_await FingerStart(); }

engine::Routine TouchGuide::FingerStart() {
  for (int frame = 0; frame < kLayoutFrames; ++frame) {
    // Looked up again each frame, because the manager or its panel may have gone while the routine
    // was suspended.
    GuideManager* manager = Manager();
    const engine::RectTransform* panel = manager ? manager->GuidePanel.Get() : nullptr;
    // Without a panel there is nothing to wait for; PlaceFinger then takes its fallback and lets
    // taps count.
    if (!panel || panel->laidOut()) break;
    co_await engine::NextFrame();
  }
  PlaceFinger();
}

void TouchGuide::PlaceFinger() {
  GuideManager* manager = Manager();
  engine::RectTransform* panel = manager ? manager->GuidePanel.Get() : nullptr;
  engine::GameObject* finger = manager ? manager->Finger.Get() : nullptr;
  engine::RectTransform* fingerRect = finger ? finger->GetComponent<engine::RectTransform>() : nullptr;
  const std::optional<engine::Vector2> point =
      panel && fingerRect ? FingerPointFor(*panel, *fingerRect, targetScreenPos) : std::nullopt;
  if (!point) {
    // Without a finger to wait for, taps count at once: the step must not wait for ever.
    engine::LogWarning("TouchGuide: the finger cannot be placed on the guide panel; taps count at once");
    isFingerMoveEnd = true;
    IsActive = true;
    return;
  }

  const engine::Camera* camera = _uiCamera.Get();
  const float width = camera ? camera->pixelWidth() : static_cast<float>(engine::Screen::width);
  const float height = camera ? camera->pixelHeight() : static_cast<float>(engine::Screen::height);
  // PoseFor expects fractions of the view, so pixels are divided by its size: x 1600 of 1920 is
  // 0.83, which selects the right-hand poses.
  const FingerPose pose = PoseFor({targetScreenPos.x / width, targetScreenPos.y / height});

  engine::Transform* t = finger->transform();
  t->SetLocalEulerAngles({0, 0, pose.rotation});
  finger->SetActive(true);
  engine::LogInfo("手指移动位置:({:.1f}, {:.1f})", point->x, point->y);
  if (GuideMask* mask = MaskOf(manager)) mask->Open(HoleOnScreen(panel->screenScale()), panel->screenRect());

  // The finger is shared by the steps. The move runs on the RectTransform and the bob on the
  // Transform, so both must be cleared or an old tween would pull against the new one.
  engine::tween::KillTweensOf(fingerRect);
  engine::tween::KillTweensOf(t);
  std::weak_ptr<bool> alive = _alive;
  engine::Weak<engine::Transform> weakFinger(t);
  const engine::Vector2 offset = pose.offset;
  engine::tween::DOAnchorPos(fingerRect, *point, kFingerMoveSeconds).OnComplete([this, alive, weakFinger, offset] {
    // The callback holds a bare this, so this test has to come before any member is touched.
    if (alive.expired()) return;
    // Set before the finger is checked, so taps count even if the finger has been destroyed
    // meanwhile.
    isFingerMoveEnd = true;
    engine::Transform* at = weakFinger.Get();
    if (!at) return;
    // Read on arrival, so the bob swings between the landing point and that point plus the offset.
    const engine::Vector3 from = at->localPosition();
    engine::tween::DOLocalMove(at, from + engine::Vector3{offset.x, offset.y, 0}, kFingerBobSeconds)
        .SetEase(engine::Ease::OutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  });
  IsActive = true;
}

void TouchGuide::Input(engine::Vector2 touchPosition) {
  if (!isFingerMoveEnd) return;
  switch (targetType) {
    case TouchTargetType::UI:
      // The limit itself is outside: with a range of 100, a tap 60 across and 80 up is exactly 100
      // away and does not count. With the default range of 0 no tap does.
      if ((touchPosition - targetScreenPos).Magnitude() < targetTouchRange) {
        // trigger acts on this step's target, so it runs before the guide moves on.
        trigger();
        NextStep();
      }
      break;
    case TouchTargetType::Room:
    case TouchTargetType::Building:
    case TouchTargetType::TapObject:
      trigger();
      NextStep();
      break;
    case TouchTargetType::Default:
      break;
  }
}

void TouchGuide::Finish() {
  IsActive = false;
  GuideManager* manager = Manager();
  if (engine::GameObject* finger = manager ? manager->Finger.Get() : nullptr) {
    // The bob loops without end, so it would keep running on the hidden finger if it were not
    // stopped here.
    engine::tween::KillTweensOf(finger->GetComponent<engine::RectTransform>());
    engine::tween::KillTweensOf(finger->transform());
    finger->SetActive(false);
  }
  if (GuideMask* mask = MaskOf(manager)) mask->Close();
}

}  // namespace Guide
