#pragma once
// SavedDataController<T>: owns the one in-memory player record, loads it lazily from its
// file in the player data folder, creates a fresh one when there is none, and writes the
// whole record whenever a caller asks. Callers change the record in place and save at
// once; nothing is saved implicitly.
//
// A file that cannot be read is kept beside as "<dataPath>.corrupt" (replacing an older
// one) before the fresh record is written over it, so the player's data is never lost.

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
  // on), then writes the record. Returns whether the write reached the disk.
  bool SaveData() {
    onStoredPlayerDataUpdated.Raise();
    if (!savedData_)
      savedData_ = LoadData();
    return PersistentDataUtils::SaveData(engine(), dataPath_, *savedData_);
  }

  // Replaces the record by a fresh initial record and writes it.
  void ResetData() {
    savedData_ = GetInitialData();
    SaveData();
  }

  // Deletes the stored file; the in-memory record is untouched.
  void ClearData() { PersistentDataUtils::RemoveData(engine(), dataPath_); }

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
    if (PersistentDataUtils::LoadData(engine(), dataPath_, loaded))
      return loaded;
    KeepUnreadableFile();
    savedData_ = GetInitialData();
    SaveData();
    return std::move(*savedData_);
  }

  void KeepUnreadableFile() {
    engine::FileStore* files = engine().platform().files;
    if (files == nullptr || !files->Exists(dataPath_))
      return;
    std::string error;
    if (files->KeepCorruptCopy(dataPath_, &error)) {
      engine().log().Error("The saved record could not be read; it was kept as " +
                           PersistentDataUtils::GetFullPersistentPath(engine(), dataPath_) +
                           ".corrupt and a fresh record replaces it");
    } else {
      engine().log().Error("The saved record could not be read nor kept aside: " + error);
    }
  }

  std::string dataPath_ = "player.json";
  std::optional<T> savedData_;
};

}  // namespace toolkit
