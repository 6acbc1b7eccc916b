/*
 * Holds the current locale and tells listeners when it is chosen. SetLanguage and TestLocale both
 * store the locale before raising OnLangChanged, so a handler that calls Localize already gets the
 * new texts.
 */
#include "toolkit/localization/localization_manager.h"

#include <utility>

#include <fmt/format.h>

#include "engine/engine.h"

namespace toolkit {

void LocalizationManager::Reflect(engine::Visitor& v) {
  v("localesList", localesList);
  v("autoSetLang", autoSetLang);
}

void LocalizationManager::AwakeInstance() {
  if (autoSetLang)
    SetLanguage(DeviceLanguage());
}

engine::SystemLanguage LocalizationManager::DeviceLanguage() {
  const int detected = engine().platform().deviceLanguage;
  // Tested before the cast, so that a number outside the enumeration becomes Unknown.
  if (detected < 0 || detected >= engine::kSystemLanguageCount)
    return engine::SystemLanguage::Unknown;
  return static_cast<engine::SystemLanguage>(detected);
}

void LocalizationManager::SetLanguage(engine::SystemLanguage lang) {
  // Cleared first, so that the early return below leaves no locale and look-ups give the "#####"
  // marker, not texts of the previous language.
  currentLocale_ = {};
  const LocalesList* list = localesList.Get();
  if (list == nullptr || list->locales.empty()) {
    engine().log().Error("No locale defined", this);
    return;
  }
  // This may still yield Unknown, in which case the search normally ends at the default locale.
  if (lang == engine::SystemLanguage::Unknown)
    lang = DeviceLanguage();
  for (const auto& locale : list->locales) {
    if (locale && locale->language == lang) {
      currentLocale_ = locale;
      break;
    }
  }
  if (!currentLocale_) {
    currentLocale_ = list->locales.front();  // the default one
    // The first entry may itself be unassigned; the log then says "none" and the event is still
    // raised.
    const LocaleDef* fallback = currentLocale_.Get();
    engine().log().Info(fmt::format("No specific locale found for language {}. Using default : {}",
                                    engine::LanguageName(lang),
                                    fallback != nullptr ? engine::LanguageName(fallback->language)
                                                        : std::string_view("none")),
                        this);
  }
  OnLangChanged.Raise();
}

std::string LocalizationManager::Localize(std::string_view key) const {
  return LocalizationUtils::Localize(currentLocale_.Get(), key);
}

std::string LocalizationManager::LocalizeFormat(std::string_view key, const FormatArgs& args) {
  return LocalizationUtils::Format(engine().log(), key, Localize(key), args);
}

void LocalizationManager::TestLocale(engine::AssetRef<LocaleDef> locale) {
  currentLocale_ = std::move(locale);
  OnLangChanged.Raise();
}

}  // namespace toolkit
