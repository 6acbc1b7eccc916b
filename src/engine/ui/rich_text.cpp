/*
 * Splits marked-up text into plain UTF-8 and per-character colour and link indices. ParseRichText
 * walks the markup once, keeping a stack of open colours and one of open links; recognised tags
 * change the stacks, and the rest is copied out with the spans on top of them.
 */
#include "engine/ui/rich_text.h"

#include <cctype>

namespace engine::ui {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  // The cast matters: bytes of UTF-8 text can be negative as char, which tolower does not accept.
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower >= 'a' && lower <= 'f')
    return lower - 'a' + 10;
  return -1;
}

std::string_view Unquote(std::string_view value) {
  // The length check keeps a single quote character from counting as both ends of a pair.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Bytes after the first of a UTF-8 sequence have the top bits 10: "é" is C3 A9, and A9 & C0 gives
// 80.
bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::optional<glm::vec4> ParseHexColor(std::string_view text) {
  if (text.empty() || text.front() != '#')
    return std::nullopt;
  text.remove_prefix(1);
  const std::size_t n = text.size();
  if (n != 3 && n != 6 && n != 8)
    return std::nullopt;
  int digits[8] = {};
  for (std::size_t i = 0; i < n; ++i) {
    digits[i] = HexDigit(text[i]);
    if (digits[i] < 0)
      return std::nullopt;
  }
  // Alpha starts at 1, so the forms without alpha digits are opaque.
  glm::vec4 c(1.0f);
  // Times 17 doubles a hex digit: C is 12, and 12 * 17 = 204, which is CC.
  if (n == 3) {
    for (int k = 0; k < 3; ++k)
      c[k] = static_cast<float>(digits[k] * 17) / 255.0f;
    return c;
  }
  for (std::size_t k = 0; k < n / 2; ++k)
    c[static_cast<int>(k)] = static_cast<float>(digits[2 * k] * 16 + digits[2 * k + 1]) / 255.0f;
  return c;
}

// For example "a<color=#F00>é</color>" gives plain "aé", one colour and colorOf {-1, 0}: two
// entries for three bytes.
RichText ParseRichText(std::string_view markup, bool enabled) {
  RichText out;
  // Both stacks hold indices into out.colors and out.links; the top is the innermost open span, so
  // closing it returns to the one around it.
  std::vector<std::int16_t> colorStack;
  std::vector<std::int16_t> linkStack;
  std::size_t i = 0;
  while (i < markup.size()) {
    if (enabled && markup[i] == '<') {
      const std::size_t close = markup.find('>', i + 1);
      // A '<' with no '>' after it falls through and is copied as text.
      if (close != std::string_view::npos) {
        const std::string_view tag = markup.substr(i + 1, close - i - 1);
        bool taken = true;
        if (tag.starts_with("color=")) {
          if (const auto c = ParseHexColor(Unquote(tag.substr(6)))) {
            out.colors.push_back(*c);
            colorStack.push_back(static_cast<std::int16_t>(out.colors.size() - 1));
          } else {
            taken = false;
          }
        } else if (tag.starts_with("link=")) {
          out.links.emplace_back(Unquote(tag.substr(5)));
          linkStack.push_back(static_cast<std::int16_t>(out.links.size() - 1));
        } else if (tag == "/color") {
          // The tag counts as taken even when the stack is empty, which is how a stray closing tag
          // disappears.
          if (!colorStack.empty())
            colorStack.pop_back();
        } else if (tag == "/link") {
          if (!linkStack.empty())
            linkStack.pop_back();
        } else {
          taken = false;
        }
        if (taken) {
          i = close + 1;
          continue;
        }
      }
    }
    // One code point (all its bytes) with the spans open here.
    std::size_t end = i + 1;
    // end starts at i + 1, so the loop moves on even if the text begins with a stray continuation
    // byte.
    while (end < markup.size() && IsContinuation(markup[end]))
      ++end;
    out.plain.append(markup.substr(i, end - i));
    // Both lists grow by one per code point and must stay equally long.
    out.colorOf.push_back(colorStack.empty() ? std::int16_t{-1} : colorStack.back());
    out.linkOf.push_back(linkStack.empty() ? std::int16_t{-1} : linkStack.back());
    i = end;
  }
  return out;
}

}  // namespace engine::ui
