#include "platform/AndroidBridge.h"

#include <map>
#include <mutex>

#include "engine/Log.h"

namespace platform {

namespace {

struct ClassTable {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<AndroidClass>> classes;
};

// Built on first use, so a class can register while other statics are still being initialised.
ClassTable& Table() {
  static ClassTable table;
  return table;
}

}  // namespace

const std::string& AndroidObject::className() const { return type_->name(); }

AndroidValue AndroidObject::Call(const std::string& method, const AndroidArgs& args) {
  bool known = true;
  AndroidValue result = Invoke(method, args, known);
  if (!known) engine::LogError("{} has no method {}", className(), method);
  return result;
}

// Asks the class the object was made with, not the table, so the object is unaffected when that
// name is unregistered or replaced.
AndroidValue AndroidObject::CallStatic(const std::string& method, const AndroidArgs& args) {
  bool known = true;
  AndroidValue result = type_->CallStatic(method, args, known);
  if (!known) engine::LogError("{} has no static method {}", className(), method);
  return result;
}

AndroidValue AndroidObject::Invoke(const std::string& /*method*/, const AndroidArgs& /*args*/, bool& known) {
  known = false;
  return {};
}

std::shared_ptr<AndroidObject> AndroidClass::New(const AndroidArgs& /*args*/) {
  // shared_from_this needs the class to be owned by a shared_ptr already; otherwise it throws.
  return std::make_shared<AndroidObject>(shared_from_this());
}

AndroidValue AndroidClass::CallStatic(const std::string& /*method*/, const AndroidArgs& /*args*/, bool& known) {
  known = false;
  return {};
}

AndroidValue AndroidClass::GetStatic(const std::string& /*field*/, bool& known) {
  known = false;
  return {};
}

namespace android {

void RegisterClass(std::shared_ptr<AndroidClass> type) {
  if (!type) return;
  ClassTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  // std::move is just a cast here: the pointer is emptied inside the assignment, after name() has
  // supplied the key.
  table.classes[type->name()] = std::move(type);
}

void UnregisterClass(const std::string& name) {
  ClassTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  table.classes.erase(name);
}

// Hands out a shared pointer, so the class stays alive for the caller even if another thread
// unregisters it. The lock ends here, so New and the static methods run without it and may use the
// table themselves.
std::shared_ptr<AndroidClass> FindClass(const std::string& name) {
  ClassTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto it = table.classes.find(name);
  return it == table.classes.end() ? nullptr : it->second;
}

std::shared_ptr<AndroidObject> NewObject(const std::string& className, const AndroidArgs& args) {
  std::shared_ptr<AndroidClass> type = FindClass(className);
  if (!type) {
    engine::LogError("No class {} on this device", className);
    return nullptr;
  }
  return type->New(args);
}

AndroidValue CallStatic(const std::string& className, const std::string& method, const AndroidArgs& args) {
  std::shared_ptr<AndroidClass> type = FindClass(className);
  if (!type) {
    engine::LogError("No class {} on this device", className);
    return {};
  }
  bool known = true;
  AndroidValue result = type->CallStatic(method, args, known);
  if (!known) engine::LogError("{} has no static method {}", className, method);
  return result;
}

AndroidValue GetStatic(const std::string& className, const std::string& field) {
  std::shared_ptr<AndroidClass> type = FindClass(className);
  if (!type) {
    engine::LogError("No class {} on this device", className);
    return {};
  }
  bool known = true;
  AndroidValue result = type->GetStatic(field, known);
  if (!known) engine::LogError("{} has no static field {}", className, field);
  return result;
}

}  // namespace android

}  // namespace platform
