#include "toolkit/persistent_data_utils.h"

#include <stdexcept>

namespace toolkit {

namespace {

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
  engine::FileStore* files = engine.platform().files;
  const std::string folder = files != nullptr ? files->Folder() : std::string();
  return folder + "/" + std::string(subPath);
}

bool PersistentDataUtils::ReadText(engine::Engine& engine, std::string_view subPath,
                                   std::string& text) {
  engine.log().Info("Loading " + GetFullPersistentPath(engine, subPath));
  engine::FileStore* files = FilesOf(engine);
  if (files == nullptr || !files->Exists(subPath))
    return false;
  std::string error;
  std::optional<std::string> read = files->ReadText(subPath, &error);
  if (!read) {
    engine.log().Exception(std::runtime_error(error));
    return false;
  }
  text = std::move(*read);
  return true;
}

void PersistentDataUtils::ReportReadFailure(engine::Engine& engine, std::string_view subPath,
                                            const std::string& message) {
  engine.log().Exception(
      std::runtime_error(GetFullPersistentPath(engine, subPath) + ": " + message));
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
