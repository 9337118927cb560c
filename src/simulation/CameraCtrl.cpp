#include "simulation/CameraCtrl.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "types/Enums.h"

namespace {

// The glide's progress per second: it reaches its target within a quarter of a second.
constexpr float kGlideRate = 4;
// Closer than this (in world units, and in orthographic size) the camera has arrived.
constexpr float kArrived = 0.1f;

// Where the line of the ray cuts the horizontal plane at height y; none when it runs parallel to it.
std::optional<engine::Vector3> CutPlane(const engine::Ray& ray, float y) {
  if (std::fabs(ray.direction.y) < 1e-6f) return std::nullopt;
  return ray.GetPoint((y - ray.origin.y) / ray.direction.y);
}

engine::Bounds Grown(engine::Bounds b, float amount) {
  b.size += engine::Vector3{amount, amount, amount};
  return b;
}

// A stored camera value that is not a number would carry into every later frame; the default
// stands in for it.
float Readable(float value, float fallback, const std::string& key) {
  if (std::isfinite(value)) return value;
  engine::LogWarning("Camera preference {} is not a number; {} is used", key, fallback);
  return fallback;
}

}  // namespace

// ---- Preference keys ----

std::string CameraCtrl::MapName(int32_t mapId) {
  switch (static_cast<MapID>(mapId)) {
    case MapID::Default:
      return "Default";
    case MapID::Tavrin:
      return "Tavrin";
    case MapID::Norvale:
      return "Norvale";
    case MapID::Kestmoor:
      return "Kestmoor";
    case MapID::Ardhaven:
      return "Ardhaven";
  }
  return std::to_string(mapId);
}

std::string CameraCtrl::PrefKey(const char* prefix, int32_t mapId) { return std::string(prefix) + MapName(mapId); }

// ---- Zoom ----

float CameraCtrl::Zoom() const {
  if (const PinchCamera* pinch = _pinch.Get()) return pinch->zoom();
  const engine::Camera* camera = _mainCamera.Get();
  return camera ? camera->orthographicSize : 0;
}

void CameraCtrl::SetZoom(float value) {
  if (PinchCamera* pinch = _pinch.Get())
    pinch->SetZoom(value);
  else if (engine::Camera* camera = _mainCamera.Get())
    camera->orthographicSize = value;
}

float CameraCtrl::ZoomLower() const {
  if (const PinchCamera* pinch = _pinch.Get()) return pinch->zoomMin;
  return Zoom();
}

float CameraCtrl::ZoomUpper() const {
  if (const PinchCamera* pinch = _pinch.Get()) return pinch->zoomMax;
  return Zoom();
}

float CameraCtrl::WithinLimits(float value) const {
  if (!_pinch) return value;
  return engine::Clamp(value, ZoomLower(), ZoomUpper());
}

engine::Bounds CameraCtrl::BoundsForZoom() const {
  const float range = ZoomUpper() - ZoomLower();
  // Without a zoom range the area keeps the collider's size.
  if (!(range > 0)) return _minBounds;
  const engine::Camera* camera = _mainCamera.Get();
  const float size = camera ? camera->orthographicSize : ZoomLower();
  return Grown(_minBounds, (size - ZoomLower()) / range * MaxExtand);
}

// ---- First frame ----

void CameraCtrl::Start() {
  _isFocus = false;
  _onFocus = EventManager::OnCameraFocus.Subscribe(this, &CameraCtrl::OnCameraFocus);
  _onSavePre = EventManager::OnCameraSavePre.Subscribe(this, &CameraCtrl::OnCameraSavePre);
  _onRecover = EventManager::OnCameraRecover.Subscribe(this, &CameraCtrl::OnCameraRecover);
  _onStartFollow = EventManager::OnCameraStartFollow.Subscribe(this, &CameraCtrl::OnCameraStartFollow);
  _onEndFollow = EventManager::OnCameraEndFollow.Subscribe(this, &CameraCtrl::OnCameraEndFollow);

  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    engine::LogError("CameraCtrl: the scene has no main camera");
    return;
  }
  _mainCamera = camera;
  engine::Transform* ct = camera->transform();
  _cameraTransform = ct;
  _pinch = camera->GetComponent<PinchCamera>();

  // The area is read before the camera moves: the collider sits on the controller's object, which
  // may be the camera itself, and the area must not travel with the restored position.
  if (engine::BoxCollider* box = GetComponent<engine::BoxCollider>()) {
    _minBounds = box->bounds();
    box->SetEnabled(false);
  } else {
    engine::LogError("CameraCtrl: no box collider gives the camera's area; the view is kept at its start");
    _minBounds = engine::Bounds{ct->position(), {}};
  }

  const int32_t map = static_cast<int32_t>(Global::curMapID());
  engine::Prefs& prefs = engine::Storage::Prefs();
  const std::string keyX = PrefKey(kPrefX, map), keyZ = PrefKey(kPrefZ, map), keyZoom = PrefKey(kPrefZoom, map);
  const float x = Readable(prefs.GetFloat(keyX, StartPos.x), StartPos.x, keyX);
  const float z = Readable(prefs.GetFloat(keyZ, StartPos.z), StartPos.z, keyZ);
  const float own = camera->orthographicSize;
  const float zoom = WithinLimits(Readable(prefs.GetFloat(keyZoom, own), own, keyZoom));

  ct->SetPosition({x, StartPos.y, z});
  _targetPosition = ct->position();
  camera->orthographicSize = zoom;
  _targetSize = zoom;
  // A recover without a saved zoom goes back to the zoom of the start.
  _cameraPreSize = zoom;
  SetZoom(zoom);
  _curBounds = BoundsForZoom();

  if (engine::Transform* listener = AudioListener.Get())
    if (const std::optional<engine::Vector3> centre = ViewportToPlane({0.5f, 0.5f})) {
      listener->SetPosition(*centre);
      _audioOffset = ct->position() - *centre;
    }
}

