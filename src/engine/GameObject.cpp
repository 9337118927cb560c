/*
 * Keeps the tree of scene objects and works out where each one stands in the world. An object is
 * owned by its parent's children_ or, as a root, by its scene's roots_, so moving one means taking
 * its unique_ptr out of one list and putting it in another. Edits bump global version counters,
 * and caches compare versions rather than being told of each change. World placements and the
 * active state are computed when asked for, kept, and forgotten down the tree when something above
 * them changes. Changes of the effective active state are passed on to World, which must be
 * current for that.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <cstring>
#include <typeindex>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/LayoutNode.h"

namespace engine {

namespace detail {
// Starts above the zero that a cache of a search starts with, so a new cache always looks.
uint64_t hierarchyVersion = 1;
uint64_t structureVersion = 1;
uint64_t canvasTreeVersion = 1;
uint64_t childrenVersion = 0;
// Versions are handed out by pre-increment, so the first real one is 1 and 0 can stand for "none
// computed yet" in positionAt_ and rotationAt_.
uint64_t placementVersion = 0;

uint32_t ComponentClassNumber(const std::type_info& type) {
  static std::unordered_map<std::type_index, uint32_t> numbers;
  // The argument is computed before insertion, so the first class gets 1 and the second 2; a class
  // already in the map keeps its number. 0 stays free to mean "not numbered yet".
  const auto [it, added] = numbers.emplace(std::type_index(type), static_cast<uint32_t>(numbers.size() + 1));
  return it->second;
}
}  // namespace detail

// ---- Transform ----

const std::string& Transform::name() const { return gameObject_->name(); }

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent()) t = t->parent();
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
  // The walk starts at this transform itself, so it counts as its own child. SetParent relies on
  // that to refuse an object as its own parent.
  for (const Transform* t = this; t; t = t->parent())
    if (t == other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* go = gameObject_;
  if (newParent == parent()) return;
  if (newParent && newParent->IsChildOf(this)) {
    LogError("Transform.SetParent: {} cannot become a child of its own descendant {}", name(), newParent->name());
    return;
  }
  // The world placement and activity must be read before Detach, which clears the parent they are
  // derived from.
  Vector3 pos = position();
  Quaternion rot = rotation();
  Vector3 scale = lossyScale();
  bool wasActive = go->activeInHierarchy();

  // Detach tells its old parent's layout; the new parent's hears below.
  std::unique_ptr<GameObject> self = go->Detach();
  detail::NoteStructureChanged();
  if (newParent) {
    GameObject* p = newParent->gameObject_;
    go->SetParentObject(p);
    go->NoteActivationChanged();
    // Detach leaves scene_ as it was, so the subtree is walked only when the new parent lives in
    // another scene.
    if (p->scene_ != go->scene_) go->SetSceneRecursive(p->scene_);
    p->children_.push_back(std::move(self));
    p->NoteChildrenChanged();
  } else {
    go->scene_->roots_.push_back(std::move(self));
    detail::NoteHierarchyChanged();
  }

  // Runs after the new links are in place, because the layout note looks at the new parent's
  // layout node.
  Moved(true);
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    // World scale is a plain product per axis, so the local scale is a quotient: a world scale of
    // 6 under a parent of 2 becomes 3. On an axis where the parent's scale is 0 the world value is
    // taken as it is.
    Vector3 ps = newParent ? newParent->lossyScale() : Vector3::One();
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    // localScale_ was written without its setter, so the flag and the placement version have to be
    // brought up to date here.
    unrotated_ = detail::Unrotated(localRotation_, localScale_);
    Moved(true);
  }
  // Only the net result counts: a move between two active parents reports nothing, although the
  // object was briefly without a parent.
  bool nowActive = go->activeInHierarchy();
  if (wasActive != nowActive && World::HasCurrent()) World::Current().ActivationChanged(go, nowActive);
}

int Transform::childCount() const { return static_cast<int>(gameObject_->children_.size()); }

Transform* Transform::GetChild(int index) const {
  auto& ch = gameObject_->children_;
  if (index < 0 || index >= static_cast<int>(ch.size())) {
    LogError("Transform.GetChild: index {} out of range for {} ({} children)", index, name(), ch.size());
    return nullptr;
  }
  return ch[static_cast<size_t>(index)]->transform();
}

namespace {
// Gives the owning list itself, not a copy, so SetSiblingIndex can reorder through it.
std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject* go, Scene* scene) {
  return go->parentObject() ? const_cast<std::vector<std::unique_ptr<GameObject>>&>(go->parentObject()->children())
                            : const_cast<std::vector<std::unique_ptr<GameObject>>&>(scene->roots());
}
}  // namespace

int Transform::GetSiblingIndex() const {
  auto& sib = SiblingsOf(gameObject_, gameObject_->scene_);
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == gameObject_) return static_cast<int>(i);
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  auto& sib = SiblingsOf(gameObject_, gameObject_->scene_);
  int cur = GetSiblingIndex();
  if (cur < 0) return;
  // The index is the final place, counted after removal: in A B C D, moving A to 2 leaves B C D
  // and then gives B C A D.
  index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  // Ownership is taken out first; erasing a slot that still held the object would destroy it.
  auto self = std::move(sib[static_cast<size_t>(cur)]);
  sib.erase(sib.begin() + cur);
  sib.insert(sib.begin() + index, std::move(self));
  detail::NoteHierarchyChanged();
  gameObject_->NoteCanvasTreeMove();
  if (GameObject* parent = gameObject_->parent_) parent->NoteChildrenChanged();
  gameObject_->NoteLayoutChange();
}

void Transform::SetAsLastSibling() {
  // The size is one past the last place, and the clamp in SetSiblingIndex brings it back.
  SetSiblingIndex(static_cast<int>(SiblingsOf(gameObject_, gameObject_->scene_).size()));
}

// Takes the first child matching each part and never goes back to try a later one of the same
// name. Empty parts are skipped, so "a//b" works like "a/b" and an empty path gives this
// transform.
Transform* Transform::Find(std::string_view path) const {
  const GameObject* cur = gameObject_;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (auto& c : cur->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<GameObject*>(cur)->transform();
}

namespace {

uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// Guards the shortcuts for unrotated transforms, which must give the same bits as the full
// arithmetic. Those sums would turn -0 into +0, and an infinity times a zero into NaN.
bool PassesUnchanged(Vector3 v) {
  auto plain = [](float f) {
    const uint32_t b = Bits(f);
    return b != 0x80000000u && (b & 0x7f800000u) != 0x7f800000u;  // not -0, not infinite or NaN
  };
  return plain(v.x) && plain(v.y) && plain(v.z);
}

}  // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Up the chain of parents, each one's placement applied in turn.
  Vector3 p = local;
  // Scale, then rotation, then offset: unrotated, with scale 2 and position 10, 3 becomes 16,
  // which is then a point in the parent's space.
  for (const Transform* t = this; t; t = t->parent()) {
    if (t->unrotated_ && PassesUnchanged(p))
      p = p + t->localPosition_;
    else
      p = t->localRotation_ * p.Scaled(t->localScale_) + t->localPosition_;
  }
  return p;
}

// Undoes one step of TransformPoint in reverse order: 16 less 10, divided by 2, is 3 again. An
// axis with scale 0 cannot be undone and keeps its value undivided.
Vector3 Transform::InverseLocal(Vector3 p) const {
  Vector3 v = p - localPosition_;
  if (unrotated_ && PassesUnchanged(v)) return v;
  v = localRotation_.Inverse() * v;
  auto div = [](float a, float b) { return b != 0 ? a / b : a; };
  return {div(v.x, localScale_.x), div(v.y, localScale_.y), div(v.z, localScale_.z)};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Down the chain from its root, each placement undone in turn: the chain is gathered first, and a
  // chain deeper than the room kept for it undoes its upper part by the same steps first.
  constexpr size_t kRoom = 16;
  const Transform* chain[kRoom];
  size_t n = 0;
  const Transform* t = this;
  // In a chain of 20, the lowest 16 are gathered and the recursive call handles the upper 4. The
  // loop below then runs from the highest gathered transform down to this one.
  for (; t && n < kRoom; t = t->parent_) chain[n++] = t;
  Vector3 p = t ? t->InverseTransformPoint(world) : world;
  while (n > 0) p = chain[--n]->InverseLocal(p);
  return p;
}

// Needs a parent, which position() has checked, and the version that position() just read, since
// the result is dated with it.
Vector3 Transform::NewPosition(uint64_t version) const {
  worldPosition_ = parent_->TransformPoint(localPosition_);
  positionAt_ = version;
  return worldPosition_;
}

void Transform::SetPosition(Vector3 p) {
  Transform* par = parent();
  SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

Quaternion Transform::NewRotation(uint64_t version) const {
  worldRotation_ = parent_->rotation() * localRotation_;
  rotationAt_ = version;
  return worldRotation_;
}

void Transform::SetRotation(Quaternion q) {
  Transform* par = parent();
  // World rotation is parent times local, so the parent's inverse has to stand on the left.
  SetLocalRotation(par ? par->rotation().Inverse() * q : q);
}

uint64_t Transform::NewChainVersion() const {
  if (parent_) {
    // The parent may not know its own chain either, in which case this climbs until one does or
    // the root is reached. Afterwards every transform on the way knows its value.
    chainVersion_ = parent_->WorldPlacementVersion();
    // Without this mark a later change of the parent would not reach this transform, and its stale
    // version would pass as current.
    parent_->childKnown_ = true;
  } else {
    chainVersion_ = 0;
  }
  chainKnown_ = true;
  return std::max(placementVersion_, chainVersion_);
}

void Transform::ForgetChildrenChains() const {
  childKnown_ = false;
  for (const auto& child : gameObject_->children_) {
    Transform& t = child->transform_;
    // A child that knows nothing has nothing known through it further down, so its subtree can be
    // skipped.
    if (t.chainKnown_) {
      t.chainKnown_ = false;
      if (t.childKnown_) t.ForgetChildrenChains();
    }
  }
}

// Multiplies per axis and ignores rotations; it is not cached, so each call climbs to the root.
Vector3 Transform::lossyScale() const {
  Transform* par = parent();
  return par ? par->lossyScale().Scaled(localScale_) : localScale_;
}

void Transform::LookAt(Vector3 worldTarget) {
  Vector3 d = worldTarget - position();
  // A target within about 0.00001 units gives no usable direction, so the rotation stays as it is.
  if (d.SqrMagnitude() > 1e-10f) SetRotation(Quaternion::LookRotation(d));
}

// ---- GameObject ----

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene), transform_(this) {
  detail::NoteHierarchyChanged();
}

GameObject::~GameObject() {
  // Children first, then components, so handles of both read empty before this object's own anchor.
  children_.clear();
  components_.clear();
  classes_.clear();
  detail::NoteHierarchyChanged();
}

GameObject* GameObject::Create(const std::string& name) { return World::Current().CreateGameObject(name); }

bool GameObject::ActiveChain() const {
  if (!activeChainKnown_) {
    // An object that is itself inactive has its answer without asking the parent.
    activeChain_ = activeSelf_ && (!parent_ || parent_->ActiveChain());
    activeChainKnown_ = true;
  }
  return activeChain_;
}

void GameObject::ForgetActiveChain() {
  // Stopping here is sound because a known answer that rests on this one implies that this one is
  // known.
  if (!activeChainKnown_) return;
  activeChainKnown_ = false;
  for (auto& child : children_) child->ForgetActiveChain();
}

void GameObject::NoteActivationChanged() {
  ForgetActiveChain();
  detail::NoteHierarchyChanged();
}

detail::LayoutNode& GameObject::EnsureLayoutNode() {
  if (!layoutNode_) layoutNode_.reset(new detail::LayoutNode());
  return *layoutNode_;
}

// The scene's part is read afresh each time, so loading a scene does not require dropping the
// cached chain.
bool GameObject::activeInHierarchy() const { return ActiveChain() && scene_ && scene_->isLoaded_; }

void GameObject::SetActiveSelfQuietly(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  NoteCanvasTreeMove();
  if (parent_) parent_->NoteChildrenChanged();
  NoteActivationChanged();
  NoteLayoutChange();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  bool was = activeInHierarchy();
  SetActiveSelfQuietly(value);
  bool now = activeInHierarchy();
  // Switching the flag under an inactive parent changes nothing in the hierarchy, so World is not
  // told.
  if (was != now && World::HasCurrent()) World::Current().ActivationChanged(this, now);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  c->transform_ = &transform_;
  if (c->classNumber_ == 0) c->classNumber_ = detail::ComponentClassNumber(typeid(*c));
  components_.push_back(std::move(component));
  // Must stay in step with components_, since ComponentAt uses the same index for both.
  classes_.push_back(c->classNumber_);
  detail::NoteStructureChanged();
  detail::NoteHierarchyChanged();
  if (detail::ShapesCanvasTree(c)) detail::NoteCanvasTreeChanged();
  NoteLayoutChange();
  if (World::HasCurrent()) {
    World& w = World::Current();
    w.RegisterComponent(c);
    if (activeInHierarchy()) {
      w.AwakeComponent(c);
      // The state is read again because AwakeComponent may have changed it; enableCalled_ is set
      // before the call, so OnEnable finds it already true.
      if (c->enabled_ && !c->enableCalled_ && activeInHierarchy()) {
        c->enableCalled_ = true;
        c->OnEnable();
      }
    }
  }
  return c;
}

// Hands ownership to the caller; dropping the result destroys the whole subtree. scene_ is kept,
// and SetParent uses it to make the object a root.
std::unique_ptr<GameObject> GameObject::Detach() {
  // The layout is told while parent_ is still set, as the parent's layout node decides whether
  // there is anything to mark.
  NoteLayoutChange();
  NoteCanvasTreeMove();
  detail::NoteStructureChanged();
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == this) {
      std::unique_ptr<GameObject> self = std::move(*it);
      list.erase(it);
      if (parent_) parent_->NoteChildrenChanged();
      SetParentObject(nullptr);
      NoteActivationChanged();
      return self;
    }
  }
  return nullptr;
}

void GameObject::SetSceneRecursive(Scene* scene) {
  detail::NoteHierarchyChanged();
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  if (!World::HasCurrent()) return nullptr;
  size_t slash = nameOrPath.find('/');
  std::string_view first = nameOrPath.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
  for (Scene* s : World::Current().loadedScenes()) {
    for (auto& root : s->roots()) {
      if (slash != std::string_view::npos) {
        if (root->name() != first) continue;
        Transform* t = root->transform()->Find(rest);
        // If the path leads to an inactive object, the search goes on with the next root of that
        // name.
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        continue;
      }
      // Depth-first over active objects.
      std::vector<GameObject*> stack{root.get()};
      while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // Nothing below an inactive object can be active in the hierarchy, so its children are not
        // pushed.
        if (!g->activeInHierarchy()) continue;
        if (g->name() == nameOrPath) return g;
        // Pushed in reverse so that the first child is popped first, giving hierarchy order.
        for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
      }
    }
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  if (!World::HasCurrent()) return out;
  for (Scene* s : World::Current().loadedScenes()) {
    for (auto& root : s->roots()) {
      std::vector<GameObject*> stack{root.get()};
      while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (!g->activeInHierarchy()) continue;
        if (g->tag_ == tag) out.push_back(g);
        for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
      }
    }
  }
  return out;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  // Walks all loaded scenes even if the first object matches, then takes the first in hierarchy
  // order.
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine
