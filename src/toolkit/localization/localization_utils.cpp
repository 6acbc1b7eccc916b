/*
 * Turns a key into display text and fills in its arguments, returning something printable when a
 * key, a locale or a format does not fit.
 */
#include "toolkit/localization/localization_utils.h"

#include "engine/core/log.h"
#include "toolkit/localization/locale_def.h"

namespace toolkit {

std::string LocalizationUtils::Localize(const LocaleDef* locale, std::string_view key) {
  // Tested before the locale, so an empty key gives an empty text even without one.
  if (key.empty())
    return std::string(empty);
  if (locale == nullptr)
    return std::string(noLocale);
  if (const std::string* text = locale->Find(std::string(key)))
    return *text;
  // Built by appending: GCC 12 at -O3 warns (falsely) on "#" + std::string + "#".
  std::string missing;
  missing.reserve(key.size() + 2);
  missing += '#';
  missing += key;
  missing += '#';
  return missing;
}

std::string LocalizationUtils::Format(engine::Log& log, std::string_view key,
                                      const std::string& text, const FormatArgs& args) {
  try {
    return fmt::vformat(text, args);
  } catch (const fmt::format_error&) {
    // Reached for instance when the text uses "{1}" but only one argument was given.
    log.Warning(fmt::format("Locale key {0} does not match the required format", key));
    return text;
  }
}

}  // namespace toolkit
