#pragma once
// Logging over spdlog: one shared logger for the whole program, and a capturing sink for tests.
//
// The console shows warnings and errors unless ACADEMY_LOG_LEVEL asks for another level; the log file,
// when the program adds one, keeps the info lines too (and the lower levels when ACADEMY_LOG_LEVEL asks
// for them), so a normal start is quiet on the console and complete in the file.
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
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

// The environment variable that sets the console's level.
inline constexpr const char* kLogLevelVariable = "ACADEMY_LOG_LEVEL";
// The level a name stands for: trace, debug, info, warn (warning), error (err), critical, off; any case.
// None for any other text.
std::optional<spdlog::level::level_enum> ParseLogLevel(std::string_view name);
// Sets the console's level (and the log file's, when it is below info) from the value of ACADEMY_LOG_LEVEL;
// no value gives the default (warn). An unknown value keeps the default, with a warning naming it. The
// logger applies the variable itself when it is created.
void ApplyLogLevel(const char* value);
// The level of the console sink.
spdlog::level::level_enum ConsoleLevel();

// Adds a file sink beside the console (the desktop game and the headless runner use it). A file that cannot
// be opened (a folder of that name, a read-only folder) leaves the console as the only sink: one error line
// says why, and false comes back.
bool AddLogFile(const std::string& path);
// Closes every file sink added by AddLogFile (the program's end).
void RemoveLogFiles();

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
