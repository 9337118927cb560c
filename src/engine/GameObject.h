#pragma once
// Scene objects and their transforms.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class World;

namespace detail {
// Bumped whenever the object trees change in a way a search of them could notice: objects created,
// destroyed, moved, reordered or (de)activated, components added, enabled, disabled or retired, scenes
// added or taken away.
extern uint64_t hierarchyVersion;
inline void NoteHierarchyChanged() { ++hierarchyVersion; }
// Bumped whenever an object's chain of parents, or the components on an object, may have changed:
// parents set, components attached, retired or freed. Activity and order play no part.
extern uint64_t structureVersion;
inline void NoteStructureChanged() { ++structureVersion; }
// Bumped whenever which canvases are the interface's root canvases, their order, or the content size
// fitters under them may have changed: a canvas or fitter attached, enabled, disabled, retired or freed;
// an object marked as holding or lying above one (GameObject::inCanvasTree) (de)activated, moved or
// reordered; scenes added, loaded or taken away. Changes elsewhere in the trees leave it alone: objects
// without a canvas or fitter in them shift the places of their siblings, never their order.
extern uint64_t canvasTreeVersion;
inline void NoteCanvasTreeChanged() { ++canvasTreeVersion; }
}  // namespace detail

namespace detail {
// Finding components by type without a dynamic_cast per component: every class of component that is
// attached gets a number (from 1), and every type looked up keeps a table, by that number, of where the
// looked-up type lies inside a component of that class (its byte offset from the Component base) or
// that it does not. Each pair is learnt once, by a dynamic_cast on the first component of the class met.
uint32_t ComponentClassNumber(const std::type_info& type);
struct CastTable {
  static constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min();
  static constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::max();
  std::vector<std::ptrdiff_t> offsets;  // by class number
};
template <typename T>
inline CastTable castTable{};

// The component as a T, or nullptr where it is none; C is Component (a template parameter only so
// that this header needs no complete Component).
template <typename T, typename C>
T* ComponentAs(C* c) {
  if constexpr (std::is_same_v<T, C>) {
    return c;
  } else {
    CastTable& table = castTable<T>;
    uint32_t n = c->classNumber_;
    if (n < table.offsets.size()) {
      const std::ptrdiff_t offset = table.offsets[n];
      if (offset == CastTable::kNotA) return nullptr;
      if (offset != CastTable::kUnknown) return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }
    if (n == 0) n = c->classNumber_ = ComponentClassNumber(typeid(*c));
    T* t = dynamic_cast<T*>(c);
    if (table.offsets.size() <= n) table.offsets.resize(n + 1, CastTable::kUnknown);
    table.offsets[n] = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : CastTable::kNotA;
    return t;
  }
}
}  // namespace detail

namespace detail {
// The interface layout's record of an element (engine/ui/LayoutNode.h).
struct LayoutNode;
struct LayoutNodeDeleter {
  void operator()(LayoutNode* node) const;
};
void MarkLayoutDirty(GameObject* go);
void MarkLayoutMoved(GameObject* go);
void NoteLayoutResultChanged(GameObject* go);
// Whether the component is a canvas or a content size fitter (whose changes bump canvasTreeVersion).
bool ShapesCanvasTree(const Component* c);

// Bit for bit: a value set again changes nothing.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A rotation whose vector part is zero (of either sign) and whose w is exactly 1, with a scale of
// exactly 1: applying it, or its inverse, to a point leaves the point's bits as they are whenever the
// point passes PassesUnchanged. The rotation's cross products are then all zeros, and adding a zero
// changes no finite number but a -0 (which becomes +0); scaling or dividing by 1 changes nothing.
inline bool Unrotated(const Quaternion& q, Vector3 scale) {
  auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
  return ((bits(q.x) | bits(q.y) | bits(q.z)) & 0x7fffffffu) == 0 && bits(q.w) == 0x3f800000u &&
         bits(scale.x) == 0x3f800000u && bits(scale.y) == 0x3f800000u && bits(scale.z) == 0x3f800000u;
}

// Bumped by every change of a transform's local placement or parent; each transform keeps the value of
// its own last change, so a world placement derived from a chain of transforms is still current while
// the largest of the chain's values is unchanged.
extern uint64_t placementVersion;
// Counts every change of any object's children (see GameObject::childrenVersion).
extern uint64_t childrenVersion;
}  // namespace detail

