#include "ui/ObjectUIPanel.h"

#include <cmath>
#include <optional>
#include <string>

#include "characters/ExpressionParameter.h"
#include "data/Config.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneBuilder.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/EventManager.h"
#include "simulation/GameManager.h"

namespace {

using ObjectUIType = UIConstTypes::ObjectUIType;

// Pool filling, searches and clearing all walk the kinds in this order. A new kind must be added
// here as well as in Make's switch and IsKind's range.
constexpr ObjectUIType kKindOrder[] = {ObjectUIType::CircleProgress, ObjectUIType::PropertyProgress,
                                       ObjectUIType::Expression, ObjectUIType::MoneyNum, ObjectUIType::DialogBubble};

// A routine's last wait before it ends an element, beyond the element's duration.
constexpr float kHideMargin = 0.1f;
// Seconds between two looks at whether a face should be visible, so a face reacts up to about this
// much late.
constexpr float kExpressionCheck = 0.1f;
// Seconds each changed property stays up before the next one is tried.
constexpr float kChangeLabel = 1.5f;
// Bubbles shown at once per room type, and for students in no room.
constexpr int kBubblesPerRoomType = 2;
// Applies to payloads whose roomType is -1.
constexpr int kBubblesOutsideRooms = 4;

// Turns a kind into an array index without a check, so outside values have to pass IsKind first.
size_t Slot(ObjectUIType kind) { return static_cast<size_t>(kind); }

// A range test: it holds only while the enumerators from CircleProgress to DialogBubble are
// exactly the showable kinds, with nothing else between them.
bool IsKind(ObjectUIType kind) { return kind >= ObjectUIType::CircleProgress && kind <= ObjectUIType::DialogBubble; }

// The point of the rectangle's own space (relative to its pivot, in canvas units) seen at a screen point,
// as the rectangle was last laid out; none before its first layout or while it has no size on the screen.
std::optional<engine::Vector2> ScreenPointToLocalPoint(const engine::RectTransform& rect, engine::Vector2 screen) {
  if (!rect.laidOut()) return std::nullopt;
  const engine::Vector2 scale = rect.screenScale();
  // Guards the divisions below; a panel scaled to almost nothing has no usable inverse.
  if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return std::nullopt;
  const engine::Rect onScreen = rect.screenRect();
  const engine::Rect local = rect.rect();
  // Measures the distance from the screen rectangle's corner, undoes the scale and adds the local
  // corner. With local.x -100, onScreen.x 0, scale 2 and a screen x of 300, the result is -100 +
  // 150 = 50.
  return engine::Vector2{local.x + (screen.x - onScreen.x) / scale.x, local.y + (screen.y - onScreen.y) / scale.y};
}

[[gnu::noinline]] void SetAt(engine::Transform& ui, engine::Vector2 at, float z) {
  ui.SetLocalPosition({at.x, at.y, z});
}

// Puts the element's anchored position, which is its transform's local x and y, at the point. An
// element that stands where it should is left untouched, so the layout sees no change in it. (Most
// stand where they should: the look is made where the camera moves them.)
inline void MoveTo(engine::Transform& ui, engine::Vector2 at) {
  const engine::Vector3 now = ui.localPosition();
  // The same bits are the same place (and setting them again would change nothing): one compare.
  if (engine::detail::SameBits(engine::Vector2{now.x, now.y}, at)) return;
  if (now.x != at.x || now.y != at.y) SetAt(ui, at, now.z);
}

}  // namespace

void ObjectUIPanel::Awake() {
  _mainCamera = MainCamera();
  _rectTransform = GetComponent<engine::RectTransform>();
  _removeList.clear();
  AutoRelease(EventManager::OnShowObjUI.Subscribe(this, &ObjectUIPanel::OnShowObjUI));
  AutoRelease(EventManager::RemoveObjUI.Subscribe(this, &ObjectUIPanel::RemoveObjUIByFollowRole));
  AutoRelease(EventManager::OnMoveCamera.Subscribe(this, &ObjectUIPanel::OnMoveCamera));
  AutoRelease(EventManager::OnResetUI.Subscribe(this, &ObjectUIPanel::ResetUI));
  // The elements left where they were while nothing drew take their places when something comes to.
  engine::World::Current().ui().SetViewerCatchUp(this, [this] { Follow(true); });
  StartRoutine(Init());
}

