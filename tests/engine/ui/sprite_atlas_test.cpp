// The painted atlas: the engine's plain pieces, icons handed in from outside placed
// apart from them, and the painter that draws them.

#include <span>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/platform/baked_file_cache.h"
#include "engine/platform/file_store.h"
#include "engine/ui/icon_painter.h"
#include "engine/ui/sprite_atlas.h"
#include "support/sprite_coverage.h"
#include "support/temp_folder.h"

namespace fs_test {
namespace {

using engine::ui::IconPainter;
using engine::ui::Sprite;
using engine::ui::SpriteAtlas;

// Two icons handed in from outside, as the game's screens hand in theirs.
constexpr engine::ui::IconDesign kTestIcons[] = {
    {"dot",
     [](IconPainter& p) {
       p.Fill(engine::ui::sdf::Circle({0.5f, 0.5f}, 0.25f), {1, 0, 0, 1});
     }},
    {"bar",
     [](IconPainter& p) {
       p.Fill(engine::ui::sdf::Box({0.5f, 0.5f}, {0.4f, 0.1f}), {0, 1, 0, 1});
     }},
};

TEST(SpriteAtlas, PlainPiecesAreWhiteAndThePanelSlices) {
  const SpriteAtlas atlas;
  EXPECT_EQ(atlas.Names(), "circle, rounded-panel, white");
  const auto& t = atlas.texture();
  const Sprite& white = *atlas.Find("white");
  const glm::vec2 middle = (white.uvMin + white.uvMax) * 0.5f * glm::vec2(t.width(), t.height());
  EXPECT_EQ(t.PixelAt(static_cast<int>(middle.x), static_cast<int>(middle.y)), glm::vec4(1.0f));
  EXPECT_GT(Coverage(atlas, white), 0.99f);  // its texture coordinates stay inside the fill
  const Sprite& panel = *atlas.Find("rounded-panel");
  EXPECT_GT(panel.border.x, 0.0f);
  EXPECT_LT(panel.border.x + panel.border.z, panel.size.x);
  // radius 0.49
  EXPECT_NEAR(Coverage(atlas, *atlas.Find("circle")), 3.14159f * 0.49f * 0.49f, 0.02f);
}

TEST(SpriteAtlas, IconsHandedInArePaintedAheadOfThePlainPiecesAndApart) {
  SpriteAtlas atlas;
  atlas.AddIcons(kTestIcons);
  EXPECT_EQ(atlas.Names(), "dot, bar, circle, rounded-panel, white");
  EXPECT_EQ(atlas.Find("nothing"), nullptr);
  const Sprite& dot = *atlas.Find("dot");
  EXPECT_NEAR(Coverage(atlas, dot), 3.14159f * 0.25f * 0.25f, 0.02f);
  EXPECT_NEAR(Coverage(atlas, *atlas.Find("bar")), 0.8f * 0.2f, 0.02f);
  const glm::vec2 middle =
      (dot.uvMin + dot.uvMax) * 0.5f * glm::vec2(atlas.texture().width(), atlas.texture().height());
  EXPECT_EQ(atlas.texture().PixelAt(static_cast<int>(middle.x), static_cast<int>(middle.y)),
            glm::vec4(1, 0, 0, 1));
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

// Painted once and read back on later starts: always the pixels a painting gives now.
TEST(SpriteAtlas, KeptPixelsAreThoseOfAFreshPainting) {
  auto painted = [](std::span<const engine::ui::IconDesign> icons, engine::FileStore* cache) {
    SpriteAtlas atlas;
    atlas.AddIcons(icons);
    atlas.UseCache(cache);
    return atlas.texture().pixels();
  };
  const std::span<const engine::ui::IconDesign> both(kTestIcons);
  const auto fresh = painted(both, nullptr);
  const auto barOnly = painted(both.subspan(1), nullptr);
  ASSERT_NE(fresh, barOnly);

  TempFolder temp;
  engine::FileStore files(temp.Str());
  EXPECT_EQ(painted(both, &files), fresh);  // painted, and kept
  const std::string name = engine::BakedFileCache::FileName("ui-sprites");
  ASSERT_TRUE(files.Exists(name));
  EXPECT_EQ(painted(both, &files), fresh);  // read back
  // Other icons lay the atlas out differently: the kept pixels are not theirs.
  EXPECT_EQ(painted(both.subspan(1), &files), barOnly);
  EXPECT_EQ(painted(both, &files), fresh);
  // A damaged entry is painted again.
  std::string kept = files.ReadText(name, engine::BakedFileCache::kMaxFileBytes).text;
  kept[kept.size() / 2] = static_cast<char>(kept[kept.size() / 2] ^ 1);
  std::string error;
  ASSERT_TRUE(files.Remove(name, &error) && files.AppendText(name, kept, &error)) << error;
  EXPECT_EQ(painted(both, &files), fresh);
}

// Images keep the sprites they found: once the atlas is in use its layout is final.
TEST(SpriteAtlas, TakesNoIconsOnceInUse) {
  SpriteAtlas atlas;
  ASSERT_NE(atlas.Find("white"), nullptr);
  EXPECT_THROW(atlas.AddIcons(kTestIcons), std::logic_error);
  EXPECT_EQ(atlas.Find("dot"), nullptr);
}

// Each engine has its own atlas: icons one engine was given are not in another's.
TEST(SpriteAtlas, BelongsToItsEngine) {
  engine::Engine given;
  given.spriteAtlas().AddIcons(kTestIcons);
  const engine::Engine plain;
  EXPECT_NE(given.spriteAtlas().Find("dot"), nullptr);
  EXPECT_EQ(plain.spriteAtlas().Find("dot"), nullptr);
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
