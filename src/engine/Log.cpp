/*
 * Puts formatted log lines through one shared spdlog logger to the console, to log files and to
 * in-memory captures. A line first has to pass the logger's level and then the level of each sink,
 * so code that adds or removes a sink or changes a sink's level must recompute the logger's level
 * afterwards. The shared state is built on first use, and the environment's level is applied once,
 * when the logger is first asked for. The list of files and their last flush time are shared with
 * a background thread under a mutex.
 */
#include "engine/Log.h"

#include <fmt/args.h>
#include <fmt/format.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

namespace engine {

namespace {

// Used until a level has been applied, and again when the given value is null, empty or unknown.
constexpr spdlog::level::level_enum kDefaultConsoleLevel = spdlog::level::warn;

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Trace:
      return spdlog::level::trace;
    case LogLevel::Debug:
      return spdlog::level::debug;
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warn:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
    case LogLevel::Critical:
      return spdlog::level::critical;
    case LogLevel::Off:
      break;
  }
  return spdlog::level::off;
}

LogLevel FromSpd(spdlog::level::level_enum level) {
  switch (level) {
    case spdlog::level::trace:
      return LogLevel::Trace;
    case spdlog::level::debug:
      return LogLevel::Debug;
    case spdlog::level::info:
      return LogLevel::Info;
    case spdlog::level::warn:
      return LogLevel::Warn;
    case spdlog::level::err:
      return LogLevel::Error;
    case spdlog::level::critical:
      return LogLevel::Critical;
    // Takes in spdlog's own off level as well as values that have no counterpart here.
    default:
      break;
  }
  return LogLevel::Off;
}

// The files are also among the logger's sinks. The separate list lets them be flushed, re-levelled
// and removed without touching the console or a capture.
struct LogState {
  std::shared_ptr<spdlog::logger> logger;
  std::shared_ptr<spdlog::sinks::sink> console;
  // The file sinks and the time of their last timed flush, shared with the flush thread.
  std::mutex filesMutex;
  std::vector<std::shared_ptr<spdlog::sinks::sink>> files;
  // In seconds on the LogClockSeconds scale, guarded by filesMutex like the list.
  double lastFlush = 0;
};

// Builds the state without reading the environment, which Logger does. ApplyLevel can therefore
// work on the state while Logger's own once-only setup is still running.
LogState& State() {
  static LogState state;
  static std::once_flag made;
  std::call_once(made, [] {
    state.console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    state.console->set_level(kDefaultConsoleLevel);
    state.logger = std::make_shared<spdlog::logger>("academy", state.console);
    // This sets the pattern of the sinks present now, which is just the console. A file added
    // later needs its own.
    state.logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    state.logger->set_level(kDefaultConsoleLevel);
    // Warnings and errors reach the file at once, so a crash does not lose the lines that explain it.
    state.logger->flush_on(spdlog::level::warn);
  });
  return state;
}

// The file keeps info lines and above, and whatever lower level the console was asked to show.
spdlog::level::level_enum FileLevel(const LogState& s) { return std::min(spdlog::level::info, s.console->level()); }

// The logger passes a line on when some sink wants it.
void RefreshLoggerLevel(LogState& s) {
  // Starts at off, the highest level, so a logger without sinks passes nothing. With the console
  // at warn and a file at info the result is info, and the console still drops info lines by its
  // own level.
  spdlog::level::level_enum lowest = spdlog::level::off;
  for (const auto& sink : s.logger->sinks()) lowest = std::min(lowest, sink->level());
  s.logger->set_level(lowest);
}

// Logs through the state's logger directly: it also runs while Logger() is first set up.
void ApplyLevel(LogState& s, const char* value) {
  spdlog::level::level_enum level = kDefaultConsoleLevel;
  if (value != nullptr && *value != '\0') {
    if (auto parsed = ParseLogLevel(value)) {
      level = ToSpd(*parsed);
    } else {
      s.logger->warn(
          "{} \"{}\" is not a log level (trace, debug, info, warn, error, critical, off); keeping "
          "the default, warn",
          kLogLevelVariable, value);
    }
  }
  // The console's level has to be set before the loop, because FileLevel reads it. With debug the
  // files go down to debug; with error they stay at info.
  s.console->set_level(level);
  {
    std::lock_guard lock(s.filesMutex);
    for (auto& file : s.files) file->set_level(FileLevel(s));
  }
  RefreshLoggerLevel(s);
}

