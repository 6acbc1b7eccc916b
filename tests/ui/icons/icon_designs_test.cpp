// The game's icons in the sprite atlas: every icon the screens name is there, drawn, and
// apart from the others.

#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "engine/ui/sprite_atlas.h"
#include "support/sprite_coverage.h"
#include "ui/icons/icon_designs.h"

namespace fs_test {
namespace {

using engine::ui::Sprite;
using engine::ui::SpriteAtlas;

TEST(IconDesigns, EveryIconIsDrawnAndApart) {
  SpriteAtlas atlas;
  atlas.AddIcons(game::IconDesigns());
  for (const char* name :
       {"coin", "key", "lock", "gear", "house", "chest", "star", "play", "close", "check", "video",
        "sound-on", "sound-off", "vibration-on", "vibration-off", "arrow"}) {
    const Sprite* s = atlas.Find(name);
    ASSERT_NE(s, nullptr) << name;
    const float covered = Coverage(atlas, *s);
    // Real icons: neither empty nor a filled square.
    EXPECT_GT(covered, 0.08f) << name;
    EXPECT_LT(covered, 0.8f) << name;
    EXPECT_EQ(s->border, glm::vec4(0.0f)) << name;
  }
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

}  // namespace
}  // namespace fs_test
