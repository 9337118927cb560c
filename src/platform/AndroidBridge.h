#pragma once
// The game's bridge to the phone side's classes: objects made by class name, static and instance
// methods called by name with boxed arguments, static fields read by name, and game-side proxies that
// implement a phone-side interface and whose methods the phone side calls by name.
//
// There is no phone here: the classes the game names are provided by stand-ins of this folder, which
// register themselves in the bridge's class table (the desktop advertising provider, DesktopAds.h). A
// class nobody registered cannot be made: NewObject answers none with an error log, as a phone without
// the library would. The table may be used from any thread; a proxy's methods run on whatever thread
// the phone side calls them from.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class AndroidObject;
class AndroidProxy;
class AndroidClass;

// A boxed argument or result: nothing, a boolean, a whole number, a text, an object or a proxy.
using AndroidValue = std::variant<std::monostate, bool, int32_t, std::string, std::shared_ptr<AndroidObject>,
                                  std::shared_ptr<AndroidProxy>>;
using AndroidArgs = std::vector<AndroidValue>;

// The value as a type, or none when it holds another.
template <typename T>
T ValueAs(const AndroidValue& value, T fallback = T{}) {
  if (const T* v = std::get_if<T>(&value)) return *v;
  return fallback;
}

// An object of the phone side. Its methods are called by name; a method the object does not have is
// logged as an error and answers nothing.
class AndroidObject : public std::enable_shared_from_this<AndroidObject> {
 public:
  explicit AndroidObject(std::shared_ptr<AndroidClass> type) : type_(std::move(type)) {}
  virtual ~AndroidObject() = default;

  const std::string& className() const;
  // An instance method.
  AndroidValue Call(const std::string& method, const AndroidArgs& args = {});
  // A static method of the object's class.
  AndroidValue CallStatic(const std::string& method, const AndroidArgs& args = {});

 protected:
  // The instance methods of the stand-in; answers false in `known` for a name it does not have.
  virtual AndroidValue Invoke(const std::string& method, const AndroidArgs& args, bool& known);

 private:
  std::shared_ptr<AndroidClass> type_;
};

// A game-side object that implements the phone-side interface `interfaceName`. The phone side calls
// Invoke with the method's name and arguments, from any thread.
class AndroidProxy {
 public:
  explicit AndroidProxy(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}
  virtual ~AndroidProxy() = default;
  const std::string& interfaceName() const { return interfaceName_; }
  // A method the proxy does not implement answers nothing.
  virtual AndroidValue Invoke(const std::string& method, const AndroidArgs& args) = 0;

 private:
  std::string interfaceName_;
};

// A class of the phone side as a stand-in provides it.
class AndroidClass : public std::enable_shared_from_this<AndroidClass> {
 public:
  explicit AndroidClass(std::string name) : name_(std::move(name)) {}
  virtual ~AndroidClass() = default;
  const std::string& name() const { return name_; }

  // A new object of the class (the constructor's arguments as given); none when it cannot be made.
  virtual std::shared_ptr<AndroidObject> New(const AndroidArgs& args);
  // Static methods and fields; `known` false for a name the class does not have.
  virtual AndroidValue CallStatic(const std::string& method, const AndroidArgs& args, bool& known);
  virtual AndroidValue GetStatic(const std::string& field, bool& known);

 private:
  std::string name_;
};

namespace android {

// The class table. Registering a name again replaces the class.
void RegisterClass(std::shared_ptr<AndroidClass> type);
void UnregisterClass(const std::string& name);
std::shared_ptr<AndroidClass> FindClass(const std::string& name);

// A new object of the named class; none (with an error log) when the class is unknown.
std::shared_ptr<AndroidObject> NewObject(const std::string& className, const AndroidArgs& args = {});
// A static method or field of the named class; nothing (with an error log) when either is unknown.
AndroidValue CallStatic(const std::string& className, const std::string& method, const AndroidArgs& args = {});
AndroidValue GetStatic(const std::string& className, const std::string& field);

}  // namespace android

// The class of the game's player activity; its static field "currentActivity" is the activity that the
// phone-side libraries take as their first argument.
inline constexpr const char* kPlayerActivityClass = "academy.platform.GameActivity";

}  // namespace platform