// Returns the remembered camera while it exists. Otherwise it prefers the GameManager's camera and
// falls back to the engine's main one. The result may still be null, so callers check it.
engine::Camera* ObjectUIPanel::MainCamera() {
  if (engine::Camera* camera = _mainCamera.Get()) return camera;
  GameManager* gm = GameManager::HasInstance() ? GameManager::GetInstance() : nullptr;
  _mainCamera = gm && gm->MainCamera ? gm->MainCamera.Get() : engine::Camera::main();
  return _mainCamera.Get();
}

// ---- The pools ----

engine::Routine ObjectUIPanel::Init() {
  for (int32_t pass = 0; pass < InitCirleNum; ++pass)
    for (ObjectUIType kind : kKindOrder) {
      const int32_t e = Make(kind);
      if (e >= 0) _objUIPool[Slot(kind)].push_back(e);
      // Spreads the instantiation out, one element per frame: InitCirleNum of 2 means ten elements
      // over ten frames.
      co_await engine::EndOfFrame();
    }
}

// Builds one inactive element and returns its index in _elements, or -1 if the kind, its template
// or the template's rectangle is missing. The caller decides whether the index goes into a pool or
// straight into use.
int32_t ObjectUIPanel::Make(ObjectUIType kind) {
  const std::string* path = nullptr;
  switch (kind) {
    case ObjectUIType::CircleProgress:
      path = &circleProgressorTemplate;
      break;
    case ObjectUIType::PropertyProgress:
      path = &propertyProgressorTemplate;
      break;
    case ObjectUIType::Expression:
      path = &expressionTemplate;
      break;
    case ObjectUIType::MoneyNum:
      path = &moneyNumTemplate;
      break;
    case ObjectUIType::DialogBubble:
      path = &dialogBubbleTemplate;
      break;
    case ObjectUIType::Default:
      return -1;
  }
  if (path->empty()) {
    engine::LogError("ObjectUIPanel: no template for element kind {}", static_cast<int32_t>(kind));
    return -1;
  }
  engine::GameObject* go = engine::Instantiate(*path, transform());
  if (!go) return -1;
  auto* rect = go->GetComponent<engine::RectTransform>();
  if (!rect) {
    engine::LogError("ObjectUIPanel: the template {} has no rectangle", *path);
    engine::World::Current().Destroy(go);
    return -1;
  }
  // The running count keeps names of one kind apart: a template object named X yields X0, X1 and
  // so on.
  go->SetName(go->name() + std::to_string(_made[Slot(kind)]++));
  // Where the elements stand is read by nothing but the drawing (the panel's own rectangle is what the
  // placing reads), so a world that draws nothing does not lay them out.
  rect->SetOnlyDrawn(true);
  // Bubbles lie over every other element; later elements of the other kinds under the earlier ones.
  if (kind == ObjectUIType::DialogBubble)
    go->transform()->SetAsLastSibling();
  else
    go->transform()->SetAsFirstSibling();
  go->SetActive(false);
  // Elements are only appended, so an index handed out earlier keeps pointing to the same element.
  _elements.push_back(Element{go, rect, 0, false, nullptr});
  return static_cast<int32_t>(_elements.size() - 1);
}

// Gives back an active element, the one longest in the pool first, or -1 if none could be made.
// The index is in neither the pool nor an active list until OnShowObjUI records it.
int32_t ObjectUIPanel::Take(ObjectUIType kind) {
  std::deque<int32_t>& queue = _objUIPool[Slot(kind)];
  while (!queue.empty()) {
    const int32_t e = queue.front();
    queue.pop_front();
    // An element destroyed from outside the panel is dropped from its pool.
    if (engine::GameObject* go = _elements[static_cast<size_t>(e)].object.Get()) {
      go->SetActive(true);
      return e;
    }
  }
  const int32_t e = Make(kind);
  if (e >= 0) _elements[static_cast<size_t>(e)].object->SetActive(true);
  return e;
}

// Tells whether the showing that pair describes is still running. If an element was shown as
// generation 4, released and shown again as 5, a routine still holding 4 gets false, although the
// element is visible.
bool ObjectUIPanel::IsShown(const FollowStruct& pair) const {
  if (pair.element < 0 || static_cast<size_t>(pair.element) >= _elements.size()) return false;
  const Element& e = _elements[static_cast<size_t>(pair.element)];
  return e.shown && e.generation == pair.generation;
}

