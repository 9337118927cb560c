#pragma once
// Guide steps that move the camera: to a scene object, to a room, or along a student.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "progression/GuideBase.h"
#include "types/Enums.h"

namespace Guide {

enum class FollowTargetType : int32_t {
  Default = 0,
  Student = 1,
  Room = 2,
  SceneObject = 3,
};

// A follow step of an unknown target kind: its start only marks it active and it never moves on.
class FollowGuide : public GuideBase {
 public:
  FollowGuide() { type = GuideType::Flow; }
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

// Focuses the camera on a room: data = ["Room", building id, building index, room index].
class RoomFollowGuide : public FollowGuide {
 public:
  void Parse(const std::vector<std::string>& data) override;
  engine::Routine StartUp() override;
  engine::Routine Wait() override;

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
  engine::Routine StartUp() override;
  engine::Routine Wait() override;
  void Finish() override;

 private:
  StudentTarget _studentTarget = StudentTarget::Null;
  engine::Weak<engine::Transform> _student;
};

}  // namespace Guide
