#pragma once
// A camera: what the renderer draws the world or the interface through. The main camera is the first
// enabled camera on an active object tagged "MainCamera".
//
// The camera looks along its transform's forward axis with its up axis up on the screen; its view
// covers the whole screen (Screen::width x Screen::height), so its aspect is the screen's. An
// orthographic camera sees a box: orthographicSize is half the view's height in world units, the width
// is that times the aspect, and every ray runs parallel to forward. A perspective one sees a pyramid
// of vertical angle fieldOfView (degrees) from its position.
//
// Points: screen points are pixels with the origin at the bottom left; viewport points run 0..1
// across the view, also from the bottom left. The z of a point given to or returned by the
// conversions is the distance along the forward axis from the camera's position (the camera's
// scale plays no part).
#include <bit>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Physics.h"

namespace engine {

// The size of the screen in pixels; the program sets it (the headless runner keeps the default, a
// portrait phone screen).
struct Screen {
  inline static int width = 1080;
  inline static int height = 1920;
};

class Camera : public Component {
 public:
  bool orthographic = true;
  float orthographicSize = 5;
  float fieldOfView = 60;
  // Cameras draw in ascending depth order.
  float depth = 0;
  // What the view shows where nothing is drawn: the sky.
  Color backgroundColor{0.55f, 0.72f, 0.86f, 1};

  Camera();
  ~Camera() override;

  static Camera* main();
  // The cameras on active objects of the current world's loaded scenes, in the order a search of the
  // scenes meets them (as World::FindObjectsOfType<Camera>() finds them, without the search).
  static std::vector<Camera*> AllActive();

  // Width over height of the view: the screen's.
  float aspect() const;
  // Size of the view in pixels: the screen's (at least 1 x 1).
  float pixelWidth() const;
  float pixelHeight() const;

  // The ray from the camera through a viewport or screen point. Orthographic rays start on the
  // camera's plane (through its position, across forward).
  Ray ViewportPointToRay(Vector2 viewportPoint) const;
  Ray ScreenPointToRay(Vector2 screenPoint) const;
  // Where a world point appears: viewport or screen (x, y) and its distance z along forward.
  Vector3 WorldToViewportPoint(Vector3 worldPoint) const;
  Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
  // The world point seen at viewport or screen (x, y), z along forward from the camera.
  Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
  Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
  // A number that changes whenever what the conversions of world points give may change (the camera's
  // placement, its settings, the screen): a result kept with it holds while it stays.
  uint64_t viewVersion() const { return CurrentView().version; }

 private:
  // What the conversions of world points need of the camera, computed once for as long as the camera's
  // placement, its settings and the screen stay as they were (many points are converted each frame).
  struct View {
    uint64_t placement = 0;  // Transform::WorldPlacementVersion() when computed; 0 none yet
    uint64_t version = 0;    // a number of its own, new at each computation
    // The settings and the screen it was computed with: the bits of the sizes, the screen's pixels.
    uint32_t orthographic = 0, orthographicSize = 0, fieldOfView = 0, screenWidth = 0, screenHeight = 0;
    Quaternion inverseRotation;
    Vector3 position;
    Vector2 half;
  };
  // The view holds while the camera's placement version and every setting it was computed with are
  // the same to the bit (a setting given its old value again leaves it, and any other change is seen).
  // Asked for every character's on-screen test, so the test that it holds is inline.
  const View& CurrentView() const {
    const uint64_t placement = transform()->WorldPlacementVersion();
    if (view_.placement == placement && view_.orthographicSize == std::bit_cast<uint32_t>(orthographicSize) &&
        view_.fieldOfView == std::bit_cast<uint32_t>(fieldOfView) &&
        view_.screenWidth == static_cast<uint32_t>(Screen::width) &&
        view_.screenHeight == static_cast<uint32_t>(Screen::height) &&
        view_.orthographic == static_cast<uint32_t>(orthographic)) [[likely]]
      return view_;
    return NewView(placement);
  }
  // Computes the view again for the camera's placement version now.
  const View& NewView(uint64_t placement) const;
  mutable View view_;
  // Every camera alive, attached or not, in any world.
  inline static std::vector<Camera*> live_;
};

}  // namespace engine
