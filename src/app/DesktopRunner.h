#pragma once
// The game in its window: the loading screen, then the academy, drawn by the desktop front end.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/World.h"

struct WindowedOptions {
  std::filesystem::path dataFolder;
  std::optional<std::filesystem::path> screenshot;  // with frames: write a picture after them and stop
  int frames = 0;
};

// The window as the program reaches it. The game's headless program has none, so it loads none of the
// window's libraries (RunAcademy hands a run that asks for the window to the window program).
class WindowFront {
 public:
  virtual ~WindowFront() = default;
  // Whether an off-screen window can draw here; the reason when not.
  virtual bool OffscreenAvailable(std::string& why) const = 0;
  // Runs until the player closes the window (the game saves); the exit code of the program.
  virtual int RunWindowed(engine::World& world, const WindowedOptions& options) const = 0;
};

// The desktop front end of this process.
const WindowFront& DesktopFront();
