// UI text: markup, best fit, links under a point, and the caret a text field shows.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/font_atlas.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

namespace fs_test {
namespace {

using engine::ui::ParseRichText;
using engine::ui::Text;
using engine::ui::UiRect;

TEST(RichText, TagsBecomeSpansAndEverythingElseStaysText) {
  const auto r = ParseRichText("Get <color=#FFCC00>500 <link=\"shop\">coins</link></color> now");
  EXPECT_EQ(r.plain, "Get 500 coins now");
  ASSERT_EQ(r.colors.size(), 1u);
  EXPECT_NEAR(r.colors[0].x, 1.0f, 1e-6f);
  EXPECT_NEAR(r.colors[0].y, 0.8f, 1e-6f);
  EXPECT_NEAR(r.colors[0].z, 0.0f, 1e-6f);
  ASSERT_EQ(r.links, (std::vector<std::string>{"shop"}));
  ASSERT_EQ(r.colorOf.size(), r.plain.size());
  EXPECT_EQ(r.colorOf[0], -1);   // "G"
  EXPECT_EQ(r.colorOf[4], 0);    // "5"
  EXPECT_EQ(r.linkOf[6], -1);    // "0"
  EXPECT_EQ(r.linkOf[8], 0);     // "c"
  EXPECT_EQ(r.colorOf[12], 0);   // "s": both spans
  EXPECT_EQ(r.colorOf[14], -1);  // "n"

  // Not tags: a wrong colour, an unknown tag, a lone bracket; a stray closing tag goes.
  EXPECT_EQ(ParseRichText("<color=#XYZ>a</b> < 3</color>").plain, "<color=#XYZ>a</b> < 3");
  EXPECT_EQ(ParseRichText("<b>x").plain, "<b>x");
  EXPECT_EQ(ParseRichText("<color=#FFF>ü</color>").colorOf.size(), 1u);  // per code point
  EXPECT_EQ(ParseRichText("<color=#FFF>x</color>", false).plain, "<color=#FFF>x</color>");
  const auto alpha = engine::ui::ParseHexColor("#11223380");
  ASSERT_TRUE(alpha.has_value());
  EXPECT_NEAR(alpha->w, 128.0f / 255.0f, 1e-6f);
  EXPECT_FALSE(engine::ui::ParseHexColor("112233").has_value());
}

class UiTextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    font = engine::render::FontAtlas::Load({}, nullptr, error).release();
    ASSERT_NE(font, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete font;
    font = nullptr;
  }
  static inline engine::render::FontAtlas* font = nullptr;
};

TEST_F(UiTextTest, BestFitPicksTheLargestSizeThatFits) {
  Text text;
  text.bestFit = true;
  text.minSize = 10;
  text.maxSize = 80;
  text.text = "Collect every coin on the road";
  const UiRect box{{-150, -50}, {300, 100}};
  const auto& layout = text.Layout(*font, box);
  const float chosen = text.resolvedFontSize();
  EXPECT_GT(chosen, 10.0f);
  EXPECT_LT(chosen, 80.0f);
  EXPECT_LE(layout.height(), 100.5f);
  EXPECT_LE(layout.width(), 300.5f);
  // One size more does not fit any more.
  Text bigger = text;
  bigger.bestFit = false;
  bigger.fontSize = chosen + 1.0f;
  const auto& over = bigger.Layout(*font, box);
  EXPECT_TRUE(over.height() > 100.5f || over.width() > 300.5f);

  text.text = "Go";
  text.Layout(*font, box);
  EXPECT_FLOAT_EQ(text.resolvedFontSize(), 80.0f);
  text.text = "Nothing this long fits in such a small box however small the letters get";
  text.Layout(*font, {{0, 0}, {20, 20}});
  EXPECT_FLOAT_EQ(text.resolvedFontSize(), 10.0f);
}

TEST_F(UiTextTest, WrappingAndAlignmentPlaceTheBlockInTheRectangle) {
  Text text;
  text.fontSize = 40;
  text.text = "one two three four five";
  text.alignment = engine::render::TextAlignment::Left;
  text.verticalAlignment = engine::render::TextVerticalAlignment::Top;
  const UiRect box{{0, 0}, {200, 400}};
  const auto& layout = text.Layout(*font, box);
  EXPECT_GT(layout.lineCount(), 1u);
  for (float width : layout.lineWidths)
    EXPECT_LE(width, 200.0f);
  // Left and top: the block starts at its reference point, the rectangle's top-left.
  EXPECT_FLOAT_EQ(layout.boundsMin.x, 0.0f);
  EXPECT_FLOAT_EQ(layout.boundsMax.y, 0.0f);
  text.wrap = false;
  EXPECT_EQ(text.Layout(*font, box).lineCount(), 1u);
}

TEST_F(UiTextTest, LinkAtFindsTheSpanUnderAPoint) {
  Text text;
  text.fontSize = 40;
  text.wrap = false;
  text.text = "Read the <link=\"terms\">terms</link> and <link=\"privacy\">privacy</link>";
  const UiRect box{{-400, -50}, {800, 100}};
  const auto& layout = text.Layout(*font, box);
  // Centre of the glyph of each link's first letter, in element space (centred block).
  const auto centreOf = [&](std::size_t source) {
    for (const auto& q : layout.quads) {
      if (q.source == source)
        return (q.min + q.max) * 0.5f + box.center();
    }
    ADD_FAILURE() << "no glyph for character " << source;
    return glm::vec2(0.0f);
  };
  const std::string& plain = text.parsed().plain;
  EXPECT_EQ(text.LinkAt(centreOf(plain.find("terms"))), "terms");
  EXPECT_EQ(text.LinkAt(centreOf(plain.find("privacy") + 3)), "privacy");
  EXPECT_EQ(text.LinkAt(centreOf(plain.find("Read"))), "");
  EXPECT_EQ(text.LinkAt(centreOf(plain.find("and"))), "");
  // Between the letters of a link, and at the top of its line, still the link.
  const glm::vec2 t = centreOf(plain.find("terms"));
  const glm::vec2 s = centreOf(plain.find("terms") + 4);
  EXPECT_EQ(text.LinkAt({(t.x + s.x) * 0.5f, t.y + 18.0f}), "terms");
  EXPECT_EQ(text.LinkAt({t.x, t.y + 60.0f}), "");
}

}  // namespace
}  // namespace fs_test
