#pragma once
// Locales: one LocaleDef asset per language (key → text) and the LocalesList that orders
// them. Content:
//   {"type": "LocaleDef", "language": 14, "languageCode": "fr",
//    "keys": {"keys": ["play", "level_label"], "values": ["JOUER", "Niveau {0}"]}}
//   {"type": "LocalesList", "locales": ["@locales/en", "@locales/fr"]}
// A locale may add key tables kept in their own files, one per feature, so that each
// feature's texts live beside each other (and apart from the others):
//   {"type": "LocaleDef", ..., "tables": ["@locales/shop/fr"]}
//   {"type": "LocaleKeys", "keys": {"keys": [...], "values": [...]}}
// A key is found in `keys` first, then in the tables in their order; a key given twice
// is a content error.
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

// One feature's texts in one language, listed by a LocaleDef's `tables`.
struct LocaleKeys {
  KeysDic keys;

  void reflect(engine::Visitor& v) { v("keys", keys); }
};

struct LocaleDef {
  engine::SystemLanguage language = engine::SystemLanguage::English;
  std::string languageCode;  // short code shown in debug lists ("fr")
  KeysDic keys;
  std::vector<engine::AssetRef<LocaleKeys>> tables;

  void reflect(engine::Visitor& v) {
    v("language", language);
    v("languageCode", languageCode);
    v("keys", keys);
    v("tables", tables);
  }
  // The text of `key` from `keys` or a table; null when the locale has no such key.
  [[nodiscard]] const std::string* Find(const std::string& key) const;
  // Calls `visit(key, text)` for every key of `keys`, then of each table.
  template <class F>
  void ForEachKey(F&& visit) const {
    for (const auto& [key, text] : keys)
      visit(key, text);
    for (const auto& table : tables) {
      if (table) {
        for (const auto& [key, text] : table->keys)
          visit(key, text);
      }
    }
  }
  // A language outside the enumeration, an unassigned table, an empty key or text, or a
  // key given twice; empty when sound.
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
