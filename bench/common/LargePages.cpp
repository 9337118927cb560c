// Each benchmark measures the game with its heap set up as the game's programs set it up at their start,
// before anything of the benchmark runs.
#include "engine/ObjectArena.h"

namespace {

[[maybe_unused]] const bool kHeapPrepared = (engine::PreferLargePagesForHeap(), true);

}  // namespace
