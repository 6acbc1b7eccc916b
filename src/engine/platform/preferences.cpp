/*
 * Holds the settings as one JSON object in memory and mirrors it to disk. The constructor fills
 * the object from the file, getters read only memory, and setters go through Change, which marks
 * the store dirty and calls Save. Two flags steer saving: dirty_ says memory is ahead of the file,
 * and savingBlocked_, set only while loading, bars writing for the rest of the object's life.
 */
#include "engine/platform/preferences.h"

#include <cmath>
#include <exception>
#include <limits>

#include "engine/content/json_reader.h"
#include "engine/core/log.h"
#include "engine/platform/file_store.h"

namespace engine {

Preferences::Preferences(FileStore& files, Log& log) : files_(files), log_(log) {
  Load();
}

void Preferences::Load() {
  const FileRead read = files_.ReadText(kFileName, kMaxFileBytes);
  const std::string path = files_.FullPath(kFileName).value_or(std::string(kFileName));
  // For a path that is not a file or a file that is too large, the read's own error is the reason
  // logged below; the JSON checks replace it with theirs.
  std::string problem = read.error;
  switch (read.status) {
    case FileRead::Status::Missing:
      // A first run: values_ stays an empty object, nothing is logged and saving stays allowed.
      return;
    case FileRead::Status::Failed:
      // Not known to be broken, only out of reach for now: left alone, and never replaced.
      savingBlocked_ = true;
      log_.Error("Preferences file " + path + " could not be read (" + read.error +
                 "); left as it is, using default settings without saving them");
      return;
    case FileRead::Status::Read: {
      nlohmann::json parsed;
      if (!ParseJson(read.text, parsed, &problem)) {
        problem = "it is not valid JSON: " + problem;
      } else if (!parsed.is_object()) {
        problem = "it does not hold a JSON object";
      } else {
        values_ = std::move(parsed);
        return;
      }
      break;
    }
    case FileRead::Status::NotAFile:
    case FileRead::Status::TooLarge:
      break;
  }
  std::string keptError;
  if (const auto kept = files_.KeepCorruptCopy(kFileName, &keptError)) {
    log_.Error("Preferences file " + path + " is unreadable (" + problem + "); kept it as " +
               *kept + " and started with default settings");
    // Saving stays allowed here, so the next change writes a new file under the usual name.
    return;
  }
  // The file could not be moved aside: never overwrite it, so the player's settings survive.
  savingBlocked_ = true;
  log_.Error("Preferences file " + path + " is unreadable (" + problem +
             ") and could not be kept aside (" + keptError +
             "); using default settings without saving them");
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  const auto found = values_.find(key);
  if (found == values_.end() || !found->is_string()) {
    return std::string(fallback);
  }
  return found->get<std::string>();
}

int Preferences::GetInt(std::string_view key, int fallback) const {
  const auto found = values_.find(key);
  if (found == values_.end() || !found->is_number_integer()) {
    return fallback;
  }
  // The JSON parser stores non-negative integers as unsigned and negative ones as signed, so each
  // needs its own range check. A hand-edited 3000000000 is above 2147483647 and gives the fallback
  // instead of wrapping.
  if (found->is_number_unsigned()) {
    const auto value = found->get<uint64_t>();
    return value <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(value)
                                                                           : fallback;
  }
  const auto value = found->get<int64_t>();
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()
             ? static_cast<int>(value)
             : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  const auto found = values_.find(key);
  if (found == values_.end() || !found->is_number_float()) {
    return fallback;
  }
  const auto value = found->get<double>();
  // The file may hold a double no float can represent, such as 1e39; checking before the cast
  // avoids an undefined conversion.
  return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max()
             ? static_cast<float>(value)
             : fallback;
}

bool Preferences::HasKey(std::string_view key) const {
  // True for a value of any type, so a typed getter may still return its fallback for this key.
  return values_.contains(key);
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
  return Change(key, std::string(value));
}

bool Preferences::SetInt(std::string_view key, int value) {
  return Change(key, value);
}

bool Preferences::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    log_.Warning("Refused to store a non-finite number as preference \"" + std::string(key) + "\"");
    return false;
  }
  // Widening to double is exact, so GetFloat narrows back to the very same float: 0.1f is kept as
  // 0.10000000149011612.
  return Change(key, static_cast<double>(value));
}

bool Preferences::Change(std::string_view key, nlohmann::json value) {
  // A new key is inserted as null, which differs from every value the setters pass, so it counts
  // as a change.
  auto& slot = values_[std::string(key)];
  // JSON numbers compare equal across types (1 == 1.0), yet the getters are strict about type.
  // Without the type test, SetFloat of 1 over an int 1 would be dropped and GetFloat would keep
  // returning its fallback.
  if (slot != value || slot.type() != value.type()) {
    slot = std::move(value);
    dirty_ = true;
  }
  return Save();
}

bool Preferences::DeleteKey(std::string_view key) {
  const auto found = values_.find(key);
  if (found != values_.end()) {
    values_.erase(found);
    dirty_ = true;
  }
  // Called even when the key was absent, so changes left by an earlier failed save get another
  // try.
  return Save();
}

bool Preferences::DeleteAll() {
  if (!values_.empty()) {
    values_ = nlohmann::json::object();
    dirty_ = true;
  }
  return Save();
}

bool Preferences::Save() {
  if (!dirty_) {
    return true;
  }
  if (savingBlocked_) {
    return false;
  }
  std::string problem;
  try {
    // Compact: an indented dump grows with the square of the nesting. A string that is not
    // valid UTF-8 is stored with U+FFFD in its place rather than blocking every later save.
    const std::string text =
        values_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (files_.WriteTextAtomic(kFileName, text, &problem)) {
      // Cleared only after the write succeeded; on failure it stays set, which is what makes the
      // next call retry.
      dirty_ = false;
      return true;
    }
  } catch (const std::exception& error) {
    // Out of memory, most likely: the settings stay in memory and the next change retries.
    problem = files_.FullPath(kFileName).value_or(std::string(kFileName)) + ": " + error.what();
  }
  log_.Error("Could not save the preferences: " + problem);
  return false;
}

}  // namespace engine
