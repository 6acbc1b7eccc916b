#pragma once
// The UI's sprite atlas: one texture of icons and panel pieces, painted from procedural
// shapes, so screens need no image files. Each engine keeps one (Engine::spriteAtlas()).
//
// The engine's own pieces: white (a solid fill), rounded-panel (a white rounded rectangle
// with 9-slice borders) and circle (white), meant to be tinted by the Image's colour. The
// game hands in its icons (coins, keys, ...) at type registration, through AddIcons.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/texture.h"

namespace engine {
class FileStore;
}  // namespace engine

namespace engine::ui {

class IconPainter;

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

// An icon's drawing, painted into the IconPainter's unit square.
struct IconDesign {
  std::string_view name;
  void (*paint)(IconPainter& painter);
};

class SpriteAtlas {
 public:
  SpriteAtlas();
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // Adds icons, in the order given, ahead of the plain pieces. Only before the atlas is
  // first used: images keep the sprites they found (a logic_error otherwise).
  void AddIcons(std::span<const IconDesign> designs);

  // Keeps the painted pixels in the player's data folder (see BakedFileCache), so that a
  // later start reads them instead of painting; null paints every time. Not owned.
  void UseCache(FileStore* files) { cache_ = files; }

  // The places of the sprites are worked out on first use, the pixels painted on the
  // first call to texture() (reading content needs the names only).
  // Null for a name the atlas lacks.
  [[nodiscard]] const Sprite* Find(std::string_view name) const;
  // The names, comma separated, for messages.
  [[nodiscard]] std::string Names() const;
  [[nodiscard]] const std::vector<Sprite>& sprites() const;
  [[nodiscard]] const render::Texture& texture() const;

 private:
  struct Piece;
  [[nodiscard]] std::vector<Piece> Pieces() const;
  void LayOut() const;
  [[nodiscard]] std::vector<std::uint8_t> Paint() const;
  // What the pixels are made from, as text: the cache's key.
  [[nodiscard]] std::string Recipe() const;

  std::vector<IconDesign> icons_;
  FileStore* cache_ = nullptr;
  mutable bool laidOut_ = false;
  mutable std::vector<Sprite> sprites_;
  mutable std::vector<glm::ivec2> corners_;  // each sprite's bottom-left pixel
  mutable std::shared_ptr<render::Texture> texture_;
};

}  // namespace engine::ui
