#pragma once
// The player's data folder on disk: saves, preferences and anything else the game keeps between
// runs. Every name handed to the store is relative to the folder and can never leave it, and
// every write replaces the whole file atomically, so a crash or a full disk mid-save leaves the
// previous file as it was.

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileStore {
 public:
  // The steps of an atomic write, in order; tests make one of them fail on purpose.
  enum class WriteStage { None, Open, Write, Sync, Rename };

  // Test seam: the write stage `failAt` fails as if the system call had set `errorNumber`.
  // Everything before that stage really happens, so the failure path is the real one.
  struct FaultInjection {
    WriteStage failAt = WriteStage::None;
    int errorNumber = EIO;
  };

  // Uses `folder` as the data folder, creating it (and its parents) when missing.
  // Throws std::runtime_error naming the folder and the reason when it cannot be created or
  // exists but is not a folder.
  explicit FileStore(std::string folder);

  [[nodiscard]] const std::string& Folder() const { return folder_; }

  // folder + "/" + relative. Refuses (nullopt, reason in `error`) names that are empty,
  // absolute, contain a ".." component, a backslash or a NUL byte, so no data name can point
  // outside the folder.
  [[nodiscard]] std::optional<std::string> FullPath(std::string_view relative,
                                                    std::string* error = nullptr) const;

  // The whole file, or nullopt with the path and the system's reason in `error` (also when the
  // file does not exist; ask Exists() first to tell the two apart).
  [[nodiscard]] std::optional<std::string> ReadText(std::string_view relative,
                                                    std::string* error = nullptr) const;

  // True when something exists under that name. Refused names never exist.
  [[nodiscard]] bool Exists(std::string_view relative) const;

  // Deletes the file. A missing file counts as removed (true); a refused name or a failing
  // system call gives false.
  bool Remove(std::string_view relative, std::string* error = nullptr) const;

  // Replaces the file with exactly `text`: writes "<name>.tmp" beside it, syncs it, renames it
  // over the target and syncs the folder. Missing subfolders inside the data folder are
  // created. On failure returns false with the path and the system's reason in `error`, the
  // temporary file is gone and the previous file is untouched. One writer per file at a time.
  bool WriteTextAtomic(std::string_view relative, std::string_view text, std::string* error);

  // Moves an unreadable file aside as "<relative>.corrupt", replacing an older copy, so the
  // player's data survives to be looked at while the game starts afresh. False when the file
  // is missing or the rename fails.
  bool KeepCorruptCopy(std::string_view relative, std::string* error = nullptr) const;

  // Test seam; the default injects nothing.
  void SetFaultInjection(const FaultInjection& faults) { faults_ = faults; }

 private:
  // True when the injected fault is set for `stage`; sets errno like the failing call would.
  [[nodiscard]] bool Injected(WriteStage stage) const;

  std::string folder_;
  FaultInjection faults_;
};

}  // namespace engine
