/*
 * Checks the shipped locales by running a real localization manager once for each supported device
 * language, then looks up the wealth tiers' text keys in the default locale. Both tests start from
 * the locale list that the fixture finds in the shipped assets, and the engine's captured log
 * shows whether a language was resolved without complaint.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "game/shell/core_def.h"
#include "support/shipped_content.h"
#include "toolkit/localization/locale_def.h"
#include "toolkit/localization/localization_manager.h"

namespace {

using engine::SystemLanguage;

// The shipped locales, read from content/ as the game reads them.
struct ShippedLocales : fs_test::ShippedContent {
  ShippedLocales() { list = assets.FindFirst<toolkit::LocalesList>(); }

  // A manager over the shipped list for a device in `language`.
  toolkit::LocalizationManager* Manager(SystemLanguage language) {
    // The device language has to be in place before the manager wakes and chooses its locale.
    engine.platform().deviceLanguage = static_cast<int>(language);
    engine::SceneObject* o = engine.CreateObject("Localization");
    // Kept inactive while it is put together, so the manager does not start before its locale list
    // is assigned.
    o->SetActive(false);
    auto* manager = o->AddComponent<toolkit::LocalizationManager>();
    manager->localesList.Assign(assets.FindEntry("locales/locales"));
    o->SetActive(true);
    return manager;
  }

  const toolkit::LocalesList* list = nullptr;
};

TEST(ShippedLocales, EveryPromisedLanguageHasItsLocaleAndTheLevelLabelFormats) {
  ShippedLocales s;
  ASSERT_NE(s.list, nullptr);
  EXPECT_EQ(s.list->Default()->language, SystemLanguage::English);
  struct Case {
    SystemLanguage language;
    const char* code;
  };
  const Case cases[] = {
      {SystemLanguage::English, "en"}, {SystemLanguage::French, "fr"},
      {SystemLanguage::Spanish, "es"}, {SystemLanguage::German, "de"},
      {SystemLanguage::Italian, "it"}, {SystemLanguage::Portuguese, "pt-BR"},
      {SystemLanguage::Russian, "ru"}, {SystemLanguage::Turkish, "tr"},
  };
  for (const Case& c : cases) {
    auto* manager = s.Manager(c.language);
    ASSERT_NE(manager->CurrentLocale(), nullptr) << c.code;
    // A fallback to English would give "en" here and fail for the other seven languages.
    EXPECT_EQ(manager->CurrentLocale()->languageCode, c.code);
    const std::string label = manager->LocalizeFormat("level_label", 27);
    // Looks only for the number, as the wording differs by language; a format that drops its
    // argument fails.
    EXPECT_NE(label.find("27"), std::string::npos) << c.code << ": " << label;
    // Removes this manager and runs a frame before the next one is made, so the languages do not
    // overlap.
    s.engine.Destroy(&manager->object());
    s.engine.RunFrame();
  }
  EXPECT_EQ(s.capture.CountLevel(engine::LogLevel::Warning), 0);
  EXPECT_EQ(s.capture.CountLevel(engine::LogLevel::Info), 0);  // no fallback was needed
}

TEST(ShippedLocales, TheDefaultLocaleNamesEveryWealthTier) {
  ShippedLocales s;
  ASSERT_NE(s.list, nullptr);
  const game::CoreDef* core = s.assets.FindFirst<game::CoreDef>();
  ASSERT_NE(core, nullptr);
  ASSERT_FALSE(core->textByRich.empty());
  // The threshold is not needed here; only the tier's key is looked up.
  for (const auto& [threshold, tier] : core->textByRich) {
    EXPECT_TRUE(s.list->Default()->Find(tier.locKey) != nullptr)
        << "tier " << tier.text << " uses the key '" << tier.locKey << "'";
  }
}

}  // namespace
