#include <gtest/gtest.h>

#include "support/locale_fixture.h"
#include "toolkit/localization/localization_utils.h"

namespace {

using engine::LogLevel;
using engine::SystemLanguage;
using fs_test::LocaleFixture;
using fs_test::MakeLocale;
using toolkit::LocaleDef;
using toolkit::LocalizationUtils;

// Both locales have the same three keys: a plain text, one with a single argument and one with
// two.
LocaleDef English() {
  return MakeLocale(SystemLanguage::English, "en",
                    {{"play", "PLAY"}, {"level_label", "Level {0}"}, {"pair", "{0} of {1}"}});
}
LocaleDef French() {
  return MakeLocale(SystemLanguage::French, "fr",
                    {{"play", "JOUER"}, {"level_label", "Niveau {0}"}, {"pair", "{0} sur {1}"}});
}

TEST(LocalizationManager, ChoosesTheLocaleOfTheDeviceLanguage) {
  LocaleFixture f;
  auto* manager = f.Manager(f.List({English(), French()}), SystemLanguage::French);
  ASSERT_NE(manager->CurrentLocale(), nullptr);
  EXPECT_EQ(manager->CurrentLocale()->languageCode, "fr");
  EXPECT_EQ(manager->Localize("play"), "JOUER");
  // The choice made at start already counts as one change. An exact match is not worth a message,
  // hence no Info line.
  EXPECT_EQ(f.langChanges, 1);
  EXPECT_EQ(f.capture.CountLevel(LogLevel::Info), 0);
}

// The order of the list matters: English is used here because it comes first, not because of its
// language.
TEST(LocalizationManager, FallsBackToTheFirstLocaleAndSaysWhich) {
  LocaleFixture f;
  auto* manager = f.Manager(f.List({English(), French()}), SystemLanguage::Japanese);
  ASSERT_NE(manager->CurrentLocale(), nullptr);
  EXPECT_EQ(manager->CurrentLocale()->languageCode, "en");
  EXPECT_EQ(f.capture.Count(LogLevel::Info,
                            "No specific locale found for language Japanese. "
                            "Using default : English"),
            1);
  EXPECT_EQ(f.langChanges, 1);
}

TEST(LocalizationManager, UnknownMeansTheDeviceLanguage) {
  LocaleFixture f;
  // With false as the last argument the manager starts without a language, so there is no locale
  // and no change is counted until SetLanguage is called.
  auto* manager = f.Manager(f.List({English(), French()}), SystemLanguage::French, false);
  EXPECT_EQ(manager->CurrentLocale(), nullptr);
  EXPECT_EQ(f.langChanges, 0);
  manager->SetLanguage(SystemLanguage::English);
  EXPECT_EQ(manager->CurrentLocale()->languageCode, "en");
  // Unknown is resolved to the device language, French here, rather than to the first locale of
  // the list.
  manager->SetLanguage(SystemLanguage::Unknown);
  EXPECT_EQ(manager->CurrentLocale()->languageCode, "fr");
  EXPECT_EQ(f.langChanges, 2);
}

TEST(LocalizationManager, NoLocaleIsAnErrorAndEveryTextShowsHashes) {
  LocaleFixture f;
  auto* manager = f.Manager(f.List({}), SystemLanguage::English);
  EXPECT_EQ(f.capture.Count(LogLevel::Error, "No locale defined"), 1);
  EXPECT_EQ(f.langChanges, 0);
  EXPECT_EQ(manager->CurrentLocale(), nullptr);
  EXPECT_EQ(manager->Localize("play"), "#####");
  // An empty key gives an empty text even when there is no locale, so the hashes stand for real
  // keys only.
  EXPECT_EQ(manager->Localize(""), "");
  // A list left unassigned is the same case.
  f.capture.Clear();
  manager->localesList = {};
  manager->SetLanguage(SystemLanguage::English);
  EXPECT_EQ(f.capture.Count(LogLevel::Error, "No locale defined"), 1);
}

// A locale asset of its own, in no list.
engine::AssetRef<LocaleDef> Loose(LocaleFixture& f, const LocaleDef& locale) {
  // The locale is stored under a name of its own, and Last() must be read directly after the add
  // to refer to it.
  f.store.Add("locales/loose_" + locale.languageCode, locale);
  engine::AssetRef<LocaleDef> ref;
  ref.Assign(f.store.Last());
  return ref;
}

TEST(LocalizationManager, TestLocaleSwitchesAtOnce) {
  LocaleFixture f;
  auto* manager = f.Manager(f.List({English()}), SystemLanguage::English);
  const engine::AssetRef<LocaleDef> french = Loose(f, French());  // not in the list
  toolkit::TestLocale(f.engine, french);
  EXPECT_EQ(manager->CurrentLocale(), french.Get());
  EXPECT_EQ(manager->Localize("play"), "JOUER");
  // One change from the start and one from the test locale.
  EXPECT_EQ(f.langChanges, 2);
  // An empty reference is accepted and leaves the manager without a locale, so texts turn to
  // hashes.
  manager->TestLocale({});
  EXPECT_EQ(manager->Localize("play"), "#####");
}

// The free function looks for a manager in the engine; finding none, it leaves a single warning
// and changes nothing.
TEST(LocalizationManager, TestWithoutAManagerOnlyWarns) {
  LocaleFixture f;
  toolkit::TestLocale(f.engine, Loose(f, French()));
  EXPECT_EQ(f.capture.CountLevel(LogLevel::Warning), 1);
}

TEST(LocalizationManager, TheLocaleInUseFollowsAContentReload) {
  LocaleFixture f;
  auto* manager = f.Manager(f.List({English(), French()}), SystemLanguage::French);
  ASSERT_EQ(manager->Localize("play"), "JOUER");
  // Replacing the asset must show in the next look-up without another SetLanguage, so the manager
  // may not keep texts copied from the old data.
  f.store.Replace("locales/fr", MakeLocale(SystemLanguage::French, "fr", {{"play", "JOUE"}}));
  EXPECT_EQ(manager->Localize("play"), "JOUE");
  EXPECT_EQ(manager->Localize("level_label"), "#level_label#");  // gone with the old data
}

TEST(LocalizationUtils, LookUpRules) {
  const LocaleDef english = English();
  struct Case {
    const LocaleDef* locale;
    std::string key;
    std::string expected;
  };
  // The order of the checks shows here: an empty key is settled first, with or without a locale,
  // then a missing locale, then a missing key. Keys are case-sensitive, so "Play" does not find
  // "play".
  const Case cases[] = {
      {nullptr, "", ""},          {&english, "", ""},           {nullptr, "play", "#####"},
      {&english, "play", "PLAY"}, {&english, "Play", "#Play#"}, {&english, "missing", "#missing#"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocalizationUtils::Localize(c.locale, c.key), c.expected)
        << "key '" << c.key << "' " << (c.locale ? "with" : "without") << " a locale";
  }
}

TEST(LocalizationManager, FormatsIndexedArgumentsAndKeepsTheTextOnAMismatch) {
  LocaleFixture f;
  auto* manager = f.Manager(f.List({English()}), SystemLanguage::English);
  EXPECT_EQ(manager->LocalizeFormat("level_label", 12), "Level 12");
  EXPECT_EQ(manager->LocalizeFormat("pair", 3, std::string("five")), "3 of five");
  EXPECT_EQ(f.capture.CountLevel(LogLevel::Warning), 0);

  // One argument for two placeholders returns the text untouched, not half filled as "3 of {1}",
  // and logs a warning that names the key.
  EXPECT_EQ(manager->LocalizeFormat("pair", 3), "{0} of {1}");
  EXPECT_EQ(
      f.capture.Count(LogLevel::Warning, "Locale key pair does not match the required format"), 1);
  // A missing key formats its "#key#" stand-in, which has nothing to fill.
  EXPECT_EQ(manager->LocalizeFormat("missing", 1), "#missing#");
}

TEST(LocalizationUtils, BracesThatAreNotAFormatAreReportedNotThrown) {
  engine::Engine engine;
  engine::CaptureSink capture;
  engine.log().SetStderrEnabled(false);
  engine.log().AddSink(&capture);
  toolkit::FormatArgs args;
  args.push_back(1);
  // The four texts are an opening brace alone, an index that is not a number, a closing brace
  // alone and an index left open. Each comes back as it was and adds one warning.
  for (const std::string text : {"{", "{x}", "}", "{0"}) {
    EXPECT_EQ(LocalizationUtils::Format(engine.log(), "k", text, args), text);
  }
  EXPECT_EQ(capture.Count(LogLevel::Warning, "Locale key k does not match the required format"), 4);
  // Doubled braces stand for single ones: "{{" gives "{", "{0}" gives 1 and "}}" gives "}".
  EXPECT_EQ(LocalizationUtils::Format(engine.log(), "k", "{{{0}}}", args), "{1}");
  // The sink is destroyed before the engine, being declared after it, so the log must let go of it
  // first.
  engine.log().RemoveSink(&capture);
}

}  // namespace
