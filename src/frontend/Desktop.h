#pragma once
// The desktop front end: a window that shows the engine's world and feeds it the pointer.
//
// The world is ticked at a fixed 60 steps a second of game time, whatever the display's refresh; after
// the steps a frame of real time allows, the window draws once. The pointer goes to the interface first
// (a press on an interface element never reaches the world), else to the world: a click taps, a drag
// pans, the wheel (or a two-finger pinch) zooms about the pointer. Escape closes the top pop-up or asks
// whether to quit, in a pop-up of the game's own while the game goes on; F3 shows the navigation view;
// F11 toggles full screen; F12 writes a screenshot into the data folder. Minimising the window or
// leaving it pauses the application (its pause hooks run, as on a phone), coming back resumes it, and
// closing it runs the quit hooks (the game saves).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "frontend/Display.h"

namespace engine {
class World;
}

namespace frontend {

class AudioPlayer;

struct DesktopOptions {
  std::string title = "The Academy";
  int width = 540;  // portrait, as on a phone
  int height = 960;
  bool hidden = false;  // an off-screen window (tests and screenshots)
  // No display at all: the window is SDL's off-screen one over EGL (Mesa's software renderer where no GPU
  // is there), drawn as a hidden window is.
  bool offscreen = false;
  // With screenshotFile set: run this many steps, draw, write the picture as PNG and stop.
  std::optional<std::filesystem::path> screenshotFile;
  int frames = 0;
  std::filesystem::path dataFolder;  // where F12 writes its pictures
  bool sound = true;                 // play the world's audio (off: silent, no audio device opened)
};

struct FrameStats {
  int shapes = 0;
  int worldDrawCalls = 0;
  int particles = 0;
  int interfaceItems = 0;
  int interfaceDrawCalls = 0;
  int navigationLines = 0;      // with the navigation view on: edges, links and path legs
  int navigationTriangles = 0;  // and the triangles of the walkable area
};

class Desktop {
 public:
  // Opens the window and its OpenGL 3.3 core context; check ok() afterwards.
  Desktop(engine::World& world, DesktopOptions options);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  bool ok() const;
  const std::string& error() const;

  // Runs until the window closes, the game quits or (with a screenshot asked for) the frames are done.
  // 0 when it ended normally.
  int Run();

  // Run step by step, for tests and benchmarks.
  void Step();  // one world step of 1/60 s, after the queued window events, and its sound
  void Draw();
  // Shows the frame drawn last in the window (a shown window swaps its buffers; a hidden one keeps it).
  void Present();
  // Waits until the GPU has finished the frame (timing).
  void Finish();
  FrameStats stats() const;
  // Where a world point appeared in the last drawn frame, in pixels from the top left.
  engine::Vector2 WorldToPixel(engine::Vector3 world) const;
  // The pixels of the last drawn frame as RGBA, rows from the top; and writing them as PNG.
  std::vector<unsigned char> ReadPixels(int& width, int& height);
  bool SaveScreenshot(const std::filesystem::path& file);

  // The navigation debug view (F3): the graphs and the agents' paths over the world.
  void ToggleNavigationView();

  // The sound player (null with sound off, and until the first step opens the device).
  const AudioPlayer* audio() const;
  // The player chose to quit, or closed the window: Run ends after this frame.
  bool quitting() const;

  // Pointer input in window pixels (origin top left), as SDL reports it; tests send it like this.
  void PointerDown(int x, int y);
  void PointerMove(int x, int y);
  void PointerUp(int x, int y);
  // Wheel steps (positive away from the player) zoom in about the pointer, as a pinch of two fingers
  // spreading; over the interface they do nothing.
  void Wheel(float steps, int x, int y);

 private:
  void PlaySound();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Whether an off-screen window can draw here (no display needed); the reason when not. It opens one and
// closes it again.
bool OffscreenAvailable(std::string& why);

}  // namespace frontend
