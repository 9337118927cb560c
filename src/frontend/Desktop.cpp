/*
 * Runs the game in an SDL window with an OpenGL context, visible or hidden. Input events are
 * converted to screen pixels and handed to the world's interface and gestures, the world advances
 * in fixed steps, its audio state goes to the AudioPlayer, and the renderers draw the scene with
 * the interface on top. Run does all this against the real clock until something asks to quit;
 * Step, Draw and Present let a caller drive the same parts by hand. Construction reports failure
 * through ok and error, and the other calls need a window that started. The state shared between
 * them lives in Impl.
 */
#include "frontend/Desktop.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Popup.h"
#include "engine/ui/UISystem.h"
#include "frontend/AudioPlayer.h"
#include "frontend/Gl.h"
#include "frontend/NavigationView.h"
#include "frontend/QuitDialog.h"
#include "frontend/UIRenderer.h"
#include "frontend/WorldRenderer.h"

namespace frontend {

namespace {
// The world advances by this fixed amount whatever the display's refresh rate; Run decides how
// many steps a frame needs.
constexpr double kStep = 1.0 / 60.0;
// After a stall, at most this many steps catch up in one frame; the rest of the time is dropped.
constexpr int kMaxStepsPerFrame = 5;
// The pinch factor of one wheel notch.
constexpr float kZoomPerWheelStep = 1.1f;
}  // namespace

namespace {

// The context every window asks for: OpenGL 3.3 core with a depth buffer.
void SetContextAttributes() {
  // SDL reads these attributes while it creates a window and its context, so they have to be set
  // after SDL starts and before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Starts SDL's video, on the off-screen driver when asked; the choice of driver is that start's alone.
int InitVideo(bool offscreen) {
  if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  const int result = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  return result;
}

}  // namespace

// Tries the whole chain of video start, window and context, then takes it all down again. The
// closing SDL_Quit shuts down every SDL subsystem, so this must not run while a Desktop is open.
// The reason is written to why only on failure, and before the clean-up calls could replace SDL's
// error text.
bool OffscreenAvailable(std::string& why) {
  if (InitVideo(true) != 0) {
    why = std::string("SDL's off-screen video does not start: ") + SDL_GetError();
    return false;
  }
  SetContextAttributes();
  SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) why = std::string("no off-screen OpenGL 3.3 context: ") + SDL_GetError();
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return context != nullptr;
}

// The world is held by reference and must outlive the Desktop. The viewer is built from it, so
// world has to stay declared before viewer.
struct Desktop::Impl {
  engine::World& world;
  DesktopOptions options;
  // The window draws the whole interface.
  engine::UISystem::Viewer viewer{world.ui()};
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // Empty means the start succeeded; ok tests nothing else.
  std::string error;
  std::unique_ptr<WorldRenderer> worldRenderer;
  std::unique_ptr<UIRenderer> uiRenderer;
  std::unique_ptr<NavigationView> navigationView;
  bool showNavigation = false;
  std::unique_ptr<AudioPlayer> audio;
  QuitDialog quitDialog;
  int windowedW = 0, windowedH = 0, windowedX = 0, windowedY = 0;  // the window's place before full screen
  bool paused = false;
  // Set by the window's close event, by Escape when it cannot ask, and by a confirmed quit dialog;
  // the loop in Run ends on it.
  bool closing = false;
  // The drawable size is in pixels and the window size in the units of mouse events. They differ
  // on high-density displays.
  int drawableW = 0, drawableH = 0;
  int windowW = 0, windowH = 0;
  // Off-screen windows draw into their own framebuffer, which pixel reads always see whole.
  GLuint fbo = 0, fboColor = 0, fboDepth = 0;
  int fboW = 0, fboH = 0;

