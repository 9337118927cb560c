#pragma once
// Logging: one shared logger for the whole program, and a capturing sink for tests.
//
// The console shows warnings and errors unless ACADEMY_LOG_LEVEL asks for another level; the log file,
// when the program adds one, keeps the info lines too (and the lower levels when ACADEMY_LOG_LEVEL asks
// for them), so a normal start is quiet on the console and complete in the file.
//
// This header is included by nearly every unit, so it stays small: the arguments of a line are passed
// as a short list of plain values and formatted ("{}" fields, fmt's syntax) in Log.cpp, only when some
// sink wants the line. The number of fields is checked against the arguments at compile time.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

enum class LogLevel : int { Trace, Debug, Info, Warn, Error, Critical, Off };

namespace log_detail {

// One argument of a log line, as a plain value. A string is only viewed: the line is formatted before
// the call returns.
struct Arg {
  enum class Kind : unsigned char { Bool, Char, Int, UInt, Float, Double, String, CString, Pointer };
  Kind kind;
  union {
    bool b;
    char c;
    long long i;
    unsigned long long u;
    float f;
    double d;
    std::string_view s;
    const char* cs;
    const void* p;
  };

  template <typename T>
  requires std::is_integral_v<T> Arg(T v) {  // NOLINT(google-explicit-constructor)
    if constexpr (std::is_same_v<T, bool>) {
      kind = Kind::Bool;
      b = v;
    } else if constexpr (std::is_same_v<T, char>) {
      kind = Kind::Char;
      c = v;
    } else if constexpr (std::is_signed_v<T>) {
      kind = Kind::Int;
      i = v;
    } else {
      kind = Kind::UInt;
      u = v;
    }
  }
  template <typename E>
  requires std::is_enum_v<E> Arg(E v)
      : Arg(static_cast<std::underlying_type_t<E>>(v)) {}                // NOLINT(google-explicit-constructor)
  Arg(float v) : kind(Kind::Float), f(v) {}                              // NOLINT(google-explicit-constructor)
  Arg(double v) : kind(Kind::Double), d(v) {}                            // NOLINT(google-explicit-constructor)
  Arg(long double v) : kind(Kind::Double), d(static_cast<double>(v)) {}  // NOLINT(google-explicit-constructor)
  Arg(const char* v) : kind(Kind::CString), cs(v) {}                     // NOLINT(google-explicit-constructor)
  Arg(char* v) : kind(Kind::CString), cs(v) {}                           // NOLINT(google-explicit-constructor)
  Arg(std::string_view v) : kind(Kind::String), s(v) {}                  // NOLINT(google-explicit-constructor)
  Arg(const std::string& v) : kind(Kind::String), s(v) {}                // NOLINT(google-explicit-constructor)
  Arg(const void* v) : kind(Kind::Pointer), p(v) {}                      // NOLINT(google-explicit-constructor)
  Arg(void* v) : kind(Kind::Pointer), p(v) {}                            // NOLINT(google-explicit-constructor)
};

// The replacement fields of a format text, or -1 when a field names its argument by number (then the
// count is not checked here).
consteval int CountFields(std::string_view text) {
  int count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '}') {
      if (i + 1 < text.size() && text[i + 1] == '}') ++i;
      continue;
    }
    if (text[i] != '{') continue;
    if (i + 1 < text.size() && text[i + 1] == '{') {
      ++i;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') return -1;
    ++count;
    // Skip the field, counting nested fields (a width or precision taken from an argument).
    int depth = 1;
    while (depth > 0 && ++i < text.size()) {
      if (text[i] == '{') {
        ++depth;
        ++count;
      } else if (text[i] == '}') {
        --depth;
      }
    }
  }
  return count;
}

// Called only when a format text and its arguments disagree: not constexpr, so such a call does not
// compile.
void TheFormatFieldsDoNotMatchTheArguments();

void Write(LogLevel level, std::string_view format, const Arg* args, size_t count);

}  // namespace log_detail

