/*
 * Checks LayoutText, DecodeUtf8 and FontAtlas::Load without opening a window. The layout tests
 * share one atlas and one log, built once for the suite, and SetUp clears only the captured
 * messages between tests. Expected widths are worked out again from the atlas's own advances and
 * kerning instead of being written as numbers, so they follow the font that is loaded. The
 * decoding and loading tests use none of that shared state and build their own inputs.
 */
#include "engine/render/text_layout.h"

#include <fstream>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/font_atlas.h"

namespace engine::render {
namespace {

using ::testing::HasSubstr;

// A small atlas (ASCII and a few letters) keeps the suite fast; one test bakes the full
// game coverage.
class TextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    log_ = new Log();
    log_->SetStderrEnabled(false);
    log_->AddSink(&sink_);
    FontAtlasOptions options;
    options.pixelHeight = 32.0f;
    options.spread = 4;
    options.ranges = {{0x20, 0x7E}, {0x011E, 0x011F}};
    std::string error;
    // The static pointer takes ownership here and TearDownTestSuite deletes it. The log is passed
    // in so that the atlas's warnings reach sink_.
    font_ = FontAtlas::Load(options, log_, error).release();
    ASSERT_NE(font_, nullptr) << error;
  }
  static void TearDownTestSuite() {
    // The atlas was given log_ when it was loaded, so it goes first, and the sink is detached
    // while the log still exists.
    delete font_;
    log_->RemoveSink(&sink_);
    delete log_;
  }
  void SetUp() override {
    // A fatal failure in SetUpTestSuite ends only that function, so the pointer is checked again
    // before a test body dereferences it.
    ASSERT_NE(font_, nullptr);
    sink_.Clear();
  }

  // Adds up advances and the kerning of each neighbouring pair in atlas pixels, then scales by
  // size over pixel height. With a pixel height of 32, 48 atlas pixels at size 1 give 1.5. The
  // first letter has no pair before it.
  static float Advance(const std::u32string& text, float size) {
    float width = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (i > 0)
        width += font_->Kerning(text[i - 1], text[i]);
      width += font_->Find(text[i]).advance;
    }
    return width * size / font_->pixelHeight();
  }
  static TextLayout Layout(const std::string& text, TextStyle style = {}) {
    return LayoutText(*font_, text, style);
  }

  static inline FontAtlas* font_ = nullptr;
  static inline Log* log_ = nullptr;
  static inline CaptureSink sink_;
};

TEST_F(TextLayoutTest, WidthIsTheSumOfAdvancesAndScalesWithSize) {
  for (const char* text : {"x2", "Fortune", "AV Wa"}) {
    const TextLayout small = Layout(text, {.size = 1.0f});
    const TextLayout big = Layout(text, {.size = 3.0f});
    ASSERT_EQ(small.lineCount(), 1u);
    EXPECT_NEAR(small.lineWidths[0], Advance(DecodeUtf8(text), 1.0f), 1e-4f) << text;
    EXPECT_NEAR(big.width(), 3.0f * small.width(), 1e-3f) << text;
  }
  // Kerning pulls a pair like "AV" together in this font.
  EXPECT_LT(font_->Kerning(U'A', U'V'), 0.0f);
  // Trailing spaces do not count; leading ones do.
  EXPECT_NEAR(Layout("ab   ").lineWidths[0], Layout("ab").lineWidths[0], 1e-5f);
  EXPECT_GT(Layout("  ab").lineWidths[0], Layout("ab").lineWidths[0]);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesAroundTheOrigin) {
  struct Case {
    TextAlignment alignment;
    float expectedMin;  // as a fraction of the width
  };
  // The origin is the left end, the middle or the right end of the line: a width of 3 gives a
  // minimum x of 0, -1.5 or -3.
  for (const Case& c : {Case{TextAlignment::Left, 0.0f}, Case{TextAlignment::Center, -0.5f},
                        Case{TextAlignment::Right, -1.0f}}) {
    const TextLayout layout = Layout("Gate", {.size = 2.0f, .alignment = c.alignment});
    EXPECT_NEAR(layout.boundsMin.x, c.expectedMin * layout.width(), 1e-4f);
    ASSERT_FALSE(layout.quads.empty());
    // Glyph boxes sit within the line box plus the field's margin.
    const float margin = font_->spread() * 2.0f / font_->pixelHeight() + 0.2f;
    // The margin comes to 4 * 2 / 32 + 0.2 = 0.45 on each side.
    for (const TextQuad& q : layout.quads) {
      EXPECT_GE(q.min.x, layout.boundsMin.x - margin);
      EXPECT_LE(q.max.x, layout.boundsMax.x + margin);
    }
  }
  // Lines of different widths are aligned one by one.
  const TextLayout right = Layout("a\nlonger", {.alignment = TextAlignment::Right});
  ASSERT_EQ(right.lineCount(), 2u);
  EXPECT_NEAR(right.boundsMax.x, 0.0f, 1e-5f);
  // The longer second line sets the left edge of the block, while both lines end at x = 0.
  EXPECT_NEAR(right.boundsMin.x, -right.lineWidths[1], 1e-5f);
}

