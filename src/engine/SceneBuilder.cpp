/*
 * Turns JSON nodes into trees of game objects. BuildNode creates or loads an object, holds it
 * inactive while placement, components and children are added, and leaves steps that need the
 * finished tree queued on a BuildContext. Once the root exists the context gets a resolver for
 * paths, and Finish runs the queue. A nested prefab has a context of its own, whose Finish is
 * itself a queued step of the outer one. InstantiatePrefab runs this whole sequence and activates
 * the result last.
 */
#include "engine/SceneBuilder.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/PrefabAsset.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace engine {

using Json = nlohmann::ordered_json;

void BuildContext::Finish() {
  // A deferred step may defer more (nested prefabs), so run until none is left.
  while (!deferred_.empty()) {
    // Taken out before the loop, because a step may add to deferred_ and growing a vector while
    // walking it would invalidate the iteration.
    auto batch = std::move(deferred_);
    deferred_.clear();
    for (auto& fn : batch) fn(*this);
  }
}

const FieldBinding* ComponentType::FindField(std::string_view field) const {
  for (auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
  // Constructed on the first call, so code that runs during static initialisation already finds it
  // usable.
  static ComponentRegistry registry;
  return registry;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

namespace {

// Sets only the keys present, so a node that places a prefab keeps the prefab's values for the
// rest. A conversion error ends the three in order: with a bad rotation, the position stays set
// and the scale is not applied.
void ApplyPlacement(const Json& node, GameObject* go) {
  Transform* t = go->transform();
  try {
    if (auto it = node.find("position"); it != node.end()) t->SetLocalPosition(it->get<Vector3>());
    if (auto it = node.find("rotation"); it != node.end()) t->SetLocalEulerAngles(it->get<Vector3>());
    if (auto it = node.find("scale"); it != node.end()) t->SetLocalScale(it->get<Vector3>());
  } catch (const nlohmann::json::exception& e) {
    LogError("Object {}: bad placement: {}", go->name(), e.what());
  }
  if (auto it = node.find("tag"); it != node.end() && it->is_string()) go->SetTag(it->get<std::string>());
}

void AddComponents(const Json& node, GameObject* go, BuildContext& ctx) {
  auto comps = node.find("components");
  if (comps == node.end() || !comps->is_array()) return;
  for (auto& cj : *comps) {
    std::string typeName = cj.value("type", std::string{});
    const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
    if (!type) {
      LogError("{}: unknown component type \"{}\" on {}", ctx.source(), typeName, go->name());
      continue;
    }
    // The enabled flag and the fields are set while the component is still unattached; the object
    // receives it fully configured.
    std::unique_ptr<Component> c = type->create();
    if (auto en = cj.find("enabled"); en != cj.end() && en->is_boolean()) c->SetEnabled(en->get<bool>());
    if (auto fields = cj.find("fields"); fields != cj.end() && fields->is_object()) {
      for (auto& [key, value] : fields->items()) {
        const FieldBinding* f = type->FindField(key);
        if (!f) {
          LogWarning("{}: {} has no field \"{}\"", ctx.source(), typeName, key);
          continue;
        }
        // Caught for each field, so one bad value costs that field alone and the component is
        // still attached.
        try {
          f->set(*c, value, ctx);
        } catch (const nlohmann::json::exception& e) {
          LogError("{}: field {}.{} on {}: {}", ctx.source(), typeName, key, go->name(), e.what());
        }
      }
    }
    go->AttachComponent(std::move(c));
  }
}

// An empty path or "." means the root itself. The root is null when the object behind the caller's
// weak reference is gone.
GameObject* ResolveUnder(GameObject* root, std::string_view path) {
  if (!root) return nullptr;
  if (path.empty() || path == ".") return root;
  Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

}  // namespace

// For a prefab node the prefab's tree is built first, then the node's own placement, components
// and children are applied on top. With {"prefab": "Prefabs/Items/1/1", "position": ...} the
// position is replaced, the prefab's scale stays, and listed children are added to its own.
GameObject* SceneBuilder::BuildNode(const Json& node, Scene* scene, Transform* parent, BuildContext& ctx) {
  World& world = World::Current();
  GameObject* go = nullptr;
  if (auto pf = node.find("prefab"); pf != node.end() && pf->is_string()) {
    auto asset = Resources::LoadPrefab(pf->get<std::string>());
    if (!asset) return nullptr;
    // The prefab's own references resolve inside the prefab.
    auto prefabCtx = std::make_shared<BuildContext>(nullptr, asset->path);
    go = BuildNode(asset->root, scene, parent, *prefabCtx);
    if (!go) return nullptr;
    // Held weakly because the resolver runs later, when the object may already have been
    // destroyed.
    Weak<GameObject> root(go);
    prefabCtx->SetResolver([root](std::string_view p) { return ResolveUnder(root.Get(), p); });
    // The captured shared pointer keeps the nested context alive until the outer queue runs.
    ctx.Defer([prefabCtx](BuildContext&) { prefabCtx->Finish(); });
    if (auto n = node.find("name"); n != node.end() && n->is_string()) go->SetName(n->get<std::string>());
  } else {
    go = world.CreateGameObject(node.value("name", std::string("GameObject")), scene);
    if (parent) go->transform()->SetParent(parent, false);
  }
  // Stay inactive while building so nothing wakes before its fields and references are set.
  bool active = node.value("active", go->activeSelf());
  // The wanted flag had to be read before this line. Without an "active" key it is the object's
  // present one, so a prefab saved inactive stays inactive.
  go->SetActiveSelfQuietly(false);
  ApplyPlacement(node, go);
  // Components added by the placing node use the outer context, so their references start from the
  // enclosing scene or prefab, not from the nested one.
  AddComponents(node, go, ctx);
  if (auto children = node.find("children"); children != node.end() && children->is_array())
    for (auto& child : *children) BuildNode(child, scene, go->transform(), ctx);
  go->SetActiveSelfQuietly(active);
  return go;
}

GameObject* SceneBuilder::InstantiatePrefab(const PrefabAsset& prefab, Transform* parent, const Vector3* position,
                                            const Quaternion* rotation) {
  World& world = World::Current();
  Scene* scene = parent ? parent->gameObject()->scene() : world.activeScene();
  BuildContext ctx(nullptr, prefab.path);
  // Built as a root first and kept inactive, so nothing wakes before the whole tree and its references exist.
  GameObject* go = BuildNode(prefab.root, scene, nullptr, ctx);
  if (!go) return nullptr;
  Weak<GameObject> root(go);
  ctx.SetResolver([root](std::string_view p) { return ResolveUnder(root.Get(), p); });
  // BuildNode has put the prefab's own flag back on the root. It is saved and switched off again,
  // so that parenting under an active object wakes nothing.
  bool active = go->activeSelf();
  go->SetActiveSelfQuietly(false);
  if (parent) go->transform()->SetParent(parent, false);
  // Applied after parenting and after the prefab's own placement, which they override; a null
  // pointer keeps the prefab's value.
  if (position) go->transform()->SetPosition(*position);
  if (rotation) go->transform()->SetRotation(*rotation);
  // References must be filled in before SetActive, since components may use them as soon as they
  // wake.
  ctx.Finish();
  go->SetActive(active);
  return go;
}

GameObject* Instantiate(const PrefabAsset& prefab, Transform* parent) {
  return SceneBuilder::InstantiatePrefab(prefab, parent, nullptr, nullptr);
}

GameObject* Instantiate(std::string_view prefabPath, Transform* parent) {
  // The local shared pointer keeps the asset alive for the whole build, even if the cache is
  // cleared meanwhile.
  auto asset = Resources::LoadPrefab(prefabPath);
  return asset ? Instantiate(*asset, parent) : nullptr;
}

GameObject* Instantiate(const PrefabAsset& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
  return SceneBuilder::InstantiatePrefab(prefab, parent, &position, &rotation);
}

}  // namespace engine
