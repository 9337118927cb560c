#pragma once
// Moves its object as the clips of the animator on the same object say: each clip may carry key poses
// (a local position and local Euler angles at a normalised time of the clip), and while that clip
// plays the object takes the pose between the two keys around the clip's normalised time (a looping
// clip's time taken within its cycle, a one-shot's held at its end). A clip without keys leaves the
// pose as it is, so the last pose of a one-shot stays while a still clip plays after it.
//
// The pose is set in LateUpdate, after the animator of the same object has advanced (it comes first
// on the object), so the motion follows the animator's state in the same frame.
//
// Serialised field "clips": [{"state": "CarIn", "keys": [{"time": 0, "position": [x, y, z],
// "rotation": [x, y, z]}, ...]}]; keys in time order, times 0 to 1.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/JsonFwd.h"
#include "engine/Math.h"

namespace engine {

struct ClipMotionKey {
  float time = 0;  // normalised time of the clip, 0 to 1
  Vector3 position;
  Vector3 rotation;  // Euler degrees
};

struct ClipMotionClip {
  std::string state;
  std::vector<ClipMotionKey> keys;
};

class ClipMotion : public Component {
 public:
  std::vector<ClipMotionClip> clips;

  // The pose of a clip at a normalised time (0 to 1): its first key before the first key's time, its
  // last after the last's, in between the straight blend of the two keys around it. False for a clip
  // without keys.
  static bool PoseAt(const ClipMotionClip& clip, float normalizedTime, Vector3& position, Vector3& rotation);

  void LateUpdate() override;
};

ENGINE_JSON_DECLARE(ClipMotionKey)
ENGINE_JSON_DECLARE(ClipMotionClip)

}  // namespace engine