  // Selects where drawing and pixel reads go: the window's own framebuffer when visible, else the
  // private one, which is created on first use and rebuilt when the drawable size changes.
  void BindTarget() {
    if (!options.hidden) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return;
    }
    if (!fbo || fboW != drawableW || fboH != drawableH) {
      if (fbo) {
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &fboColor);
        glDeleteRenderbuffers(1, &fboDepth);
      }
      glGenFramebuffers(1, &fbo);
      // The new framebuffer must be bound before its attachments are made, because they attach to
      // whichever one is bound.
      glBindFramebuffer(GL_FRAMEBUFFER, fbo);
      glGenRenderbuffers(1, &fboColor);
      glBindRenderbuffer(GL_RENDERBUFFER, fboColor);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, drawableW, drawableH);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fboColor);
      glGenRenderbuffers(1, &fboDepth);
      glBindRenderbuffer(GL_RENDERBUFFER, fboDepth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, drawableW, drawableH);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, fboDepth);
      fboW = drawableW;
      fboH = drawableH;
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        engine::LogError("renderer: the off-screen framebuffer is not complete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  }

  Impl(engine::World& w, DesktopOptions o) : world(w), options(std::move(o)) {}

  // Keeps both sizes current and publishes the drawable size to engine::Screen, the same pixel
  // scale ToScreen produces.
  void UpdateSize() {
    SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
    SDL_GetWindowSize(window, &windowW, &windowH);
    engine::Screen::width = drawableW;
    engine::Screen::height = drawableH;
  }

  // Window pixels (origin top left) to screen pixels (origin bottom left, drawable size).
  engine::Vector2 ToScreen(int x, int y) const {
    // With an 800x600 window and a 1600x1200 drawable, the mouse at (100, 50) becomes (200, 1100).
    // A window size of 0 falls back to a scale of 1 instead of dividing by zero.
    const float sx = windowW > 0 ? static_cast<float>(drawableW) / static_cast<float>(windowW) : 1;
    const float sy = windowH > 0 ? static_cast<float>(drawableH) / static_cast<float>(windowH) : 1;
    return {static_cast<float>(x) * sx, static_cast<float>(drawableH) - static_cast<float>(y) * sy};
  }

  // As on a phone sent to the background: the game stands still and is silent while paused, and its
  // pause hooks save the moment, so the time until the resume counts as time away, once.
  void Pause(bool p) {
    // Minimising can bring both a minimise and a focus event. Only the first one changes the
    // state, so the world is told once for each pause and once for each resume.
    if (p == paused) return;
    paused = p;
    world.SendApplicationPause(p);
    // The mixer may be touched only once its device is open, which ok tells.
    if (audio && audio->ok()) p ? Mix_Pause(-1) : Mix_Resume(-1);
  }

  // The back key: the pop-up on top closes (the quit question too), else the quit question comes up.
  void Escape() {
    if (engine::UIPopupManager::Instance().HideTopPopup()) return;
    if (quitDialog.Show()) return;
    // Without a way to ask, Escape quits as asked for; the quit hooks save first.
    engine::LogWarning("the quit question cannot be shown; quitting");
    closing = true;
  }

  // Full screen and back. Leaving full screen, the window gets its own size and place back itself: not every
  // window system restores them (without a window manager the window stays as large as the screen).
  void ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) {
      // The size and place are read before the switch, since afterwards the window reports those
      // of the full screen.
      SDL_GetWindowSize(window, &windowedW, &windowedH);
      SDL_GetWindowPosition(window, &windowedX, &windowedY);
    }
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      engine::LogWarning("full screen cannot be switched: {}", SDL_GetError());
      return;
    }
    if (full && windowedW > 0 && windowedH > 0) {
      SDL_SetWindowSize(window, windowedW, windowedH);
      SDL_SetWindowPosition(window, windowedX, windowedY);
    }
    UpdateSize();
  }

  void F12Screenshot(Desktop& self) {
    const auto stamp = std::chrono::system_clock::now().time_since_epoch();
    const std::filesystem::path file =
        options.dataFolder /
        ("screenshot-" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(stamp).count()) + ".png");
    if (self.SaveScreenshot(file)) engine::LogInfo("screenshot written to {}", file.string());
  }

  // Drains the event queue and sends pointer and wheel input through the Desktop's public methods,
  // so real input and calls made by a caller take the same path.
  void HandleEvents(Desktop& self) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          closing = true;
          break;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
              UpdateSize();
              break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_FOCUS_LOST:
              Pause(true);
              break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED:
              Pause(false);
              break;
            default:
              break;
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT) self.PointerDown(e.button.x, e.button.y);
          break;
        case SDL_MOUSEMOTION:
          // Only movement with the left button held is passed on, so the interface sees drags but
          // no hovering.
          if (e.motion.state & SDL_BUTTON_LMASK) self.PointerMove(e.motion.x, e.motion.y);
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT) self.PointerUp(e.button.x, e.button.y);
          break;
        case SDL_MOUSEWHEEL: {
          int x = 0, y = 0;
          // The wheel's position is asked for separately, and preciseY keeps the fractions of a
          // notch that smooth-scrolling devices report.
          SDL_GetMouseState(&x, &y);
          self.Wheel(e.wheel.preciseY, x, y);
          break;
        }
        // The gesture's centre comes as 0 to 1 and is scaled to window units, as Wheel expects. A
        // distance change of 0.05 counts as one notch.
        case SDL_MULTIGESTURE:
          // A two-finger pinch on a trackpad: its distance change zooms like the wheel.
          if (e.mgesture.numFingers == 2 && e.mgesture.dDist != 0)
            self.Wheel(e.mgesture.dDist * 20.0f, static_cast<int>(e.mgesture.x * static_cast<float>(windowW)),
                       static_cast<int>(e.mgesture.y * static_cast<float>(windowH)));
          break;
        case SDL_KEYDOWN:
          // Key repeats are dropped, so holding Escape does not close one pop-up after another and
          // holding F11 does not switch back and forth.
          if (e.key.repeat) break;
          if (e.key.keysym.sym == SDLK_ESCAPE) {
            Escape();
          } else if (e.key.keysym.sym == SDLK_F3) {
            self.ToggleNavigationView();
          } else if (e.key.keysym.sym == SDLK_F11) {
            ToggleFullscreen();
          } else if (e.key.keysym.sym == SDLK_F12) {
            F12Screenshot(self);
          }
          break;
        default:
          break;
      }
    }
    // The size is read every frame as well: a window system may change it without an event of its own
    // (a full-screen switch under some window managers, none at all).
    UpdateSize();
  }
};

