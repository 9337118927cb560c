#pragma once
// Shortcuts on the tweens of the current world: the general tweens, and moves, scales and rotations of
// transforms. Every transform shortcut has the transform as its target, so the tween stops when the
// transform's object is destroyed, and KillTweensOf(transform) finds it. Per-axis moves change only
// their axis, so two of them may run on one transform at once.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

template <Tweenable T>
TweenerHandle<T> To(const Object* target, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
  return CurrentTweens().To<T>(target, std::move(getter), std::move(setter), end, duration);
}
TweenerHandle<float> ToAlpha(const Object* target, std::function<Color()> getter, std::function<void(Color)> setter,
                             float endAlpha, float duration);
TweenHandle DOText(const Object* target, std::function<void(const std::string&)> setter, std::string endText,
                   float duration, bool richText = true);
SequenceHandle Sequence();
int KillTweensOf(const Object* target, bool complete = false);

// World position.
TweenerHandle<Vector3> DOMove(Transform* t, Vector3 end, float duration);
TweenerHandle<float> DOMoveX(Transform* t, float end, float duration);
TweenerHandle<float> DOMoveY(Transform* t, float end, float duration);
TweenerHandle<float> DOMoveZ(Transform* t, float end, float duration);
// Local position.
TweenerHandle<Vector3> DOLocalMove(Transform* t, Vector3 end, float duration);
TweenerHandle<float> DOLocalMoveX(Transform* t, float end, float duration);
TweenerHandle<float> DOLocalMoveY(Transform* t, float end, float duration);
TweenerHandle<float> DOLocalMoveZ(Transform* t, float end, float duration);
// Local scale; a float scales all three axes to it.
TweenerHandle<Vector3> DOScale(Transform* t, Vector3 end, float duration);
TweenerHandle<Vector3> DOScale(Transform* t, float end, float duration);
// Rotations take the shorter way to the end rotation; Euler angles in degrees.
TweenerHandle<Quaternion> DORotateQuaternion(Transform* t, Quaternion end, float duration);
TweenerHandle<Quaternion> DORotate(Transform* t, Vector3 endEuler, float duration);
TweenerHandle<Quaternion> DOLocalRotateQuaternion(Transform* t, Quaternion end, float duration);
TweenerHandle<Quaternion> DOLocalRotate(Transform* t, Vector3 endEuler, float duration);
// Turns the transform to look along a world direction (its forward along it, up kept near +Y).
TweenerHandle<Quaternion> DOLookAlong(Transform* t, Vector3 direction, float duration);

}  // namespace engine::tween
