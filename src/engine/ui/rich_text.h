#pragma once
// Inline markup of UI text:
//   <color=#FFCC00>gold</color>   colour (#RGB, #RRGGBB or #RRGGBBAA; quotes allowed)
//   <link="shop">Open the shop</link>   a tappable span; Text::LinkAt finds its id
// Tags nest. Anything that is not one of these tags stays as it is written, and a
// closing tag without its opening one is dropped.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine::ui {

struct RichText {
  std::string plain;  // the text without its tags (UTF-8)
  // Per code point of `plain`: an index into `colors` (-1: the text's own colour) and
  // into `links` (-1: none).
  std::vector<std::int16_t> colorOf;
  std::vector<std::int16_t> linkOf;
  std::vector<glm::vec4> colors;
  std::vector<std::string> links;
};

// Splits markup into plain text and spans. Without `enabled` the text is taken as it is.
[[nodiscard]] RichText ParseRichText(std::string_view markup, bool enabled = true);

// "#FFCC00", "#FC0", "#FFCC0080" (case-insensitive); empty for anything else.
[[nodiscard]] std::optional<glm::vec4> ParseHexColor(std::string_view text);

}  // namespace engine::ui
