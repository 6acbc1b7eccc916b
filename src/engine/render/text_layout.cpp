/*
 * Turns UTF-8 text into positioned glyph quads. LayoutText decodes the text, drops control
 * characters, breaks it into lines and places each line's glyphs. Breaking and measuring happen in
 * atlas pixels, and `scale` converts the results to the style's units. Each kept character carries
 * its index in the decoded text, so a quad can be traced back to its source even after characters
 * were dropped. The y axis points up, so later lines have smaller baselines.
 */
#include "engine/render/text_layout.h"

#include <algorithm>

namespace engine::render {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool Skipped(char32_t c) {
  // Tabs and carriage returns go too, so "\r\n" breaks a line just once.
  return c < 0x20 && c != U'\n';
}

// Advance of `line` in atlas pixels, trailing spaces excluded.
float MeasureLine(const FontAtlas& font, const std::u32string& line) {
  std::size_t end = line.size();
  while (end > 0 && line[end - 1] == U' ')
    --end;
  float width = 0.0f;
  for (std::size_t i = 0; i < end; ++i) {
    if (i > 0)
      width += font.Kerning(line[i - 1], line[i]);
    width += font.Find(line[i]).advance;
  }
  return width;
}

// A line's characters with the index of each in the text.
struct Line {
  // Runs parallel to `sources`: both must be cut and extended together, or quads would report the
  // wrong characters.
  std::u32string chars;
  std::vector<std::uint32_t> sources;
};

std::vector<Line> BreakLines(const FontAtlas& font, const std::u32string& text,
                             const std::vector<std::uint32_t>& sources, float wrapPixels) {
  std::vector<Line> lines;
  Line current;
  float width = 0.0f;  // pen position in atlas pixels, trailing spaces included
  std::size_t lastSpace = std::u32string::npos;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char32_t c = text[k];
    if (c == U'\n') {
      lines.push_back(std::move(current));
      current = {};
      width = 0.0f;
      lastSpace = std::u32string::npos;
      continue;
    }
    float advance = font.Find(c).advance;
    if (!current.chars.empty())
      advance += font.Kerning(current.chars.back(), c);
    // Breaks until `c` fits. With 10-pixel advances and a limit of 40, "ab cd" overflows at 'd':
    // "ab" is pushed, the space is dropped, and "c" moves on with width 10. Without a space the
    // line is cut right before `c`. An empty line ends the loop, so a character wider than the
    // limit still gets placed. Spaces never trigger a break.
    while (wrapPixels > 0.0f && c != U' ' && !current.chars.empty() &&
           width + advance > wrapPixels) {
      Line rest;
      if (lastSpace != std::u32string::npos) {
        rest.chars = current.chars.substr(lastSpace + 1);
        rest.sources.assign(current.sources.begin() + static_cast<std::ptrdiff_t>(lastSpace) + 1,
                            current.sources.end());
        current.chars.resize(lastSpace);
        current.sources.resize(lastSpace);
        lastSpace = std::u32string::npos;
      }
      lines.push_back(std::move(current));
      current = std::move(rest);
      // `rest` starts after the last space and so contains none, which means MeasureLine leaves
      // nothing out of the pen position.
      width = MeasureLine(font, current.chars);
      advance = font.Find(c).advance;
      if (!current.chars.empty())
        advance += font.Kerning(current.chars.back(), c);
    }
    if (c == U' ')
      lastSpace = current.chars.size();
    current.chars.push_back(c);
    current.sources.push_back(sources[k]);
    width += advance;
  }
  // Pushed even when empty, so there is at least one line and the `lines.size() - 1` in LayoutText
  // cannot wrap around.
  lines.push_back(std::move(current));
  return lines;
}

// The text without the characters that are skipped, each kept one with its index.
Line KeptCharacters(std::string_view utf8) {
  const std::u32string decoded = DecodeUtf8(utf8);
  Line kept;
  kept.chars.reserve(decoded.size());
  kept.sources.reserve(decoded.size());
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    if (!Skipped(decoded[i])) {
      kept.chars.push_back(decoded[i]);
      kept.sources.push_back(static_cast<std::uint32_t>(i));
    }
  }
  return kept;
}

// Where the top of a block `blockHeight` high sits, from y = 0.
float BlockTop(TextVerticalAlignment alignment, float blockHeight) {
  // For a block 20 high the top sits at 0, 10 or 20, and the block extends downwards from there.
  switch (alignment) {
    case TextVerticalAlignment::Top:
      return 0.0f;
    case TextVerticalAlignment::Middle:
      return blockHeight * 0.5f;
    case TextVerticalAlignment::Bottom:
      return blockHeight;
  }
  return 0.0f;
}

