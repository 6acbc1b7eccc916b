#pragma once
// GL copies of textures, uploaded on first use and again after their pixels change.
// Textures no draw has used for a while are dropped, so freed textures free their GPU copy.

#include <cstdint>
#include <unordered_map>

#include "engine/render/detail/gl.h"
#include "engine/render/texture.h"

namespace engine::render::detail {

class GlTextureCache {
 public:
  GlTextureCache();
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The GL texture for `texture`, or the 1x1 `fallback` colour texture when it is null.
  GLuint Get(const Texture* texture, bool whiteFallback = true);
  [[nodiscard]] GLuint white() const { return white_; }
  [[nodiscard]] GLuint black() const { return black_; }

  // Marks the start of a frame; drops entries unused for `kIdleFrames` frames.
  void BeginFrame();
  [[nodiscard]] std::size_t size() const { return entries_.size(); }

  // Uploads RGBA8 pixels (bottom row first) into `id` with the given sampling.
  static void Upload(GLuint id, int width, int height, const void* rgba, TextureWrap wrap,
                     TextureFilter filter, bool mipmaps);

 private:
  static constexpr std::uint64_t kIdleFrames = 300;
  struct Entry {
    GLuint id = 0;
    std::uint32_t revision = 0;
    std::uint64_t lastUsed = 0;
  };
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::uint64_t frame_ = 0;
  GLuint white_ = 0;
  GLuint black_ = 0;
};

}  // namespace engine::render::detail
