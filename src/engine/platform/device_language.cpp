/*
 * Maps the device's locale to one of the game's languages. Detection takes its code from the
 * override, the environment or SDL, and each source ends in the same parser, with Unknown as the
 * answer for whatever cannot be matched. The parser lowercases the code and turns underscores into
 * dashes before it looks anything up, because the subtag table and the Chinese script check
 * compare against lowercase text only. Chinese is decided by the subtags after the language; for
 * the other languages those are ignored.
 */
#include "engine/platform/device_language.h"

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

// Indexed by the enum's numeric value, so the order must follow SystemLanguage. "Unknown" has to
// stay last, as LanguageName falls back to the final element.
constexpr std::array<std::string_view, kSystemLanguageCount> kNames = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Hindi",
    "Unknown",
};

// ISO 639 language subtags, including the legacy ones older systems still report
// ("iw", "in", "no") and the languages the game groups together.
constexpr std::pair<std::string_view, SystemLanguage> kLanguageSubtags[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},
};

// Plain ranges keep the answer independent of the C locale; bytes of a multi-byte character fail
// all three, whether char is signed or not.
bool IsAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string Lowercase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    // Only ASCII letters change, whatever the C locale says, so "ID" always becomes "id".
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return lower;
}

// Chinese has one entry per script; the later subtags decide which.
SystemLanguage ChineseScript(std::string_view laterSubtags) {
  // A region is only remembered, because a script named after it takes precedence: "tw-hans" is
  // Simplified, while "hk" alone is Traditional. With neither, as for "cn" or no subtags at all,
  // the result is Simplified.
  bool traditionalRegion = false;
  while (!laterSubtags.empty()) {
    const auto end = laterSubtags.find('-');
    const std::string_view subtag = laterSubtags.substr(0, end);
    if (subtag == "hans") {
      return SystemLanguage::ChineseSimplified;
    }
    if (subtag == "hant") {
      return SystemLanguage::ChineseTraditional;
    }
    if (subtag == "tw" || subtag == "hk" || subtag == "mo") {
      traditionalRegion = true;
    }
    // The last subtag needs its own case: npos + 1 wraps to 0, which would keep the same text and
    // loop forever.
    laterSubtags =
        end == std::string_view::npos ? std::string_view() : laterSubtags.substr(end + 1);
  }
  return traditionalRegion ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
}

}  // namespace

std::string_view LanguageName(SystemLanguage language) {
  // The signed value is checked at both ends, so a number cast from outside the enum yields
  // "Unknown" instead of reading past the table.
  const auto index = static_cast<int32_t>(language);
  return index >= 0 && index < kSystemLanguageCount ? kNames[static_cast<size_t>(index)]
                                                    : kNames.back();
}

SystemLanguage LanguageFromLocaleCode(std::string_view code) {
  // POSIX locales carry an encoding and a variant after the name: "sr_RS.UTF-8@latin".
  code = code.substr(0, code.find_first_of(".@"));
  std::string normalized = Lowercase(code);
  for (char& c : normalized) {
    if (c == '_') {
      c = '-';
    } else if (!IsAsciiAlnum(c) && c != '-') {
      // One stray character rejects the whole code: "en US" is Unknown, not English.
      return SystemLanguage::Unknown;
    }
  }
  const auto dash = normalized.find('-');
  // Both views point into the normalized string, which must stay alive and unchanged while they
  // are used.
  const std::string_view language = std::string_view(normalized).substr(0, dash);
  const std::string_view rest = dash == std::string::npos
                                    ? std::string_view()
                                    : std::string_view(normalized).substr(dash + 1);
  // The table has no entry for "zh", so this branch must come before the search.
  if (language == "zh") {
    return ChineseScript(rest);
  }
  // The match is exact and takes the language part alone: "pt-br" and "pt-pt" both give
  // Portuguese, while the three-letter "eng" finds nothing. An empty code ends as Unknown as well.
  for (const auto& [subtag, value] : kLanguageSubtags) {
    if (subtag == language) {
      return value;
    }
  }
  return SystemLanguage::Unknown;
}

std::string FirstEnvironmentLocale(const char* lang, const char* language) {
  // Building a string from a null pointer is undefined, so an unset variable becomes empty text.
  std::string list = lang != nullptr ? lang : "";
  if (language != nullptr && *language != '\0') {
    if (!list.empty())
      list += ':';
    // LANG goes in front of the LANGUAGE list and so wins when it names a language. LANG "C.UTF-8"
    // with LANGUAGE "de_AT:en" makes "C.UTF-8:de_AT:en"; the first entry shrinks to "C" and is
    // passed over, and the result is "de-AT".
    list += language;
  }
  for (std::size_t start = 0;;) {
    const std::size_t colon = list.find(':', start);
    std::string_view entry = std::string_view(list).substr(
        start, colon == std::string::npos ? std::string::npos : colon - start);
    entry = entry.substr(0, entry.find('.'));  // the encoding
    entry = entry.substr(0, entry.find('@'));  // the modifier
    // Spaces in front are dropped first; otherwise the cut at the next space would leave nothing
    // of " de".
    while (!entry.empty() && entry.front() == ' ')
      entry.remove_prefix(1);
    entry = entry.substr(0, entry.find(' '));
    // Entries can be empty, from "::" or from one that held only an encoding; they are skipped
    // like "C".
    if (!entry.empty() && entry != "C") {
      std::string code(entry);
      if (const std::size_t underscore = code.find('_'); underscore != std::string::npos)
        code[underscore] = '-';
      return code;
    }
    // Must come before the step: after the last entry npos + 1 would wrap to 0 and start the list
    // again.
    if (colon == std::string::npos)
      break;
    start = colon + 1;
  }
  return {};
}

SystemLanguage DetectDeviceLanguage(std::optional<std::string> overrideCode) {
  if (overrideCode) {
    // An override is final: one that is not recognised gives Unknown and the device is not asked.
    return LanguageFromLocaleCode(*overrideCode);
  }
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
  // The desktop's locale lives in the environment: read there, a start without a window
  // need not open SDL.
  const std::string code = FirstEnvironmentLocale(std::getenv("LANG"), std::getenv("LANGUAGE"));
  return code.empty() ? SystemLanguage::Unknown : LanguageFromLocaleCode(code);
#else
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (locales == nullptr) {
    return SystemLanguage::Unknown;
  }
  SystemLanguage found = SystemLanguage::Unknown;
  // SDL ends its list with an entry whose language is null, so this also covers an empty list.
  // Only the first, most preferred locale is tried; if the game lacks it, the result is Unknown.
  if (locales[0].language != nullptr) {
    std::string code = locales[0].language;
    // The country may be missing. It matters for Chinese: "zh" with "TW" forms "zh-TW" and gives
    // Traditional, "zh" alone Simplified.
    if (locales[0].country != nullptr) {
      code += "-";
      code += locales[0].country;
    }
    found = LanguageFromLocaleCode(code);
  }
  // The list and its strings are one allocation, freed once, after the code has been copied out
  // and matched.
  SDL_free(locales);
  return found;
#endif
}

}  // namespace engine
