#pragma once
// The UI's sprite atlas: one texture of the game's icons and panel pieces, painted at
// start-up from procedural shapes (see icon_designs.cpp), so screens need no image files.
//
// Sprites: coin, key, lock, gear, house, chest, star, play, close, check, video,
// sound-on, sound-off, vibration-on, vibration-off, arrow (pointing right), white (a
// solid fill), rounded-panel (a white rounded rectangle with 9-slice borders) and circle
// (white). The white ones are meant to be tinted by the Image's colour.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/texture.h"

namespace engine::ui {

struct Sprite {
  std::string name;
  // Texture coordinates of the sprite's bottom-left and top-right corners.
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{1.0f};
  // Its size in atlas pixels, and the 9-slice borders (left, bottom, right, top) in
  // the same pixels (all 0: not sliceable).
  glm::vec2 size{0.0f};
  glm::vec4 border{0.0f};
};

class SpriteAtlas {
 public:
  // The game's atlas, painted on first use (thread-safe).
  [[nodiscard]] static const SpriteAtlas& Shared();

  // Null for a name the atlas lacks.
  [[nodiscard]] const Sprite* Find(std::string_view name) const;
  // The names, comma separated, for messages.
  [[nodiscard]] std::string Names() const;
  [[nodiscard]] const std::vector<Sprite>& sprites() const { return sprites_; }
  [[nodiscard]] const render::Texture& texture() const { return *texture_; }

 private:
  SpriteAtlas();
  std::vector<Sprite> sprites_;
  std::shared_ptr<render::Texture> texture_;
};

}  // namespace engine::ui
