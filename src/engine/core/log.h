#pragma once
// The engine log: information, warnings with a context object, errors and exceptions,
// written to every attached sink (stderr by default, a capture sink in tests); and debug
// lines (a component's every decision), which reach the attached sinks but stderr only
// when asked for (SetStderrDebugEnabled), so a normal run's output stays readable.

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class Component;

// Debug comes last only so that the stored values of the others stay as they were.
enum class LogLevel { Info, Warning, Error, Exception, Debug };

// What a message is about: usually a scene object or a component, named in the line.
struct LogContext {
  LogContext() = default;
  LogContext(const SceneObject* object);             // NOLINT(google-explicit-constructor)
  LogContext(const Component* component);            // NOLINT(google-explicit-constructor)
  LogContext(std::string_view text) : name(text) {}  // NOLINT(google-explicit-constructor)
  std::string name;
};

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string message;
  std::string context;  // empty when the message has none
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

// `text` with every control character written out, so that one entry stays one line and
// cannot move the cursor or recolour the terminal: "\n", "\r", "\t", and "\xNN" for the
// other bytes below 0x20 and for DEL. Messages carry text from files and preferences the
// player can edit; a name holding "\n[error] ..." would otherwise forge a log line.
[[nodiscard]] std::string EscapeControlCharacters(std::string_view text);

// Writes "[warning] message (context)" lines to stderr, control characters escaped.
class StderrSink final : public LogSink {
 public:
  void Write(const LogEntry& entry) override;
};

// Keeps every entry, for tests that assert on the exact texts.
class CaptureSink final : public LogSink {
 public:
  void Write(const LogEntry& entry) override { entries.push_back(entry); }
  // Number of entries of `level` whose message equals `message` exactly.
  [[nodiscard]] int Count(LogLevel level, std::string_view message) const;
  // Number of entries of `level` whose message contains `fragment`.
  [[nodiscard]] int CountContaining(LogLevel level, std::string_view fragment) const;
  [[nodiscard]] int CountLevel(LogLevel level) const;
  void Clear() { entries.clear(); }
  std::vector<LogEntry> entries;
};

class Log {
 public:
  Log();
  // Sinks are not owned; remove one before it dies. The stderr sink is attached by default.
  void AddSink(LogSink* sink);
  void RemoveSink(LogSink* sink);
  void SetStderrEnabled(bool enabled) { stderrEnabled_ = enabled; }
  void SetStderrDebugEnabled(bool enabled) { stderrDebugEnabled_ = enabled; }

  void Debug(std::string_view message, const LogContext& context = {});
  void Info(std::string_view message, const LogContext& context = {});
  void Warning(std::string_view message, const LogContext& context = {});
  void Error(std::string_view message, const LogContext& context = {});
  // The exception log: what() of the error, with the call's context.
  void Exception(const std::exception& error, const LogContext& context = {});
  void Write(LogLevel level, std::string_view message, const LogContext& context);

 private:
  StderrSink stderr_;
  bool stderrEnabled_ = true;
  bool stderrDebugEnabled_ = false;
  std::vector<LogSink*> sinks_;
};

}  // namespace engine
