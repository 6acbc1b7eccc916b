#pragma once
// The player's small settings (volume, chosen language, tutorial seen...) as named strings,
// ints and floats, kept in "preferences.json" in the data folder.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class FileStore;
class Log;

class Preferences {
 public:
  static constexpr std::string_view kFileName = "preferences.json";

  // Loads the file when present. A file that cannot be read or is not a JSON object is logged
  // as an error naming it, kept aside as "preferences.json.corrupt" and the store starts empty;
  // should even that fail, the file is never written over. Both references must outlive the
  // store.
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

  // Writes pending changes atomically; true when there is nothing left to write. Never
  // overwrites an unreadable file that could not be kept aside (then changes stay in memory).
  bool Save();

 private:
  void Load();
  bool Change(std::string_view key, nlohmann::json value);

  FileStore& files_;
  Log& log_;
  nlohmann::json values_ = nlohmann::json::object();
  bool dirty_ = false;
  bool savingBlocked_ = false;  // an unreadable file that could not be moved aside
};

}  // namespace engine
