/*
 * Turns log calls into entries and passes them to sinks. The level functions all go through
 * Log::Write, which serves the built-in stderr sink first, subject to its switches, and then the
 * registered sinks in the order they were added. Escaping happens in the stderr sink, so
 * registered sinks receive the message as it was given.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {

// A null object leaves the name empty, and the stderr sink then prints no parentheses.
LogContext::LogContext(const SceneObject* object) {
  if (object != nullptr)
    name = object->name();
}

LogContext::LogContext(const Component* component) {
  if (component != nullptr && !component->name().empty())
    name = component->name();
}

std::string EscapeControlCharacters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could compare as negative and
    // be escaped, breaking up UTF-8 text.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      // High digit first: byte 0x1B gives 1 and then B, written as \x1B.
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

void StderrSink::Write(const LogEntry& entry) {
  // Indexed by the numeric value of LogLevel, so the names must follow the enumerators' order and
  // grow with them.
  static constexpr const char* kLevels[] = {"info", "warning", "error", "exception", "debug"};
  const char* level = kLevels[static_cast<int>(entry.level)];
  const std::string message = EscapeControlCharacters(entry.message);
  if (entry.context.empty()) {
    std::fprintf(stderr, "[%s] %s\n", level, message.c_str());
  } else {
    std::fprintf(stderr, "[%s] %s (%s)\n", level, message.c_str(),
                 EscapeControlCharacters(entry.context).c_str());
  }
}

int CaptureSink::Count(LogLevel level, std::string_view message) const {
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) {
    return e.level == level && e.message == message;
  }));
}

// Matching is case-sensitive, and an empty fragment counts every entry of the level.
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

// Null and already registered sinks are ignored, so no sink receives an entry twice. The list
// holds plain pointers: a sink must be removed before it is destroyed.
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
  // Debug entries need both switches on to reach stderr, but registered sinks get them regardless.
  if (stderrEnabled_ && (level != LogLevel::Debug || stderrDebugEnabled_))
    stderr_.Write(entry);
  // This walks the live list, so a sink must not add or remove sinks from inside its Write.
  for (LogSink* sink : sinks_)
    sink->Write(entry);
}

void Log::Debug(std::string_view message, const LogContext& context) {
  Write(LogLevel::Debug, message, context);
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
