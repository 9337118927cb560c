#pragma once
// Animation controllers as data, so that an animation lasts the same game time headless and in the
// window: the file "Animations/<name>" under the assets root describes the states an Animator plays.
//
//   {
//     "defaultState": "New State",
//     "states": [
//       {"name": "New State", "length": 1.0, "loop": true},
//       {"name": "JIANGHUA", "length": 4.5, "loop": false,
//        "events": [{"time": 2.0, "function": "TriggerEvent", "parameter": "PaiQiu"}]}
//     ],
//     "transitions": [
//       {"from": "New State", "to": "work", "conditions": [{"parameter": "isWorking", "mode": "If"}]},
//       {"from": "work", "to": "New State", "conditions": [{"parameter": "isWorking", "mode": "IfNot"}]},
//       {"to": "wave", "conditions": [{"parameter": "Status", "mode": "Equals", "threshold": 2}]},
//       {"from": "wave", "to": "New State", "exitTime": 1.0}
//     ]
//   }
//
// A state is a clip: its length in seconds, whether it loops, and its events (a function name and a
// text parameter at a time in seconds, 0 to the length). A transition leaves "from" (any state when
// absent, never into the state it is in) for "to" once every condition holds and, when it has an exit
// time, the state's normalised time has reached it. Conditions: "If" / "IfNot" on a bool or trigger,
// "Greater" / "Less" on a number, "Equals" / "NotEqual" on an integer, each against "threshold".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/JsonFwd.h"

namespace engine {

// A named call at a time of a clip.
struct AnimationEvent {
  float time = 0;
  std::string function;
  std::string parameter;
};

struct AnimatorStateData {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<AnimationEvent> events;  // by time
};

enum class AnimatorConditionMode : int32_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  float exitTime = -1;  // normalised time the state must have reached; below 0: none
};

struct AnimatorControllerData {
  std::string defaultState;
  std::vector<AnimatorStateData> states;
  std::vector<AnimatorTransition> transitions;

  const AnimatorStateData* FindState(std::string_view name) const;
};

// Reads a controller from its JSON; on a malformed text (an unknown mode, a transition to a state that
// does not exist) nothing comes back and error says why.
std::shared_ptr<const AnimatorControllerData> ParseAnimatorController(const Json& json, std::string& error);

// The controller "Animations/<name>", read once and kept until the resource cache is cleared. None when
// the file is missing or malformed; that is logged once per name and cache generation.
std::shared_ptr<const AnimatorControllerData> LoadAnimatorController(std::string_view name);

}  // namespace engine
