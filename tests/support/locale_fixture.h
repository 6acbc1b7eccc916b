#pragma once
// Locales built in code as database entries, a capture of the log and a manager object.

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "toolkit/localization/locale_def.h"
#include "toolkit/localization/localization_manager.h"

namespace fs_test {

// Holds record assets the way the database does, so AssetRefs can point at them.
class RecordStore {
 public:
  template <class T>
  T& Add(const std::string& path, T value = {}) {
    auto& entry = entries_.emplace_back();
    entry.path = entry.name = path;
    auto asset = std::make_unique<engine::RecordAsset<T>>();
    asset->value = std::move(value);
    T& stored = asset->value;
    entry.asset = std::move(asset);
    return stored;
  }
  [[nodiscard]] const engine::AssetEntry* Last() const { return &entries_.back(); }
  // What a live content reload does: new data behind the entry of `path`, the entry kept.
  template <class T>
  void Replace(const std::string& path, T value) {
    for (engine::AssetEntry& entry : entries_) {
      if (entry.path != path)
        continue;
      auto asset = std::make_unique<engine::RecordAsset<T>>();
      asset->value = std::move(value);
      entry.asset = std::move(asset);
    }
  }

 private:
  std::deque<engine::AssetEntry> entries_;  // a deque keeps entries in place
};

inline toolkit::LocaleDef MakeLocale(engine::SystemLanguage language, std::string code,
                                     std::vector<std::pair<std::string, std::string>> texts) {
  toolkit::LocaleDef locale;
  locale.language = language;
  locale.languageCode = std::move(code);
  for (auto& [key, text] : texts)
    locale.keys.Add(key, text);
  return locale;
}

struct LocaleFixture {
  LocaleFixture() {
    engine.log().SetStderrEnabled(false);
    engine.log().AddSink(&capture);
  }
  ~LocaleFixture() { engine.log().RemoveSink(&capture); }

  // A list of `locales` in this order, as one LocalesList asset.
  engine::AssetRef<toolkit::LocalesList> List(const std::vector<toolkit::LocaleDef>& locales) {
    toolkit::LocalesList list;
    for (const toolkit::LocaleDef& l : locales) {
      store.Add("locales/" + l.languageCode, l);
      list.locales.emplace_back().Assign(store.Last());
    }
    store.Add("locales/list", std::move(list));
    engine::AssetRef<toolkit::LocalesList> ref;
    ref.Assign(store.Last());
    return ref;
  }

  // A manager on an object of its own, created with `list`, the device in `device`.
  toolkit::LocalizationManager* Manager(engine::AssetRef<toolkit::LocalesList> list,
                                        engine::SystemLanguage device, bool autoSetLang = true) {
    engine.platform().deviceLanguage = static_cast<int>(device);
    engine::SceneObject* o = engine.CreateObject("Localization");
    o->SetActive(false);
    auto* manager = o->AddComponent<toolkit::LocalizationManager>();
    manager->localesList = list;
    manager->autoSetLang = autoSetLang;
    manager->OnLangChanged.Add([this] { ++langChanges; });
    o->SetActive(true);
    return manager;
  }

  engine::CaptureSink capture;
  engine::Engine engine;
  RecordStore store;
  int langChanges = 0;
};

}  // namespace fs_test
