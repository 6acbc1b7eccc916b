/*
 * Moves record text between the templates of the class and the platform's file store, which may be
 * absent. Reading turns the store's status into a LoadStatus that LoadData checks before it
 * parses; writing receives JSON that SaveData has already produced. Problems with reading a file
 * go back to the caller, whereas failed writes and removals are logged here.
 */
#include "toolkit/persistent_data_utils.h"

#include <stdexcept>

namespace toolkit {

namespace {

// Logs on each call that finds no store, so callers only have to choose their own result: Missing,
// false or nothing done.
engine::FileStore* FilesOf(engine::Engine& engine) {
  engine::FileStore* files = engine.platform().files;
  if (files == nullptr) {
    engine.log().Error("No player data folder: the record cannot be read or written");
  }
  return files;
}

}  // namespace

std::string PersistentDataUtils::GetFullPersistentPath(engine::Engine& engine,
                                                       std::string_view subPath) {
  // Asks the platform directly instead of FilesOf, so building a path logs no error. Without a
  // store the folder is empty and "a.json" gives "/a.json".
  engine::FileStore* files = engine.platform().files;
  const std::string folder = files != nullptr ? files->Folder() : std::string();
  return folder + "/" + std::string(subPath);
}

PersistentDataUtils::LoadResult PersistentDataUtils::ReadText(engine::Engine& engine,
                                                              std::string_view subPath,
                                                              std::string& text) {
  engine.log().Info("Loading " + GetFullPersistentPath(engine, subPath));
  engine::FileStore* files = FilesOf(engine);
  if (files == nullptr)
    return {LoadStatus::Missing, {}};
  engine::FileRead read = files->ReadText(subPath, kMaxRecordBytes);
  switch (read.status) {
    case engine::FileRead::Status::Read:
      // The only place that writes `text`; with any other status the caller's string stays as it
      // was.
      text = std::move(read.text);
      return {LoadStatus::Loaded, {}};
    case engine::FileRead::Status::Missing:
      return {LoadStatus::Missing, {}};
    case engine::FileRead::Status::NotAFile:
    case engine::FileRead::Status::TooLarge:
      return {LoadStatus::Corrupt, std::move(read.error)};
    case engine::FileRead::Status::Failed:
      // Leaves the switch for the final return, which also turns a status outside the listed cases
      // into Unreadable.
      break;
  }
  return {LoadStatus::Unreadable, std::move(read.error)};
}

bool PersistentDataUtils::WriteText(engine::Engine& engine, std::string_view subPath,
                                    const std::string& text) {
  engine::FileStore* files = FilesOf(engine);
  if (files == nullptr)
    return false;
  std::string error;
  if (!files->WriteTextAtomic(subPath, text, &error)) {
    engine.log().Exception(std::runtime_error(error));
    return false;
  }
  return true;
}

void PersistentDataUtils::RemoveData(engine::Engine& engine, std::string_view subPath) {
  if (engine::FileStore* files = FilesOf(engine)) {
    std::string error;
    if (!files->Remove(subPath, &error))
      engine.log().Exception(std::runtime_error(error));
  }
}

}  // namespace toolkit
