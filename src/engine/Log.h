#pragma once
// Logging over spdlog: one shared logger for the whole program, and a capturing sink for tests.
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// The program's logger ("academy"). Created on first use with a console sink.
spdlog::logger& Logger();

template <typename... Args>
void LogInfo(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  Logger().info(fmt, std::forward<Args>(args)...);
}
template <typename... Args>
void LogWarning(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  Logger().warn(fmt, std::forward<Args>(args)...);
}
template <typename... Args>
void LogError(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  Logger().error(fmt, std::forward<Args>(args)...);
}
template <typename... Args>
void LogDebug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  Logger().debug(fmt, std::forward<Args>(args)...);
}

// Adds a file sink beside the console (the desktop game and the headless runner use it).
void AddLogFile(const std::string& path);

// While alive, every log line is also kept in memory so a test can check what was logged.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Lines() const;
  // True when some captured line contains the text.
  bool Contains(const std::string& text) const;
  size_t Count(const std::string& text) const;
  void Clear();

 private:
  class Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace engine
