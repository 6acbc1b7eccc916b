#pragma once
// Lays out text with the font atlas into quads: for world-space text items and the UI.
// Layout units are whatever `size` is in (world units for world text, pixels for the UI);
// x grows to the right and y up.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/font_atlas.h"

namespace engine::render {

enum class TextAlignment : std::uint8_t { Left, Center, Right };
enum class TextVerticalAlignment : std::uint8_t { Top, Middle, Bottom };

struct TextStyle {
  // The font's full height (highest ascender to lowest descender).
  float size = 1.0f;
  // Where lines sit relative to x = 0: starting, centred, or ending there.
  TextAlignment alignment = TextAlignment::Center;
  // Where the block sits relative to y = 0: its top, its middle, or its bottom there.
  TextVerticalAlignment verticalAlignment = TextVerticalAlignment::Middle;
  // Baseline distance as a multiple of the font's line height.
  float lineSpacing = 1.0f;
  // Lines longer than this break at the last space (or inside a word with no space);
  // 0 never wraps.
  float wrapWidth = 0.0f;
  // Outline thickness in layout units, at most the atlas spread at this size.
  float outlineWidth = 0.0f;
};

struct TextQuad {
  glm::vec2 min{0.0f};  // bottom-left
  glm::vec2 max{0.0f};  // top-right
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
  // The character drawn: its index among the code points of the text (every code point
  // counts, line breaks and skipped control characters too).
  std::uint32_t source = 0;
  std::uint32_t line = 0;
};

struct TextLayout {
  std::vector<TextQuad> quads;
  // Advance width of each line without trailing spaces.
  std::vector<float> lineWidths;
  // Height of each line's baseline; its box reaches `ascent` above and `descent` below.
  std::vector<float> lineBaselines;
  float ascent = 0.0f;
  float descent = 0.0f;  // negative
  // The box around all lines (line height of each line; alignment offsets included).
  glm::vec2 boundsMin{0.0f};
  glm::vec2 boundsMax{0.0f};
  // Distance-field values (0..1) of the glyph edge and of the outline's outer edge.
  float edge = 0.5f;
  float outlineEdge = 0.5f;

  [[nodiscard]] float width() const { return boundsMax.x - boundsMin.x; }
  [[nodiscard]] float height() const { return boundsMax.y - boundsMin.y; }
  [[nodiscard]] std::size_t lineCount() const { return lineWidths.size(); }
};

// UTF-8 to code points; each malformed or truncated sequence becomes U+FFFD.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);

// "\n" breaks lines; other control characters are skipped. Characters the font lacks come
// out as box glyphs (see FontAtlas::Find). A non-positive size gives an empty layout.
[[nodiscard]] TextLayout LayoutText(const FontAtlas& font, std::string_view utf8,
                                    const TextStyle& style);

}  // namespace engine::render