// The version of the object trees (see detail::hierarchyVersion): a cache of what a search of the loaded
// scenes found stays true for as long as this number is unchanged.
inline uint64_t HierarchyVersion() { return detail::hierarchyVersion; }

// Placement of an object: local position, rotation and scale relative to its parent, and its ordered children.
class Transform : public Object {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}

  GameObject* gameObject() const { return gameObject_; }
  const std::string& name() const;

  Transform* parent() const { return parent_; }
  // Moves this object under a new parent (nullptr: a root of its scene). With worldPositionStays the
  // world placement is kept, otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;

  int childCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Finds a descendant by a "a/b/c" path of child names, inactive ones included.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    if (detail::SameBits(localPosition_, p)) return;
    const bool rotationKept = RotationCurrent();
    localPosition_ = p;
    MovedWithin();
    KeepRotation(rotationKept);
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    if (detail::SameBits(localRotation_, q)) return;
    const bool positionKept = PositionCurrent();
    localRotation_ = q;
    unrotated_ = detail::Unrotated(localRotation_, localScale_);
    Moved(false);
    KeepPosition(positionKept);
  }
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    if (detail::SameBits(localScale_, s)) return;
    const bool positionKept = PositionCurrent(), rotationKept = RotationCurrent();
    localScale_ = s;
    unrotated_ = detail::Unrotated(localRotation_, localScale_);
    MovedWithin();
    KeepPosition(positionKept);
    KeepRotation(rotationKept);
  }
  // The largest placement version (detail::placementVersion) of this transform and its parents: the
  // world placement is the same for as long as this is.
  uint64_t WorldPlacementVersion() const {
    if (chainKnown_) [[likely]]
      return std::max(placementVersion_, chainVersion_);
    return NewChainVersion();
  }

  // The world position and rotation; read often, they are computed again only when the chain's
  // placement version moved on since they were last computed.
  Vector3 position() const {
    if (!parent_) return localPosition_;
    const uint64_t version = WorldPlacementVersion();
    if (positionAt_ == version) [[likely]]
      return worldPosition_;
    return NewPosition(version);
  }
  void SetPosition(Vector3 p);
  Quaternion rotation() const {
    if (!parent_) return localRotation_;
    const uint64_t version = WorldPlacementVersion();
    if (rotationAt_ == version) [[likely]]
      return worldRotation_;
    return NewRotation(version);
  }
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;
  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  void LookAt(Vector3 worldTarget);
  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }

 private:
  friend class GameObject;  // keeps parent_
  // A point of the parent's space taken into this transform's local space.
  Vector3 InverseLocal(Vector3 parentPoint) const;
  // The world position or rotation computed under the parent, kept for the given placement version.
  Vector3 NewPosition(uint64_t version) const;
  Quaternion NewRotation(uint64_t version) const;
  // WorldPlacementVersion() with the parents' largest version asked of the parent and kept.
  uint64_t NewChainVersion() const;
  // The own placement changed: what the objects below kept of their parents' versions is stale.
  void ForgetChainsBelow() {
    if (childKnown_) ForgetChildrenChains();
  }
  void ForgetChildrenChains() const;
  // The parent changed: so did the parents' largest version of this transform and of the objects below.
  void ForgetChain() {
    chainKnown_ = false;
    ForgetChainsBelow();
  }
  // The placement changed; so did the interface layout's input where the position or scale did.
  inline void Moved(bool layout);
  // The local position or scale changed: the interface layout places the element again without
  // reading it again.
  inline void MovedWithin();
  bool PositionCurrent() const { return positionAt_ != 0 && positionAt_ == WorldPlacementVersion(); }
  bool RotationCurrent() const { return rotationAt_ != 0 && rotationAt_ == WorldPlacementVersion(); }
  // Called right after an own change (whose version is now the largest of the chain's).
  void KeepPosition(bool wasCurrent) {
    if (wasCurrent) positionAt_ = placementVersion_;
  }
  void KeepRotation(bool wasCurrent) {
    if (wasCurrent) rotationAt_ = placementVersion_;
  }

  GameObject* gameObject_;
  // The parent object's transform, kept by the object as it changes parents (GameObject::parent_):
  // reading the world placement walks the chain of transforms without reading the objects.
  Transform* parent_ = nullptr;
  uint64_t placementVersion_ = ++detail::placementVersion;
  // The largest placement version of the parents, while chainKnown_ (so asking the world placement
  // version does not walk the chain). A transform that knows it has a parent that knows its own, and
  // that parent has childKnown_ set: a change of a placement makes every object below it forget what it
  // kept, stopping where nothing below was known.
  mutable uint64_t chainVersion_ = 0;
  mutable bool chainKnown_ = false;
  mutable bool childKnown_ = false;
  // The world position and rotation as last computed under a parent, with the WorldPlacementVersion()
  // they were computed at (0: none yet): the same for as long as that is. The world position depends on
  // the parents' placements and the own local position only, the world rotation on the parents'
  // rotations and the own local rotation only; so a change of the own placement that leaves a value's
  // inputs alone re-dates a value that was current to the new version (Keep*), instead of dropping it.
  mutable uint64_t positionAt_ = 0;
  mutable Vector3 worldPosition_;
  mutable uint64_t rotationAt_ = 0;
  mutable Quaternion worldRotation_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
  // detail::Unrotated(localRotation_, localScale_), kept with every change of either.
  bool unrotated_ = true;
};

