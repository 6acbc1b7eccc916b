#pragma once
// SavedDataController<T>: owns the one in-memory player record, loads it lazily from its
// file in the player data folder, creates a fresh one when there is none, and writes the
// whole record whenever a caller asks. Callers change the record in place and save at
// once; nothing is saved implicitly.
//
// Nothing saved is ever lost. A file that was read but holds no record (broken JSON, nested
// too deeply, too large, not a regular file) is kept aside as "<dataPath>.corrupt" (see
// FileStore::KeepCorruptCopy) before a fresh record takes its place. When it cannot be kept
// aside, or when the system will not let us read it at all (permissions, I/O errors: the
// record may well be fine), it is left as it is and saving is suspended for the run: the game
// plays on from a fresh record in memory, says so once in the log, and never writes over
// the file nor removes it.

#include <optional>
#include <string>

#include "engine/content/reflect.h"
#include "engine/core/event.h"
#include "toolkit/persistent_data_utils.h"

namespace toolkit {

template <class T>
class SavedDataController : public engine::Component {
 public:
  // Raised before every write; listeners may be bound in content.
  engine::Event<> onStoredPlayerDataUpdated;

  // The in-memory record, loaded on first access.
  T& SavedData() {
    if (!savedData_)
      savedData_ = LoadData();
    return *savedData_;
  }

  // Raises onStoredPlayerDataUpdated (a failing listener is logged and the write goes
  // on), then writes the record. Returns whether the write reached the disk; always false
  // while saving is suspended.
  bool SaveData() {
    onStoredPlayerDataUpdated.Raise();
    if (!savedData_)
      savedData_ = LoadData();
    if (savingSuspended_)
      return false;
    return PersistentDataUtils::SaveData(engine(), dataPath_, *savedData_);
  }

  // Replaces the record by a fresh initial record and writes it.
  void ResetData() {
    savedData_ = GetInitialData();
    SaveData();
  }

  // Deletes the stored file, unless saving is suspended; the in-memory record is untouched.
  void ClearData() {
    if (!savingSuspended_)
      PersistentDataUtils::RemoveData(engine(), dataPath_);
  }

  // True once the stored record could not be read, or was unreadable and could not be kept
  // aside: for the rest of the run nothing is written (see the top of this file).
  [[nodiscard]] bool savingSuspended() const { return savingSuspended_; }

  [[nodiscard]] const std::string& dataPath() const { return dataPath_; }
  void SetDataPath(std::string path) { dataPath_ = std::move(path); }

  void Reflect(engine::Visitor& v) override {
    v("onStoredPlayerDataUpdated", onStoredPlayerDataUpdated);
    v("dataPath", dataPath_);
  }

 protected:
  SavedDataController() = default;
  SavedDataController(const SavedDataController&) = default;
  // Completes a freshly constructed record.
  virtual void FillInitialData(T& initialData) = 0;

 private:
  T GetInitialData() {
    T fresh{};
    FillInitialData(fresh);
    return fresh;
  }

  T LoadData() {
    T loaded{};
    const auto result = PersistentDataUtils::LoadData(engine(), dataPath_, loaded);
    const std::string path = PersistentDataUtils::GetFullPersistentPath(engine(), dataPath_);
    switch (result.status) {
      case PersistentDataUtils::LoadStatus::Loaded:
        return loaded;
      case PersistentDataUtils::LoadStatus::Missing:
        break;
      case PersistentDataUtils::LoadStatus::Corrupt:
        KeepUnreadableFile(path, result.problem);
        break;
      case PersistentDataUtils::LoadStatus::Unreadable:
        SuspendSaving("The saved record " + path + " could not be read (" + result.problem + ")");
        break;
    }
    savedData_ = GetInitialData();
    SaveData();
    return std::move(*savedData_);
  }

  void KeepUnreadableFile(const std::string& path, const std::string& problem) {
    std::string error;
    if (const auto kept = engine().platform().files->KeepCorruptCopy(dataPath_, &error)) {
      engine().log().Error("The saved record " + path + " is unreadable (" + problem +
                           "); it was kept as " + *kept + " and a fresh record replaces it");
    } else {
      SuspendSaving("The saved record " + path + " is unreadable (" + problem +
                    ") and could not be kept aside (" + error + ")");
    }
  }

  void SuspendSaving(const std::string& what) {
    savingSuspended_ = true;
    engine().log().Error(what + "; it is left as it is and the game plays on without saving");
  }

  std::string dataPath_ = "player.json";
  std::optional<T> savedData_;
  bool savingSuspended_ = false;
};

}  // namespace toolkit