// Where a line `width` wide starts, from x = 0.
float LineStart(TextAlignment alignment, float width) {
  float pen = 0.0f;
  if (alignment == TextAlignment::Center)
    pen = -width * 0.5f;
  if (alignment == TextAlignment::Right)
    pen = -width;
  return pen;
}

// The quads of line `index`, its pen starting at `pen` on `baseline`.
void PlaceLine(const FontAtlas& font, const Line& line, std::uint32_t index, float pen,
               float baseline, float scale, std::vector<TextQuad>& quads) {
  for (std::size_t i = 0; i < line.chars.size(); ++i) {
    if (i > 0)
      pen += font.Kerning(line.chars[i - 1], line.chars[i]) * scale;
    const Glyph& glyph = font.Find(line.chars[i]);
    // Glyphs without an area, such as a space, add no quad but still move the pen.
    if (glyph.size.x > 0.0f && glyph.size.y > 0.0f) {
      TextQuad quad;
      quad.min = glm::vec2(pen, baseline) + glyph.offset * scale;
      quad.max = quad.min + glyph.size * scale;
      quad.uvMin = glyph.uvMin;
      quad.uvMax = glyph.uvMax;
      quad.source = line.sources[i];
      quad.line = index;
      quads.push_back(quad);
    }
    pen += glyph.advance * scale;
  }
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t c = 0;
    // The lead byte gives the sequence length and the top bits of the value. C3 A9 starts with 3,
    // and the next byte makes it (3 << 6) | 0x29 = 0xE9.
    if (byte < 0x80) {
      length = 1;
      c = byte;
    } else if ((byte & 0xE0) == 0xC0) {
      length = 2;
      c = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
      length = 3;
      c = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
      length = 4;
      c = byte & 0x07;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // A sequence cut off by the end of the text fails here, before any byte past the end is read.
    bool valid = i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
      } else {
        c = (c << 6) | (next & 0x3F);
      }
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed too.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by length: C0 80 decodes to 0, below the 0x80 minimum for two bytes,
    // and is rejected.
    if (valid && (c < kMinimum[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) {
      valid = false;
    }
    if (!valid) {
      // A broken sequence yields one replacement character. The byte that broke it is decoded
      // afresh, so E2 41 gives U+FFFD followed by 'A'.
      out.push_back(kReplacement);
      ++i;
      // Skip the continuation bytes of the broken sequence.
      while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

TextLayout LayoutText(const FontAtlas& font, std::string_view utf8, const TextStyle& style) {
  TextLayout layout;
  // Written as a negation so that a NaN size also returns the empty layout.
  if (!(style.size > 0.0f))
    return layout;
  const float scale = style.size / font.pixelHeight();
  const Line kept = KeptCharacters(utf8);
  // The limit goes from style units to atlas pixels: at scale 0.5 a width of 200 becomes 400. Zero
  // turns wrapping off.
  const float wrapPixels = style.wrapWidth > 0.0f ? style.wrapWidth / scale : 0.0f;
  const std::vector<Line> lines = BreakLines(font, kept.chars, kept.sources, wrapPixels);

  const float lineStep = font.lineHeight() * scale * std::max(style.lineSpacing, 0.0f);
  const float ascent = font.ascent() * scale;
  const float descent = font.descent() * scale;
  const float blockHeight = ascent - descent + lineStep * static_cast<float>(lines.size() - 1);
  const float top = BlockTop(style.verticalAlignment, blockHeight);
  layout.boundsMin = {0.0f, top - blockHeight};
  layout.boundsMax = {0.0f, top};
  layout.ascent = ascent;
  layout.descent = descent;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const float width = MeasureLine(font, lines[l].chars) * scale;
    layout.lineWidths.push_back(width);
    const float pen = LineStart(style.alignment, width);
    // The first line sets the bounds outright, so the initial 0 does not stretch them.
    layout.boundsMin.x = l == 0 ? pen : std::min(layout.boundsMin.x, pen);
    layout.boundsMax.x = l == 0 ? pen + width : std::max(layout.boundsMax.x, pen + width);
    const float baseline = top - ascent - lineStep * static_cast<float>(l);
    layout.lineBaselines.push_back(baseline);
    PlaceLine(font, lines[l], static_cast<std::uint32_t>(l), pen, baseline, scale, layout.quads);
  }
  // The field falls from 0.5 at the outline to 0 at `spread` atlas pixels outside it.
  const float outlinePixels = std::clamp(style.outlineWidth / scale, 0.0f, font.spread());
  // With a spread of 8, an outline of 2 atlas pixels gives 0.375. No outline gives 0.5, and the
  // clamp above keeps the result from falling below 0.
  layout.outlineEdge = 0.5f - 0.5f * outlinePixels / font.spread();
  return layout;
}

}  // namespace engine::render
