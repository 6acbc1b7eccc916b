#pragma once
// The player's small settings (volume, chosen language, tutorial seen...) as named strings,
// ints and floats, kept in "preferences.json" in the data folder.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class FileStore;
class Log;

class Preferences {
 public:
  static constexpr std::string_view kFileName = "preferences.json";
  // The file holds a handful of settings, well under a kilobyte; a larger one is not ours.
  static constexpr std::size_t kMaxFileBytes = 1 << 20;

  // Loads the file when present. One that is read but is not a JSON object (nor nested within
  // kMaxJsonDepth), is past kMaxFileBytes or is not a regular file is logged as an error
  // naming it, kept aside (FileStore::KeepCorruptCopy) and the store starts empty; should even
  // that fail, the file is never written over. One the system will not let us read is left
  // alone and never written over either. Both references must outlive the store.
  Preferences(FileStore& files, Log& log);

  // Getters return `fallback` when the key is missing or holds a value of another type
  // (an int is not a float and a float is not an int).
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  [[nodiscard]] int GetInt(std::string_view key, int fallback = 0) const;
  [[nodiscard]] float GetFloat(std::string_view key, float fallback = 0.0f) const;
  [[nodiscard]] bool HasKey(std::string_view key) const;

  // Every change is saved at once (the store is tiny); the result is whether the save worked.
  // A failed save is logged and retried by the next change or Save().
  bool SetString(std::string_view key, std::string_view value);
  bool SetInt(std::string_view key, int value);
  // Refuses (logs a warning, returns false) NaN and infinities, which JSON cannot hold.
  bool SetFloat(std::string_view key, float value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // Writes pending changes atomically, as compact JSON; true when there is nothing left to
  // write. Never overwrites a file that could not be read nor kept aside (then changes stay in
  // memory); a failure, running out of memory included, is logged and returned, never thrown.
  bool Save();

 private:
  void Load();
  bool Change(std::string_view key, nlohmann::json value);

  FileStore& files_;
  Log& log_;
  nlohmann::json values_ = nlohmann::json::object();
  bool dirty_ = false;
  bool savingBlocked_ = false;  // a file that could not be read nor moved aside
};

}  // namespace engine
