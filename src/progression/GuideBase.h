#pragma once
// Steps of the tutorial guides. The guide manager starts a step's StartUp routine, passes the player's
// taps to it while it is active, and calls Finish before it moves on; a step asks for the next step
// through GuideManager::nextStep when it is done.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"

namespace Guide {

// Kind of step, as named by a step row's guideType.
enum class GuideType : int32_t {
  Defalut = 0,
  Dialog = 1,
  Flow = 2,
  Touch = 3,
};

class GuideBase {
 public:
  virtual ~GuideBase() = default;

  // A tap at a screen point while the step is active.
  virtual void Input(engine::Vector2 /*touchPosition*/) {}
  // Marks the step active, then runs Wait to its end.
  virtual engine::Routine StartUp();
  // Decides when the step is over; the base ends at once.
  virtual engine::Routine Wait();
  // Called by the manager before it moves on.
  virtual void Finish() { IsActive = false; }

  int32_t id = 0;
  GuideType type = GuideType::Defalut;
  bool IsActive = false;
};

}  // namespace Guide
