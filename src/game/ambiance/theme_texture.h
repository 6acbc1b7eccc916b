#pragma once
// ThemeTexture: a texture member of an ambiance record (a sky panorama, a special colour's
// texture), described in content by a procedural texture record (texture_generators.h)
// and built once when the record is read. Absent from the content: no texture (null).
//
// A record the generators cannot build (an unknown kind, wrap or filter) is refused when
// read, with the generator's message, so a broken theme never reaches the game.

#include <memory>

#include "engine/content/reflect.h"
#include "engine/render/texture.h"
#include "engine/render/texture_generators.h"

namespace game::Ambiance {

struct ThemeTexture {
  // Null when the content names no texture.
  std::shared_ptr<engine::render::Texture> texture;
  // What it was built from, written back by dumps.
  engine::render::TextureRecord record;

  [[nodiscard]] explicit operator bool() const { return texture != nullptr; }
  void reflect(engine::Visitor& v);
};

}  // namespace game::Ambiance
