#pragma once
// The simple name of a type ("TimeManager"), used to name the objects that singletons create.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

template <typename T>
const std::string& SimpleTypeName() {
  static const std::string name = [] {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string full = status == 0 && demangled ? demangled.get() : typeid(T).name();
    size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
  }();
  return name;
}
