/*
 * Checks the validation of single locales and of lists of them. The first locale of a list is the
 * reference: the others must have the same keys and the same numbered arguments in each text.
 * Validate returns an empty string when all is well and otherwise a description, in which the
 * tests look for fragments. Texts may sit in a locale's own keys or in separate tables, and both
 * count alike.
 */
#include <gtest/gtest.h>

#include "support/locale_fixture.h"

namespace {

using engine::SystemLanguage;
using fs_test::LocaleFixture;
using fs_test::MakeLocale;
using toolkit::LocaleDef;

TEST(LocalesList, MatchingLocalesAreSound) {
  LocaleFixture f;
  // The two locales give their keys in different order, which is not a difference.
  auto list = f.List({MakeLocale(SystemLanguage::English, "en", {{"a", "A"}, {"l", "Level {0}"}}),
                      MakeLocale(SystemLanguage::German, "de", {{"l", "Stufe {0}"}, {"a", "Ä"}})});
  EXPECT_EQ(list->Validate(), "");
}

TEST(LocalesList, ReportsWhatDiffersFromTheDefaultLocale) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> texts;
    std::string fragment;
  };
  // Each case changes the German texts only: a key missing, a key too many, an argument lost from
  // 'l', and an argument added to 'a'. Arguments are thus compared in both directions.
  const Case cases[] = {
      {{{"a", "A"}}, "German locale lacks 1 key(s) of the English locale: 'l'"},
      {{{"a", "A"}, {"l", "Stufe {0}"}, {"b", "B"}},
       "German locale has 1 key(s) the English locale does not: 'b'"},
      {{{"a", "A"}, {"l", "Stufe"}}, "other {n} arguments than the English locale in: 'l'"},
      {{{"a", "A {0}"}, {"l", "Stufe {0}"}}, "in: 'a'"},
  };
  for (const Case& c : cases) {
    LocaleFixture f;
    auto list = f.List({MakeLocale(SystemLanguage::English, "en", {{"a", "A"}, {"l", "Level {0}"}}),
                        MakeLocale(SystemLanguage::German, "de", c.texts)});
    const std::string problem = list->Validate();
    // The index counts from zero, so the German entry, second in the list, is the one blamed.
    EXPECT_NE(problem.find("locales[1]: "), std::string::npos) << problem;
    EXPECT_NE(problem.find(c.fragment), std::string::npos) << problem;
  }
}

// Five of the eight missing keys are named, k0 to k4, and the remaining three are counted, which
// keeps the message short for a locale that is mostly empty.
TEST(LocalesList, NamesAFewMissingKeysAndCountsTheRest) {
  LocaleFixture f;
  std::vector<std::pair<std::string, std::string>> texts;
  for (int i = 0; i < 8; ++i)
    texts.emplace_back("k" + std::to_string(i), "text");
  auto list = f.List({MakeLocale(SystemLanguage::English, "en", texts),
                      MakeLocale(SystemLanguage::Italian, "it", {})});
  EXPECT_NE(list->Validate().find("lacks 8 key(s) of the English locale: 'k0', 'k1', 'k2', 'k3', "
                                  "'k4' and 3 more"),
            std::string::npos)
      << list->Validate();
}

TEST(LocalesList, ShapeProblems) {
  LocaleFixture f;
  EXPECT_NE(f.List({})->Validate().find("locales is empty"), std::string::npos);
  // The codes differ, so it is the language alone that makes the second entry a duplicate.
  auto twice = f.List({MakeLocale(SystemLanguage::English, "en", {}),
                       MakeLocale(SystemLanguage::English, "en2", {})});
  EXPECT_NE(twice->Validate().find("language English is listed twice"), std::string::npos);
  toolkit::LocalesList unassigned;
  // Resizing adds one reference that points at no locale. Validation has to report it without
  // trying to read through it.
  unassigned.locales.resize(1);
  EXPECT_NE(unassigned.Validate().find("locales[0] is unassigned"), std::string::npos);
}

// A feature's texts kept in a table of their own count as the locale's keys everywhere:
// look-ups, the comparison with the default locale and the duplicate check.
TEST(LocaleDef, TablesJoinTheLocaleKeys) {
  LocaleFixture f;
  toolkit::LocaleKeys shopFr;
  shopFr.keys.Add("buy", "ACHETER");
  f.store.Add("locales/shop/fr", shopFr);
  LocaleDef fr = MakeLocale(SystemLanguage::French, "fr", {{"play", "JOUER"}});
  // Last() gives the asset added most recently, so the table has to be assigned before anything
  // else is added to the store.
  fr.tables.emplace_back().Assign(f.store.Last());
  EXPECT_EQ(*fr.Find("buy"), "ACHETER");
  EXPECT_EQ(*fr.Find("play"), "JOUER");
  EXPECT_EQ(fr.Find("sell"), nullptr);
  EXPECT_EQ(fr.Validate(), "");

  // English keeps "buy" among its own keys while French has it in a table; the comparison must see
  // no difference.
  auto matching =
      f.List({MakeLocale(SystemLanguage::English, "en", {{"play", "PLAY"}, {"buy", "BUY"}}), fr});
  EXPECT_EQ(matching->Validate(), "");
  auto lacking = f.List({MakeLocale(SystemLanguage::English, "en", {{"play", "PLAY"}}), fr});
  EXPECT_NE(lacking->Validate().find("has 1 key(s) the English locale does not: 'buy'"),
            std::string::npos)
      << lacking->Validate();

  // Each faulty locale starts as a copy of the valid one, so it has a single fault. Here "buy" is
  // in the table and in the locale's own keys.
  LocaleDef twice = fr;
  twice.keys.Add("buy", "PAYER");
  EXPECT_NE(twice.Validate().find("key 'buy' is given twice"), std::string::npos);
  LocaleDef unassigned = fr;
  // The table at index 0 is the assigned shop table, so the empty reference is reported as number
  // 1.
  unassigned.tables.emplace_back();
  EXPECT_NE(unassigned.Validate().find("tables[1] is unassigned"), std::string::npos);
}

TEST(LocaleDef, ReportsBadLanguagesKeysAndTexts) {
  LocaleDef sound = MakeLocale(SystemLanguage::Turkish, "tr", {{"play", "OYNA"}});
  EXPECT_EQ(sound.Validate(), "");
  LocaleDef badLanguage = sound;
  // The cast forces in a number that validation must refuse by itself, as the enum type does not
  // stop it.
  badLanguage.language = static_cast<SystemLanguage>(44);
  EXPECT_NE(badLanguage.Validate().find("language 44 is not a language number"), std::string::npos);
  EXPECT_NE(MakeLocale(SystemLanguage::Turkish, "tr", {{"", "x"}}).Validate().find("empty key"),
            std::string::npos);
  // An empty text is reported with the key it belongs to.
  EXPECT_NE(MakeLocale(SystemLanguage::Turkish, "tr", {{"play", ""}}).Validate().find("'play'"),
            std::string::npos);
}

}  // namespace