// The program's logger ("academy"), created on first use with a console sink.
spdlog::logger& Logger() {
  LogState& s = State();
  static std::once_flag environment;
  // ApplyLevel must not call Logger, as that would enter this same call_once again from within.
  std::call_once(environment, [&s] { ApplyLevel(s, std::getenv(kLogLevelVariable)); });
  return *s.logger;
}

// Flushes the log files a few times a second when due; started with the first log file and stopped at
// the program's end (it is made after the logger's state, so it is gone before that state).
class FlushThread {
 public:
  static void Start() { static FlushThread thread; }

 private:
  FlushThread()
      : thread_([this](std::stop_token stop) {
          // The wait needs a lock to release, but this mutex is local to the thread and guards no
          // data.
          std::mutex mutex;
          std::unique_lock lock(mutex);
          while (!stop.stop_requested()) {
            // Nothing notifies wake_, so the wait ends after 250 ms or at once on a stop request.
            // This interval is only how often the due time is checked; FlushLogFilesIfDue decides
            // whether to flush.
            wake_.wait_for(lock, stop, std::chrono::milliseconds(250), [] { return false; });
            FlushLogFilesIfDue(LogClockSeconds());
          }
        }) {}

  // Declared before thread_ so that it is destroyed after it: the jthread's destructor requests
  // the stop and joins while the condition variable still exists.
  std::condition_variable_any wake_;
  std::jthread thread_;
};

}  // namespace

namespace log_detail {

// Copies the tagged arguments into fmt's run-time argument list and formats them here, before the
// logger tests the level. ShouldLog lets a caller find out beforehand whether the logger would
// pass the line.
void Write(LogLevel level, std::string_view format, const Arg* args, size_t count) {
  fmt::dynamic_format_arg_store<fmt::format_context> store;
  store.reserve(count, 0);
  for (size_t i = 0; i < count; ++i) {
    const Arg& a = args[i];
    switch (a.kind) {
      case Arg::Kind::Bool:
        store.push_back(a.b);
        break;
      case Arg::Kind::Char:
        store.push_back(a.c);
        break;
      case Arg::Kind::Int:
        store.push_back(a.i);
        break;
      case Arg::Kind::UInt:
        store.push_back(a.u);
        break;
      case Arg::Kind::Float:
        store.push_back(a.f);
        break;
      case Arg::Kind::Double:
        store.push_back(a.d);
        break;
      case Arg::Kind::String:
        store.push_back(a.s);
        break;
      case Arg::Kind::CString:
        store.push_back(a.cs);
        break;
      case Arg::Kind::Pointer:
        store.push_back(a.p);
        break;
    }
  }
  std::string text;
  try {
    text = fmt::vformat(fmt::string_view(format.data(), format.size()), store);
  } catch (const std::exception& e) {
    // A format string that does not fit its arguments still gives a line, made of the raw format
    // and the reason, instead of an exception in the caller.
    text = fmt::format("{} (the line could not be formatted: {})", format, e.what());
  }
  // Passed as finished text, so braces that came in through an argument are not read as
  // placeholders again.
  Logger().log(ToSpd(level), spdlog::string_view_t(text.data(), text.size()));
}

}  // namespace log_detail

bool ShouldLog(LogLevel level) { return Logger().should_log(ToSpd(level)); }

void FlushLog() { Logger().flush(); }

// Ignores case but needs the whole name: "WARNING" becomes "warning" and gives Warn, while " warn"
// with a leading space gives nullopt.
std::optional<LogLevel> ParseLogLevel(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  static const std::pair<const char*, LogLevel> kNames[] = {
      {"trace", LogLevel::Trace}, {"debug", LogLevel::Debug},       {"info", LogLevel::Info},
      {"warn", LogLevel::Warn},   {"warning", LogLevel::Warn},      {"error", LogLevel::Error},
      {"err", LogLevel::Error},   {"critical", LogLevel::Critical}, {"off", LogLevel::Off},
  };
  for (const auto& [text, level] : kNames)
    if (lower == text) return level;
  return std::nullopt;
}

