#pragma once
// Files of plain records in the player data folder, as compact JSON. Writes are atomic
// (temporary file, sync, rename): a crash or a full disk mid-save never leaves a
// truncated record.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/content/json_reader.h"
#include "engine/content/json_writer.h"
#include "engine/engine.h"
#include "engine/platform/file_store.h"

namespace toolkit {

class PersistentDataUtils {
 public:
  // A fresh record weighs about half a kilobyte and one holding every skin and room the game
  // has a few kilobytes; a file past this limit is not a record of ours and is never read.
  static constexpr std::size_t kMaxRecordBytes = 4 << 20;

  enum class LoadStatus {
    Loaded,      // the record was read
    Missing,     // there is no file (or no data folder, which is logged)
    Corrupt,     // the file was read and is no record, or is too large or no regular file
    Unreadable,  // the system would not let us read it (permissions, I/O): it may be fine
  };
  struct LoadResult {
    LoadStatus status = LoadStatus::Missing;
    std::string problem;  // unless Loaded or Missing: what is wrong
  };

  // The data folder, "/", `subPath`.
  static std::string GetFullPersistentPath(engine::Engine& engine, std::string_view subPath);

  // Logs "Loading <full path>" and reads the record into `obj`, which is left untouched unless
  // the status is Loaded. Reports, never logs, what went wrong: the caller decides what to do.
  template <class T>
  static LoadResult LoadData(engine::Engine& engine, std::string_view subPath, T& obj) {
    std::string text;
    LoadResult result = ReadText(engine, subPath, text);
    if (result.status != LoadStatus::Loaded)
      return result;
    T loaded{};
    const engine::ReadResult read = engine::FromJson(text, loaded);
    if (!read.ok())
      return {LoadStatus::Corrupt, read.Message()};
    obj = std::move(loaded);
    return result;
  }

  // Writes the record; an error is logged (exception log) and swallowed.
  template <class T>
  static bool SaveData(engine::Engine& engine, std::string_view subPath, T& obj) {
    return WriteText(engine, subPath, engine::ToJson(obj));
  }

  // Deletes the file if it exists.
  static void RemoveData(engine::Engine& engine, std::string_view subPath);

 private:
  static LoadResult ReadText(engine::Engine& engine, std::string_view subPath, std::string& text);
  static bool WriteText(engine::Engine& engine, std::string_view subPath, const std::string& text);
};

}  // namespace toolkit
