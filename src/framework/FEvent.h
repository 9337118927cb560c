#pragma once
// Typed, synchronous events. An event keeps an ordered list of callbacks; subscribing returns a
// release handle; broadcasting calls every callback of the list, in subscription order, on the
// caller's stack. The list is copy-on-write: subscribing and removing build a new list, and a
// broadcast walks the list as it was when the broadcast began, without allocating.
//
// A callback whose target (or owner) is an engine object remembers that object's life anchor, and a
// broadcast skips it once the object is destroyed, so a subscriber that forgot to release is never
// called after its death.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Object.h"

// Undoes one subscription.
class IRelease {
 public:
  virtual ~IRelease() = default;
  virtual void Release() = 0;
};

namespace fevent_detail {

// Incomplete on purpose: a member pointer of an unknown class has the most general layout.
class UnknownClass;
inline constexpr std::size_t kMethodBytes = sizeof(void(UnknownClass::*)());

template <class... T>
struct TypeList {};

// A handler parameter P accepts an event argument A when it takes A by value or by const reference.
template <class P, class A>
inline constexpr bool kParamAccepts = std::is_same_v<std::remove_cvref_t<P>, std::remove_cvref_t<A>> &&
                                      (!std::is_reference_v<P> ||
                                       (std::is_lvalue_reference_v<P> && std::is_const_v<std::remove_reference_t<P>>));

template <class Params, class Args>
struct ParamsAccept : std::false_type {};
template <class... P, class... A>
requires(sizeof...(P) == sizeof...(A)) struct ParamsAccept<TypeList<P...>, TypeList<A...>>
    : std::bool_constant<(kParamAccepts<P, A> && ...)> {
};

// Each callback bound to a function object gets its own id, so it equals only its own copies.
std::uint64_t NextBoundId();

}  // namespace fevent_detail

template <class... Args>
class Callback;
template <class... Args>
class FEventRegister;

// The untyped form of a callback, as the handler list stores it: the target object, the method
// (its bytes), and the typed function that calls the method on the target. Two callbacks made
// separately from the same target and method are equal.
class FDelegate {
 public:
  // Equality is by target and method (or bound function object); the anchor takes no part.
  bool operator==(const FDelegate& other) const noexcept;

  // True when the target is an engine object that has been destroyed.
  bool TargetGone() const noexcept { return _anchor && !_anchor->alive; }

 private:
  template <class...>
  friend class Callback;

  // Stands in for the typed invoker `void (*)(const FDelegate&, const Args&...)`.
  using ErasedInvoker = void (*)();

  void* _target = nullptr;
  ErasedInvoker _invoker = nullptr;
  unsigned char _method[fevent_detail::kMethodBytes] = {};
  std::uint64_t _boundId = 0;
  std::shared_ptr<void> _function;  // the function object of a bound callback
  // The life anchor of a target that is an engine object; null for any other target.
  std::shared_ptr<const engine::detail::Anchor> _anchor;

  template <class T>
  void RememberAnchor(const T* target) {
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      if (target) _anchor = static_cast<const engine::Object*>(target)->anchor();
    }
  }
};

// A typed callback with the event's argument types and no result. Made from a (target, method)
// pair, from a free or static function, or from a function object bound to an owner (equal only
// to itself and its copies). Handler parameters may take each argument by value or by const
// reference.
template <class... Args>
class Callback {
 public:
  template <class T, class C, class... P>
  requires(std::is_base_of_v<C, T>&&
               fevent_detail::ParamsAccept<fevent_detail::TypeList<P...>, fevent_detail::TypeList<Args...>>::value)
      Callback(T* target, void (C::*method)(P...)) {
    using Method = void (C::*)(P...);
    static_assert(sizeof(Method) <= sizeof(_delegate._method), "member pointer too large");
    _delegate._target = static_cast<C*>(target);
    _delegate.RememberAnchor(target);
    std::memcpy(_delegate._method, &method, sizeof(Method));
    _delegate._invoker = reinterpret_cast<FDelegate::ErasedInvoker>(&InvokeMethod<C, Method>);
  }