engine::Transform* ObjectUIPanel::ElementTransform(const FollowStruct& pair) const {
  engine::RectTransform* rect = pair.UIRectTrans.Get();
  return rect ? rect->transform() : nullptr;
}

// Ends one showing: drops the pair from its active list, lowers the object's count, returns the
// element to its pool and hides it. The index must be valid for that list. With stopTweens false
// the animations are left alone here; OnShowObjUI kills the payload's tweens when the element is
// next used.
void ObjectUIPanel::Release(ObjectUIType kind, size_t index, bool stopTweens) {
  std::vector<FollowStruct>& list = _activeObjUI[Slot(kind)];
  // A copy, since the erase below would invalidate a reference into the list.
  const FollowStruct pair = list[index];
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  if (auto it = _shownByFollow.find(pair.followId); it != _shownByFollow.end()) {
    uint16_t& count = it->second[Slot(kind)];
    if (count > 0) --count;
    bool any = false;
    for (uint16_t c : it->second) any = any || c > 0;
    // An object with nothing left over it loses its entry, so the map does not grow with every
    // object that ever had an element.
    if (!any) _shownByFollow.erase(it);
  }
  Element& element = _elements[static_cast<size_t>(pair.element)];
  element.shown = false;
  _objUIPool[Slot(kind)].push_back(pair.element);
  if (stopTweens) {
    if (element.para) element.para->KillTweens();
    if (engine::RectTransform* rect = element.rect.Get()) engine::tween::KillTweensOf(rect);
  }
  if (engine::GameObject* go = element.object.Get()) go->SetActive(false);
}

// ---- Showing ----

void ObjectUIPanel::OnShowObjUI(engine::Transform* followTrans, const std::shared_ptr<ObjUIParameter>& para) {
  if (!followTrans || !para || !IsKind(para->UIType)) return;
  const ObjectUIType kind = para->UIType;
  if (kind == ObjectUIType::DialogBubble) {
    // The cast is unchecked, so a payload whose UIType is DialogBubble has to be a
    // DialogBubbleParameter.
    const int32_t roomType = static_cast<const DialogBubbleParameter&>(*para).roomType;
    const int cap = roomType == -1 ? kBubblesOutsideRooms : kBubblesPerRoomType;
    if (GetDialogCountsByType(roomType) >= cap) return;
  }
  if (IsHaveUIShowingAboutFollow(followTrans, kind)) {
    // A second face or bubble over one object is not shown; the other kinds replace the old element.
    if (kind == ObjectUIType::Expression || kind == ObjectUIType::DialogBubble) return;
    RemoveObjUIByType(followTrans, kind);
  }

  const int32_t e = Take(kind);
  if (e < 0) return;
  // Fetched only after Take, which may append to _elements.
  Element& element = _elements[static_cast<size_t>(e)];
  // What the element showed before ends here, its animations with it.
  if (element.para) element.para->KillTweens();
  element.para = para;
  element.shown = true;
  // Makes pairs of earlier showings of this element stale, so their routines no longer take it for
  // theirs.
  ++element.generation;
  engine::RectTransform* rect = element.rect.Get();
  // Placed before the payload's animation starts, so the element does not begin where its last
  // showing left it.
  SetUIFollowObj(rect, followTrans, kind);
  para->SetAni(rect->transform());

  FollowStruct pair{followTrans, rect, followTrans->GetInstanceID(), rect->GetInstanceID(), element.generation, e};
  _activeObjUI[Slot(kind)].push_back(pair);
  // Must rise together with the active list, because IsHaveUIShowingAboutFollow reads only this
  // count and Release lowers both.
  ++_shownByFollow[pair.followId][Slot(kind)];

  // The duration is read after SetAni: a payload may set it there.
  if (kind == ObjectUIType::Expression) {
    if (auto face = std::dynamic_pointer_cast<ExpressionParameter>(para)) {
      StartRoutine(OnExpressionLoop(pair, std::move(face)));
      return;
    }
  } else if (kind == ObjectUIType::PropertyProgress) {
    if (auto bars = std::dynamic_pointer_cast<PropertyProgressParameter>(para)) {
      // Read into a local first: bars is moved from in the next call, and the order in which
      // arguments are evaluated is not fixed.
      const float duration = bars->Duration;
      StartRoutine(OnPropertyWord(pair, std::move(bars), duration));
      return;
    }
  }
  // Also catches a payload of the two special kinds whose actual class did not match the cast, so
  // it still ends after its duration.
  StartRoutine(OnDelayHide(pair, para->Duration));
}

