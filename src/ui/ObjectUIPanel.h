#pragma once
// The world-following interface panel: small elements (progress rings, value bars, faces, money
// amounts, speech bubbles) shown over objects of the world and moved with the camera.
//
// A character or world object broadcasts OnShowObjUI with the transform to follow and a payload; the
// panel takes an idle element of the payload's kind from its pool (or copies the kind's template when
// the pool is empty), places it over the object, lets the payload fill and animate it, and returns it
// to the pool when its time is over. Elements are never destroyed by the panel; the pools fill over
// the first frames (one element a frame) and grow to the most elements of a kind shown at once.
//
// Every showing of an element has its own generation number: the routine that ends a showing, and
// every other release by the pair of followed object and element, only touch the element while it
// still shows that showing, so an element given to a new object (or to the same object again) in the
// meantime is left alone.
//
// Placement: the element's anchored position is the point 6 units above the followed object as the
// main camera sees it, in the panel's rectangle; the element templates are anchored at the panel's
// centre, which is the panel's pivot. Elements move on every camera move (OnMoveCamera) and stay put
// between them; while nothing draws the interface they are not moved, and the first viewer to come
// finds them placed where the objects and the camera are then.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Rect.h"
#include "framework/UIFEventAutoRelease.h"
#include "types/ObjUIParameter.h"
#include "types/UIConstTypes.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

class ExpressionParameter;

class ObjectUIPanel : public UIFEventAutoRelease, public ObjUITemplates {
 public:
  using ObjectUIType = UIConstTypes::ObjectUIType;

  // One shown element and the world object it follows.
  struct FollowStruct {
    engine::Weak<engine::Transform> followTrans;
    engine::Weak<engine::RectTransform> UIRectTrans;
    // The two objects by identity (so a pair still equals itself after one of them was destroyed),
    // the element's showing, and the element's place in the panel's list.
    int64_t followId = 0;
    int64_t uiId = 0;
    uint32_t generation = 0;
    int32_t element = -1;

    bool operator==(const FollowStruct& o) const {
      return followId == o.followId && uiId == o.uiId && generation == o.generation;
    }
    // Both objects are set and still exist.
    explicit operator bool() const { return followTrans && UIRectTrans; }
  };

  // Prewarm passes: each makes one element of every kind, one element a frame.
  int32_t InitCirleNum = 10;

  // Takes the cameras and the panel's rectangle, subscribes the handlers and starts the prewarm.
  void Awake() override;

  // Shows one element for the payload over the followed transform.
  void OnShowObjUI(engine::Transform* followTrans, const std::shared_ptr<ObjUIParameter>& para);
  // Places the element over the object; the kind takes no part.
  void SetUIFollowObj(engine::RectTransform* ui, engine::Transform* obj, ObjectUIType uiType);
  // Whether an element following the transform is shown: of any kind for Default, else of that kind.
  bool IsHaveUIShowingAboutFollow(const engine::Transform* followTrans, ObjectUIType uiType) const;
  // Shown bubbles whose second child carries the room type's number as its name.
  int GetDialogCountsByType(int roomType) const;

  // Releases the shown element with this rectangle and stops the tweens running on it.
  void RemoveObjUI(engine::RectTransform* element);
  // For each kind, releases the first shown element that follows the transform (a graduate's).
  void RemoveObjUIByFollowRole(engine::Transform* roleTran);
  // Releases the first shown element of the kind that follows the transform.
  void RemoveObjUIByType(const engine::Transform* follow, ObjectUIType uiType);
  // For each kind, releases the first shown element equal to the pair.
  void RemoveAllObjUIByFollow(const FollowStruct& follow);
  // Takes the main camera again and releases every shown element.
  void ResetUI();
  // Places every shown element again; releases those whose followed object is gone. While nothing
  // draws the interface the elements stay where they are, to be placed when something comes to.
  void OnMoveCamera();

  // ---- Read-outs ----
  // The shown elements of a kind, in the order they were shown.
  const std::vector<FollowStruct>& ActiveOf(ObjectUIType uiType) const;
  // The idle elements of a kind, and all elements of a kind the panel has made.
  size_t PooledCount(ObjectUIType uiType) const;
  size_t MadeCount(ObjectUIType uiType) const;

