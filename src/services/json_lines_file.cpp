/*
 * Appends lines to a named file and logs a run of failures once, using a flag that Fail sets and a
 * successful Append clears.
 */
#include "services/json_lines_file.h"

#include "engine/core/log.h"
#include "engine/platform/file_store.h"

namespace game {

void JsonLinesFile::Fail(engine::Log& log, const std::string& reason,
                         const engine::LogContext& context) {
  // Three failed appends in a row log one error; after a success, the next failure logs again.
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
  std::string text(line);
  text += '\n';
  std::string error;
  if (!files->AppendText(fileName_, text, &error)) {
    Fail(log, error, context);
    return false;
  }
  failing_ = false;
  return true;
}

}  // namespace game
