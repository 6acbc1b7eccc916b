#pragma once
// The look-up of a key in a locale, and the composite "{0}" formatting of looked-up texts.
// Look-ups never fail: an empty key gives "", no locale gives "#####", a key the locale
// lacks gives the key between "#" marks. Keys match exactly (case-sensitive).

#include <string>
#include <string_view>

#include <fmt/args.h>
#include <fmt/format.h>

namespace engine {
class Log;
}

namespace toolkit {

struct LocaleDef;

// Arguments of a formatted look-up, in "{0}", "{1}" order: args.push_back(value).
using FormatArgs = fmt::dynamic_format_arg_store<fmt::format_context>;

struct LocalizationUtils {
  static constexpr std::string_view noLocale = "#####";
  static constexpr std::string_view empty = "";

  // `locale` may be null.
  [[nodiscard]] static std::string Localize(const LocaleDef* locale, std::string_view key);
  // `text` (the text of `key`) formatted with `args`. A text that is not a valid format
  // for them logs the warning "Locale key <key> does not match the required format" and
  // comes back unformatted.
  [[nodiscard]] static std::string Format(engine::Log& log, std::string_view key,
                                          const std::string& text, const FormatArgs& args);
};

}  // namespace toolkit
