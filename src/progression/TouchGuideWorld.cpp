// The touch steps whose targets stand in the world: a room or a building, and a tappable prop.
#include <optional>

#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "framework/EventManager.h"
#include "framework/TextParse.h"
#include "progression/TouchGuide.h"
#include "types/WorldHooks.h"

namespace Guide {

namespace {

constexpr float kLookSeconds = 0.1f;

// Reads one step entry as an integer. A short list and text that does not parse end the same way:
// the error is logged and 0 comes back, so the step goes on with 0 rather than stopping.
int32_t IntAt(const std::vector<std::string>& data, size_t index) {
  if (index < data.size())
    if (const std::optional<int32_t> value = text::ParseInt(data[index])) return *value;
  engine::LogError("RoomTouchGuide: data[{}] is missing or not an integer", index);
  return 0;
}

// Where a world point shows on the screen through the map's camera; none without a camera.
std::optional<engine::Vector2> OnScreen(const engine::Transform& t) {
  const engine::Camera* camera = engine::Camera::main();
  // None tells the callers to leave targetScreenPos as it is.
  if (!camera) return std::nullopt;
  const engine::Vector3 p = camera->WorldToScreenPoint(t.position());
  return engine::Vector2{p.x, p.y};
}

}  // namespace

// ---- Room or building ----

void RoomTouchGuide::Parse(const std::vector<std::string>& data) {
  _bId = static_cast<BuildingID>(IntAt(data, 1));
  _bIdx = IntAt(data, 2);
  _rIdx = IntAt(data, 3);
}

// Looks for the room through the GuideRoom hook every kLookSeconds, then hands over to
// FingerStart. If the time-out passes first, it calls NextStep and the finger never starts.
engine::Routine RoomTouchGuide::StartUp() {
  // A room found in an earlier run is kept; the camera may have moved since, so its place is read again.
  if (engine::Transform* room = _room.Get())
    if (const std::optional<engine::Vector2> p = OnScreen(*room)) targetScreenPos = *p;
  const double start = engine::World::Current().time().time;
  while (!_room) {
    const WorldHooks& hooks = WorldHooks::Current();
    // The hook may be unset; that counts as a room not found yet, so the loop keeps looking until
    // the time-out.
    if (engine::Transform* room = hooks.GuideRoom ? hooks.GuideRoom(_bId, _bIdx, _rIdx) : nullptr) {
      _room = room;
      if (const std::optional<engine::Vector2> p = OnScreen(*room)) targetScreenPos = *p;
    }
    co_await engine::WaitSeconds(kLookSeconds);
    // Tested after the wait and only while _room is empty, so a room found on the last look is
    // still used. If the room goes away during the wait, the loop looks again against the same
    // start time.
    if (!_room && engine::World::Current().time().time - start >= kTouchTargetTimeout) {
      engine::LogWarning("RoomTouchGuide: room {} of building {}-{} did not appear in {} s; the step is skipped", _rIdx,
                         static_cast<int32_t>(_bId), _bIdx, kTouchTargetTimeout);
      NextStep();
      co_return;
    }
  }
  co_await FingerStart();
}

void RoomTouchGuide::trigger() {
  // The state is read at the tap, not at StartUp, so a room built in between opens the right
  // panel. A built room comes before targetType; a null room counts as not built.
  const RoomData* room = GameDataManager::instance().GetRoomData(_bId, _bIdx, _rIdx);
  if (room && room->isBuilt == 1)
    EventManager::OnShowBagUI.BroadCastEvent(_bId, _bIdx, _rIdx, 0);
  else if (targetType == TouchTargetType::Building)
    EventManager::OnShowBuildingUI.BroadCastEvent(_bId, _bIdx);
  else
    EventManager::OnShowRoomUI.BroadCastEvent(_bId, _bIdx, _rIdx);
}

// ---- Tappable prop ----

void TapObjectTouchGuide::Parse(const std::vector<std::string>& data) {
  if (data.size() < 3) engine::LogError("TapObjectTouchGuide: the step takes 3 data entries, not {}", data.size());
  fingerPointGoPath = data.size() > 1 ? data[1] : std::string();
  targetGoPath = data.size() > 2 ? data[2] : std::string();
}

// Looks once, without a retry loop. The short wait applies only when the prop was found; otherwise
// FingerStart follows at once with targetScreenPos unchanged.
engine::Routine TapObjectTouchGuide::StartUp() {
  if (engine::GameObject* go = engine::GameObject::Find(fingerPointGoPath)) {
    if (const std::optional<engine::Vector2> p = OnScreen(*go->transform())) targetScreenPos = *p;
    co_await engine::WaitSeconds(kLookSeconds);
  }
  co_await FingerStart();
}

void TapObjectTouchGuide::trigger() {
  // The tapped object has its own path, apart from the one the finger points at.
  engine::GameObject* go = engine::GameObject::Find(targetGoPath);
  const WorldHooks& hooks = WorldHooks::Current();
  // The tests run left to right, so TapProp is called only with a found object and a set hook. A
  // false result from it gives the same warning.
  if (!go || !hooks.TapProp || !hooks.TapProp(go))
    engine::LogWarning("TapObjectTouchGuide: no tappable prop at \"{}\"", targetGoPath);
}

}  // namespace Guide
