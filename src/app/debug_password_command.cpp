/*
 * Reads a password from a stream, checks it and stores its hash in the data folder.
 * SetDebugPassword drives the steps: Ask prompts and reads through ReadSecretLine while a NoEcho
 * object keeps the terminal quiet, and the folder is resolved only after the input has passed
 * every check.
 */
#include "app/debug_password_command.h"

#include <exception>

#include <termios.h>
#include <unistd.h>

#include "engine/platform/data_folder.h"
#include "engine/platform/file_store.h"
#include "toolkit/security/password_hash.h"
#include "ui/ui_debug_toggle.h"

namespace app {

namespace {

// Longest password taken: far above any a developer types, and bounded so a stream
// without line ends cannot grow without limit.
constexpr std::size_t kMaxPasswordBytes = 1024;

// Terminal echo off for the life of the object (when `in` is a terminal).
class NoEcho {
 public:
  // For a pipe or a file, or when the settings cannot be read, this returns early with active_
  // still false, so the destructor changes nothing.
  explicit NoEcho(std::FILE* in) : fd_(fileno(in)) {
    if (isatty(fd_) == 0 || tcgetattr(fd_, &saved_) != 0)
      return;
    termios quiet = saved_;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // TCSAFLUSH also discards input typed but not yet read, so keys pressed before the prompt do
    // not end up in the password.
    active_ = tcsetattr(fd_, TCSAFLUSH, &quiet) == 0;
  }
  ~NoEcho() {
    if (active_)
      tcsetattr(fd_, TCSAFLUSH, &saved_);
  }
  NoEcho(const NoEcho&) = delete;
  NoEcho& operator=(const NoEcho&) = delete;

 private:
  int fd_;
  termios saved_{};
  bool active_ = false;
};

std::optional<std::string> Ask(std::FILE* in, std::FILE* err, const char* prompt, bool terminal) {
  if (terminal)
    std::fputs(prompt, err);
  std::optional<std::string> line;
  {
    // The inner block ends this object's life as soon as the line is read, so echo is back on
    // before anything else is printed. The newline after it stands in for the user's Enter, which
    // was not echoed.
    const NoEcho quiet(in);
    line = ReadSecretLine(in);
  }
  if (terminal)
    std::fputs("\n", err);
  return line;
}

}  // namespace

std::optional<std::string> ReadSecretLine(std::FILE* in) {
  std::string line;
  for (int c = std::fgetc(in); c != EOF; c = std::fgetc(in)) {
    if (c == '\n')
      break;
    if (line.size() >= kMaxPasswordBytes)
      continue;  // the rest of an overlong line is dropped, and refused below
    line += static_cast<char>(c);
  }
  // Tells the end of input from a blank line: no bytes at all give nullopt, a lone newline gives
  // an empty string. A last line without a newline is still returned.
  if (line.empty() && std::feof(in))
    return std::nullopt;
  // Drops the carriage return left by a CRLF line end, which would otherwise become part of the
  // password.
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  return line;
}

int SetDebugPassword(const Options& options, std::FILE* in, std::FILE* err) {
  const bool terminal = isatty(fileno(in)) != 0;
  const std::optional<std::string> password = Ask(in, err, "New debug panel password: ", terminal);
  if (!password || password->empty()) {
    std::fputs("fortune-sprint: no password given; nothing changed\n", err);
    return 1;
  }
  // ReadSecretLine stores at most 1024 bytes, so a line of that size may have been cut; 1023 bytes
  // is the longest accepted.
  if (password->size() >= kMaxPasswordBytes) {
    std::fprintf(err, "fortune-sprint: the password is longer than %zu bytes; nothing changed\n",
                 kMaxPasswordBytes - 1);
    return 1;
  }
  // Only typed input needs confirming; from a pipe a second read would take the next line.
  if (terminal) {
    const std::optional<std::string> again = Ask(in, err, "Again: ", terminal);
    if (!again || *again != *password) {
      std::fputs("fortune-sprint: the two passwords differ; nothing changed\n", err);
      return 1;
    }
  }
  // Exceptions thrown while resolving the folder, hashing or writing end as a message and exit
  // code 1.
  try {
    engine::FileStore files(engine::ResolveDataFolder(options.dataDir));
    std::string error;
    const auto hash = toolkit::security::PasswordHash::Create(*password);
    if (!toolkit::security::WritePasswordHash(files, game::UIDebugToggle::kDefaultPasswordHashFile,
                                              hash, error)) {
      std::fprintf(err, "fortune-sprint: cannot store the password: %s\n", error.c_str());
      return 1;
    }
    std::fprintf(err, "fortune-sprint: debug panel password stored (hash only) in %s/%s\n",
                 files.Folder().c_str(), game::UIDebugToggle::kDefaultPasswordHashFile);
  } catch (const std::exception& e) {
    std::fprintf(err, "fortune-sprint: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace app