void ObjectUIPanel::SetUIFollowObj(engine::RectTransform* ui, engine::Transform* obj, ObjectUIType /*uiType*/) {
  engine::RectTransform* panel = _rectTransform.Get();
  engine::Camera* camera = MainCamera();
  if (!ui || !obj || !panel || !camera) return;
  const engine::Vector3 screen = camera->WorldToScreenPoint(obj->position() + Config::ROLE_OFFSET);
  if (const auto local = ScreenPointToLocalPoint(*panel, {screen.x, screen.y})) MoveTo(*ui->transform(), *local);
}

// Passing Default asks about any kind at all. The answer comes from the counts, so a face that is
// hidden for the moment still counts as showing.
bool ObjectUIPanel::IsHaveUIShowingAboutFollow(const engine::Transform* followTrans, ObjectUIType uiType) const {
  if (!followTrans) return false;
  const auto it = _shownByFollow.find(followTrans->GetInstanceID());
  if (it == _shownByFollow.end()) return false;
  if (uiType != ObjectUIType::Default) return IsKind(uiType) && it->second[Slot(uiType)] > 0;
  for (ObjectUIType kind : kKindOrder)
    if (it->second[Slot(kind)] > 0) return true;
  return false;
}

// Recognises a bubble's room type by the name of its second child, which must be the number as
// text, for example "3" or "-1". Bubbles with fewer than two children are not counted.
int ObjectUIPanel::GetDialogCountsByType(int roomType) const {
  const std::string name = std::to_string(roomType);
  int count = 0;
  for (const FollowStruct& pair : _activeObjUI[Slot(ObjectUIType::DialogBubble)]) {
    const engine::Transform* t = ElementTransform(pair);
    if (t && t->childCount() > 1 && t->GetChild(1)->name() == name) ++count;
  }
  return count;
}

// ---- Releasing ----

void ObjectUIPanel::RemoveObjUI(engine::RectTransform* element) {
  if (!element) return;
  const int64_t id = element->GetInstanceID();
  for (ObjectUIType kind : kKindOrder) {
    const std::vector<FollowStruct>& list = _activeObjUI[Slot(kind)];
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].uiId == id) {
        Release(kind, i, true);
        return;
      }
  }
}

// Ends at most one showing per kind for the object, which is enough because OnShowObjUI never lets
// two of one kind stand over it.
void ObjectUIPanel::RemoveObjUIByFollowRole(engine::Transform* roleTran) {
  if (!roleTran) return;
  const int64_t id = roleTran->GetInstanceID();
  for (ObjectUIType kind : kKindOrder) {
    const std::vector<FollowStruct>& list = _activeObjUI[Slot(kind)];
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].followId == id) {
        Release(kind, i, false);
        // Release has just erased from this list, so the walk stops here and goes on with the next
        // kind.
        break;
      }
  }
}

void ObjectUIPanel::RemoveObjUIByType(const engine::Transform* follow, ObjectUIType uiType) {
  if (!follow || !IsKind(uiType)) return;
  const int64_t id = follow->GetInstanceID();
  const std::vector<FollowStruct>& list = _activeObjUI[Slot(uiType)];
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].followId == id) {
      Release(uiType, i, false);
      return;
    }
}

// Despite its name this does not clear everything over an object: it looks for entries equal to
// the given pair, so other elements over the same object stay.
void ObjectUIPanel::RemoveAllObjUIByFollow(const FollowStruct& follow) {
  for (ObjectUIType kind : kKindOrder) {
    const std::vector<FollowStruct>& list = _activeObjUI[Slot(kind)];
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] == follow) {
        Release(kind, i, false);
        break;
      }
  }
}

void ObjectUIPanel::ResetUI() {
  // Forgetting the camera first forces a new lookup; otherwise MainCamera would return the old one
  // as long as it exists.
  _mainCamera.Reset();
  MainCamera();
  // Each Release shortens the list by one, so index 0 is always the next entry and the loop ends.
  for (ObjectUIType kind : kKindOrder)
    while (!_activeObjUI[Slot(kind)].empty()) Release(kind, 0, false);
}

