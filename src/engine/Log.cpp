#include "engine/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>

namespace engine {

namespace {

constexpr spdlog::level::level_enum kDefaultConsoleLevel = spdlog::level::warn;

struct LogState {
  std::shared_ptr<spdlog::logger> logger;
  std::shared_ptr<spdlog::sinks::sink> console;
  std::vector<std::shared_ptr<spdlog::sinks::sink>> files;
};

LogState& State() {
  static LogState state = [] {
    LogState s;
    s.console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    s.console->set_level(kDefaultConsoleLevel);
    s.logger = std::make_shared<spdlog::logger>("academy", s.console);
    s.logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    s.logger->set_level(kDefaultConsoleLevel);
    // Warnings and errors reach the file at once, so a crash does not lose the lines that explain it.
    s.logger->flush_on(spdlog::level::warn);
    return s;
  }();
  return state;
}

// The file keeps info lines and above, and whatever lower level the console was asked to show.
spdlog::level::level_enum FileLevel(const LogState& s) { return std::min(spdlog::level::info, s.console->level()); }

// The logger passes a line on when some sink wants it.
void RefreshLoggerLevel(LogState& s) {
  spdlog::level::level_enum lowest = spdlog::level::off;
  for (const auto& sink : s.logger->sinks()) lowest = std::min(lowest, sink->level());
  s.logger->set_level(lowest);
}

// Logs through the state's logger directly: it also runs while Logger() is first set up.
void ApplyLevel(LogState& s, const char* value) {
  spdlog::level::level_enum level = kDefaultConsoleLevel;
  if (value != nullptr && *value != '\0') {
    if (auto parsed = ParseLogLevel(value)) {
      level = *parsed;
    } else {
      s.logger->warn(
          "{} \"{}\" is not a log level (trace, debug, info, warn, error, critical, off); keeping "
          "the default, warn",
          kLogLevelVariable, value);
    }
  }
  s.console->set_level(level);
  for (auto& file : s.files) file->set_level(FileLevel(s));
  RefreshLoggerLevel(s);
}

}  // namespace

spdlog::logger& Logger() {
  LogState& s = State();
  static std::once_flag environment;
  std::call_once(environment, [&s] { ApplyLevel(s, std::getenv(kLogLevelVariable)); });
  return *s.logger;
}

std::optional<spdlog::level::level_enum> ParseLogLevel(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  static const std::pair<const char*, spdlog::level::level_enum> kNames[] = {
      {"trace", spdlog::level::trace}, {"debug", spdlog::level::debug},       {"info", spdlog::level::info},
      {"warn", spdlog::level::warn},   {"warning", spdlog::level::warn},      {"error", spdlog::level::err},
      {"err", spdlog::level::err},     {"critical", spdlog::level::critical}, {"off", spdlog::level::off},
  };
  for (const auto& [text, level] : kNames)
    if (lower == text) return level;
  return std::nullopt;
}

void ApplyLogLevel(const char* value) {
  Logger();
  ApplyLevel(State(), value);
}

spdlog::level::level_enum ConsoleLevel() {
  Logger();
  return State().console->level();
}

bool AddLogFile(const std::string& path) {
  LogState& s = State();
  std::shared_ptr<spdlog::sinks::basic_file_sink_mt> file;
  try {
    file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
  } catch (const std::exception& e) {
    LogError("The log file cannot be opened, logging to the console only: {}", e.what());
    return false;
  }
  file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
  file->set_level(FileLevel(s));
  Logger().sinks().push_back(file);
  s.files.push_back(file);
  RefreshLoggerLevel(s);
  return true;
}

void RemoveLogFiles() {
  LogState& s = State();
  auto& sinks = Logger().sinks();
  for (const auto& file : s.files) {
    file->flush();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), file), sinks.end());
  }
  s.files.clear();
  RefreshLoggerLevel(s);
}

class LogCapture::Sink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<std::string> lines;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    lines.emplace_back(msg.payload.data(), msg.payload.size());
  }
  void flush_() override {}
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
  // Captured runs want every line, including debug ones; the console and any file keep their own levels.
  sink_->set_level(spdlog::level::trace);
  Logger().sinks().push_back(sink_);
  RefreshLoggerLevel(State());
}

LogCapture::~LogCapture() {
  auto& sinks = Logger().sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), std::static_pointer_cast<spdlog::sinks::sink>(sink_)),
              sinks.end());
  RefreshLoggerLevel(State());
}

std::vector<std::string> LogCapture::Lines() const { return sink_->lines; }

bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }

size_t LogCapture::Count(const std::string& text) const {
  return static_cast<size_t>(std::count_if(sink_->lines.begin(), sink_->lines.end(),
                                           [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

void LogCapture::Clear() { sink_->lines.clear(); }

}  // namespace engine
