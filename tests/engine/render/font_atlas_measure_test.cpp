// An atlas that only measures (for text that is laid out but never drawn) must place every
// glyph exactly where a painted bake does: the headless UI's layout is the window's layout.

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/render/font_atlas.h"

namespace engine::render {
namespace {

TEST(FontAtlasMeasureTest, MeasuredGlyphsMatchThePaintedBakeAndLeaveThePixelsBlank) {
  std::string error;
  const auto painted = FontAtlas::Load({}, nullptr, error);
  ASSERT_NE(painted, nullptr) << error;
  FontAtlasOptions measureOnly;
  measureOnly.paint = false;
  const auto measured = FontAtlas::Load(measureOnly, nullptr, error);
  ASSERT_NE(measured, nullptr) << error;

  ASSERT_EQ(measured->glyphCount(), painted->glyphCount());
  EXPECT_EQ(measured->width(), painted->width());
  EXPECT_EQ(measured->height(), painted->height());
  int compared = 0;
  for (const CodepointRange& range : FontAtlas::DefaultRanges()) {
    for (char32_t c = range.first; c <= range.last; ++c) {
      const Glyph& a = measured->Find(c);
      const Glyph& b = painted->Find(c);
      ASSERT_EQ(a.missing, b.missing) << static_cast<unsigned>(c);
      EXPECT_EQ(a.advance, b.advance) << static_cast<unsigned>(c);
      EXPECT_EQ(a.offset, b.offset) << static_cast<unsigned>(c);
      EXPECT_EQ(a.size, b.size) << static_cast<unsigned>(c);
      EXPECT_EQ(a.uvMin, b.uvMin) << static_cast<unsigned>(c);
      EXPECT_EQ(a.uvMax, b.uvMax) << static_cast<unsigned>(c);
      ++compared;
    }
  }
  EXPECT_GT(compared, 500);
  // Only the box for missing characters is drawn: no glyph's distance field is.
  const auto inked = [](const FontAtlas& atlas) {
    return std::count_if(atlas.pixels().begin(), atlas.pixels().end(),
                         [](std::uint8_t p) { return p != 0; });
  };
  EXPECT_LT(inked(*measured) * 50, inked(*painted));
}

}  // namespace
}  // namespace engine::render