// ---- Camera events ----

void CameraCtrl::OnCameraFocus(engine::Vector3 worldPos, FocusPos focusPos, bool isZoom) {
  engine::Camera* camera = _mainCamera.Get();
  if (!camera) return;
  _isFocus = true;
  const float present = camera->orthographicSize;
  // The point's place is worked out at the zoom the glide ends with.
  if (isZoom) camera->orthographicSize = ZoomLower();
  const float v = focusPos == FocusPos::UP ? 0.75f : (focusPos == FocusPos::Down ? 0.25f : 0.5f);
  if (const std::optional<engine::Vector3> hit = ViewportToPlane({0.5f, v}, worldPos.y)) {
    _targetPosition = camera->transform()->position() + (worldPos - *hit);
    _targetPosition.y = StartPos.y;
  }
  if (isZoom) {
    camera->orthographicSize = present;
    _targetSize = ZoomLower();
  }
  _timer = 0;
}

void CameraCtrl::OnCameraSavePre() {
  if (const engine::Camera* camera = _mainCamera.Get()) _cameraPreSize = camera->orthographicSize;
}

void CameraCtrl::OnCameraRecover() {
  _isFocus = true;
  _targetSize = WithinLimits(_cameraPreSize);
}

void CameraCtrl::OnCameraStartFollow(engine::Transform* obj) {
  if (!obj) return;
  _followTarget = obj;
  _isFollowing = true;
}

void CameraCtrl::OnCameraEndFollow() {
  _followTarget.Reset();
  _isFollowing = false;
}

// ---- Every frame ----

std::optional<engine::Vector3> CameraCtrl::ViewportToPlane(engine::Vector2 viewportPoint, float planeY) const {
  const engine::Camera* camera = _mainCamera.Get();
  if (!camera) return std::nullopt;
  return CutPlane(camera->ViewportPointToRay(viewportPoint), planeY);
}

engine::Vector3 CameraCtrl::ClampedPosition() const {
  const engine::Vector3 position = _cameraTransform->position();
  float x = position.x, z = position.z;
  const auto tl = ViewportToPlane({0, 1}), tr = ViewportToPlane({1, 1});
  const auto bl = ViewportToPlane({0, 0}), br = ViewportToPlane({1, 0});
  if (tl && tr && bl && br) {
    const engine::Vector3 lo = _curBounds.min(), hi = _curBounds.max();
    // Where the view is wider than the area, correcting one side would push the other out, and the
    // two corrections would take turns: the view is centred on the area instead.
    if (br->x - tl->x > hi.x - lo.x)
      x += (lo.x + hi.x) * 0.5f - (tl->x + br->x) * 0.5f;
    else if (tl->x < lo.x)
      x += lo.x - tl->x;
    else if (br->x > hi.x)
      x -= br->x - hi.x;
    if (tr->z - bl->z > hi.z - lo.z)
      z += (lo.z + hi.z) * 0.5f - (bl->z + tr->z) * 0.5f;
    else if (bl->z < lo.z)
      z += lo.z - bl->z;
    else if (tr->z > hi.z)
      z -= tr->z - hi.z;
  }
  return {x, StartPos.y, z};
}

void CameraCtrl::PlaceListener() {
  engine::Transform* listener = AudioListener.Get();
  engine::Transform* ct = _cameraTransform.Get();
  if (listener && ct) listener->SetPosition(ct->position() - _audioOffset);
}