void ObjectUIPanel::OnMoveCamera() {
  // Where the elements stand is read by nothing but what draws or looks at the interface: while
  // nothing does, they are placed when the first viewer comes (see Awake), and a camera move only
  // lets go of the pairs whose followed object is gone. That can only have happened with the count of
  // destroyed objects risen (every pair's objects were alive when it was shown).
  const bool drawn = engine::World::Current().ui().drawn();
  if (!drawn && _goneCheckedAt == engine::ObjectsDestroyed()) return;
  Follow(drawn);
}

void ObjectUIPanel::Follow(bool place) {
  _removeList.clear();
  engine::RectTransform* panel = place ? _rectTransform.Get() : nullptr;
  engine::Camera* camera = MainCamera();
  if (panel) {
    const PanelRect now{panel->laidOut(), panel->rect(), panel->screenRect(), panel->screenScale()};
    using engine::detail::SameBits;
    const bool same = now.laidOut == _panelRect.laidOut && SameBits(now.rect, _panelRect.rect) &&
                      SameBits(now.screenRect, _panelRect.screenRect) && SameBits(now.scale, _panelRect.scale);
    if (!same || _panelRectVersion == 0) {
      _panelRect = now;
      ++_panelRectVersion;
    }
  }
  const bool places = panel && camera;
  if (places) {
    const uint64_t view = camera->viewVersion();
    if (_placing == 0 || _placingCamera != camera || _placingView != view || _placingPanel != _panelRectVersion) {
      _placingCamera = camera;
      _placingView = view;
      _placingPanel = _panelRectVersion;
      ++_placing;
    }
  }
  const uint64_t placing = _placing;
  // (Releasing a pair destroys nothing: the count stands for the whole look.)
  const uint64_t destroyed = engine::ObjectsDestroyed();
  _goneCheckedAt = destroyed;
  for (ObjectUIType kind : kKindOrder) {
    const std::vector<FollowStruct>& list = _activeObjUI[Slot(kind)];
    const size_t n = list.size();
    for (size_t k = 0; k < n; ++k) {
      const FollowStruct& pair = list[k];
      // Each pair reads its element's record and the two transforms, all long out of the cache: the
      // records are fetched eight pairs on, the transforms they hold four on (hints only).
      if (k + 8 < n) __builtin_prefetch(&_elements[static_cast<size_t>(list[k + 8].element)].live);
      if (k + 4 < n) {
        const Element::Live& next = _elements[static_cast<size_t>(list[k + 4].element)].live;
        __builtin_prefetch(next.follow);
        __builtin_prefetch(next.ui);
      }
      const Element::Live* live = LiveOf(pair, destroyed);
      if (!live) {
        if (!pair.followTrans) _removeList.push_back(pair);
        continue;
      }
      if (!places) continue;
      engine::Transform* follow = live->follow;
      engine::Transform* ui = live->ui;
      // The place is computed again only when something it is computed from changed: the showing (and
      // with it the followed object), the object's placement, the camera, its view or the panel.
      Element::Placed& placed = _elements[static_cast<size_t>(pair.element)].placed;
      const uint64_t placement = follow->WorldPlacementVersion();
      if (!placed.has || placed.generation != pair.generation || placed.placement != placement ||
          placed.placing != placing) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(follow->position() + Config::ROLE_OFFSET);
        const std::optional<engine::Vector2> local = ScreenPointToLocalPoint(*panel, {screen.x, screen.y});
        placed.generation = pair.generation;
        placed.has = true;
        placed.onPanel = local.has_value();
        placed.local = local.value_or(engine::Vector2{});
        placed.placement = placement;
        placed.placing = placing;
      }
      if (placed.onPanel) MoveTo(*ui, placed.local);
    }
  }
  for (const FollowStruct& pair : _removeList) {
    if (engine::RectTransform* ui = pair.UIRectTrans.Get()) {
      RemoveObjUI(ui);
      continue;
    }
    // The element itself is gone too: the pair leaves its list all the same.
    for (ObjectUIType kind : kKindOrder) {
      const std::vector<FollowStruct>& list = _activeObjUI[Slot(kind)];
      for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == pair) {
          Release(kind, i, true);
          break;
        }
    }
  }
  _removeList.clear();
}