 private:
  static constexpr size_t kKinds = 6;  // Default and the five kinds, by number

  struct Element {
    engine::Weak<engine::GameObject> object;
    engine::Weak<engine::RectTransform> rect;
    uint32_t generation = 0;
    bool shown = false;
    // The payload of the last showing; its tweens end when the element shows something else.
    std::shared_ptr<ObjUIParameter> para;
    // The showing (by generation) whose followed object and rectangle were last both found alive, and
    // engine::ObjectsDestroyed() then. An object only dies with that count rising, so while it stays
    // the two are still alive and their handles need no look. Kept: the followed transform and the
    // element's own (a component's transform is its object's for good).
    struct Live {
      uint32_t generation = 0;
      uint64_t at = ~uint64_t{0};
      engine::Transform* follow = nullptr;
      engine::Transform* ui = nullptr;
    } live;
    // Where the last placement put it, and what that placement read: the showing (whose followed object
    // is one for its whole time), that object's world placement's version, and the panel's placing
    // inputs (the camera, its view's version and the panel's rectangle, as _placing numbers them).
    // While they are all as they were, the element's place is the same. (Beside live: a camera move
    // reads both.)
    struct Placed {
      uint32_t generation = 0;
      bool has = false;  // a placement was made
      bool onPanel = false;
      engine::Vector2 local;  // where, when onPanel (the panel had a size on the screen)
      uint64_t placement = 0;
      uint64_t placing = 0;
    } placed;
  };
  // The panel's rectangle as the placements read it, and a number that changes with it.
  struct PanelRect {
    bool laidOut = false;
    engine::Rect rect, screenRect;
    engine::Vector2 scale;
  };

  engine::Routine Init();
  engine::Routine OnExpressionLoop(FollowStruct pair, std::shared_ptr<ExpressionParameter> expressionParameter);
  engine::Routine OnPropertyWord(FollowStruct pair, std::shared_ptr<PropertyProgressParameter> para, float duration);
  engine::Routine OnDelayHide(FollowStruct pair, float duration);

  // A new element of the kind from its template, hidden, or -1 (logged) when there is no template.
  int32_t Make(ObjectUIType kind);
  // The element for a new showing: the front of the kind's queue, or a fresh copy; -1 when none.
  int32_t Take(ObjectUIType kind);
  // Whether the pair's showing is still on.
  bool IsShown(const FollowStruct& pair) const;
  // Takes the pair out of its kind's list, hides its element and queues it; optionally stops its tweens.
  void Release(ObjectUIType kind, size_t index, bool stopTweens);
  // The followed transform and the element's while both live, for a shown pair (see Element::Live);
  // null when either is gone. destroyed: ObjectsDestroyed() now.
  const Element::Live* LiveOf(const FollowStruct& pair, uint64_t destroyed);
  // Releases the pairs whose followed object is gone; with place, places the others over their objects.
  void Follow(bool place);
  engine::Camera* MainCamera();
  engine::Transform* ElementTransform(const FollowStruct& pair) const;

  engine::Weak<engine::Camera> _mainCamera;
  std::array<std::deque<int32_t>, kKinds> _objUIPool;
  std::array<std::vector<FollowStruct>, kKinds> _activeObjUI;
  std::vector<FollowStruct> _removeList;
  engine::Weak<engine::RectTransform> _rectTransform;

  std::vector<Element> _elements;
  std::array<size_t, kKinds> _made{};
  PanelRect _panelRect;
  uint64_t _panelRectVersion = 0;
  // The camera, its view's version and the panel's rectangle version the last camera move placed with,
  // and a number that changes whenever one of them does (0: none yet).
  const engine::Camera* _placingCamera = nullptr;
  uint64_t _placingView = 0;
  uint64_t _placingPanel = 0;
  uint64_t _placing = 0;
  // ObjectsDestroyed() when the pairs were last looked through for gone objects.
  uint64_t _goneCheckedAt = ~uint64_t{0};
  // Shown elements per followed object (by its identity), per kind.
  std::unordered_map<int64_t, std::array<uint16_t, kKinds>> _shownByFollow;
};
