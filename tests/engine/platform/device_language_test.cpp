/*
 * Checks how a device's locale becomes a SystemLanguage. FirstEnvironmentLocale picks a code out
 * of environment values, LanguageFromLocaleCode turns a code into a language, and
 * DetectDeviceLanguage is tested from end to end, with an override taking the place of the
 * environment. A code that is not recognised gives Unknown rather than some default language.
 */
#include "engine/platform/device_language.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/scoped_environment.h"

namespace engine {
namespace {

using L = SystemLanguage;

// Case and the choice of - or _ make no difference, and encodings and modifiers are ignored. For
// Chinese the script decides first, then the region, and bare zh is simplified. The language part
// must match as a whole, so english is not read as en.
TEST(DeviceLanguageTest, LocaleCodesMapToLanguages) {
  const struct {
    const char* code;
    SystemLanguage expected;
  } cases[] = {
      {"en", L::English},
      {"en-US", L::English},
      {"EN_gb", L::English},
      {"fr_CA", L::French},
      {"de_DE.UTF-8", L::German},
      {"sr_RS@latin", L::SerboCroatian},
      {"pt-BR", L::Portuguese},
      {"pt", L::Portuguese},
      {"zh", L::ChineseSimplified},
      {"zh-Hans", L::ChineseSimplified},
      {"zh-CN", L::ChineseSimplified},
      {"zh-SG", L::ChineseSimplified},
      {"zh-Hant", L::ChineseTraditional},
      {"zh-TW", L::ChineseTraditional},
      {"zh_HK", L::ChineseTraditional},
      {"ZH-hant-cn", L::ChineseTraditional},  // the script wins over the region
      {"zh-Hans-TW", L::ChineseSimplified},
      {"nb", L::Norwegian},
      {"nn-NO", L::Norwegian},
      {"no", L::Norwegian},
      {"sr", L::SerboCroatian},
      {"hr-HR", L::SerboCroatian},
      {"bs", L::SerboCroatian},
      {"he", L::Hebrew},
      {"iw-IL", L::Hebrew},
      {"id", L::Indonesian},
      {"in", L::Indonesian},
      {"af-ZA", L::Afrikaans},
      {"vi", L::Vietnamese},
      {"hi-IN", L::Hindi},
      {"eu", L::Basque},
      {"fo", L::Faroese},
      {"xx", L::Unknown},
      {"", L::Unknown},
      {"e", L::Unknown},
      {"english", L::Unknown},
      {"en US", L::Unknown},
      {"-en", L::Unknown},
      {"C", L::Unknown},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LanguageFromLocaleCode(c.code), c.expected)
        << c.code << " gave " << LanguageName(LanguageFromLocaleCode(c.code));
  }
}

TEST(DeviceLanguageTest, NamesMatchTheEnumerators) {
  EXPECT_EQ(LanguageName(L::Afrikaans), "Afrikaans");
  EXPECT_EQ(LanguageName(L::English), "English");
  EXPECT_EQ(LanguageName(L::Hungarian), "Hungarian");
  EXPECT_EQ(LanguageName(L::Portuguese), "Portuguese");
  EXPECT_EQ(LanguageName(L::SerboCroatian), "SerboCroatian");
  EXPECT_EQ(LanguageName(L::Vietnamese), "Vietnamese");
  EXPECT_EQ(LanguageName(L::ChineseSimplified), "ChineseSimplified");
  EXPECT_EQ(LanguageName(L::ChineseTraditional), "ChineseTraditional");
  EXPECT_EQ(LanguageName(L::Hindi), "Hindi");
  EXPECT_EQ(LanguageName(L::Unknown), "Unknown");
  // Values outside the enumerators, above or below, get the same name as Unknown.
  EXPECT_EQ(LanguageName(static_cast<L>(99)), "Unknown");
  EXPECT_EQ(LanguageName(static_cast<L>(-1)), "Unknown");

  // Two languages sharing a name would make the set smaller than the count. The set holds views,
  // not copies, so it relies on LanguageName giving back text that outlives the call.
  std::set<std::string_view> names;
  for (int i = 0; i < kSystemLanguageCount; ++i) {
    names.insert(LanguageName(static_cast<L>(i)));
  }
  EXPECT_EQ(names.size(), static_cast<size_t>(kSystemLanguageCount));
}

TEST(DeviceLanguageTest, OverrideWinsOverTheDevice) {
  fs_test::ScopedEnvironment env;
  env.Set("LANG", "de_DE.UTF-8");
  EXPECT_EQ(DetectDeviceLanguage("pt-BR"), L::Portuguese);
  // An override that names no known language is final: the result is Unknown, not the German that
  // LANG would give.
  EXPECT_EQ(DetectDeviceLanguage("xx"), L::Unknown);
}

TEST(DeviceLanguageTest, FirstEnvironmentLocaleSkipsEncodingsModifiersAndC) {
  struct Case {
    const char* lang;
    const char* language;
    const char* expected;
  };
  // nullptr stands for an unset variable. When LANG yields nothing, as with C or :::, the first
  // entry of the colon-separated LANGUAGE list is used, so C with tr_TR:en gives tr-TR.
  const Case cases[] = {
      {"fr_CA.UTF-8", nullptr, "fr-CA"},
      {"de_DE@euro", nullptr, "de-DE"},
      {"sr_RS.UTF-8@latin", nullptr, "sr-RS"},
      {"pt", nullptr, "pt"},
      {"C", "tr_TR:en", "tr-TR"},  // the C locale names no language
      {"C.UTF-8", nullptr, ""},
      {nullptr, "it:fr", "it"},
      {"", "", ""},
      {nullptr, nullptr, ""},
      {"ru_RU", "en_US", "ru-RU"},  // LANG comes first
      {":::", "es", "es"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstEnvironmentLocale(c.lang, c.language), c.expected)
        << (c.lang ? c.lang : "(unset)") << " / " << (c.language ? c.language : "(unset)");
  }
}

TEST(DeviceLanguageTest, DesktopLocaleComesFromTheEnvironment) {
  fs_test::ScopedEnvironment env;
  // Cleared so that values set on the machine running the test cannot decide the answer in place
  // of LANG.
  env.Set("LC_ALL", std::nullopt);
  env.Set("LANGUAGE", std::nullopt);
  env.Set("LANG", "fr_CA.UTF-8");
  EXPECT_EQ(DetectDeviceLanguage(std::nullopt), L::French);
  env.Set("LANG", std::nullopt);
  EXPECT_EQ(DetectDeviceLanguage(std::nullopt), L::Unknown);
}

}  // namespace
}  // namespace engine
