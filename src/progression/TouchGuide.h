#pragma once
// Guide steps that point the finger at a target and wait for the player's tap on it: a room or a
// building of the academy, an interface control, or a tappable prop of the world. A tap that counts
// does what the player's own tap on the target would have done and moves the guide on; the guide
// canvas's overlay keeps every tap from the interface and the world behind it meanwhile.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Rect.h"
#include "progression/GuideBase.h"
#include "types/Enums.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace Guide {

// What a touch step points at, and so how a tap is judged.
enum class TouchTargetType : int32_t {
  Default = 0,
  Room = 1,
  UI = 2,
  Building = 3,
  TapObject = 4,
};

// How an interface step finds its control: a fixed path, or a child of a list filled at run time.
enum class UIPathType : int32_t {
  Default = 0,
  Dynamic = 1,
  Static = 2,
};

// What a counted tap does to the control found.
enum class UICommentType : int32_t {
  Default = 0,          // nothing
  UIToggle = 1,         // switches the toggle on and clicks it
  UIButton = 2,         // clicks the button
  UILvUpPanelCtrl = 3,  // hides the room drawer
};

// A touch step's data[0]: the member's name or its number (text::ParseEnum).
std::optional<TouchTargetType> ParseTouchTargetType(std::string_view text);

// How long a step waits for a target that the table's rules would have it wait for without end (a
// room that never comes, a list that never fills, a path type that finds nothing) before it gives up
// and the guide moves on: 60 s, far beyond any panel's opening or the academy's loading.
inline constexpr float kTouchTargetTimeout = 60.0f;

// The start shared by every touch step: once the target's screen position is known, the finger
// moves there and bobs, the mask opens a hole around the target, and taps count once the finger is
// there. A tap counts anywhere for a room, a building or a prop; for a control, within
// targetTouchRange of its centre.
class TouchGuide : public GuideBase {
 public:
  // Marks the step a touch step and takes the guide canvas's camera.
  TouchGuide();
  ~TouchGuide() override;

  void Input(engine::Vector2 touchPosition) override;
  // The finger start at the current targetScreenPos.
  engine::Routine StartUp() override;
  // Stops the finger where it is, hides it and closes the mask.
  void Finish() override;

  // Reads the step's data row; the base reads nothing.
  virtual void Parse(const std::vector<std::string>& /*data*/) {}
  // What a counted tap does; the base does nothing.
  virtual void trigger() {}

  TouchTargetType targetType = TouchTargetType::Default;
  // The target on the screen, in pixels from the lower left.
  engine::Vector2 targetScreenPos;
  // For a control: how far from targetScreenPos a tap still counts, its larger side in its own units.
  float targetTouchRange = 0;
  // The finger has reached the target; taps count only from then on, for the life of the step.
  bool isFingerMoveEnd = false;
  engine::Weak<engine::Camera> _uiCamera;

  // The finger's turn (degrees about the screen axis) and the way it bobs, by where the target stands
  // on the screen (viewport 0..1 from the lower left): it points from the screen's inside.
  struct FingerPose {
    float rotation = 0;
    engine::Vector2 offset;
  };
  static FingerPose PoseFor(engine::Vector2 viewport);

 protected:
  // Shows the finger and sends it to targetScreenPos, opening the mask's hole around the target;
  // marks the step active. Taps count once the finger is there. A guide canvas switched on this
  // frame is laid out first.
  engine::Routine FingerStart();
  // The rectangle on the screen the mask leaves open: a square around targetScreenPos; a control
  // step opens its control's own rectangle.
  virtual engine::Rect HoleOnScreen(engine::Vector2 pixelsPerUnit) const;
  // Moves the guide on.
  static void NextStep();

 private:
  void PlaceFinger();
  // Lives as long as the step: the tween callbacks hold it weakly, so a step gone stops them.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Points at a room (data: "Room" or "Building", building id, building index, room index). A counted
// tap opens the room's drawer at its first item when the room is bought; else, for a Building step,
// the building's purchase dialog, and otherwise the room's.
class RoomTouchGuide : public TouchGuide {
 public:
  void Parse(const std::vector<std::string>& data) override;
  // Looks for the room every 0.1 s, then runs the finger start at its place on the map's camera; a
  // room that is not there after kTouchTargetTimeout is logged and the step skipped.
  engine::Routine StartUp() override;
  void trigger() override;

  BuildingID _bId = static_cast<BuildingID>(0);
  int32_t _bIdx = 0;
  int32_t _rIdx = 0;
  engine::Weak<engine::Transform> _room;
};

// Points at an interface control found under the interface's canvases (data: "UI", "Static" or
// "Dynamic", a UICommentType name, parent path, path below it, then the delay of a Static step or the
// child index and the path below the child of a Dynamic one).
class UITouchGuide : public TouchGuide {
 public:
  void Parse(const std::vector<std::string>& data) override;
  engine::Routine StartUp() override;
  void trigger() override;

  // Whether the control can be pointed at: false when absent; a view's, drawer's or pop-up's
  // visibility when it is one; else a button's or a toggle's being active and enabled; else true.
  static bool checkIsVisible(const engine::GameObject* ui);
  // Takes the control's centre on the screen as targetScreenPos and its larger side as the range.
  void setTouch();

  // The object at a path of names under the interface's canvases (the master canvas, then the other
  // screen canvases by sort order, the guide's own left out); inactive objects are found too.
  static engine::GameObject* FindUnderMasterCanvas(const std::string& path);

  UIPathType _uiPathType = UIPathType::Default;
  UICommentType _uiCommentType = UICommentType::Default;
  std::string _parentName;
  std::string _path;
  int32_t _childIdx = 0;
  std::string _childPath;
  float _delayTime = 0;
  engine::Weak<engine::GameObject> _targetUI;

 protected:
  engine::Rect HoleOnScreen(engine::Vector2 pixelsPerUnit) const override;

 private:
  // One search as the step's start makes it; true when the control was found, false when the search
  // gave up (the step is then skipped).
  engine::Routine Search(bool& found);
};

// Points at a scene object and taps a prop (data: "TapObject", the object the finger points at, the
// object holding the prop). A counted tap on a prop that is missing does nothing but still moves on.
class TapObjectTouchGuide : public TouchGuide {
 public:
  void Parse(const std::vector<std::string>& data) override;
  engine::Routine StartUp() override;
  void trigger() override;

  std::string fingerPointGoPath;
  std::string targetGoPath;
};

}  // namespace Guide
