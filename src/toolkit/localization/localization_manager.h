#pragma once
// LocalizationManager: the single instance that holds the current locale, answers text
// look-ups and announces every language choice. Content:
//   {"type": "LocalizationManager", "localesList": "@locales/locales", "autoSetLang": true}
// With autoSetLang the locale follows the device language as soon as the instance is
// created. The choice is not saved.

#include <string>
#include <string_view>

#include "engine/content/asset_ref.h"
#include "engine/core/event.h"
#include "engine/platform/device_language.h"
#include "toolkit/localization/locale_def.h"
#include "toolkit/localization/localization_utils.h"
#include "toolkit/unique_instance.h"

namespace toolkit {

class LocalizationManager final : public UniqueInstance<LocalizationManager> {
 public:
  engine::AssetRef<LocalesList> localesList;
  bool autoSetLang = true;
  // Raised after every language choice (and every TestLocale).
  engine::Event<> OnLangChanged;

  // The locale in use; null before a choice or when no locale is defined.
  [[nodiscard]] const LocaleDef* CurrentLocale() const { return currentLocale_.Get(); }

  // Chooses the first locale of the list serving `lang` (the device language for
  // Unknown), else the default one with an information line, then raises OnLangChanged.
  // An empty or unassigned list logs the error "No locale defined", leaves no locale
  // and raises nothing.
  void SetLanguage(engine::SystemLanguage lang);
  // The device language as the platform detected it (Unknown before detection).
  [[nodiscard]] engine::SystemLanguage DeviceLanguage();

  [[nodiscard]] std::string Localize(std::string_view key) const;
  // The text of `key` used as a "{0}" format with `args` (see LocalizationUtils::Format).
  [[nodiscard]] std::string LocalizeFormat(std::string_view key, const FormatArgs& args);
  template <class... A>
  [[nodiscard]] std::string LocalizeFormat(std::string_view key, const A&... args) {
    FormatArgs store;
    (store.push_back(args), ...);
    return LocalizeFormat(key, store);
  }

  // Makes `locale` current at once (it need not be in the list) and raises OnLangChanged.
  void TestLocale(engine::AssetRef<LocaleDef> locale);

  void Reflect(engine::Visitor& v) override;

 protected:
  void AwakeInstance() override;

 private:
  engine::AssetRef<LocaleDef> currentLocale_;
};

}  // namespace toolkit
