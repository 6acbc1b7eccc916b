#pragma once
// The language the device is set to, which picks the game's text when the player has not
// chosen one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The numbers are stored in saves and sent with analytics: append only, never renumber.
enum class SystemLanguage : int32_t {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Hindi,
  Unknown,
};

static_assert(static_cast<int32_t>(SystemLanguage::Afrikaans) == 0);
static_assert(static_cast<int32_t>(SystemLanguage::English) == 10);
static_assert(static_cast<int32_t>(SystemLanguage::French) == 14);
static_assert(static_cast<int32_t>(SystemLanguage::German) == 15);
static_assert(static_cast<int32_t>(SystemLanguage::Hungarian) == 18);
static_assert(static_cast<int32_t>(SystemLanguage::Portuguese) == 28);
static_assert(static_cast<int32_t>(SystemLanguage::Vietnamese) == 39);
static_assert(static_cast<int32_t>(SystemLanguage::ChineseSimplified) == 40);
static_assert(static_cast<int32_t>(SystemLanguage::ChineseTraditional) == 41);
static_assert(static_cast<int32_t>(SystemLanguage::Hindi) == 42);
static_assert(static_cast<int32_t>(SystemLanguage::Unknown) == 43);

inline constexpr int kSystemLanguageCount = static_cast<int>(SystemLanguage::Unknown) + 1;

// The enumerator's name ("English", "ChineseSimplified"); "Unknown" for values out of range.
[[nodiscard]] std::string_view LanguageName(SystemLanguage language);

// A BCP 47 or POSIX locale code, any case: "fr", "fr-FR", "fr_CA", "pt-BR", "zh-Hant-TW",
// "de_DE.UTF-8". Chinese follows the script, else the region (TW, HK, MO are traditional),
// else simplified; plain "zh" is simplified. Codes the game does not know give Unknown.
[[nodiscard]] SystemLanguage LanguageFromLocaleCode(std::string_view code);

// The desktop's first locale from the POSIX environment (LANG, then the colon-separated
// LANGUAGE list), as "fr-CA" from "fr_CA.UTF-8@euro": encodings and modifiers go, the "C"
// locale is passed over. Empty when neither names one.
[[nodiscard]] std::string FirstEnvironmentLocale(const char* lang, const char* language);

// The --lang code when given, else the device's first preferred locale, else Unknown.
[[nodiscard]] SystemLanguage DetectDeviceLanguage(std::optional<std::string> overrideCode);

}  // namespace engine
