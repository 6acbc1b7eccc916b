#pragma once
// Where the player's data lives on this device, and who may write it.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileStore;

// The --data-dir folder when given, else the system's per-user folder for the game (on the
// desktop under the user's data home, on phones inside the app's private storage), which the
// system creates when missing. Needs no SDL_Init. Throws std::runtime_error with a clear text
// when the override is empty or the system offers no such folder.
std::string ResolveDataFolder(std::optional<std::string> overrideDir);

// A lock on a data folder, held from construction until the object goes, so that two
// instances of the game never write one folder: their saves removed each other's temporary
// file and failed, and the last record written won. An advisory lock (flock) on
// "<folder>/.lock", which the system releases however the process ends, so a crash never
// leaves the folder locked. The file holds the holder's process id, for the message.
class DataFolderLock {
 public:
  enum class Status {
    Held,
    InUse,   // another process holds it
    Failed,  // the lock file could not be made or locked (a read-only folder, say)
  };

  // Creates the folder and the lock file when missing and tries the lock once, without
  // waiting.
  explicit DataFolderLock(const std::string& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  [[nodiscard]] Status status() const { return status_; }
  // Unless Held: one line naming the folder and saying what is wrong.
  [[nodiscard]] const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  Status status_ = Status::Failed;
  std::string error_;
};

// Copies the regular files directly in `from` (FileStore::ListFiles), each of at most
// `maxBytes`, into `to`: for a run that starts from the player's data and must not write to
// it. Returns what could not be copied, one reason per file.
std::vector<std::string> CopyDataFiles(const FileStore& from, FileStore& to, std::size_t maxBytes);

}  // namespace engine
