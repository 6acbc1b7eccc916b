// The painted atlas: every icon the screens name is there, drawn, and apart from the
// others.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/icon_painter.h"
#include "engine/ui/sprite_atlas.h"

namespace fs_test {
namespace {

using engine::ui::Sprite;
using engine::ui::SpriteAtlas;

// Share of the sprite's pixels that are mostly opaque.
float Coverage(const Sprite& s) {
  const auto& t = SpriteAtlas::Shared().texture();
  const int x0 = static_cast<int>(s.uvMin.x * static_cast<float>(t.width()));
  const int y0 = static_cast<int>(s.uvMin.y * static_cast<float>(t.height()));
  const int x1 = static_cast<int>(s.uvMax.x * static_cast<float>(t.width()));
  const int y1 = static_cast<int>(s.uvMax.y * static_cast<float>(t.height()));
  int opaque = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x)
      opaque += t.PixelAt(x, y).w > 0.5f ? 1 : 0;
  }
  return static_cast<float>(opaque) / static_cast<float>((x1 - x0) * (y1 - y0));
}

TEST(SpriteAtlas, HasEveryIconDrawnAndApart) {
  const SpriteAtlas& atlas = SpriteAtlas::Shared();
  for (const char* name :
       {"coin", "key", "lock", "gear", "house", "chest", "star", "play", "close", "check", "video",
        "sound-on", "sound-off", "vibration-on", "vibration-off", "arrow"}) {
    const Sprite* s = atlas.Find(name);
    ASSERT_NE(s, nullptr) << name;
    const float covered = Coverage(*s);
    // Real icons: neither empty nor a filled square.
    EXPECT_GT(covered, 0.08f) << name;
    EXPECT_LT(covered, 0.8f) << name;
    EXPECT_EQ(s->border, glm::vec4(0.0f)) << name;
  }
  EXPECT_EQ(atlas.Find("nothing"), nullptr);
  EXPECT_NE(atlas.Names().find("rounded-panel"), std::string::npos);
  // No two sprites share texels.
  for (const Sprite& a : atlas.sprites()) {
    for (const Sprite& b : atlas.sprites()) {
      if (&a == &b)
        continue;
      const bool apart = a.uvMax.x <= b.uvMin.x || b.uvMax.x <= a.uvMin.x ||
                         a.uvMax.y <= b.uvMin.y || b.uvMax.y <= a.uvMin.y;
      EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
    }
  }
}

TEST(SpriteAtlas, PlainPiecesAreWhiteAndThePanelSlices) {
  const SpriteAtlas& atlas = SpriteAtlas::Shared();
  const auto& t = atlas.texture();
  const Sprite& white = *atlas.Find("white");
  const glm::vec2 middle = (white.uvMin + white.uvMax) * 0.5f * glm::vec2(t.width(), t.height());
  EXPECT_EQ(t.PixelAt(static_cast<int>(middle.x), static_cast<int>(middle.y)), glm::vec4(1.0f));
  EXPECT_GT(Coverage(white), 0.99f);  // its texture coordinates stay inside the fill
  const Sprite& panel = *atlas.Find("rounded-panel");
  EXPECT_GT(panel.border.x, 0.0f);
  EXPECT_LT(panel.border.x + panel.border.z, panel.size.x);
  EXPECT_NEAR(Coverage(*atlas.Find("circle")), 3.14159f * 0.49f * 0.49f, 0.02f);  // radius 0.49
}

TEST(IconPainter, EdgesAreSoftAndTransparentPixelsTakeTheColourNextToThem) {
  engine::ui::IconPainter painter(8);
  painter.Fill(engine::ui::sdf::Box({0.25f, 0.5f}, {0.25f, 0.5f}), {1, 0, 0, 1});
  const auto rgba = painter.ToRgba();
  const auto at = [&](int x, int y, int channel) { return rgba[(y * 8 + x) * 4 + channel]; };
  EXPECT_EQ(at(0, 4, 3), 255);  // inside
  EXPECT_EQ(at(7, 4, 3), 0);    // outside
  EXPECT_EQ(at(7, 4, 0), 255);  // ...but red, so filtering does not darken the edge
  EXPECT_EQ(at(7, 4, 1), 0);
}

}  // namespace
}  // namespace fs_test
