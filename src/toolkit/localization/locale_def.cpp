/*
 * Looks up texts in a locale and checks locales for mistakes. Find serves single look-ups, while
 * the Validate methods and CompareLocaleKeys return a description of what is wrong, with an empty
 * string meaning nothing was found. LocalesList::Validate goes from cheap checks to costly ones:
 * it first makes sure that the entries are assigned and the languages distinct, and only then
 * compares the keys of each later locale with those of the first. That order lets the comparison
 * dereference the entries without testing them again.
 */
#include "toolkit/localization/locale_def.h"

#include <set>
#include <utility>

#include <fmt/format.h>

#include "engine/engine.h"
#include "toolkit/localization/localization_manager.h"

namespace toolkit {

namespace {

// The "{n}" argument indices a composite format text uses ("{{" is a literal brace).
std::set<int> ArgumentsOf(const std::string& text) {
  // Being a set, it ignores order and repetition, so a translation may reorder or repeat its
  // arguments and still match. Only digits right after the brace count: "{0} of {1:N2} {{2}}"
  // gives 0 and 1.
  std::set<int> found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{')
      continue;
    if (i + 1 < text.size() && text[i + 1] == '{') {
      // Skips the second brace as well; otherwise the next round would take it for an opening
      // brace and count the 2 of "{{2}}".
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    int index = 0;
    bool digits = false;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
      index = index * 10 + (text[j] - '0');
      digits = true;
      ++j;
    }
    // Without digits, as in "{}" or "{name}", index is still 0 and must not be recorded as
    // argument 0.
    if (digits)
      found.insert(index);
  }
  return found;
}

std::string LanguageOf(const LocaleDef& locale) {
  return std::string(engine::LanguageName(locale.language));
}

// Joins up to a few names, saying how many more there are.
std::string NameSome(const std::vector<std::string>& names) {
  constexpr std::size_t kShown = 5;
  std::string out;
  for (std::size_t i = 0; i < names.size() && i < kShown; ++i)
    out += (i == 0 ? "'" : ", '") + names[i] + "'";
  // Seven names give five quoted ones followed by " and 2 more".
  if (names.size() > kShown)
    out += fmt::format(" and {} more", names.size() - kShown);
  return out;
}

}  // namespace

std::string LocaleDef::Validate() const {
  // An enum variable can hold a number that matches none of its enumerators, so the range is
  // tested on the plain integer.
  const auto raw = static_cast<int>(language);
  if (raw < 0 || raw >= engine::kSystemLanguageCount) {
    return fmt::format("language {} is not a language number (0 to {})", raw,
                       engine::kSystemLanguageCount - 1);
  }
  // Has to be reported here, because ForEachKey passes over unassigned tables silently.
  for (std::size_t i = 0; i < tables.size(); ++i) {
    if (!tables[i])
      return fmt::format("tables[{}] is unassigned: name a LocaleKeys asset", i);
  }
  std::string problem;
  // One set covers keys and the tables together, so a key repeated across two of them is caught
  // too.
  std::set<std::string> seen;
  ForEachKey([&](const std::string& key, const std::string& text) {
    // ForEachKey cannot be stopped early, so once a problem is found the remaining keys are
    // ignored and the first one is reported.
    if (!problem.empty())
      return;
    if (key.empty()) {
      problem = "keys holds an empty key; every text needs its key";
    } else if (text.empty()) {
      problem = "the text of key '" + key + "' is empty; translate it or remove the key";
    } else if (!seen.insert(key).second) {
      problem = "key '" + key + "' is given twice (in keys or a table); keep one";
    }
  });
  return problem;
}

const std::string* LocaleDef::Find(const std::string& key) const {
  if (const std::string* text = keys.Find(key))
    return text;
  // The order decides which text is returned if a key occurs more than once: keys wins, then the
  // earliest table.
  for (const auto& table : tables) {
    if (!table)
      continue;
    if (const std::string* text = table->keys.Find(key))
      return text;
  }
  return nullptr;
}

void TestLocale(engine::Engine& engine, engine::AssetRef<LocaleDef> locale) {
  LocalizationManager* manager = LocalizationManager::Instance(engine);
  if (manager == nullptr) {
    engine.log().Warning("TestLocale needs a LocalizationManager in the scene");
    return;
  }
  manager->TestLocale(std::move(locale));
}

const LocaleDef* LocalesList::Default() const {
  return locales.empty() ? nullptr : locales.front().Get();
}

std::string CompareLocaleKeys(const LocaleDef& reference, const LocaleDef& locale) {
  std::vector<std::string> missing;
  std::vector<std::string> extra;
  std::vector<std::string> arguments;
  // Two passes are needed, one in each direction. If the reference has "play" and "level" with
  // "Level {0}", and the locale has "level" with "Niveau" and "quit", this pass files "play" as
  // missing and "level" under arguments; the second finds "quit" as extra.
  reference.ForEachKey([&](const std::string& key, const std::string& text) {
    const std::string* translated = locale.Find(key);
    if (translated == nullptr) {
      missing.push_back(key);
    } else if (ArgumentsOf(*translated) != ArgumentsOf(text)) {
      arguments.push_back(key);
    }
  });
  locale.ForEachKey([&](const std::string& key, const std::string&) {
    if (reference.Find(key) == nullptr)
      extra.push_back(key);
  });
  std::string problems;
  const std::string who = LanguageOf(locale) + " locale";
  const auto add = [&problems](const std::string& line) {
    problems += (problems.empty() ? "" : "; ") + line;
  };
  if (!missing.empty()) {
    add(fmt::format("{} lacks {} key(s) of the {} locale: {}", who, missing.size(),
                    LanguageOf(reference), NameSome(missing)));
  }
  if (!extra.empty()) {
    add(fmt::format("{} has {} key(s) the {} locale does not: {}", who, extra.size(),
                    LanguageOf(reference), NameSome(extra)));
  }
  if (!arguments.empty()) {
    // The doubled braces are fmt's escape, so the message reads "{n}".
    add(fmt::format("{} uses other {{n}} arguments than the {} locale in: {}", who,
                    LanguageOf(reference), NameSome(arguments)));
  }
  return problems;
}

std::string LocalesList::Validate() const {
  if (locales.empty())
    return "locales is empty: list the default locale first, then the others";
  std::set<int> languages;
  for (std::size_t i = 0; i < locales.size(); ++i) {
    if (!locales[i])
      return fmt::format("locales[{}] is unassigned: name a LocaleDef asset", i);
    const int language = static_cast<int>(locales[i]->language);
    // SetLanguage stops at the first locale that matches, so a second one for the same language
    // could not be chosen by it.
    if (!languages.insert(language).second) {
      return fmt::format("locales[{}]: language {} is listed twice; only the first would be used",
                         i, LanguageOf(*locales[i]));
    }
  }
  std::string problems;
  // Starts at 1 because entry 0 is the reference itself.
  for (std::size_t i = 1; i < locales.size(); ++i) {
    std::string p = CompareLocaleKeys(*locales.front(), *locales[i]);
    if (!p.empty())
      problems += (problems.empty() ? "" : "; ") + fmt::format("locales[{}]: {}", i, p);
  }
  return problems;
}

}  // namespace toolkit