void ApplyLogLevel(const char* value) {
  // Makes sure the environment's level has already been applied. Otherwise the first later use of
  // the logger would apply it over the value set here.
  Logger();
  ApplyLevel(State(), value);
}

LogLevel ConsoleLevel() {
  Logger();
  return FromSpd(State().console->level());
}

LogLevel LoggerLevel() { return FromSpd(Logger().level()); }

// Lasts only until the next RefreshLoggerLevel, which works the level out from the sinks again.
void SetLoggerLevel(LogLevel level) { Logger().set_level(ToSpd(level)); }

// Uses the steady clock, so a change of the system time cannot disturb the flush interval. Only
// differences between two readings mean anything.
double LogClockSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool AddLogFile(const std::string& path) {
  LogState& s = State();
  std::shared_ptr<spdlog::sinks::basic_file_sink_mt> file;
  try {
    // The false means the file is not truncated: new lines go after those already in it.
    file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
  } catch (const std::exception& e) {
    LogError("The log file cannot be opened, logging to the console only: {}", e.what());
    return false;
  }
  file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
  file->set_level(FileLevel(s));
  Logger().sinks().push_back(file);
  {
    std::lock_guard lock(s.filesMutex);
    s.files.push_back(file);
    // Restarts the interval, so the next timed flush of the files comes a full kLogFlushSeconds
    // from now.
    s.lastFlush = LogClockSeconds();
  }
  // The new file may want lower levels than the logger has passed so far, such as info while the
  // console is at warn.
  RefreshLoggerLevel(s);
  FlushThread::Start();
  return true;
}

void RemoveLogFiles() {
  LogState& s = State();
  // Fetched before filesMutex is locked, because the first call of Logger runs ApplyLevel, which
  // locks that same mutex.
  auto& sinks = Logger().sinks();
  std::lock_guard lock(s.filesMutex);
  for (const auto& file : s.files) {
    file->flush();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), file), sinks.end());
  }
  s.files.clear();
  s.lastFlush = LogClockSeconds();
  RefreshLoggerLevel(s);
}

// Returns true only if it flushed. The caller's now must be on the LogClockSeconds scale, since
// lastFlush is also set from that clock.
bool FlushLogFilesIfDue(double now) {
  LogState& s = State();
  std::lock_guard lock(s.filesMutex);
  if (s.files.empty() || now - s.lastFlush < kLogFlushSeconds) return false;
  for (const auto& file : s.files) file->flush();
  s.lastFlush = now;
  return true;
}

// Keeps the bare message of each line, without time or level, so searches see just the formatted
// text. The base class calls sink_it_ under its mutex, and the payload is copied because it is
// only a view.
class LogCapture::Sink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<std::string> lines;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    lines.emplace_back(msg.payload.data(), msg.payload.size());
  }
  void flush_() override {}
};

struct LogCapture::Held {
  std::shared_ptr<Sink> sink = std::make_shared<Sink>();
};

LogCapture::LogCapture() : held_(new Held) {
  // Captured runs want every line, including debug ones; the console and any file keep their own levels.
  held_->sink->set_level(spdlog::level::trace);
  Logger().sinks().push_back(held_->sink);
  RefreshLoggerLevel(State());
}

LogCapture::~LogCapture() {
  auto& sinks = Logger().sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), std::static_pointer_cast<spdlog::sinks::sink>(held_->sink)),
              sinks.end());
  // With the trace-level sink gone, the logger's level rises again to the lowest that the
  // remaining sinks want.
  RefreshLoggerLevel(State());
  delete held_;
}

std::vector<std::string> LogCapture::Lines() const { return held_->sink->lines; }

bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }

// Counts lines, not occurrences: a line holding the text twice counts once, and an empty text
// matches every line.
size_t LogCapture::Count(const std::string& text) const {
  const std::vector<std::string>& lines = held_->sink->lines;
  return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                           [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

void LogCapture::Clear() { held_->sink->lines.clear(); }

}  // namespace engine
