/*
 * Builds tweens in the current world's manager from a transform and an end value. Each transform
 * shortcut refuses a null transform with a logged error and an empty handle, then gives To a
 * getter and a setter that capture the raw pointer. The same transform goes along as target,
 * because its death is what stops the tween before those lambdas use a dangling pointer. The
 * Euler, uniform scale and look shortcuts only work out an end value and pass it to a more general
 * one.
 */
#include "engine/tween/Tweens.h"

namespace engine::tween {

namespace {

bool Present(const Transform* t) {
  if (t) return true;
  LogError("Tween: no transform to tween; none was made");
  return false;
}

// A tween of one axis (0 x, 1 y, 2 z) of a position read and written by the given members.
TweenerHandle<float> AxisMove(Transform* t, int axis, float end, float duration, bool local) {
  if (!Present(t)) return {};
  auto get = [t, local] { return local ? t->localPosition() : t->position(); };
  auto set = [t, local](Vector3 p) { local ? t->SetLocalPosition(p) : t->SetPosition(p); };
  // Returns a reference, so the one lambda serves both to read the axis and to overwrite it. It
  // needs a named Vector3 to refer into, hence the local copies below.
  auto component = [axis](Vector3& v) -> float& { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); };
  return To<float>(
      t,
      [get, component] {
        Vector3 p = get();
        return component(p);
      },
      [get, set, component](float value) {
        // The position is read afresh on each write, never kept from the start, or parallel axis
        // tweens would undo each other. With x and y tweens on (0, 0, 0), the first writes (3, 0,
        // 0) and the second reads that and writes (3, 2, 0).
        Vector3 p = get();
        component(p) = value;
        set(p);
      },
      end, duration);
}

}  // namespace

TweenerHandle<float> ToAlpha(const Object* target, std::function<Color()> getter, std::function<void(Color)> setter,
                             float endAlpha, float duration) {
  return CurrentTweens().ToAlpha(target, std::move(getter), std::move(setter), endAlpha, duration);
}

TweenHandle DOText(const Object* target, std::function<void(const std::string&)> setter, std::string endText,
                   float duration, bool richText) {
  return CurrentTweens().DOText(target, std::move(setter), std::move(endText), duration, richText);
}

SequenceHandle Sequence() { return CurrentTweens().CreateSequence(); }

// Moves, scales and rotations of a transform share it as target, so this ends them all together.
int KillTweensOf(const Object* target, bool complete) { return CurrentTweens().KillTweensOf(target, complete); }

TweenerHandle<Vector3> DOMove(Transform* t, Vector3 end, float duration) {
  if (!Present(t)) return {};
  return To<Vector3>(
      t, [t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); }, end, duration);
}
TweenerHandle<float> DOMoveX(Transform* t, float end, float duration) { return AxisMove(t, 0, end, duration, false); }
TweenerHandle<float> DOMoveY(Transform* t, float end, float duration) { return AxisMove(t, 1, end, duration, false); }
TweenerHandle<float> DOMoveZ(Transform* t, float end, float duration) { return AxisMove(t, 2, end, duration, false); }

TweenerHandle<Vector3> DOLocalMove(Transform* t, Vector3 end, float duration) {
  if (!Present(t)) return {};
  return To<Vector3>(
      t, [t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, end, duration);
}
TweenerHandle<float> DOLocalMoveX(Transform* t, float end, float duration) {
  return AxisMove(t, 0, end, duration, true);
}
TweenerHandle<float> DOLocalMoveY(Transform* t, float end, float duration) {
  return AxisMove(t, 1, end, duration, true);
}
TweenerHandle<float> DOLocalMoveZ(Transform* t, float end, float duration) {
  return AxisMove(t, 2, end, duration, true);
}

TweenerHandle<Vector3> DOScale(Transform* t, Vector3 end, float duration) {
  if (!Present(t)) return {};
  return To<Vector3>(
      t, [t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, end, duration);
}
// Each axis runs from its own start, so (1, 2, 1) scaled to 2 ends at (2, 2, 2) with y unmoved.
TweenerHandle<Vector3> DOScale(Transform* t, float end, float duration) {
  return DOScale(t, Vector3(end, end, end), duration);
}

TweenerHandle<Quaternion> DORotateQuaternion(Transform* t, Quaternion end, float duration) {
  if (!Present(t)) return {};
  return To<Quaternion>(
      t, [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, end, duration);
}
// The angles become a quaternion before the tween is made, so whole turns are lost: from no
// rotation, 370 degrees about y turns by 10, and 270 turns 90 the other way.
TweenerHandle<Quaternion> DORotate(Transform* t, Vector3 endEuler, float duration) {
  return DORotateQuaternion(t, Quaternion::Euler(endEuler), duration);
}
TweenerHandle<Quaternion> DOLocalRotateQuaternion(Transform* t, Quaternion end, float duration) {
  if (!Present(t)) return {};
  return To<Quaternion>(
      t, [t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, end, duration);
}
TweenerHandle<Quaternion> DOLocalRotate(Transform* t, Vector3 endEuler, float duration) {
  return DOLocalRotateQuaternion(t, Quaternion::Euler(endEuler), duration);
}
TweenerHandle<Quaternion> DOLookAlong(Transform* t, Vector3 direction, float duration) {
  // Checked here too, since the rotation may be read below before DORotateQuaternion makes its own
  // check. A direction shorter than 1e-4 still makes a tween, which runs its full duration towards
  // the rotation held at the call.
  if (!Present(t)) return {};
  // No direction to look along: the heading stays as it is.
  const Quaternion end = direction.SqrMagnitude() < 1e-8f ? t->rotation() : Quaternion::LookRotation(direction);
  return DORotateQuaternion(t, end, duration);
}

}  // namespace engine::tween