const ObjectUIPanel::Element::Live* ObjectUIPanel::LiveOf(const FollowStruct& pair, uint64_t destroyed) {
  // A shown pair's element is its own (a pair leaves its list when its element goes to the pool).
  Element::Live& live = _elements[static_cast<size_t>(pair.element)].live;
  if (live.at == destroyed && live.generation == pair.generation) return &live;
  engine::Transform* follow = pair.followTrans.Get();
  engine::RectTransform* rect = follow ? pair.UIRectTrans.Get() : nullptr;
  if (!rect) return nullptr;
  live = {pair.generation, destroyed, follow, rect->transform()};
  return &live;
}

// ---- The routines that end a showing ----

engine::Routine ObjectUIPanel::OnDelayHide(FollowStruct pair, float duration) {
  co_await engine::WaitSeconds(duration + kHideMargin);
  RemoveAllObjUIByFollow(pair);
}

engine::Routine ObjectUIPanel::OnExpressionLoop(FollowStruct pair,
                                                std::shared_ptr<ExpressionParameter> expressionParameter) {
  while (true) {
    // Both objects alive (the element's object is its rectangle's), or else at least the followed one.
    const bool shown = IsShown(pair);
    const Element::Live* live = shown ? LiveOf(pair, engine::ObjectsDestroyed()) : nullptr;
    if (!shown || !(live || pair.followTrans) || !expressionParameter->isAniShow()) {
      expressionParameter->StopAni();
      RemoveAllObjUIByFollow(pair);
      co_return;
    }
    // The face gives way while anything else shows over the object.
    bool other = false;
    if (const auto it = _shownByFollow.find(pair.followId); it != _shownByFollow.end()) {
      const std::array<uint16_t, kKinds>& shown = it->second;
      other = shown[Slot(ObjectUIType::CircleProgress)] > 0 || shown[Slot(ObjectUIType::PropertyProgress)] > 0 ||
              shown[Slot(ObjectUIType::MoneyNum)] > 0 || shown[Slot(ObjectUIType::DialogBubble)] > 0;
    }
    if (engine::GameObject* face =
            live ? live->ui->gameObject() : _elements[static_cast<size_t>(pair.element)].object.Get())
      if (face->activeSelf() == other) face->SetActive(!other);
    co_await engine::WaitSeconds(kExpressionCheck);
  }
}

// Lets the bars run, then swaps them for the earnings group and steps through the changed
// properties before ending. With a duration of 2 and two properties for which ShowChange returns
// true, that takes 2.1 + 2 × 1.5 = 5.1 seconds.
engine::Routine ObjectUIPanel::OnPropertyWord(FollowStruct pair, std::shared_ptr<PropertyProgressParameter> para,
                                              float duration) {
  co_await engine::WaitSeconds(duration + kHideMargin);
  engine::Transform* ui = ElementTransform(pair);
  if (!IsShown(pair) || !ui) co_return;
  for (int i = 0; i < ui->childCount(); ++i) ui->GetChild(i)->gameObject()->SetActive(false);
  if (engine::Transform* group = ui->Find(objui_paths::kEarnGroup)) group->gameObject()->SetActive(true);
  for (const PropertyProgressParameter::PropertyProgressDomain& domain : para->PropertyDomains) {
    // Checked anew on each round, since the element may have been released, reused or destroyed
    // during the wait.
    ui = ElementTransform(pair);
    if (!IsShown(pair) || !ui) co_return;
    // A property for which ShowChange returns false costs no waiting time.
    if (para->ShowChange(ui, domain)) co_await engine::WaitSeconds(kChangeLabel);
  }
  RemoveAllObjUIByFollow(pair);
}

// ---- Read-outs ----

const std::vector<ObjectUIPanel::FollowStruct>& ObjectUIPanel::ActiveOf(ObjectUIType uiType) const {
  // A value that is not a showable kind reads slot 0, so there is always a list to refer to. The
  // reference is live and changes as elements are shown and released.
  return _activeObjUI[IsKind(uiType) ? Slot(uiType) : 0];
}

// May include elements destroyed from outside, which stay queued until Take meets them.
size_t ObjectUIPanel::PooledCount(ObjectUIType uiType) const {
  return IsKind(uiType) ? _objUIPool[Slot(uiType)].size() : 0;
}

// Counts elements ever made, so it does not fall when one is destroyed; the same number supplies
// the name suffix in Make.
size_t ObjectUIPanel::MadeCount(ObjectUIType uiType) const { return IsKind(uiType) ? _made[Slot(uiType)] : 0; }
