#pragma once
// Whether an effect object emits: Play starts it, Stop ends it. The renderer reads the state.
#include "engine/Component.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }

 private:
  bool playing_ = false;
};

}  // namespace engine
