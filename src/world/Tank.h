#pragma once
// The tank of a tank garage. It is made for the garage's firing stand and linked to both at once: it is
// put in the garage, drives to the stand on the way-point graph "InPoint Graph" during its hours (8:00
// to 23:00), fires while the stand is worked at (the teacher at the stand), and drives back into the
// garage on "OutPoint Graph" when its hours end or the teacher sends it back. It shows one of its four
// models "Tank_1".."Tank_4" by the garage's level (clamped to 1..4).
//
// It steers like the bus: facing the way it drives, or away from it while it backs up. Forward driving
// that meets a turn of more than 160° backs up (at most speed 15); backing up turns it round on the spot
// in one second where two legs bend by more than 1° and at most 160°, or after 2 s of backing up, but
// only once it has driven forwards for 2 s since its last turn.
//
// Scene fields: the agent's settings.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/nav/PathAgent.h"
#include "types/Timeline.h"

class Item;
namespace engine {
class Animator;
class GameObject;
class Transform;
namespace nav {
class PointGraph;
}
}  // namespace engine

namespace Objects {

enum class TankState : int32_t { Stop = 0, InRun = 1, Worke = 2, Use = 3, OutRun = 4 };

class Tank : public engine::nav::PathAgent {
 public:
  static constexpr const char* kInPointGraph = "InPoint Graph";
  static constexpr const char* kOutPointGraph = "OutPoint Graph";
  // The models' animations: firing and driving.
  static constexpr const char* kFire = "kaipao";
  static constexpr const char* kRun = "zou";
  static constexpr int kModelCount = 4;
  // The speeds while backing up, and after a turn on the spot (the top speed stays as it was).
  static constexpr float kReverseSpeed = 15;
  static constexpr float kReverseAcceleration = 30;
  static constexpr float kReverseRotationSpeed = 1;
  static constexpr float kAfterTurnAcceleration = 300;
  static constexpr float kAfterTurnRotationSpeed = 480;
  static constexpr float kMinTurnAngle = 1;
  static constexpr float kMaxTurnAngle = 160;
  static constexpr float kTurnSeconds = 1;
  static constexpr float kTurnSetBack = 5;
  // Backing up this long turns the tank round even without a bend...
  static constexpr float kMaxReverseSeconds = 2;
  // ... and after a turn it drives forwards this long before it may turn again.
  static constexpr float kForwardSecondsAfterTurn = 2;
  // The turn towards the stand's direction on arrival.
  static constexpr float kArriveTurnSeconds = 0.5f;

  // The tank hours.
  static constexpr Timeline kTankHours{8, 23};

  std::array<engine::Weak<engine::GameObject>, kModelCount> tanks;
  std::array<engine::Weak<engine::Animator>, kModelCount> m_animator;
  engine::Weak<engine::Animator> m_Curanimator;
  engine::Weak<engine::Transform> startPositionTarget;
  engine::Weak<engine::Transform> stopPositionTarget;
  bool IsReversing = false;
  float _reverseTimer = 0;
  float _positiveTimer = 0;
  engine::Weak<Item> mCurItem;
  Timeline mTimeline = kTankHours;
  int32_t Lv = 0;
  TankState State = TankState::Stop;

  void Awake() override;
  void Update() override;

  // Links the tank to the firing stand and the stand's garage, puts it in the garage looking along the
  // garage spot and shows the model of the garage's level. False (logged, nothing changed) for a stand
  // without a garage or either without a first point: such a tank does not drive.
  bool Init(Item* item);
  bool IsLinked() const { return mCurItem && startPositionTarget && stopPositionTarget; }
  // The model of that garage level (clamped to 1..4), keeping the animation of the current state.
  void ChangeModel(int32_t level);
  // Drive to the stand / back into the garage (a parked tank stays where it is).
  void ShangKe();
  void OutRoom();
  // The stand's work starts (at the stand: fire) and ends (stand idle).
  void StartWorke();
  void EndWorke();
  void Stop() { State = TankState::Stop; }
  void StartRun() { PlayRun(); }
  void PlayStop();
  void PlayAct();
  void PlayRun();
  // The teacher who drives the tank gets on and off. While the teacher who sent it back is still
  // aboard, the parked tank waits in the garage for him to get off.
  void AddRole(engine::Component* role);
  void RemoveRole();
  engine::Component* Rider() const { return _rider.Get(); }
  bool IsTurning() const { return _isTurning; }

 protected:
  void OnTargetReached() override;

 private:
  // The model index (0..3) of a garage level.
  static int32_t ModelIndex(int32_t level);
  void PlayState();
  void RotationStep(float dt, engine::Vector3 planarVelocity);
  void StartTurn(engine::Vector3 nodePosition, engine::Vector3 nextDir);
  engine::nav::PointGraph* Graph() const;
  // The nodes before and after the node on the current path; none at the ends or off the path.
  std::optional<uint32_t> PreNode(uint32_t node) const;
  std::optional<uint32_t> NextNode(uint32_t node) const;
  // Whether the hour lies inside the tank hours; false without a clock.
  bool InHours() const;

  bool _isTurning = false;
  engine::Weak<engine::Component> _rider;
  bool _holdForRider = false;
  bool _unlinkedLogged = false;
};

}  // namespace Objects
