/*
 * Each LateUpdate takes the animator's evaluated state, finds the first clip with that state name
 * and writes its blended pose to the transform. PoseAt does the blending from its arguments alone.
 * Without an animator, a state name, a matching clip or keys, the transform stays as it was.
 */
#include "engine/ClipMotion.h"

#include <cmath>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/MathJson.h"

namespace engine {

bool ClipMotion::PoseAt(const ClipMotionClip& clip, float normalizedTime, Vector3& position, Vector3& rotation) {
  const std::vector<ClipMotionKey>& keys = clip.keys;
  if (keys.empty()) return false;
  if (normalizedTime <= keys.front().time) {
    position = keys.front().position;
    rotation = keys.front().rotation;
    return true;
  }
  for (size_t i = 1; i < keys.size(); ++i) {
    const ClipMotionKey& a = keys[i - 1];
    const ClipMotionKey& b = keys[i];
    if (normalizedTime > b.time) continue;
    const float span = b.time - a.time;
    // The earlier checks leave a.time < normalizedTime <= b.time: keys at 0.2 and 0.6 asked for
    // 0.3 give t = 0.25.
    const float t = span > 0 ? (normalizedTime - a.time) / span : 1.0f;
    position = Vector3::Lerp(a.position, b.position, t);
    // Angles blend as plain numbers, so 350 to 10 degrees turns back through 180.
    rotation = Vector3::Lerp(a.rotation, b.rotation, t);
    return true;
  }
  position = keys.back().position;
  rotation = keys.back().rotation;
  return true;
}

void ClipMotion::LateUpdate() {
  const Animator* animator = GetComponent<Animator>();
  if (!animator) return;
  const std::string& stateName = animator->evaluatedState();
  if (stateName.empty()) return;
  for (const ClipMotionClip& clip : clips) {
    if (clip.state != stateName) continue;
    float t = animator->evaluatedNormalizedTime();
    // A looping 2.25 becomes 0.25, and exactly 1 becomes 0, the first key's side.
    if (animator->evaluatedLoop())
      t -= std::floor(t);
    else if (t > 1)
      t = 1;
    Vector3 position, rotation;
    if (!PoseAt(clip, t, position, rotation)) return;
    transform()->SetLocalPosition(position);
    transform()->SetLocalEulerAngles(rotation);
    return;
  }
}

ENGINE_JSON_DEFINE(ClipMotionKey, time, position, rotation)
ENGINE_JSON_DEFINE(ClipMotionClip, state, keys)

}  // namespace engine