  template <class... P>
  requires(fevent_detail::ParamsAccept<fevent_detail::TypeList<P...>,
                                       fevent_detail::TypeList<Args...>>::value)
      Callback(void (*function)(P...)) {  // implicit, so a free function passes as it is
    using Function = void (*)(P...);
    static_assert(sizeof(Function) <= sizeof(_delegate._method), "function pointer too large");
    std::memcpy(_delegate._method, &function, sizeof(Function));
    _delegate._invoker = reinterpret_cast<FDelegate::ErasedInvoker>(&InvokeFunction<Function>);
  }

  // A function object (lambda, std::function) on behalf of `owner`. Each call makes a callback
  // that equals only its own copies, so remove it through its release handle or a kept copy. An
  // owner that is an engine object is the callback's target: once it is destroyed the callback is
  // skipped.
  template <class O, class F>
  requires std::is_invocable_v < std::decay_t<F>
  &, const Args&... > static Callback Bind(const O* owner, F&& function) {
    using Function = std::decay_t<F>;
    Callback made;
    made._delegate._target = const_cast<void*>(static_cast<const void*>(owner));
    made._delegate.RememberAnchor(owner);
    made._delegate._function = std::make_shared<Function>(std::forward<F>(function));
    made._delegate._boundId = fevent_detail::NextBoundId();
    made._delegate._invoker = reinterpret_cast<FDelegate::ErasedInvoker>(&InvokeBound<Function>);
    return made;
  }

  // The target object, or the owner of a bound function object; null for a free function.
  const void* Target() const noexcept { return _delegate._target; }
  const FDelegate& Delegate() const noexcept { return _delegate; }

  void operator()(const Args&... args) const { Invoke(_delegate, args...); }

  bool operator==(const Callback& other) const noexcept { return _delegate == other._delegate; }

 private:
  template <class...>
  friend class FEventRegister;

  using Invoker = void (*)(const FDelegate&, const Args&...);

  Callback() = default;

  static void Invoke(const FDelegate& d, const Args&... args) { reinterpret_cast<Invoker>(d._invoker)(d, args...); }

  template <class C, class Method>
  static void InvokeMethod(const FDelegate& d, const Args&... args) {
    Method method;
    std::memcpy(&method, d._method, sizeof(Method));
    (static_cast<C*>(d._target)->*method)(args...);
  }

  template <class Function>
  static void InvokeFunction(const FDelegate& d, const Args&... args) {
    Function function;
    std::memcpy(&function, d._method, sizeof(Function));
    function(args...);
  }

  template <class Function>
  static void InvokeBound(const FDelegate& d, const Args&... args) {
    (*static_cast<Function*>(d._function.get()))(args...);
  }

  FDelegate _delegate;
};

class FEventRegisterBase;

// The release handle of one subscription, as Subscribe returns it. It is move-only and ends the
// subscription when it is destroyed, unless it was released before, so a subscriber keeps it in a
// field for as long as it wants the calls and the subscription can never outlive the subscriber.
// An empty (default-made or moved-from) handle does nothing.
class Subscription final : public IRelease {
 public:
  Subscription() noexcept = default;
  Subscription(Subscription&& other) noexcept;
  // Ends the subscription this handle held (unless released), then takes over the other's.
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() override;

  // Removes every entry equal to the subscribed callback from the event's list, exactly as
  // RemoveEventHandler does, including copies added by other subscriptions. A later call does the
  // same again (it finds nothing unless the callback was added again in between).
  void Release() override;

  // True once Release has been called.
  bool released() const noexcept { return _released; }
  // True when the handle was made by Subscribe (and not moved from).
  explicit operator bool() const noexcept { return _soruce != nullptr; }

