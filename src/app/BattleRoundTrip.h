#pragma once
// One trip to the battle scene and back, as the go-to-war and the settlement dialogs ask for it: the
// scene-change request towards a battle level, then, once the battle scene is up, the request back to
// the academy. The frames are run by the caller's step, so the headless loop and the window both drive it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/World.h"

struct BattleRoundTripResult {
  // Both switches ended with their pop-up hidden and the scene they aimed at running.
  bool done = false;
  int64_t frames = 0;
  double gameSeconds = 0;
  // Why the trip stopped short; empty when done.
  std::string error;
};

// The level the trip goes to.
constexpr int32_t kRoundTripLevel = 1;
// The most game seconds each of the two switches may take.
constexpr double kSwitchSeconds = 180;

// Requests the switch to the battle and runs frames with step (each frame dt seconds) until the
// battle scene runs and the pop-up has gone, then the same for the way back, until the academy's
// managers and spawner are ready again.
BattleRoundTripResult RunBattleRoundTrip(engine::World& world, const std::function<void()>& step, float dt);

// The scenes' names in summaries: "loading", "academy", "battle" by build index ("scene 5" otherwise).
std::string SceneLabel(int buildIndex);
// "scenes: 2 switches (academy -> battle -> academy)"; from a list of build indices, the first the
// scene the run started in.
std::string SceneSwitchSummary(const std::vector<int>& scenes);