TEST_F(TextLayoutTest, VerticalAlignmentAndLineSpacingShapeTheBlock) {
  const TextLayout top = Layout("a\nb", {.verticalAlignment = TextVerticalAlignment::Top});
  const TextLayout middle = Layout("a\nb", {.verticalAlignment = TextVerticalAlignment::Middle});
  const TextLayout bottom = Layout("a\nb", {.verticalAlignment = TextVerticalAlignment::Bottom});
  EXPECT_NEAR(top.boundsMax.y, 0.0f, 1e-5f);
  EXPECT_NEAR(bottom.boundsMin.y, 0.0f, 1e-5f);
  EXPECT_NEAR(middle.boundsMax.y, -middle.boundsMin.y, 1e-5f);

  // The line height is in atlas pixels; dividing by the pixel height gives the step between lines
  // at size 1.
  const float line = font_->lineHeight() / font_->pixelHeight();
  const float one = Layout("a").height();
  EXPECT_NEAR(top.height(), one + line, 1e-4f);
  const TextLayout spaced = Layout("a\nb", {.lineSpacing = 1.5f});
  // Spacing stretches only the step between lines, not the height of a line itself: the result is
  // one + 1.5 * line, not 1.5 * (one + line).
  EXPECT_NEAR(spaced.height(), one + 1.5f * line, 1e-4f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndInsideWordsTooLongForALine) {
  const float twoWords = Advance(U"one two", 1.0f);
  // The extra 0.01 keeps rounding from pushing "two" to the next line. The space at the break adds
  // nothing to the first line's width.
  const TextLayout wrapped = Layout("one two three", {.wrapWidth = twoWords + 0.01f});
  ASSERT_EQ(wrapped.lineCount(), 2u);
  EXPECT_NEAR(wrapped.lineWidths[0], twoWords, 1e-4f);
  EXPECT_NEAR(wrapped.lineWidths[1], Advance(U"three", 1.0f), 1e-4f);

  // No wrapping without a width, and nothing to wrap when it fits.
  EXPECT_EQ(Layout("one two three").lineCount(), 1u);
  EXPECT_EQ(Layout("one two three", {.wrapWidth = 100.0f}).lineCount(), 1u);

  // The limit is a measured width, not a number of letters, so the four lines expected below also
  // depend on the letter widths of the font.
  const float narrow = Advance(U"abc", 1.0f) + 0.01f;
  const TextLayout word = Layout("abcdefghij", {.wrapWidth = narrow});
  EXPECT_EQ(word.lineCount(), 4u);
  for (float w : word.lineWidths)
    EXPECT_LE(w, narrow);
  // A width below one letter still places every letter, one per line.
  EXPECT_EQ(Layout("abc", {.wrapWidth = 0.01f}).lineCount(), 3u);
}

// The once-only rule outlives a single layout and SetUp does not reset it, so a test that laid out
// these characters earlier would break the counts below.
TEST_F(TextLayoutTest, MissingCharactersAreBoxesLoggedOnce) {
  // U+4E2D is in the font but not in this atlas; U+E000 is in neither.
  const TextLayout layout = Layout("a\xE4\xB8\xAD\xEE\x80\x80\xE4\xB8\xAD");
  // One quad for "a", two for U+4E2D and one for U+E000: a missing character still takes its place
  // in the text.
  EXPECT_EQ(layout.quads.size(), 4u);
  EXPECT_EQ(sink_.CountContaining(LogLevel::Warning, "U+4E2D"), 1);
  EXPECT_EQ(sink_.CountContaining(LogLevel::Warning, "U+E000"), 1);
  EXPECT_THAT(sink_.entries.at(0).message, HasSubstr("drawn as a box"));
  // Find returns a usable glyph for a missing character too. Its advance is above zero, so the
  // text after the box does not land on top of it.
  const Glyph& box = font_->Find(0x4E2D);
  EXPECT_TRUE(box.missing);
  EXPECT_GT(box.advance, 0.0f);
  Layout("\xE4\xB8\xAD");
  EXPECT_EQ(sink_.CountContaining(LogLevel::Warning, "U+4E2D"), 1);
}

TEST_F(TextLayoutTest, OutlineWidthMapsToADistanceFieldEdge) {
  EXPECT_FLOAT_EQ(Layout("a").outlineEdge, 0.5f);
  const float sizeOfSpread = font_->spread() / font_->pixelHeight();
  // The edge falls from 0.5 at no outline to 0 at the full spread. Here the spread is 4 / 32 =
  // 0.125, so a width of 0.0625 is half of it and gives 0.25.
  EXPECT_NEAR(Layout("a", {.outlineWidth = sizeOfSpread * 0.5f}).outlineEdge, 0.25f, 1e-5f);
  // Wider than the field can hold: clamped to its reach.
  EXPECT_NEAR(Layout("a", {.outlineWidth = 10.0f}).outlineEdge, 0.0f, 1e-5f);
}

TEST_F(TextLayoutTest, EmptyTextAndZeroSizeGiveNoQuads) {
  EXPECT_TRUE(Layout("").quads.empty());
  // Empty text still counts as one line, although it has nothing to draw.
  EXPECT_EQ(Layout("").lineCount(), 1u);
  EXPECT_TRUE(Layout("abc", {.size = 0.0f}).quads.empty());
  EXPECT_TRUE(Layout("   \t\r").quads.empty());
}

TEST(Utf8, DecodesValidTextAndReplacesMalformedSequences) {
  struct Case {
    std::string text;
    std::u32string expected;
  };
  // A malformed sequence becomes one U+FFFD as a whole, not one per byte, and the valid letter
  // after it is kept. Some literals are split because a hex escape takes in every hex digit that
  // follows, and "a" and "b" are hex digits.
  const Case cases[] = {
      {"ab", U"ab"},
      {"\xC4\x9F\xC5\x9F\xC4\xB1", U"\u011F\u015F\u0131"},  // ğşı
      {"\xD0\x96\xCE\xA9\xE2\x82\xAC", U"\u0416\u03A9\u20AC"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\xFF"
       "a",
       U"\uFFFDa"},
      {"a\xC4", U"a\uFFFD"},          // truncated
      {"\xC0\x80", U"\uFFFD"},        // overlong
      {"\xED\xA0\x80z", U"\uFFFDz"},  // surrogate
      {"\xE2\x82"
       "b",
       U"\uFFFDb"},  // broken in the middle
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.text;
}

TEST(FontAtlasLoading, BadFilesAreNamedInTheError) {
  std::string error;
  FontAtlasOptions missing;
  missing.path = "/nonexistent/font.ttf";
  EXPECT_EQ(FontAtlas::Load(missing, nullptr, error), nullptr);
  EXPECT_THAT(error, HasSubstr("/nonexistent/font.ttf"));

  const std::string notAFont = ::testing::TempDir() + "not_a_font.ttf";
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before Load opens the file.
  std::ofstream(notAFont) << "this is no font";
  FontAtlasOptions garbage;
  garbage.path = notAFont;
  EXPECT_EQ(FontAtlas::Load(garbage, nullptr, error), nullptr);
  EXPECT_THAT(error, HasSubstr("is not a TrueType font"));
  EXPECT_THAT(error, HasSubstr(notAFont));

  FontAtlasOptions tiny;
  tiny.pixelHeight = 2.0f;
  EXPECT_EQ(FontAtlas::Load(tiny, nullptr, error), nullptr);
  EXPECT_THAT(error, HasSubstr("out of range"));
}

TEST(FontAtlasLoading, TheGameAtlasCoversItsLanguages) {
  std::string error;
  const auto font = FontAtlas::Load({}, nullptr, error);
  ASSERT_NE(font, nullptr) << error;
  const char32_t letters[] = {
      U'A',      U'z',      U'\u00E9', U'\u00DF', U'\u00D1',             // Latin-1
      U'\u011E', U'\u011F', U'\u0130', U'\u0131', U'\u015E', U'\u015F',  // Turkish
      U'\u00C7', U'\u00F6', U'\u00FC',                                   // Turkish in Latin-1
      U'\u0391', U'\u03C9', U'\u0416', U'\u044F', U'\u20AC', U'\u2026'};
  for (char32_t c : letters) {
    EXPECT_TRUE(font->Contains(c)) << std::hex << static_cast<unsigned>(c);
    // Find also answers for characters the atlas lacks, so the flag is what tells a real glyph
    // from the box.
    EXPECT_FALSE(font->Find(c).missing);
  }
  EXPECT_GT(font->glyphCount(), 600u);
  // The atlas holds one byte per pixel.
  EXPECT_EQ(font->pixels().size(), static_cast<std::size_t>(font->width() * font->height()));
}

}  // namespace
}  // namespace engine::render
