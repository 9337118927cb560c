#pragma once
// A private X server (Xvfb) on a display number the server picks, stopped with this object: the window
// tests and the drawing benchmark open their windows on it. Where no Xvfb is installed, Start says so.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

extern char** environ;

namespace frontend {

class XServer {
 public:
  // Starts Xvfb and sets DISPLAY; false (with the reason) when it cannot run here.
  bool Start(std::string& why) {
    const char* dirs[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
    std::string binary;
    for (const char* d : dirs)
      if (std::filesystem::exists(d)) binary = d;
    if (binary.empty()) {
      why = "no Xvfb on this machine";
      return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
      why = "no pipe";
      return false;
    }
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {binary.c_str(), "-displayfd", fd.c_str(), "-screen", "0",
                          "1280x1024x24", "-nolisten",  "tcp",      nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // Its output goes nowhere: a server that outlives a test killed from outside must not hold the
    // test's output pipes open (the test runner waits for them to close).
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
      close(fds[0]);
      why = "Xvfb does not start";
      return false;
    }
    // The server writes its display number once it accepts clients.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
    close(fds[0]);
    if (number.empty()) {
      why = "Xvfb gave no display";
      Stop();
      return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
  }

  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  ~XServer() { Stop(); }

 private:
  pid_t pid_ = -1;
};

}  // namespace frontend
