#pragma once
// Locales: one LocaleDef asset per language (key → text) and the LocalesList that orders
// them. Content:
//   {"type": "LocaleDef", "language": 14, "languageCode": "fr",
//    "keys": {"keys": ["play", "level_label"], "values": ["JOUER", "Niveau {0}"]}}
//   {"type": "LocalesList", "locales": ["@locales/en", "@locales/fr"]}
// `language` is the engine's SystemLanguage number. The first locale of the list is the
// default one and the reference: loading reports every other locale that lacks one of
// its keys, holds a key it does not have, or uses other "{n}" arguments in a text.

#include <string>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/content/reflect.h"
#include "engine/platform/device_language.h"
#include "toolkit/serializable_dictionary.h"

namespace engine {
class Engine;
}

namespace toolkit {

using KeysDic = SerializableDictionary<std::string, std::string>;

struct LocaleDef {
  engine::SystemLanguage language = engine::SystemLanguage::English;
  std::string languageCode;  // short code shown in debug lists ("fr")
  KeysDic keys;

  void reflect(engine::Visitor& v) {
    v("language", language);
    v("languageCode", languageCode);
    v("keys", keys);
  }
  // A language outside the enumeration, an empty key or an empty text; empty when sound.
  [[nodiscard]] std::string Validate() const;
};

struct LocalesList {
  std::vector<engine::AssetRef<LocaleDef>> locales;

  void reflect(engine::Visitor& v) { v("locales", locales); }
  // The default locale (the first), or null when the list is empty.
  [[nodiscard]] const LocaleDef* Default() const;
  // An empty list, an unassigned entry, a language listed twice, or a locale whose keys
  // differ from the default's; empty when sound.
  [[nodiscard]] std::string Validate() const;
};

// Makes `locale` current through the LocalizationManager instance of `engine` (does
// nothing, with a warning, when there is none).
void TestLocale(engine::Engine& engine, engine::AssetRef<LocaleDef> locale);

// What is wrong with `locale` measured against `reference` (missing keys, keys the
// reference lacks, texts whose "{n}" arguments differ), empty when they match. The
// first few problems are named.
[[nodiscard]] std::string CompareLocaleKeys(const LocaleDef& reference, const LocaleDef& locale);

}  // namespace toolkit