// A format text whose fields were counted against the arguments at compile time.
template <typename... Args>
struct LogFormat {
  std::string_view text;
  template <typename S>
  requires std::is_convertible_v<const S&, std::string_view>
  consteval LogFormat(const S& s) : text(s) {  // NOLINT(google-explicit-constructor)
    const int fields = log_detail::CountFields(text);
    if (fields >= 0 && fields != static_cast<int>(sizeof...(Args))) log_detail::TheFormatFieldsDoNotMatchTheArguments();
  }
};

// Whether some sink wants lines of the level.
bool ShouldLog(LogLevel level);

template <typename... Args>
void Log(LogLevel level, LogFormat<std::type_identity_t<Args>...> format, const Args&... args) {
  if (!ShouldLog(level)) return;
  if constexpr (sizeof...(Args) == 0) {
    log_detail::Write(level, format.text, nullptr, 0);
  } else {
    const log_detail::Arg list[] = {log_detail::Arg(args)...};
    log_detail::Write(level, format.text, list, sizeof...(Args));
  }
}

template <typename... Args>
void LogInfo(LogFormat<std::type_identity_t<Args>...> format, const Args&... args) {
  Log<Args...>(LogLevel::Info, format, args...);
}
template <typename... Args>
void LogWarning(LogFormat<std::type_identity_t<Args>...> format, const Args&... args) {
  Log<Args...>(LogLevel::Warn, format, args...);
}
template <typename... Args>
void LogError(LogFormat<std::type_identity_t<Args>...> format, const Args&... args) {
  Log<Args...>(LogLevel::Error, format, args...);
}
template <typename... Args>
void LogDebug(LogFormat<std::type_identity_t<Args>...> format, const Args&... args) {
  Log<Args...>(LogLevel::Debug, format, args...);
}
template <typename... Args>
void LogCritical(LogFormat<std::type_identity_t<Args>...> format, const Args&... args) {
  Log<Args...>(LogLevel::Critical, format, args...);
}

// Writes whatever the sinks still hold.
void FlushLog();

// The environment variable that sets the console's level.
inline constexpr const char* kLogLevelVariable = "ACADEMY_LOG_LEVEL";
// The level a name stands for: trace, debug, info, warn (warning), error (err), critical, off; any case.
// None for any other text.
std::optional<LogLevel> ParseLogLevel(std::string_view name);
// Sets the console's level (and the log file's, when it is below info) from the value of ACADEMY_LOG_LEVEL;
// no value gives the default (warn). An unknown value keeps the default, with a warning naming it. The
// logger applies the variable itself when it is created.
void ApplyLogLevel(const char* value);
// The level of the console sink.
LogLevel ConsoleLevel();
// The lowest level the logger passes on to its sinks, and a way to raise it for a while (a benchmark
// keeping per-call lines out of its timing); the next change of sinks or levels sets it anew.
LogLevel LoggerLevel();
void SetLoggerLevel(LogLevel level);

// Lines of a log file from warnings up are written at once; the others reach the file at most this many
// seconds later (a thread flushes the files), so a crash or a kill loses little.
inline constexpr double kLogFlushSeconds = 2;
// Adds a file sink beside the console (the desktop game and the headless runner use it). A file that cannot
// be opened (a folder of that name, a read-only folder) leaves the console as the only sink: one error line
// says why, and false comes back.
bool AddLogFile(const std::string& path);
// Closes every file sink added by AddLogFile (the program's end).
void RemoveLogFiles();
// Flushes the log files when kLogFlushSeconds have passed since their last timed flush, at `now` seconds
// of the steady clock; true when it flushed. The flush thread calls it several times a second.
bool FlushLogFilesIfDue(double now);
// Seconds of the steady clock, as FlushLogFilesIfDue counts them.
double LogClockSeconds();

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
  struct Held;  // the sink, shared with the logger while the capture lives
  Held* held_;
};

}  // namespace engine