class GameObject : public Object {
 public:
  GameObject(std::string name, Scene* scene);
  ~GameObject() override;

  // Creates an object as a root of the world's active scene.
  static GameObject* Create(const std::string& name);
  // Finds an active object by name (or by "a/b" path from a root) in the loaded scenes.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  Scene* scene() const { return scene_; }
  // A hint for a walk that reads scene() soon: asks the memory for the line that holds it.
  void FetchSceneAhead() const { __builtin_prefetch(&scene_); }

  bool activeSelf() const { return activeSelf_; }
  // Active itself and all its parents, in a scene that has been activated. The parents' part is kept
  // between changes, so asking is cheap.
  bool activeInHierarchy() const;
  void SetActive(bool value);

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  // Adds an already constructed component (used by the scene loader's factories).
  Component* AttachComponent(std::unique_ptr<Component> component);

  template <typename T>
  T* GetComponent() const {
    for (size_t i = 0; i < components_.size(); ++i)
      if (auto* t = ComponentAt<T>(i); t && !IsPendingRemoval(components_[i].get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (size_t i = 0; i < components_.size(); ++i)
      if (auto* t = ComponentAt<T>(i); t && !IsPendingRemoval(components_[i].get())) out.push_back(t);
    return out;
  }
  // Calls fn(T*) on each of the object's components of type T, in order, without gathering them first.
  // fn must not add or remove components of this object.
  template <typename T, typename F>
  void ForEachComponent(F&& fn) const {
    for (size_t i = 0; i < components_.size(); ++i)
      if (auto* t = ComponentAt<T>(i); t && !IsPendingRemoval(components_[i].get())) fn(t);
  }
  // Depth-first in hierarchy order, this object first; active objects only unless includeInactive.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy())
      if (T* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parentObject())
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInParent() const {
    std::vector<T*> out;
    for (const GameObject* g = this; g; g = g->parentObject())
      for (T* t : g->GetComponents<T>()) out.push_back(t);
    return out;
  }

  // The interface layout's record of this object; none until a layout reached it.
  detail::LayoutNode* layoutNode() const { return layoutNode_.get(); }
  detail::LayoutNode& EnsureLayoutNode();
  // Something the interface layout reads of this object changed (its placement, activity, parent,
  // order or components): it and its parent, whose layout group reads its children, are laid out
  // again. Objects the layout never reached (and whose parent it never reached) are left alone.
  void NoteLayoutChange() {
    if (layoutNode_ || (parent_ && parent_->layoutNode_)) detail::MarkLayoutDirty(this);
  }
  // Only its local position or scale changed: it keeps its size and what it read, and is placed anew
  // on the screen.
  void NoteLayoutMove() {
    if (layoutNode_ || (parent_ && parent_->layoutNode_)) detail::MarkLayoutMoved(this);
  }

  // The interface layout's mark that the object holds, or lies above, a canvas or a content size fitter
  // (the layout marks the objects when it looks for its root canvases): a change of a marked object's
  // activity, parent or order bumps detail::canvasTreeVersion.
  bool inCanvasTree() const { return inCanvasTree_; }
  void SetInCanvasTree(bool marked) { inCanvasTree_ = marked; }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // A number that changes whenever the list of children, their order or their active flags change: a
  // list of the active children kept with it holds while it stays.
  uint64_t childrenVersion() const { return childrenVersion_; }
  GameObject* parentObject() const { return parent_; }
  bool destroyRequested() const { return destroyRequested_; }

 private:
  friend class Transform;
  friend class World;
  friend class Scene;
  friend class SceneBuilder;
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (includeInactive || activeInHierarchy())
      for (T* t : GetComponents<T>()) out.push_back(t);
    for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
  }
  // C is Component; a template so that this header needs no complete Component.
  template <typename C>
  static bool IsPendingRemoval(const C* c) {
    return c->destroyed_;
  }
  // The component at i as a T, or none. A component of a class known not to be a T is passed over by
  // its class number alone, without reading the component itself.
  template <typename T>
  T* ComponentAt(size_t i) const {
    const detail::CastTable& table = detail::castTable<T>;
    const uint32_t n = classes_[i];
    if (n < table.offsets.size() && table.offsets[n] == detail::CastTable::kNotA) return nullptr;
    return detail::ComponentAs<T>(components_[i].get());
  }
  // This object and all its parents are active themselves (whatever their scene).
  bool ActiveChain() const;
  // Drops the cached ActiveChain() of this object and of the objects below it whose answer may rest on
  // it; called when its own active flag or its parent changes.
  void ForgetActiveChain();
  // Its active flag or its parent changed: the cached activity below it and the hierarchy version.
  void NoteActivationChanged();
  // Sets the active flag without the enable and disable hooks (objects still being built).
  void SetActiveSelfQuietly(bool value);
  // Moves this object's ownership out of its parent or scene.
  std::unique_ptr<GameObject> Detach();
  void SetSceneRecursive(Scene* scene);

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool destroyRequested_ = false;
  bool inCanvasTree_ = false;
  Scene* scene_;
  GameObject* parent_ = nullptr;  // set through SetParentObject, which keeps the transform's in step
  // ActiveChain(), while activeChainKnown_. An object whose answer is known and asked its parent (it is
  // active itself) has a parent whose answer is known too, so forgetting stops where nothing is known.
  mutable bool activeChain_ = false;
  mutable bool activeChainKnown_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<uint32_t> classes_;  // the class number of each of components_, side by side
  std::vector<std::unique_ptr<GameObject>> children_;
  uint64_t childrenVersion_ = ++detail::childrenVersion;
  std::unique_ptr<detail::LayoutNode, detail::LayoutNodeDeleter> layoutNode_;

  void NoteChildrenChanged() { childrenVersion_ = ++detail::childrenVersion; }
  void SetParentObject(GameObject* parent) {
    parent_ = parent;
    transform_.parent_ = parent ? &parent->transform_ : nullptr;
    transform_.ForgetChain();
  }
  // Its activity, parent or place among its siblings changes.
  void NoteCanvasTreeMove() const {
    if (inCanvasTree_) detail::NoteCanvasTreeChanged();
  }
};

inline void Transform::Moved(bool layout) {
  placementVersion_ = ++detail::placementVersion;
  ForgetChainsBelow();
  if (layout) gameObject_->NoteLayoutChange();
}

inline void Transform::MovedWithin() {
  placementVersion_ = ++detail::placementVersion;
  ForgetChainsBelow();
  gameObject_->NoteLayoutMove();
}

}  // namespace engine
