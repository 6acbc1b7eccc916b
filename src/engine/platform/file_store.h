#pragma once
// The player's data folder on disk: saves, preferences and anything else the game keeps between
// runs. Every name handed to the store is relative to the folder and can never leave it: names
// are checked as text, and no link inside the folder is ever followed, so a link planted under a
// data name or on a subfolder cannot send a read or a write elsewhere. Every write replaces the
// whole file atomically, so a crash or a full disk mid-save leaves the previous file as it was.
// Only regular files are read, never past a size the caller gives, so a pipe, a device or a
// huge file under a data name cannot hang the game or exhaust its memory.

#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What reading a file gave.
struct FileRead {
  enum class Status {
    Read,      // `text` holds the whole file
    Missing,   // nothing under that name
    NotAFile,  // a folder, a link, a pipe, a device or a socket: not opened for reading
    TooLarge,  // a regular file past the size limit: not read
    Failed,    // a refused name, or the system would not open or read it (permissions, I/O)
  };
  Status status = Status::Failed;
  std::string text;
  std::string error;  // unless Read: the path and what is wrong with it
  explicit operator bool() const { return status == Status::Read; }
};

// Reads the regular file at `path` when it holds at most `maxBytes`, following links (the
// content folder may use them): a pipe is never waited on and a device never read. For files
// outside the player data folder; the store's own ReadText confines itself to the folder.
FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes);

class FileStore {
 public:
  // The steps of an atomic write, in order; tests make one of them fail on purpose.
  enum class WriteStage { None, Open, Write, Sync, Rename };
  // The steps of a read.
  enum class ReadStage { None, Open, Read };

  // Test seam: the stage `failAt` (or `readFailAt`) fails as if the system call had set
  // `errorNumber`. Everything before that stage really happens, so the failure path is the
  // real one.
  struct FaultInjection {
    WriteStage failAt = WriteStage::None;
    int errorNumber = EIO;
    ReadStage readFailAt = ReadStage::None;
  };

  // How many numbered names KeepCorruptCopy tries after "<name>.corrupt".
  static constexpr int kNumberedCorruptCopies = 20;
  // `name` with every character but letters, digits, '-' and '_' turned into '_', so that
  // a name made from content (a clip's, a cache entry's) stays one plain file name;
  // `fallback` when `name` is empty.
  [[nodiscard]] static std::string PlainFileName(std::string_view name, std::string_view fallback);

  // Uses `folder` as the data folder, creating it (and its parents) when missing. The folder
  // itself may be reached through links; nothing inside it is.
  // Throws std::runtime_error naming the folder and the reason when it cannot be created or
  // exists but is not a folder.
  explicit FileStore(std::string folder);

  [[nodiscard]] const std::string& Folder() const { return folder_; }

  // folder + "/" + relative. Refuses (nullopt, reason in `error`) names that are empty,
  // absolute, contain a ".." component, a backslash or a NUL byte, so no data name can point
  // outside the folder.
  [[nodiscard]] std::optional<std::string> FullPath(std::string_view relative,
                                                    std::string* error = nullptr) const;

  // The whole file when it is a regular file of at most `maxBytes`; otherwise the status says
  // what lies there (see FileRead) and `error` names the path and the reason.
  [[nodiscard]] FileRead ReadText(std::string_view relative, std::size_t maxBytes) const;

  // True when something, of whatever kind, exists under that name. Refused names never exist.
  [[nodiscard]] bool Exists(std::string_view relative) const;

  // Deletes the file. A missing file counts as removed (true); a refused name or a failing
  // system call gives false.
  bool Remove(std::string_view relative, std::string* error = nullptr) const;

  // Replaces the file with exactly `text`: writes "<name>.tmp" beside it, syncs it, renames it
  // over the target and syncs the folder. Missing subfolders inside the data folder are
  // created. On failure returns false with the path and the system's reason in `error`, the
  // temporary file is gone and the previous file is untouched. One writer per file at a time
  // (the game holds a lock on the folder, see DataFolderLock).
  bool WriteTextAtomic(std::string_view relative, std::string_view text, std::string* error);

  // Adds `text` at the end of the regular file (created when missing), handed to the system
  // before returning but not synced. False with the path and the reason in `error` when
  // nothing could be written, also when a link or anything but a regular file holds the name.
  bool AppendText(std::string_view relative, std::string_view text, std::string* error);

  // Moves whatever lies under the name aside so the player's data survives to be looked at
  // while the game starts afresh: as "<relative>.corrupt", replacing an older copy, or when
  // that name cannot be taken (a folder, a file that may not be replaced) as the first free
  // "<relative>.corrupt.N", N = 1..kNumberedCorruptCopies. Returns the full path of the copy;
  // nullopt with the reason in `error` when nothing is there or every name failed.
  std::optional<std::string> KeepCorruptCopy(std::string_view relative,
                                             std::string* error = nullptr) const;

  // The regular files directly in the folder, sorted, leaving out hidden names (".lock") and
  // the temporary files of interrupted saves.
  [[nodiscard]] std::vector<std::string> ListFiles() const;

  // Test seam; the default injects nothing.
  void SetFaultInjection(const FaultInjection& faults) { faults_ = faults; }

 private:
  class Parent;
  // The opened folder that holds `relative`'s last component, reached from the data folder
  // without following links; nullopt with the reason in `error`. `create` makes missing
  // subfolders; otherwise a missing one sets `*missing`.
  std::optional<Parent> OpenParent(std::string_view relative, bool create, std::string* error,
                                   bool* missing = nullptr) const;

  // True when the injected fault is set for `stage`; sets errno like the failing call would.
  [[nodiscard]] bool Injected(WriteStage stage) const;
  [[nodiscard]] bool Injected(ReadStage stage) const;

  std::string folder_;
  FaultInjection faults_;
};

}  // namespace engine
