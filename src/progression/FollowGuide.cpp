/*
 * Points the camera at a scene object or a room, or lets it follow a student, and moves the guide
 * on when that is done. Parse reads the target from the step's data row, StartUp polls until the
 * target exists and broadcasts the camera event, and Wait polls for the end and calls NextStep.
 * The world is reached through WorldHooks, whose functions may be unset. The polls are bounded by
 * a count of looks, so a target that never turns up is logged and the guide still goes on.
 */
#include "progression/FollowGuide.h"

#include <array>
#include <optional>
#include <string_view>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "framework/TextParse.h"
#include "progression/GuideManager.h"
#include "types/GuideNames.h"
#include "types/WorldHooks.h"

namespace Guide {

namespace {

constexpr const auto& kStudentTargetNames = guide_names::kStudentTarget;

// A missing or unreadable entry is logged and read as 0, so the caller goes on with a usable
// number.
int32_t IntAt(const std::vector<std::string>& data, size_t index, const char* step) {
  if (index < data.size())
    if (const std::optional<int32_t> value = text::ParseInt(data[index])) return *value;
  engine::LogError("{}: data[{}] is missing or not an integer", step, index);
  return 0;
}

// The time limits become counts of waits. The first look comes before any wait, so a loop gives up
// only after this many full intervals.
constexpr int kLookupLooks = static_cast<int>(kLookupSeconds / kLookInterval);
constexpr int kStudentStageLooks = static_cast<int>(kStudentStageSeconds / kLookInterval);

// The camera's glide to a focus point is under way.
bool CameraIsFocus() {
  const WorldHooks& hooks = WorldHooks::Current();
  // An unset hook reads as no glide, so AfterFocus then moves on at once.
  return hooks.IsCameraFocus && hooks.IsCameraFocus();
}

void NextStep() {
  if (GuideManager* manager = GuideManager::GetInstance()) manager->nextStep();
}

// Waits while the camera glides (looking every 0.1 s), then moves the guide on; a glide that never
// ends is given up after kLookupSeconds.
engine::Routine AfterFocus(const char* step) {
  // step is kept as a bare pointer across the waits, so callers must pass text that outlives the
  // routine, such as a string literal.
  for (int looks = 0; CameraIsFocus(); ++looks) {
    if (looks >= kLookupLooks) {
      engine::LogError("{}: the camera's glide has not ended after {} s; the guide moves on", step, kLookupSeconds);
      break;
    }
    co_await engine::WaitSeconds(kLookInterval);
  }
  NextStep();
}

}  // namespace

engine::Routine FollowGuide::StartUp() {
  IsActive = true;
  // There is no target to look for here, so the step just runs out its time instead of holding the
  // guide up for good.
  co_await engine::WaitSeconds(kLookupSeconds);
  engine::LogError("FollowGuide: a follow step of no known target kind ends after {} s", kLookupSeconds);
  NextStep();
}

void SceneObjectFollowGuide::Parse(const std::vector<std::string>& data) {
  if (data.size() < 2) {
    engine::LogError("SceneObjectFollowGuide: the step data has no object path");
    return;
  }
  targetPath = data[1];
}

engine::Routine SceneObjectFollowGuide::StartUp() {
  // A target that is already set skips the search. Giving up leaves through NextStep without a
  // camera event and without marking the step active.
  for (int looks = 0; !target; ++looks) {
    if (engine::GameObject* go = engine::GameObject::Find(targetPath)) {
      target = go->transform();
      break;
    }
    if (looks >= kLookupLooks) {
      engine::LogError("SceneObjectFollowGuide: no scene object {} after {} s; the step is skipped", targetPath,
                       kLookupSeconds);
      NextStep();
      co_return;
    }
    co_await engine::WaitSeconds(kLookInterval);
  }
  if (engine::Transform* t = target.Get())
    EventManager::OnCameraFocus.BroadCastEvent(t->position(), CameraCtrlTypes::FocusPos::Center, false);
  IsActive = true;
  co_await Wait();
}

engine::Routine SceneObjectFollowGuide::Wait() { co_await AfterFocus("SceneObjectFollowGuide"); }

void RoomFollowGuide::Parse(const std::vector<std::string>& data) {
  // Entries 1, 2 and 3 are used. A row that ends after entry 1 leaves _bIdx and _rIdx at 0, with
  // an error logged for each.
  _bId = static_cast<BuildingID>(IntAt(data, 1, "RoomFollowGuide"));
  _bIdx = IntAt(data, 2, "RoomFollowGuide");
  _rIdx = IntAt(data, 3, "RoomFollowGuide");
}

engine::Routine RoomFollowGuide::StartUp() {
  for (int looks = 0; !target; ++looks) {
    // Fetched anew at each look, so a hook that is set while the step waits is picked up.
    const WorldHooks& hooks = WorldHooks::Current();
    if (engine::Transform* room = hooks.GuideRoom ? hooks.GuideRoom(_bId, _bIdx, _rIdx) : nullptr) {
      target = room;
      break;
    }
    if (looks >= kLookupLooks) {
      engine::LogError("RoomFollowGuide: no room {} {} {} after {} s; the step is skipped", static_cast<int32_t>(_bId),
                       _bIdx, _rIdx, kLookupSeconds);
      NextStep();
      co_return;
    }
    co_await engine::WaitSeconds(kLookInterval);
  }
  if (engine::Transform* t = target.Get())
    EventManager::OnCameraFocus.BroadCastEvent(t->position(), CameraCtrlTypes::FocusPos::Center, false);
  IsActive = true;
  co_await Wait();
}

engine::Routine RoomFollowGuide::Wait() { co_await AfterFocus("RoomFollowGuide"); }

std::optional<StudentFollowGuide::StudentTarget> StudentFollowGuide::ParseStudentTarget(const std::string& text) {
  return text::ParseEnum<StudentTarget>(text, kStudentTargetNames);
}

void StudentFollowGuide::Parse(const std::vector<std::string>& data) {
  const std::string name = data.size() > 1 ? data[1] : std::string();
  // This local is the stage to wait for and hides the member target, which StartUp sets to the
  // student's transform.
  if (const std::optional<StudentTarget> target = ParseStudentTarget(name)) {
    _studentTarget = *target;
  } else {
    // A number that names no stage is unknown too: the wait would never see it reached.
    engine::LogError("StudentFollowGuide StudentTarget发现未知类型:{}", name);
    _studentTarget = StudentTarget::Null;
  }
}

engine::Routine StudentFollowGuide::StartUp() {
  // The student is the first of the world's roster or a new one made by the spawner, once the spawner
  // is there (its template may be missing too).
  for (int looks = 0; !_student; ++looks) {
    const WorldHooks& hooks = WorldHooks::Current();
    if (engine::Transform* student = hooks.GuideStudent ? hooks.GuideStudent() : nullptr) {
      _student = student;
      break;
    }
    if (looks >= kLookupLooks) {
      engine::LogError("StudentFollowGuide: no student to follow after {} s; the step is skipped", kLookupSeconds);
      NextStep();
      co_return;
    }
    co_await engine::WaitSeconds(kLookInterval);
  }
  target = _student;
  EventManager::OnCameraStartFollow.BroadCastEvent(target.Get());
  IsActive = true;
  co_await Wait();
}

// Not a pure test: the dormitory stage remembers what earlier looks saw. Heading home while inside
// the registration room sets only _headingHome; a later look outside sets _leftRoom; the next look
// inside a room returns true. Neither flag goes back until Wait starts again.
bool StudentFollowGuide::Reached(const GuideStudentState& state) {
  switch (_studentTarget) {
    case StudentTarget::BaoDao:
      return state.IsInPosition;
    case StudentTarget::ZhuCe:
      return state.IsRegistered;
    case StudentTarget::JinRuSuShe:
      // First it heads for the dormitory, then it goes in. Its target turns to its bed while it is
      // still inside the registration room, so being inside counts only once it has been seen out of
      // a room since.
      if (!_headingHome) _headingHome = Global::GetBuildingID(state.TargetUid) == BuildingID::Dormitory;
      if (_headingHome && !state.IsInRoom) _leftRoom = true;
      return _headingHome && _leftRoom && state.IsInRoom;
    case StudentTarget::Null:
    default:
      return true;
  }
}

engine::Routine StudentFollowGuide::Wait() {
  _headingHome = _leftRoom = false;
  for (int looks = 0;; ++looks) {
    const WorldHooks& hooks = WorldHooks::Current();
    const std::optional<GuideStudentState> state =
        hooks.GetGuideStudentState ? hooks.GetGuideStudentState(_student.Get()) : std::nullopt;
    // Tested before the state, so a step with no stage ends at its first look without reporting
    // the student as gone.
    if (_studentTarget == StudentTarget::Null) break;
    if (!state) {
      engine::LogError("StudentFollowGuide: the followed student is gone; the guide moves on");
      break;
    }
    if (Reached(*state)) break;
    if (looks >= kStudentStageLooks) {
      engine::LogError("StudentFollowGuide: the student has not reached {} after {} s; the guide moves on",
                       guide_names::kStudentTarget[static_cast<size_t>(_studentTarget)], kStudentStageSeconds);
      break;
    }
    co_await engine::WaitSeconds(kLookInterval);
  }
  // The camera is released before the next step starts, so that step's own camera event comes
  // after this one. Finish sends the same event, so listeners must cope with getting it twice.
  EventManager::OnCameraEndFollow.BroadCastEvent();
  NextStep();
}

void StudentFollowGuide::Finish() {
  IsActive = false;
  EventManager::OnCameraEndFollow.BroadCastEvent();
}

}  // namespace Guide