// Each failing stage leaves its message in error and returns early. The object then stays partly
// built, which the destructor allows for by testing what exists.
Desktop::Desktop(engine::World& world, DesktopOptions options)
    : impl_(std::make_unique<Impl>(world, std::move(options))) {
  Impl& m = *impl_;
  // The off-screen driver shows nothing, so it takes the hidden path with its private framebuffer.
  if (m.options.offscreen) m.options.hidden = true;
  if (InitVideo(m.options.offscreen) != 0) {
    m.error = std::string("SDL does not start: ") + SDL_GetError();
    return;
  }
  IMG_Init(IMG_INIT_PNG);
  SetContextAttributes();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= m.options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  m.window = SDL_CreateWindow(m.options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m.options.width,
                              m.options.height, flags);
  if (!m.window) {
    m.error = std::string("the window cannot be opened: ") + SDL_GetError();
    return;
  }
  m.context = SDL_GL_CreateContext(m.window);
  if (!m.context) {
    m.error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
    return;
  }
  // This acts on the current context, which SDL_GL_CreateContext has just set. A visible window
  // waits for the display's refresh; a hidden one has nothing to wait for.
  SDL_GL_SetSwapInterval(m.options.hidden ? 0 : 1);
  m.UpdateSize();
  m.worldRenderer = std::make_unique<WorldRenderer>();
  m.uiRenderer = std::make_unique<UIRenderer>();
  m.navigationView = std::make_unique<NavigationView>();
  if (!m.worldRenderer->Init() || !m.uiRenderer->Init() || !m.navigationView->Init()) {
    m.error = "the renderer cannot start (see the log)";
    return;
  }
}

// The order matters: the audio player closes the mixer while SDL still runs, and the renderers and
// framebuffer go while the context their OpenGL objects belong to still exists.
Desktop::~Desktop() {
  Impl& m = *impl_;
  m.audio.reset();
  m.navigationView.reset();
  m.uiRenderer.reset();
  m.worldRenderer.reset();
  if (m.fbo) {
    glDeleteFramebuffers(1, &m.fbo);
    glDeleteRenderbuffers(1, &m.fboColor);
    glDeleteRenderbuffers(1, &m.fboDepth);
  }
  if (m.context) SDL_GL_DeleteContext(m.context);
  if (m.window) SDL_DestroyWindow(m.window);
  IMG_Quit();
  SDL_Quit();
}

