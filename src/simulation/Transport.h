#pragma once
// The lift of a building: it carries the roles that boarded it from its start floor to its end floor
// and back, opening and closing the doors at each end. Roles drive the boarding themselves (the
// enter-room and leave-room walks): a role waits until the lift stands at the start, opens the start
// doors, counts itself in with BeginBoarding, walks aboard and calls AddRole; at the end floor it opens
// the end doors, walks off and is removed with RemoveRole.
//
// The lift leaves the start once every role that began to board is aboard, and goes back once nobody
// is aboard. Before it decides, it drops riders and boarders whose roles are gone, so it never waits
// for someone who no longer exists.
//
// Scene fields: "StartDoors", "EndDoors" (lists of object paths; each door has an animator with the
// bool "Opening"), "startPos", "endPos" (local positions at the two floors).
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace Objects {

enum class TransportState : int32_t { Start = 0, Running = 1, End = 2 };

class Transport : public engine::Component {
 public:
  // The door animators' bool parameter.
  static constexpr const char* Opening = "Opening";
  // Travel between the floors, and the pause at the end floor before riders may get off.
  static constexpr float kTravelSeconds = 3;
  static constexpr float kArrivalPause = 1;

  std::vector<engine::Weak<engine::GameObject>> StartDoors;
  std::vector<engine::Weak<engine::GameObject>> EndDoors;
  engine::Vector3 startPos;
  engine::Vector3 endPos;
  TransportState State = TransportState::Start;
  // Roles that have begun to board on this trip.
  int32_t WaitingRoleNum = 0;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // A role begins to board: it counts towards WaitingRoleNum until the lift has left.
  void BeginBoarding(engine::Component* role);
  // Adds the role to the riders unless it is one; removes it if it is. A role removed while the lift
  // still stands at the start no longer counts as boarding either.
  void AddRole(engine::Component* role);
  void RemoveRole(engine::Component* role);
  void OpenDoor(bool isStart);
  void CloseDoor(bool isStart);

  bool IsRider(const engine::Component* role) const;
  bool IsBoarding(const engine::Component* role) const;
  size_t RiderCount() const { return _roles.size(); }
  bool startOpened() const { return _startOpened; }
  bool endOpened() const { return _endOpend; }

 private:
  // Forgets riders and boarders whose roles were destroyed.
  void DropGoneRoles();
  void SetDoors(std::vector<engine::Weak<engine::GameObject>>& doors, bool open);

  bool _startOpened = false;
  bool _endOpend = false;
  std::vector<engine::Weak<engine::Component>> _roles;
  std::vector<engine::Weak<engine::Component>> _boarders;
  engine::Weak<engine::Transform> _tr;
  engine::Vector3 _prePositon;
};

}  // namespace Objects
