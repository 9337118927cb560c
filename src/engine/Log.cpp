#include "engine/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>

namespace engine {

spdlog::logger& Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    auto l = std::make_shared<spdlog::logger>("academy", console);
    l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    const char* level = std::getenv("ACADEMY_LOG_LEVEL");
    l->set_level(level ? spdlog::level::from_str(level) : spdlog::level::info);
    return l;
  }();
  return *logger;
}

void AddLogFile(const std::string& path) {
  auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
  file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
  Logger().sinks().push_back(file);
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
  auto& sinks = Logger().sinks();
  sinks.push_back(sink_);
  // Captured runs want every line, including debug ones.
  Logger().set_level(spdlog::level::trace);
  // Keep the console quiet below warnings while capturing.
  for (auto& s : sinks)
    if (s != sink_) s->set_level(spdlog::level::warn);
}

LogCapture::~LogCapture() {
  auto& sinks = Logger().sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), std::static_pointer_cast<spdlog::sinks::sink>(sink_)),
              sinks.end());
  for (auto& s : sinks) s->set_level(spdlog::level::trace);
  Logger().set_level(spdlog::level::info);
}

std::vector<std::string> LogCapture::Lines() const { return sink_->lines; }

bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }

size_t LogCapture::Count(const std::string& text) const {
  return static_cast<size_t>(std::count_if(sink_->lines.begin(), sink_->lines.end(),
                                           [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

void LogCapture::Clear() { sink_->lines.clear(); }

}  // namespace engine