bool Desktop::ok() const { return impl_->error.empty(); }
const std::string& Desktop::error() const { return impl_->error; }

void Desktop::PointerDown(int x, int y) { impl_->world.ui().PointerDown(impl_->ToScreen(x, y)); }
void Desktop::PointerMove(int x, int y) { impl_->world.ui().PointerMove(impl_->ToScreen(x, y)); }
void Desktop::PointerUp(int x, int y) { impl_->world.ui().PointerUp(impl_->ToScreen(x, y)); }
// Positive steps give a factor above 1 and negative ones below it: 2 steps give 1.21, -1 gives
// about 0.91, and 9 is cut to 5, about 1.61.
void Desktop::Wheel(float steps, int x, int y) {
  // The negated comparison refuses NaN along with 0; infinities are caught by the second test.
  if (!(std::fabs(steps) > 0) || !std::isfinite(steps)) return;
  const engine::Vector2 point = impl_->ToScreen(x, y);
  // Where the pointer is over the interface, the wheel does not zoom the world behind it.
  if (impl_->world.ui().Raycast(point)) return;
  // One notch is a tenth closer; a fast spin is capped so one event never jumps across the zoom range.
  impl_->world.gestures().Pinch(point, std::pow(kZoomPerWheelStep, std::clamp(steps, -5.0f, 5.0f)));
}

// Advances exactly one fixed step without looking at the clock, so a caller gets the same amount
// of game time from each call. Nothing is drawn here.
void Desktop::Step() {
  impl_->HandleEvents(*this);
  impl_->world.Tick(static_cast<float>(kStep));
  PlaySound();
  if (impl_->quitDialog.quitChosen()) impl_->closing = true;
}

// The player is kept even when its device does not open, so opening is tried once and not on every
// call. With sound switched off none is created and audio returns null.
void Desktop::PlaySound() {
  // The device opens with the first sound to play, once the game's log has its file.
  if (impl_->options.sound && !impl_->audio) impl_->audio = std::make_unique<AudioPlayer>();
  if (impl_->audio) impl_->audio->Update(engine::ReadAudioFrame(impl_->world));
}

const AudioPlayer* Desktop::audio() const { return impl_->audio.get(); }

// The dialog is asked directly as well, so its answer counts before the next Step copies it into
// closing. A quit requested by the world itself is not included; Run tests that separately.
bool Desktop::quitting() const { return impl_->closing || impl_->quitDialog.quitChosen(); }

void Desktop::Draw() {
  Impl& m = *impl_;
  m.BindTarget();
  glViewport(0, 0, m.drawableW, m.drawableH);
  glClearColor(0.55f, 0.72f, 0.86f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The world comes first: the navigation view is laid over it with the world renderer's matrix,
  // and the interface is drawn last so that it covers both.
  m.worldRenderer->Draw(m.world, engine::Camera::main(), m.drawableW, m.drawableH);
  if (m.showNavigation)
    m.navigationView->Draw(m.world, engine::Camera::main(), m.worldRenderer->viewProjection(), m.drawableH);
  m.uiRenderer->Draw(m.world, m.drawableW, m.drawableH);
  const std::string err = GlErrorText();
  if (!err.empty()) engine::LogError("renderer: {}", err);
}

// Maps -1 to 1 onto drawable pixels with the origin at the top left, matching the rows of
// ReadPixels. On a 1600x1200 drawable, (0, 0) lands on (800, 600) and (-1, 1) on (0, 0). These are
// not the window units PointerDown takes when the two sizes differ.
engine::Vector2 Desktop::WorldToPixel(engine::Vector3 world) const {
  const Impl& m = *impl_;
  const engine::Vector3 ndc = m.worldRenderer->viewProjection().TransformPoint(world);
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(m.drawableW),
          (0.5f - ndc.y * 0.5f) * static_cast<float>(m.drawableH)};
}

// Blocks until the graphics driver has completed every command issued so far.
void Desktop::Finish() { glFinish(); }

void Desktop::Present() {
  if (!impl_->options.hidden) SDL_GL_SwapWindow(impl_->window);
}

void Desktop::ToggleNavigationView() { impl_->showNavigation = !impl_->showNavigation; }

