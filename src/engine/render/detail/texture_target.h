#pragma once
// An offscreen picture that the UI later samples: a colour texture with a depth buffer,
// for 3D models shown inside the UI.

#include <glm/vec2.hpp>

#include "engine/render/detail/gl.h"

namespace engine::render::detail {

class TextureTarget {
 public:
  TextureTarget() = default;
  ~TextureTarget();
  TextureTarget(const TextureTarget&) = delete;
  TextureTarget& operator=(const TextureTarget&) = delete;

  // (Re)creates the buffers when the size changed. False when the GPU rejects the size
  // (the target is then not ready and the UI shows white in its place).
  bool Ensure(glm::ivec2 size);
  void Release();
  [[nodiscard]] bool ready() const { return framebuffer_ != 0; }
  [[nodiscard]] glm::ivec2 size() const { return size_; }
  [[nodiscard]] GLuint texture() const { return color_; }
  void BindForDrawing() const;

 private:
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  glm::ivec2 size_{0};
};

}  // namespace engine::render::detail
