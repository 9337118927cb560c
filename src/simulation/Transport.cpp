/*
 * Moves a platform between two local positions with a three-state machine that Update steps.
 * Tweens do the moving and their callbacks set the next state, while Update shifts the riders by
 * the distance covered since the last frame. Departure depends on two counts agreeing: the roles
 * that announced themselves and the roles aboard, so BeginBoarding has to come before AddRole.
 * Roles and doors are held by weak references, and vanished roles are dropped before each
 * decision.
 */
#include "simulation/Transport.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace Objects {

namespace {

constexpr float kDoorSpeed = 4;

template <class List>
void Forget(List& list, const engine::Component* role) {
  // Entries whose object is gone are removed along with the given role.
  std::erase_if(list, [role](const engine::Weak<engine::Component>& r) { return !r || r.Get() == role; });
}

bool Holds(const std::vector<engine::Weak<engine::Component>>& list, const engine::Component* role) {
  return std::any_of(list.begin(), list.end(),
                     [role](const engine::Weak<engine::Component>& r) { return r.Get() == role; });
}

}  // namespace

void Transport::Start() {
  State = TransportState::Start;
  _roles.clear();
  _boarders.clear();
  WaitingRoleNum = 0;
  _tr = transform();
  transform()->SetLocalPosition(startPos);
  _prePositon = startPos;
}

// The tween callbacks capture this object, so they must be stopped before it goes or they would
// write State into freed memory.
void Transport::OnDestroy() { engine::tween::KillTweensOf(transform()); }

void Transport::DropGoneRoles() {
  std::erase_if(_roles, [](const engine::Weak<engine::Component>& r) { return !r; });
  const size_t before = _boarders.size();
  std::erase_if(_boarders, [](const engine::Weak<engine::Component>& r) { return !r; });
  if (_boarders.size() != before) {
    engine::LogWarning("Transport {}: {} boarding roles are gone", gameObject()->name(), before - _boarders.size());
    // Lowers the count only while boarding: if one of three boarders vanishes, two riders are
    // enough to leave. After departure the count no longer decides anything until the return
    // resets it.
    if (State == TransportState::Start) WaitingRoleNum = static_cast<int32_t>(_boarders.size());
  }
}

void Transport::Update() {
  DropGoneRoles();
  engine::Transform* self = transform();
  switch (State) {
    case TransportState::Start:
      // The test for riders is needed because 0 equals 0 and an empty lift would leave at once.
      // With two announced and one aboard it waits.
      if (!_roles.empty() && WaitingRoleNum == static_cast<int32_t>(_roles.size())) {
        // Changed before the tween starts, so the next Update doesn't start a second one.
        State = TransportState::Running;
        CloseDoor(true);
        _prePositon = startPos;
        // State stays Running through the three seconds of travel and the one-second pause, so End
        // comes about four seconds after departure.
        engine::tween::Sequence()
            .Append(engine::tween::DOLocalMove(self, endPos, kTravelSeconds).SetEase(engine::Ease::InOutSine))
            .AppendInterval(kArrivalPause)
            .AppendCallback([this] { State = TransportState::End; })
            .SetTarget(self);
      }
      break;
    case TransportState::Running: {
      const engine::Vector3 now = self->localPosition();
      const engine::Vector3 delta = now - _prePositon;
      for (const engine::Weak<engine::Component>& r : _roles)
        if (engine::Component* role = r.Get()) {
          engine::Transform* t = role->transform();
          // Adding the movement rather than setting a position keeps each rider's own place on the
          // platform. The delta is in local space, so it fits world positions only under a parent
          // without rotation or scale.
          t->SetPosition(t->position() + delta);
        }
      // Without this the next delta would include distance already applied, and riders would run
      // ahead of the lift.
      _prePositon = now;
      break;
    }
    case TransportState::End:
      // The boarding list is cleared before the trip back, so the same roles can board again, and
      // a role that begins boarding on the way counts for the next departure.
      if (_roles.empty()) {
        State = TransportState::Running;
        WaitingRoleNum = 0;
        _boarders.clear();
        CloseDoor(false);
        engine::tween::DOLocalMove(self, startPos, kTravelSeconds).SetEase(engine::Ease::InOutSine).OnComplete([this] {
          State = TransportState::Start;
        });
      }
      break;
  }
}

// Ignoring repeats keeps WaitingRoleNum in step with the list; a role counted twice would hold the
// lift, as it can be aboard only once.
void Transport::BeginBoarding(engine::Component* role) {
  if (!role || IsBoarding(role)) return;
  _boarders.emplace_back(role);
  ++WaitingRoleNum;
}

void Transport::AddRole(engine::Component* role) {
  if (role && !IsRider(role)) _roles.emplace_back(role);
}

// If three began to board, two are aboard and the third gives up, the count drops to 2 and the
// lift can leave. Away from the start only the rider list changes.
void Transport::RemoveRole(engine::Component* role) {
  Forget(_roles, role);
  if (State == TransportState::Start && IsBoarding(role)) {
    Forget(_boarders, role);
    WaitingRoleNum = std::max(0, WaitingRoleNum - 1);
  }
}

bool Transport::IsRider(const engine::Component* role) const { return Holds(_roles, role); }
bool Transport::IsBoarding(const engine::Component* role) const { return Holds(_boarders, role); }

void Transport::SetDoors(std::vector<engine::Weak<engine::GameObject>>& doors, bool open) {
  for (const engine::Weak<engine::GameObject>& door : doors) {
    engine::GameObject* go = door.Get();
    engine::Animator* animator = go ? go->GetComponent<engine::Animator>() : nullptr;
    if (!animator) continue;
    animator->speed = kDoorSpeed;
    animator->SetBool(Opening, open);
  }
}

// The flag of the chosen end makes repeated calls harmless when several roles open the same doors.
void Transport::OpenDoor(bool isStart) {
  bool& opened = isStart ? _startOpened : _endOpend;
  if (opened) return;
  opened = true;
  SetDoors(isStart ? StartDoors : EndDoors, true);
}

void Transport::CloseDoor(bool isStart) {
  bool& opened = isStart ? _startOpened : _endOpend;
  if (!opened) return;
  opened = false;
  SetDoors(isStart ? StartDoors : EndDoors, false);
}

}  // namespace Objects
