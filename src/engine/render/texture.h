#pragma once
// Textures as CPU pixels (RGBA, 8 bits per channel, rows bottom-up as GL expects). The
// renderer uploads a texture with mipmaps the first time a draw uses it, and again after
// its pixels change. Shared by pointer between materials.
//
// A painted texture (CreatePainted) runs its painter the first time its pixels are read,
// not when it is made: content loads many themed images that a headless run, or a theme
// never shown, never looks at. Reading them always gives the painter's picture.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

namespace engine::render {

enum class TextureWrap : std::uint8_t { Repeat, Clamp };
enum class TextureFilter : std::uint8_t { Linear, Nearest };

class Texture {
 public:
  // A texture of width x height pixels, 4 bytes each. Null, with `error` saying why, when
  // a size is not positive, larger than kMaxSize, or does not match the pixel count.
  static std::shared_ptr<Texture> Create(std::string name, int width, int height,
                                         std::vector<std::uint8_t> rgba, std::string& error);

  // Makes the pixels with `painter` on first read; it must return width x height x 4
  // bytes (a painter that returns another count gives transparent black, logged nowhere:
  // the generators of this engine never do). Null, with `error`, for a size out of range.
  using Painter = std::function<std::vector<std::uint8_t>()>;
  static std::shared_ptr<Texture> CreatePainted(std::string name, int width, int height,
                                                Painter painter, std::string& error);

  static constexpr int kMaxSize = 4096;

  [[nodiscard]] const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] const std::vector<std::uint8_t>& pixels() const;
  // False while a painted texture has not been read yet.
  [[nodiscard]] bool painted() const { return !painter_; }
  // The colour at (x, y) from the bottom-left, in 0..1; coordinates are clamped.
  [[nodiscard]] glm::vec4 PixelAt(int x, int y) const;

  // Replaces the pixels, keeping the size; false (and nothing changes) on a size mismatch.
  bool SetPixels(std::vector<std::uint8_t> rgba);

  TextureWrap wrap = TextureWrap::Repeat;
  TextureFilter filter = TextureFilter::Linear;
  bool mipmaps = true;

  // Unique for the life of the program: the renderer's upload cache is keyed by it.
  [[nodiscard]] std::uint64_t id() const { return id_; }
  // Bumped by SetPixels, so the renderer knows to upload again.
  [[nodiscard]] std::uint32_t revision() const { return revision_; }

 private:
  Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba);

  std::string name_;
  int width_ = 0;
  int height_ = 0;
  // Filled by painter_ on first read (the painter is then dropped).
  mutable std::vector<std::uint8_t> pixels_;
  mutable Painter painter_;
  std::uint64_t id_ = 0;
  std::uint32_t revision_ = 0;
};

}  // namespace engine::render