FrameStats Desktop::stats() const {
  const Impl& m = *impl_;
  FrameStats s;
  s.shapes = m.worldRenderer->stats().shapes;
  s.worldDrawCalls = m.worldRenderer->stats().drawCalls;
  s.particles = m.worldRenderer->stats().particles;
  s.interfaceItems = m.uiRenderer->stats().items;
  s.interfaceDrawCalls = m.uiRenderer->stats().drawCalls;
  // The navigation counts are taken only while that view is shown; otherwise they would come from
  // a view this frame did not draw.
  if (m.showNavigation) {
    s.navigationLines = m.navigationView->stats().lines;
    s.navigationTriangles = m.navigationView->stats().triangles;
  }
  return s;
}

// Returns RGBA bytes with the top row first. For a visible window, call it after Draw and before
// Present, because the back buffer's content is undefined after a swap.
std::vector<unsigned char> Desktop::ReadPixels(int& width, int& height) {
  Impl& m = *impl_;
  width = m.drawableW;
  height = m.drawableH;
  std::vector<unsigned char> px(static_cast<size_t>(width * height * 4));
  m.BindTarget();
  if (!m.options.hidden) glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // OpenGL reads from the bottom row up.
  std::vector<unsigned char> flipped(px.size());
  // Rows are copied in reverse order: with a height of 3, output row 0 comes from input row 2.
  const size_t row = static_cast<size_t>(width * 4);
  for (int y = 0; y < height; ++y)
    std::copy_n(px.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * row), row,
                flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
  return flipped;
}

bool Desktop::SaveScreenshot(const std::filesystem::path& file) {
  int w = 0, h = 0;
  std::vector<unsigned char> px = ReadPixels(w, h);
  // The surface uses px's memory without copying it, so px must live until the surface is freed.
  // On little-endian machines this format means the bytes R, G, B, A in memory, the order
  // ReadPixels returns.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!s) {
    engine::LogError("screenshot: {}", SDL_GetError());
    return false;
  }
  std::error_code ec;
  // A failure to create the folder is not reported here; it shows up as the failed save below.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
  if (!ok) engine::LogError("screenshot {} cannot be written: {}", file.string(), IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

// Returns 0 after a normal end and 1 when the window did not start or the requested screenshot was
// not saved.
int Desktop::Run() {
  Impl& m = *impl_;
  if (!ok()) return 1;
  engine::LogInfo("window {}x{} ({} x {} pixels), {}", m.windowW, m.windowH, m.drawableW, m.drawableH,
                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  // Screenshot mode runs up to the requested number of steps as fast as it can, draws once and
  // saves. It leaves without calling the world's Quit.
  if (m.options.screenshotFile) {
    for (int i = 0; i < m.options.frames && !m.closing && !m.world.quitRequested(); ++i) Step();
    Draw();
    return SaveScreenshot(*m.options.screenshotFile) ? 0 : 1;
  }
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  // Real time not yet turned into steps, in seconds. A 40 ms frame pays for two steps of about
  // 16.7 ms, and the remaining 6.7 ms carry over to the next.
  double owed = 0;
  while (!m.closing && !m.world.quitRequested()) {
    const auto now = Clock::now();
    owed += std::chrono::duration<double>(now - last).count();
    last = now;
    int steps = 0;
    m.HandleEvents(*this);
    // Time spent paused is thrown away on each pass, so the game does not race to catch up after a
    // resume.
    if (m.paused) owed = 0;
    while (owed >= kStep && steps < kMaxStepsPerFrame) {
      m.world.Tick(static_cast<float>(kStep));
      owed -= kStep;
      ++steps;
    }
    if (steps == kMaxStepsPerFrame) owed = 0;
    // Sound follows the state after the last step, once per frame however many steps ran.
    if (steps > 0) PlaySound();
    if (m.quitDialog.quitChosen()) m.closing = true;
    Draw();
    Present();
    // When no step was due, a short sleep keeps the loop from spinning at full speed where the
    // swap does not wait.
    if (steps == 0) SDL_Delay(1);
  }
  // Closing the window is quitting the game: its quit hooks save.
  if (!m.world.quitRequested()) m.world.Quit();
  return 0;
}

}  // namespace frontend
