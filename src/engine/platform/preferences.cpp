#include "engine/platform/preferences.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/platform/file_store.h"

namespace engine {

Preferences::Preferences(FileStore& files, Log& log) : files_(files), log_(log) {
  Load();
}

void Preferences::Load() {
  if (!files_.Exists(kFileName)) {
    return;
  }
  std::string problem;
  const auto text = files_.ReadText(kFileName, &problem);
  if (text) {
    auto parsed = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_object()) {
      values_ = std::move(parsed);
      return;
    }
    problem = parsed.is_discarded() ? "it is not valid JSON" : "it does not hold a JSON object";
  }
  const std::string path = files_.FullPath(kFileName).value_or(std::string(kFileName));
  std::string keptError;
  if (files_.KeepCorruptCopy(kFileName, &keptError)) {
    log_.Error("Preferences file " + path + " is unreadable (" + problem + "); kept it as " + path +
               ".corrupt and started with default settings");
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
  return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max()
             ? static_cast<float>(value)
             : fallback;
}

bool Preferences::HasKey(std::string_view key) const {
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
  return Change(key, static_cast<double>(value));
}

bool Preferences::Change(std::string_view key, nlohmann::json value) {
  auto& slot = values_[std::string(key)];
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
  if (!files_.WriteTextAtomic(kFileName, values_.dump(2) + "\n", &problem)) {
    log_.Error("Could not save the preferences: " + problem);
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace engine
