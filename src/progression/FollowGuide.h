#pragma once
// Guide steps that move the camera: to a scene object, to a room, or along a student.
//
// No step waits for ever: a target that is not found within kLookupSeconds of game time, a camera
// glide that has not ended within that time, and a student stage not reached within
// kStudentStageSeconds end the step with a log line, and the guide moves on, so a missing room or a
// student that cannot get there never locks the game behind the guide.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "progression/GuideBase.h"
#include "types/Enums.h"

struct GuideStudentState;

namespace Guide {

enum class FollowTargetType : int32_t {
  Default = 0,
  Student = 1,
  Room = 2,
  SceneObject = 3,
};

// How long a follow step looks for its target, or waits for the camera's glide, before it gives up.
inline constexpr float kLookupSeconds = 60;
// How long a student-follow step waits for its student to reach its stage before it gives up.
inline constexpr float kStudentStageSeconds = 300;
// The steps look again every so often.
inline constexpr float kLookInterval = 0.1f;

// A follow step of an unknown target kind: it has nothing to follow, so it stays active (taps do
// nothing) until kLookupSeconds have passed, then the guide moves on with a log line.
class FollowGuide : public GuideBase {
 public:
  FollowGuide() { type = GuideType::Flow; }
  engine::Routine StartUp() override;
  // Reads the step's data row; the base reads nothing.
  virtual void Parse(const std::vector<std::string>& /*data*/) {}

  engine::Weak<engine::Transform> target;
  FollowTargetType targetType = FollowTargetType::Default;
};

// Focuses the camera on a scene object found by name or path: data = ["SceneObject", path].
class SceneObjectFollowGuide : public FollowGuide {
 public:
  void Parse(const std::vector<std::string>& data) override;
  // Looks for the object every 0.1 s until it exists, then focuses the camera on it.
  engine::Routine StartUp() override;
  // Moves the guide on once the camera's focus move has ended (checked every 0.1 s).
  engine::Routine Wait() override;

  std::string targetPath;
};

// Focuses the camera on a room: data = ["Room", building id, building index, room index]. The room
// object comes from the academy (room index 0 is the building's own room).
class RoomFollowGuide : public FollowGuide {
 public:
  void Parse(const std::vector<std::string>& data) override;
  engine::Routine StartUp() override;
  engine::Routine Wait() override;

  BuildingID buildingId() const { return _bId; }
  int32_t buildingIndex() const { return _bIdx; }
  int32_t roomIndex() const { return _rIdx; }

 private:
  BuildingID _bId = static_cast<BuildingID>(0);
  int32_t _bIdx = 0;
  int32_t _rIdx = 0;
};

// Follows a student with the camera until it reaches a stage: data = ["Student", StudentTarget name].
class StudentFollowGuide : public FollowGuide {
 public:
  enum class StudentTarget : int32_t {
    Null = 0,
    BaoDao = 1,      // the student has reached its position
    ZhuCe = 2,       // the student is registered
    JinRuSuShe = 3,  // the student is inside its dormitory
  };

  // A stage by its name or its number (text::ParseEnum); empty for a text that names none.
  static std::optional<StudentTarget> ParseStudentTarget(const std::string& text);

  // data[1] is the stage; an unknown one is logged and read as Null.
  void Parse(const std::vector<std::string>& data) override;
  // Takes the roster's first student, else a new one from the spawner (looking every 0.1 s while there
  // is no spawner), sets it running and has the camera follow it.
  engine::Routine StartUp() override;
  // Looks every 0.1 s until the student has reached the stage, then ends the camera's following and
  // moves the guide on.
  engine::Routine Wait() override;
  void Finish() override;

  StudentTarget studentTarget() const { return _studentTarget; }
  engine::Transform* student() const { return _student.Get(); }

 private:
  // Whether the student's state shows the stage reached.
  bool Reached(const GuideStudentState& state);

  StudentTarget _studentTarget = StudentTarget::Null;
  engine::Weak<engine::Transform> _student;
  // Inside the dormitory stage: the student has been seen heading for the dormitory, and out of a
  // room since.
  bool _headingHome = false;
  bool _leftRoom = false;
};

}  // namespace Guide