 private:
  friend class FEventRegisterBase;
  Subscription(std::shared_ptr<FEventRegisterBase*> source, FDelegate value) noexcept
      : _soruce(std::move(source)), _value(std::move(value)) {}

  // Points at the event; reads null once the event is destroyed.
  std::shared_ptr<FEventRegisterBase*> _soruce;
  FDelegate _value;
  bool _released = false;
};

// The handler list of one event and the untyped operations on it. Events live at a fixed address
// for the whole run, so they are neither copied nor moved.
class FEventRegisterBase {
 public:
  FEventRegisterBase(const FEventRegisterBase&) = delete;
  FEventRegisterBase& operator=(const FEventRegisterBase&) = delete;

  // True while at least one callback is subscribed (a callback whose target is gone still counts
  // until it is released).
  bool HasSubscribers() const noexcept { return _delegate && !_delegate->empty(); }

 protected:
  constexpr FEventRegisterBase() noexcept = default;
  // Tells the outstanding handles that the event is gone, so a handle destroyed later (one held
  // by a static that outlives the events at exit, or by a test past a local event) touches nothing.
  ~FEventRegisterBase();

  // Appends the callback (again, if it is already there).
  void _AddEventHandler(const FDelegate& callback);
  // Appends the callback and returns a handle whose Release removes it.
  [[nodiscard]] Subscription _Subscribe(const FDelegate& callback);
  // Removes every entry equal to the callback; nothing happens when there is none.
  void _RemoveEventHandler(const FDelegate& callback);

  // Ordered handlers; null when there are none. Replaced as a whole, never changed in place.
  std::shared_ptr<const std::vector<FDelegate>> _delegate;

 private:
  friend class Subscription;
  // This event's address, shared with its handles; made at the first Subscribe.
  std::shared_ptr<FEventRegisterBase*> _self;
};

// The typed registration side of an event with zero to six arguments.
template <class... Args>
class FEventRegister : public FEventRegisterBase {
  static_assert(sizeof...(Args) <= 6, "events take at most six arguments");

 public:
  using CallbackType = Callback<Args...>;

  // The subscription lasts as long as the returned handle (or until it is released), so a
  // discarded handle would end it at once.
  [[nodiscard]] Subscription Subscribe(const Callback<Args...>& callback) { return _Subscribe(callback._delegate); }
  void AddEventHandler(const Callback<Args...>& callback) { _AddEventHandler(callback._delegate); }
  void RemoveEventHandler(const Callback<Args...>& callback) { _RemoveEventHandler(callback._delegate); }

  // The same operations, given the target and method directly.
  template <class T, class Method>
  [[nodiscard]] Subscription Subscribe(T* target, Method method) {
    return Subscribe(Callback<Args...>(target, method));
  }
  template <class T, class Method>
  void AddEventHandler(T* target, Method method) {
    AddEventHandler(Callback<Args...>(target, method));
  }
  template <class T, class Method>
  void RemoveEventHandler(T* target, Method method) {
    RemoveEventHandler(Callback<Args...>(target, method));
  }

 protected:
  constexpr FEventRegister() noexcept = default;
  ~FEventRegister() = default;

  // Calls the callbacks of the list as it is now. Subscriptions and releases made meanwhile
  // apply from the next broadcast; a callback whose engine-object target has been destroyed
  // (before or during this broadcast) is skipped; an exception from a callback ends the broadcast
  // and reaches the caller.
  void _BroadCastEvent(const Args&... args) {
    const std::shared_ptr<const std::vector<FDelegate>> snapshot = _delegate;
    if (!snapshot) return;
    for (const FDelegate& callback : *snapshot)
      if (!callback.TargetGone()) Callback<Args...>::Invoke(callback, args...);
  }
};

// A concrete event: anyone holding it may broadcast.
template <class... Args>
class FEvent final : public FEventRegister<Args...> {
 public:
  constexpr FEvent() noexcept = default;

  void BroadCastEvent(const Args&... args) { this->_BroadCastEvent(args...); }
};
