#pragma once
// Component types by name, each with a factory and its serialised fields, so scene and prefab files can
// create components and set their fields, including references to other objects by path.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/MathJson.h"
#include "engine/Object.h"

namespace engine {

// Resolves "a/b/c" paths while a file is being built; references are set once the whole tree exists.
class BuildContext {
 public:
  using Resolver = std::function<GameObject*(std::string_view path)>;
  explicit BuildContext(Resolver resolver, std::string source)
      : resolver_(std::move(resolver)), source_(std::move(source)) {}
  void Defer(std::function<void(BuildContext&)> fn) { deferred_.push_back(std::move(fn)); }
  GameObject* Resolve(std::string_view path) const { return resolver_(path); }
  void SetResolver(Resolver r) { resolver_ = std::move(r); }
  const std::string& source() const { return source_; }
  // Runs the deferred reference assignments.
  void Finish();

 private:
  Resolver resolver_;
  std::string source_;
  std::vector<std::function<void(BuildContext&)>> deferred_;
};

struct FieldBinding {
  std::string name;
  std::function<void(Component&, const nlohmann::ordered_json&, BuildContext&)> set;
};

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldBinding> fields;
  const FieldBinding* FindField(std::string_view field) const;
};

namespace detail {
template <typename X>
X* Pick(GameObject* g) {
  if (!g) return nullptr;
  if constexpr (std::is_same_v<X, GameObject>)
    return g;
  else if constexpr (std::is_same_v<X, Transform>)
    return g->transform();
  else
    return g->GetComponent<X>();
}
template <typename X>
void ResolveRef(BuildContext& ctx, const nlohmann::ordered_json& v, Weak<X>& out, const std::string& field) {
  if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
    out.Reset();
    return;
  }
  std::string path = v.get<std::string>();
  X* target = Pick<X>(ctx.Resolve(path));
  if (!target) LogWarning("{}: reference {} = \"{}\" names nothing", ctx.source(), field, path);
  out = Weak<X>(target);
}
}  // namespace detail

template <typename T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

  // A value field read with nlohmann's conversions (numbers, strings, vectors, enums, records).
  // The member may belong to a base class of T (the fields a button shares with every selectable).
  template <typename F, typename B>
  requires std::is_base_of_v<B, T> ComponentTypeBuilder& Field(const std::string& name, F B::*member) {
    type_.fields.push_back({name, [member](Component& c, const nlohmann::ordered_json& v, BuildContext&) {
                              static_cast<T&>(c).*member = v.template get<F>();
                            }});
    return *this;
  }
  // A value field set through the component's setter (a field whose changes the engine must hear of).
  template <typename F, typename B>
  requires std::is_base_of_v<B, T> ComponentTypeBuilder& Setter(const std::string& name, void (B::*set)(F)) {
    type_.fields.push_back({name, [set](Component& c, const nlohmann::ordered_json& v, BuildContext&) {
                              (static_cast<T&>(c).*set)(v.template get<std::decay_t<F>>());
                            }});
    return *this;
  }
  // A reference to an object, its transform or one of its components, by path in the same file.
  template <typename X, typename B>
  requires std::is_base_of_v<B, T> ComponentTypeBuilder& Ref(const std::string& name, Weak<X> B::*member) {
    type_.fields.push_back({name, [member, name](Component& c, const nlohmann::ordered_json& v, BuildContext& ctx) {
                              T* self = &static_cast<T&>(c);
                              Weak<T> guard(self);
                              nlohmann::ordered_json value = v;
                              ctx.Defer([guard, member, value, name](BuildContext& cx) {
                                if (T* t = guard.Get()) detail::ResolveRef(cx, value, t->*member, name);
                              });
                            }});
    return *this;
  }
  template <typename X, typename B>
  requires std::is_base_of_v<B, T> ComponentTypeBuilder& RefList(const std::string& name,
                                                                 std::vector<Weak<X>> B::*member) {
    type_.fields.push_back({name, [member, name](Component& c, const nlohmann::ordered_json& v, BuildContext& ctx) {
                              Weak<T> guard(&static_cast<T&>(c));
                              nlohmann::ordered_json value = v;
                              ctx.Defer([guard, member, value, name](BuildContext& cx) {
                                T* t = guard.Get();
                                if (!t) return;
                                (t->*member).clear();
                                for (auto& e : value) {
                                  Weak<X> w;
                                  detail::ResolveRef(cx, e, w, name);
                                  (t->*member).push_back(w);
                                }
                              });
                            }});
    return *this;
  }

 private:
  ComponentType& type_;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  // Registers a component type under its name; registering a name again replaces it.
  template <typename T>
  ComponentTypeBuilder<T> Register(const std::string& name) {
    auto& type = types_[name];
    type = ComponentType{name, [] { return std::unique_ptr<Component>(std::make_unique<T>()); }, {}};
    return ComponentTypeBuilder<T>(type);
  }
  const ComponentType* Find(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }

 private:
  std::map<std::string, ComponentType, std::less<>> types_;
};

}  // namespace engine
