#pragma once
// The academy's camera: one orthographic camera looking down at the ground from a fixed height.
//
// CameraCtrl (on the main camera's object) restores the camera's place and zoom per map from the
// preferences, keeps the view inside the map's allowed area (the box collider on its object, grown
// as the player zooms out), glides the camera to points that other subsystems ask for
// (EventManager::OnCameraFocus and the other camera events), follows a moving object, and keeps the
// sound listener on the ground under the centre of the view. DragCamera pans the camera with the
// world's drag gestures (not while a glide is under way); PinchCamera zooms it with pinch gestures
// within its zoom limits and gives the effects camera (its camera's child "FXCamera") the same zoom.
//
// The three run in their LateUpdate, after every Update; on the camera's object they come in the
// order CameraCtrl, DragCamera, PinchCamera, so a glide step, the player's pan and the player's zoom
// of a frame are all on screen in the same frame.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/ui/Camera.h"
#include "framework/FEvent.h"
#include "framework/MonoSingletonAuto.h"
#include "types/CameraCtrlTypes.h"

class PinchCamera;

class CameraCtrl : public MonoSingletonAuto<CameraCtrl>, public CameraCtrlTypes {
 public:
  // Prefixes of the camera's preference keys; the key ends with the map's member name.
  static constexpr const char* kPrefX = "CameraX-";
  static constexpr const char* kPrefZ = "CameraZ-";
  static constexpr const char* kPrefZoom = "CameraZoom-";
  // The preference key of one of the prefixes above for a map: prefix + the map's member name
  // ("CameraX-Tavrin" for map 1); a number that names no map stands as its digits ("CameraX-7").
  static std::string PrefKey(const char* prefix, int32_t mapId);
  // The member name of a map id, or its digits when it names none.
  static std::string MapName(int32_t mapId);

  // Default camera position; its y is the camera's height at all times (scene-set).
  engine::Vector3 StartPos{145, 185, -200};
  // How much the allowed area grows at the widest zoom (scene-set).
  float MaxExtand = 0;
  // The sound listener (scene-set); kept on the ground under the centre of the view.
  engine::Weak<engine::Transform> AudioListener;

  // A glide to a requested point (or back to a saved zoom) is under way.
  bool IsFocus() const { return _isFocus; }

  // First frame: subscribes the camera events, restores the camera for the current map, takes the
  // allowed area from the collider (and switches the collider off), and places the listener.
  void Start() override;
  // The glide, the following and the view clamp; broadcasts OnMoveCamera unless the camera has
  // arrived.
  void LateUpdate() override;

  // The camera events.
  // Glides so that worldPos comes to lie at the screen height of focusPos (the middle across),
  // zoomed to the closest zoom when isZoom.
  void OnCameraFocus(engine::Vector3 worldPos, FocusPos focusPos, bool isZoom);
  // Saves the present zoom for OnCameraRecover.
  void OnCameraSavePre();
  // Glides back to the saved zoom, position unchanged.
  void OnCameraRecover();
  // Follows the object (nothing when it is none) at the closest zoom, in the middle of the view.
  void OnCameraStartFollow(engine::Transform* obj);
  // Stops following; the camera glides on to the last point and arrives.
  void OnCameraEndFollow();

  // Where the ray through a viewport point of the main camera cuts the horizontal plane at height
  // planeY; none without a main camera or when the view runs parallel to the plane.
  std::optional<engine::Vector3> ViewportToPlane(engine::Vector2 viewportPoint, float planeY = 0) const;

  // State, for the panels and tests.
  const engine::Bounds& minBounds() const { return _minBounds; }
  const engine::Bounds& curBounds() const { return _curBounds; }
  engine::Vector3 targetPosition() const { return _targetPosition; }
  float targetSize() const { return _targetSize; }
  bool isFollowing() const { return _isFollowing; }

 private:
  // The zoom the player sees (the pinch component's, or the camera's own without one) and its limits.
  float Zoom() const;
  void SetZoom(float value);
  float ZoomLower() const;
  float ZoomUpper() const;
  // A zoom brought into the limits, so a glide always has a zoom it can reach.
  float WithinLimits(float value) const;
  // The allowed area for the present zoom: the collider's box grown by the zoom's share of MaxExtand.
  engine::Bounds BoundsForZoom() const;
  // The camera position that brings the view back inside the area (centred on an axis where the view
  // is wider than the area).
  engine::Vector3 ClampedPosition() const;
  void PlaceListener();

  engine::Weak<engine::Camera> _mainCamera;
  engine::Weak<engine::Transform> _cameraTransform;
  engine::Bounds _minBounds;
  engine::Bounds _curBounds;
  engine::Vector3 _targetPosition;
  engine::Vector3 _audioOffset;
  engine::Weak<PinchCamera> _pinch;
  bool _isFocus = false;
  float _cameraPreSize = 0;
  float _targetSize = 0;
  float _timer = 0;
  engine::Weak<engine::Transform> _followTarget;
  bool _isFollowing = false;

  Subscription _onFocus, _onSavePre, _onRecover, _onStartFollow, _onEndFollow;
};

// Pans the main camera with the world's drag gestures so that the ground under the pointer stays
// under it; does nothing while the camera controller glides. Broadcasts OnMoveCamera on every late
// update it is in control.
class DragCamera : public engine::Component {
 public:
  void LateUpdate() override;
};

// Zooms its camera (on the same object) with the world's pinch gestures: the orthographic size is
// divided by the pinch factor and kept within the limits, and the camera moves so that the ground point
// at the pinch's centre stays there on the screen. The effects camera, the child "FXCamera" of the
// camera, gets the same size every late update.
class PinchCamera : public engine::Component {
 public:
  // Zoom limits: the closest and the widest orthographic size (scene-set).
  float zoomMin = 10;
  float zoomMax = 60;

  float zoom() const { return _zoom; }
  // Sets the zoom, kept within the limits, and applies it to the camera and the effects camera.
  void SetZoom(float value);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void Apply();

  engine::Weak<engine::Camera> _camera;
  engine::Weak<engine::Camera> _fxCamera;
  float _zoom = 0;
};
