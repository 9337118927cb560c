#pragma once
// Whether a display is there to open a window on: the environment names an X or Wayland display. Kept
// apart from the window itself so a program can ask without loading the window's libraries.
#include <cstdlib>

namespace frontend {

inline bool DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace frontend
