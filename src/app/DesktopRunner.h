#pragma once
// The game in its window: the loading screen, then the academy, drawn by the desktop front end.
#include <filesystem>
#include <optional>

#include "engine/World.h"

struct WindowedOptions {
  std::filesystem::path dataFolder;
  std::optional<std::filesystem::path> screenshot;  // with frames: write a picture after them and stop
  int frames = 0;
};

// Runs until the player closes the window (the game saves); the exit code of the program.
int RunWindowed(engine::World& world, const WindowedOptions& options);
