#pragma once
// The state an animated object shows: named bool parameters and the state last played by name. The
// renderer reads it; game code only sets it.
#include <map>
#include <string>

#include "engine/Component.h"

namespace engine {

class Animator : public Component {
 public:
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  // False for a parameter never set.
  bool GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
  }
  void Play(const std::string& stateName) { state_ = stateName; }
  // The state last played; empty before the first Play.
  const std::string& currentState() const { return state_; }

 private:
  std::map<std::string, bool> bools_;
  std::string state_;
};

}  // namespace engine
