#pragma once
// JsonLinesFile: appends one line at a time to a text file in the player data folder,
// through the folder's store (FileStore::AppendText), so a link planted under the name never
// sends a line outside the folder. Each line is handed to the system before Append returns,
// so a crash loses at most the line being written. A failure (no data folder, a refused name,
// a link or anything but a regular file under the name, a full disk) is logged as an error
// naming the file and the reason, once until a later line goes through again; the game goes
// on and the line is dropped.

#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace engine {
class FileStore;
}  // namespace engine

namespace game {

class JsonLinesFile {
 public:
  explicit JsonLinesFile(std::string fileName) : fileName_(std::move(fileName)) {}

  // Writes `line` and a newline at the end of the file (created when missing). False when
  // nothing was written.
  bool Append(engine::FileStore* files, engine::Log& log, std::string_view line,
              const engine::LogContext& context = {});
  [[nodiscard]] const std::string& fileName() const { return fileName_; }

 private:
  void Fail(engine::Log& log, const std::string& reason, const engine::LogContext& context);

  std::string fileName_;
  bool failing_ = false;
};

}  // namespace game
