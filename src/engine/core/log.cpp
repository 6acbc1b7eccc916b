#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {

LogContext::LogContext(const SceneObject* object) {
  if (object != nullptr)
    name = object->name();
}

LogContext::LogContext(const Component* component) {
  if (component != nullptr && !component->name().empty())
    name = component->name();
}

void StderrSink::Write(const LogEntry& entry) {
  static constexpr const char* kLevels[] = {"info", "warning", "error", "exception"};
  const char* level = kLevels[static_cast<int>(entry.level)];
  if (entry.context.empty()) {
    std::fprintf(stderr, "[%s] %s\n", level, entry.message.c_str());
  } else {
    std::fprintf(stderr, "[%s] %s (%s)\n", level, entry.message.c_str(), entry.context.c_str());
  }
}

int CaptureSink::Count(LogLevel level, std::string_view message) const {
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) {
    return e.level == level && e.message == message;
  }));
}

int CaptureSink::CountContaining(LogLevel level, std::string_view fragment) const {
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) {
    return e.level == level && e.message.find(fragment) != std::string::npos;
  }));
}

int CaptureSink::CountLevel(LogLevel level) const {
  return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                        [&](const LogEntry& e) { return e.level == level; }));
}

Log::Log() = default;

void Log::AddSink(LogSink* sink) {
  if (sink != nullptr && std::find(sinks_.begin(), sinks_.end(), sink) == sinks_.end()) {
    sinks_.push_back(sink);
  }
}

void Log::RemoveSink(LogSink* sink) {
  std::erase(sinks_, sink);
}

void Log::Write(LogLevel level, std::string_view message, const LogContext& context) {
  const LogEntry entry{level, std::string(message), context.name};
  if (stderrEnabled_)
    stderr_.Write(entry);
  for (LogSink* sink : sinks_)
    sink->Write(entry);
}

void Log::Info(std::string_view message, const LogContext& context) {
  Write(LogLevel::Info, message, context);
}
void Log::Warning(std::string_view message, const LogContext& context) {
  Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, const LogContext& context) {
  Write(LogLevel::Error, message, context);
}
void Log::Exception(const std::exception& error, const LogContext& context) {
  Write(LogLevel::Exception, error.what(), context);
}

}  // namespace engine
