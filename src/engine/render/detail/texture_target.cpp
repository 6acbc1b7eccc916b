/*
 * Owns one framebuffer with a colour texture and a combined depth-stencil buffer. The three GL
 * names and the size change together: Ensure builds them, Release clears them, and ready() follows
 * the framebuffer name alone. A GL context must be current for the calls, the destructor included.
 */
#include "engine/render/detail/texture_target.h"

namespace engine::render::detail {

TextureTarget::~TextureTarget() {
  Release();
}

void TextureTarget::Release() {
  if (framebuffer_ != 0)
    glDeleteFramebuffers(1, &framebuffer_);
  if (color_ != 0)
    glDeleteTextures(1, &color_);
  if (depth_ != 0)
    glDeleteRenderbuffers(1, &depth_);
  // Zeroed names make a second Release do nothing, so Ensure and the destructor may both call it.
  framebuffer_ = color_ = depth_ = 0;
  size_ = {0, 0};
}

bool TextureTarget::Ensure(glm::ivec2 size) {
  if (ready() && size == size_)
    return true;
  // The old buffers go before the size check, so asking for 0 x 0 also empties the target.
  Release();
  if (size.x <= 0 || size.y <= 0)
    return false;
  size_ = size;
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // The default framebuffer is bound again, so drawing here needs BindForDrawing after Ensure.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  if (!ok)
    Release();
  return ok;
}

void TextureTarget::BindForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

}  // namespace engine::render::detail
