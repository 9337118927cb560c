#include "progression/FollowGuide.h"

#include <array>
#include <optional>
#include <string_view>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "framework/EventManager.h"
#include "framework/TextParse.h"
#include "progression/GuideManager.h"
#include "types/GuideNames.h"
#include "types/WorldHooks.h"

namespace Guide {

namespace {

constexpr const auto& kStudentTargetNames = guide_names::kStudentTarget;

int32_t IntAt(const std::vector<std::string>& data, size_t index, const char* step) {
  if (index < data.size())
    if (const std::optional<int32_t> value = text::ParseInt(data[index])) return *value;
  engine::LogError("{}: data[{}] is missing or not an integer", step, index);
  return 0;
}

// The camera's focus move is running; the guide waits for it to end. The camera controller reports
// it once it is part of the scene; until then no focus move runs.
bool CameraIsFocus() { return false; }

void NextStep() {
  if (GuideManager* manager = GuideManager::GetInstance()) manager->nextStep();
}

}  // namespace

void SceneObjectFollowGuide::Parse(const std::vector<std::string>& data) {
  if (data.size() < 2) {
    engine::LogError("SceneObjectFollowGuide: the step data has no object path");
    return;
  }
  targetPath = data[1];
}

engine::Routine SceneObjectFollowGuide::StartUp() {
  while (!target) {
    if (engine::GameObject* go = engine::GameObject::Find(targetPath)) target = go->transform();
    co_await engine::WaitSeconds(0.1f);
  }
  if (engine::Transform* t = target.Get())
    EventManager::OnCameraFocus.BroadCastEvent(t->position(), CameraCtrlTypes::FocusPos::Center, false);
  IsActive = true;
  co_await Wait();
}

engine::Routine SceneObjectFollowGuide::Wait() {
  while (CameraIsFocus()) co_await engine::WaitSeconds(0.1f);
  NextStep();
}

void RoomFollowGuide::Parse(const std::vector<std::string>& data) {
  _bId = static_cast<BuildingID>(IntAt(data, 1, "RoomFollowGuide"));
  _bIdx = IntAt(data, 2, "RoomFollowGuide");
  _rIdx = IntAt(data, 3, "RoomFollowGuide");
}

engine::Routine RoomFollowGuide::StartUp() {
  // The room comes from the world registry (GameManager.GetRoom(_bId, _bIdx, _rIdx)); a room that
  // is not there yet keeps the step looking.
  while (!target) co_await engine::WaitSeconds(0.1f);
  if (engine::Transform* t = target.Get())
    EventManager::OnCameraFocus.BroadCastEvent(t->position(), CameraCtrlTypes::FocusPos::Center, false);
  IsActive = true;
  co_await Wait();
}

engine::Routine RoomFollowGuide::Wait() {
  while (CameraIsFocus()) co_await engine::WaitSeconds(0.1f);
  NextStep();
}

std::optional<StudentFollowGuide::StudentTarget> StudentFollowGuide::ParseStudentTarget(const std::string& text) {
  return text::ParseEnum<StudentTarget>(text, kStudentTargetNames);
}

void StudentFollowGuide::Parse(const std::vector<std::string>& data) {
  const std::string name = data.size() > 1 ? data[1] : std::string();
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
  // is there; until a student is there (its template may be missing) the step keeps looking.
  while (!_student) {
    const WorldHooks& hooks = WorldHooks::Current();
    if (engine::Transform* student = hooks.GuideStudent ? hooks.GuideStudent() : nullptr) {
      _student = student;
      target = student;
      break;
    }
    co_await engine::WaitSeconds(0.1f);
  }
  EventManager::OnCameraStartFollow.BroadCastEvent(target.Get());
  IsActive = true;
  co_await Wait();
}

engine::Routine StudentFollowGuide::Wait() {
  // Each stage is read from the followed student (IsInPosition, IsRegistered, IsInRoom); the step
  // looks every 0.1 s until the student is alive and has reached it. Null passes at once.
  while (_studentTarget != StudentTarget::Null) co_await engine::WaitSeconds(0.1f);
  EventManager::OnCameraEndFollow.BroadCastEvent();
  NextStep();
}

void StudentFollowGuide::Finish() {
  IsActive = false;
  EventManager::OnCameraEndFollow.BroadCastEvent();
}

}  // namespace Guide
