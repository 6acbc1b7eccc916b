#pragma once
// How much of a sprite an atlas actually painted: tests of the atlas and of the icon
// drawings check that a sprite is drawn (not blank) and not a filled square.

#include "engine/render/texture.h"
#include "engine/ui/sprite_atlas.h"

namespace fs_test {

// Share of the sprite's pixels that are mostly opaque, in [0, 1].
inline float Coverage(const engine::ui::SpriteAtlas& atlas, const engine::ui::Sprite& s) {
  const auto& t = atlas.texture();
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

}  // namespace fs_test
