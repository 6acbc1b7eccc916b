#include "services/json_lines_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/log.h"
#include "engine/platform/file_store.h"

namespace game {

namespace {
struct CloseFile {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
}  // namespace

void JsonLinesFile::Fail(engine::Log& log, const std::string& reason,
                         const engine::LogContext& context) {
  if (!failing_)
    log.Error("Cannot write " + fileName_ + ": " + reason + " (the line is dropped)", context);
  failing_ = true;
}

bool JsonLinesFile::Append(engine::FileStore* files, engine::Log& log, std::string_view line,
                           const engine::LogContext& context) {
  if (files == nullptr) {
    Fail(log, "there is no player data folder", context);
    return false;
  }
  std::string error;
  const std::optional<std::string> path = files->FullPath(fileName_, &error);
  if (!path) {
    Fail(log, error, context);
    return false;
  }
  std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path->c_str(), "ab"));
  if (!file) {
    Fail(log, *path + ": " + std::strerror(errno), context);
    return false;
  }
  std::string text(line);
  text += '\n';
  const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size() &&
                       std::fflush(file.get()) == 0;
  const int writeError = errno;
  if (std::fclose(file.release()) != 0 || !written) {
    Fail(log, *path + ": " + std::strerror(written ? errno : writeError), context);
    return false;
  }
  failing_ = false;
  return true;
}

}  // namespace game
