#include "app/DesktopRunner.h"

#include "app/Boot.h"
#include "app/Program.h"
#include "engine/Log.h"
#include "frontend/Desktop.h"

namespace {

class Desktop final : public WindowFront {
 public:
  bool OffscreenAvailable(std::string& why) const override { return frontend::OffscreenAvailable(why); }

  int RunWindowed(engine::World& world, const WindowedOptions& options) const override {
    frontend::DesktopOptions desk;
    desk.dataFolder = options.dataFolder;
    desk.screenshotFile = options.screenshot;
    desk.frames = options.frames;
    // A picture is drawn off-screen, with or without a display.
    desk.offscreen = options.screenshot.has_value();
    // A picture run makes no sound (it runs faster than real time, often where no sound device is).
    desk.sound = !options.screenshot.has_value();
    frontend::Desktop desktop(world, desk);
    if (!desktop.ok()) {
      engine::LogError("The window cannot be shown: {}", desktop.error());
      return 1;
    }
    if (!StartOnLoadingScreen(world)) return 1;
    return desktop.Run();
  }
};

}  // namespace

const WindowFront& DesktopFront() {
  static const Desktop desktop;
  return desktop;
}

int RunAcademy(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RunAcademy(args, out, err, &DesktopFront());
}
