#pragma once
// The offscreen target the 3D scene is drawn into when the quality level scales the
// resolution or multisamples; presented to the window by a blit.

#include <glm/vec2.hpp>

#include "engine/render/detail/gl.h"

namespace engine::render::detail {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // (Re)creates the buffers when the size or sample count changed. False when the GPU
  // rejects the combination (the caller then draws to the window directly).
  bool Ensure(glm::ivec2 size, int samples);
  void Release();
  [[nodiscard]] bool ready() const { return framebuffer_ != 0; }
  [[nodiscard]] glm::ivec2 size() const { return size_; }
  [[nodiscard]] int samples() const { return samples_; }

  void BindForDrawing() const;
  // Resolves multisampling and scales the image onto the window's framebuffer.
  void PresentTo(glm::ivec2 windowSize) const;

 private:
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  // Single-sampled copy for scaled presentation of a multisampled target (GLES can only
  // resolve at the same size).
  GLuint resolveFramebuffer_ = 0;
  GLuint resolveColor_ = 0;
  glm::ivec2 size_{0};
  int samples_ = 0;
};

}  // namespace engine::render::detail
