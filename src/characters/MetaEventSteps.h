#pragma once
// What the steps of the concrete meta-events share: the step kinds (instant, walk, timed move, acting,
// polling) as flag settings, walking a path the path manager made, looking up places, and putting a
// character somewhere at once (with the switch effect when it is seen to jump).
#include <optional>
#include <string>

#include "characters/RoleEvent.h"
#include "engine/Math.h"
#include "engine/nav/Path.h"
#include "engine/tween/Tween.h"
#include "world/QueuePoint.h"

class Building;
class Item;
class Room;
namespace engine {
class Transform;
}

namespace RE::MetaEvents {

class StepMetaEvent : public MetaEvent {
 public:
  using MetaEvent::MetaEvent;

 protected:
  // Instant step: over at the next update.
  void StepDone();
  // Polling step: its action runs again at every update.
  void StepPolling() { _isRepeat = true; }
  // Walk step along a made path; a missing path is logged and the step is over at once, so the
  // character does not wait for an arrival that cannot come.
  void WalkPath(const std::optional<engine::nav::Path>& path, const char* what);
  // Walk step to a point: it becomes the destination and a path is searched to it at once.
  void WalkToPoint(engine::Vector3 point);
  // Asks the state machine for Walk / Idle.
  void StateWalk();
  void StateIdle();
  // The nearest walkable point of the characters' mesh; the point itself when there is no mesh.
  static engine::Vector3 NearestGraphPoint(engine::Vector3 p);
  // Puts the character at `to` at once; the switch effect plays when it is on screen and jumps more
  // than 1.
  void PlaceAt(engine::Vector3 to);
  // Turns the character at once to look along a direction (its vertical part is ignored).
  void FaceAlong(engine::Vector3 direction);
  // The agent's keep-inside-graph switch.
  void KeepInsideGraph(bool on);
  // A polling step that stands in a waiting line at `spot`: walks there while the walk's end lies more
  // than 1 away (open to a hand-over), then turns within 0.5 s to face along the spot's direction when
  // it is more than 5 degrees off. True once the character stands at its spot facing the front (and
  // open to a hand-over).
  bool StandInLineAt(const QueuePoint& spot, engine::TweenHandle& turn);

  // Places by the role's target identifier (none, logged, when there is none).
  Building* TargetBuilding() const;
  Room* TargetRoom() const;
  Item* ItemOfPoint(uint32_t pointUid) const;
};

}  // namespace RE::MetaEvents
