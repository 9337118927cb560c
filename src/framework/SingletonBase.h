#pragma once
// A plain manager object created on first use and kept until the process ends.
#include <memory>

template <typename T>
class SingletonBase {
 public:
  virtual ~SingletonBase() = default;

  // Creates the object on first read and runs its Init. The object is stored before Init runs, so a read
  // from inside Init returns the same, partly set-up object.
  static T& instance() {
    if (!_instance) {
      _instance = std::make_unique<T>();
      _instance->Init();
    }
    return *_instance;
  }
  // Reading it creates the instance, so it is always true.
  static bool instanceExists() {
    instance();
    return true;
  }

  virtual void Init() = 0;

 protected:
  inline static std::unique_ptr<T> _instance;
};
