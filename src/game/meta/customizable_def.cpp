/*
 * Checks the cost that skins share and turns a prefix and an asset name into a locale key, then
 * into text.
 */
#include "game/meta/customizable_def.h"

#include "engine/engine.h"
#include "toolkit/localization/localization_manager.h"
#include "toolkit/localization/localization_utils.h"

namespace game {

std::string CustomizableDef::ValidateCost() const {
  if (purchaseCost < 0)
    return "purchaseCost must not be negative";
  return {};
}

std::string CustomizableDef::NameKey(std::string_view prefix, std::string_view id) {
  std::string key;
  key.reserve(prefix.size() + id.size());
  key.append(prefix).append(id);
  // Only A to Z change, whatever the system locale; other bytes pass through. "Skin_" and "Red"
  // give "skin_red".
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

std::string CustomizableDef::LocalizedName(engine::Engine& engine, std::string_view prefix,
                                           std::string_view id) {
  const toolkit::LocalizationManager* localization = toolkit::LocalizationManager::Instance(engine);
  const std::string key = NameKey(prefix, id);
  // Without a manager the static helper is given null in its place, so the caller still gets a
  // string.
  return localization != nullptr ? localization->Localize(key)
                                 : toolkit::LocalizationUtils::Localize(nullptr, key);
}

}  // namespace game
