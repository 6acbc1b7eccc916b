#pragma once
// Files of plain records in the player data folder, as compact JSON. Writes are atomic
// (temporary file, sync, rename): a crash or a full disk mid-save never leaves a
// truncated record.

#include <string>
#include <string_view>

#include "engine/content/json_reader.h"
#include "engine/content/json_writer.h"
#include "engine/engine.h"
#include "engine/platform/file_store.h"

namespace toolkit {

class PersistentDataUtils {
 public:
  // The data folder, "/", `subPath`.
  static std::string GetFullPersistentPath(engine::Engine& engine, std::string_view subPath);

  // Logs "Loading <full path>"; true with the record read, false when there is no file or
  // it cannot be read (the error is logged with the exception log).
  template <class T>
  static bool LoadData(engine::Engine& engine, std::string_view subPath, T& obj) {
    std::string text;
    if (!ReadText(engine, subPath, text))
      return false;
    T loaded{};
    engine::ReadResult result = engine::FromJson(text, loaded);
    if (!result.ok()) {
      ReportReadFailure(engine, subPath, result.Message());
      return false;
    }
    obj = std::move(loaded);
    return true;
  }

  // Writes the record; an error is logged (exception log) and swallowed.
  template <class T>
  static bool SaveData(engine::Engine& engine, std::string_view subPath, T& obj) {
    return WriteText(engine, subPath, engine::ToJson(obj));
  }

  // Deletes the file if it exists.
  static void RemoveData(engine::Engine& engine, std::string_view subPath);

 private:
  static bool ReadText(engine::Engine& engine, std::string_view subPath, std::string& text);
  static bool WriteText(engine::Engine& engine, std::string_view subPath, const std::string& text);
  static void ReportReadFailure(engine::Engine& engine, std::string_view subPath,
                                const std::string& message);
};

}  // namespace toolkit