void CameraCtrl::LateUpdate() {
  engine::Camera* camera = _mainCamera.Get();
  engine::Transform* ct = _cameraTransform.Get();
  if (!camera || !ct) return;

  // A followed object that is gone ends the following, as OnCameraEndFollow would.
  if (_isFollowing && !_followTarget) _isFollowing = false;
  if (_isFollowing) {
    OnCameraFocus(_followTarget->position(), FocusPos::Center, true);
  } else if (engine::Vector3::Distance(ct->position(), _targetPosition) < kArrived &&
             std::fabs(camera->orthographicSize - _targetSize) < kArrived) {
    _timer = 0;
    _isFocus = false;
    return;
  }

  if (!_isFocus) {
    // The player is in control: the view is kept inside the area of the present zoom.
    _targetSize = camera->orthographicSize;
    _curBounds = BoundsForZoom();
    _targetPosition = ClampedPosition();
  }

  _timer += kGlideRate * engine::World::Current().time().deltaTime;
  const float t = engine::Clamp01(_timer);
  if (engine::Vector3::Distance(ct->position(), _targetPosition) >= kArrived) {
    engine::Vector3 next = engine::Vector3::Lerp(ct->position(), _targetPosition, t);
    next.y = StartPos.y;
    ct->SetPosition(next);
  }
  // The listener follows every move of the camera, the player's pans included.
  PlaceListener();
  if (std::fabs(camera->orthographicSize - _targetSize) >= kArrived) SetZoom(engine::Lerp(Zoom(), _targetSize, t));
  EventManager::OnMoveCamera.BroadCastEvent();
}

// ---- DragCamera ----

void DragCamera::LateUpdate() {
  if (const CameraCtrl* ctrl = CameraCtrl::GetInstance(); ctrl && ctrl->IsFocus()) return;
  if (engine::Camera* camera = GetComponent<engine::Camera>()) {
    engine::Transform* ct = camera->transform();
    for (const engine::GestureEvent& e : engine::World::Current().gestures().events()) {
      if (e.kind != engine::GestureEvent::Kind::DragMove) continue;
      // The ground point that was under the pointer comes to lie under it again.
      const auto from = CutPlane(camera->ScreenPointToRay(e.position - e.delta), 0);
      const auto to = CutPlane(camera->ScreenPointToRay(e.position), 0);
      if (!from || !to) continue;
      engine::Vector3 next = ct->position() + (*from - *to);
      next.y = ct->position().y;
      ct->SetPosition(next);
    }
  }
  EventManager::OnMoveCamera.BroadCastEvent();
}

// ---- PinchCamera ----

void PinchCamera::Awake() {
  if (zoomMax < zoomMin) {
    engine::LogWarning("PinchCamera on {}: zoom limits {} > {}; they are swapped", name(), zoomMin, zoomMax);
    std::swap(zoomMin, zoomMax);
  }
  _camera = GetComponent<engine::Camera>();
  if (!_camera) engine::LogError("PinchCamera on {}: the object has no camera", name());
  _zoom = engine::Clamp(_camera ? _camera->orthographicSize : zoomMin, zoomMin, zoomMax);
}

void PinchCamera::Start() {
  if (engine::Camera* camera = _camera.Get())
    if (engine::Transform* fx = camera->transform()->Find("FXCamera"))
      _fxCamera = fx->gameObject()->GetComponent<engine::Camera>();
  Apply();
}

void PinchCamera::SetZoom(float value) {
  if (!std::isfinite(value)) return;
  _zoom = engine::Clamp(value, zoomMin, zoomMax);
  Apply();
}

void PinchCamera::LateUpdate() {
  // Spread fingers (a factor above 1) bring the view closer: a smaller orthographic size. The ground
  // point between the fingers stays under them, as far as the zoom limits let the view move.
  for (const engine::GestureEvent& e : engine::World::Current().gestures().events()) {
    if (e.kind != engine::GestureEvent::Kind::Pinch || e.scale == 1) continue;
    engine::Camera* camera = _camera.Get();
    const auto before = camera ? CutPlane(camera->ScreenPointToRay(e.position), 0) : std::nullopt;
    SetZoom(_zoom / e.scale);
    if (!before) continue;
    if (const auto after = CutPlane(camera->ScreenPointToRay(e.position), 0)) {
      engine::Transform* ct = camera->transform();
      engine::Vector3 next = ct->position() + (*before - *after);
      next.y = ct->position().y;
      ct->SetPosition(next);
    }
  }
  Apply();
}

void PinchCamera::Apply() {
  engine::Camera* camera = _camera.Get();
  if (!camera) return;
  camera->orthographicSize = _zoom;
  if (engine::Camera* fx = _fxCamera.Get()) fx->orthographicSize = camera->orthographicSize;
}
