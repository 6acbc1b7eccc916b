/*
 * Builds an offscreen framebuffer with colour and depth-stencil storage and copies its colour to
 * framebuffer 0. Ensure has to succeed before BindForDrawing or PresentTo, because a framebuffer_
 * of 0 names the default framebuffer. With samples above zero, a second, single-sampled
 * framebuffer sits between drawing and presenting. The GL context must be current for these calls,
 * and also in the destructor while any names are held.
 */
#include "engine/render/detail/render_target.h"

namespace engine::render::detail {
namespace {

// Tests whichever framebuffer is bound to GL_FRAMEBUFFER, so Ensure calls it before changing that
// binding.
bool Complete() {
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace

RenderTarget::~RenderTarget() {
  Release();
}

void RenderTarget::Release() {
  if (framebuffer_ != 0)
    glDeleteFramebuffers(1, &framebuffer_);
  if (resolveFramebuffer_ != 0)
    glDeleteFramebuffers(1, &resolveFramebuffer_);
  const GLuint buffers[] = {color_, depth_, resolveColor_};
  for (GLuint b : buffers) {
    if (b != 0)
      glDeleteRenderbuffers(1, &b);
  }
  framebuffer_ = color_ = depth_ = resolveFramebuffer_ = resolveColor_ = 0;
  size_ = {0, 0};
  samples_ = 0;
}

bool RenderTarget::Ensure(glm::ivec2 size, int samples) {
  if (ready() && size == size_ && samples == samples_)
    return true;
  Release();
  size_ = size;
  samples_ = samples;
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  // Zero samples gives ordinary single-sampled storage, so one path serves both cases. Colour and
  // depth need the same count, or the framebuffer is incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool ok = Complete();
  if (ok && samples > 0) {
    glGenFramebuffers(1, &resolveFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    glGenRenderbuffers(1, &resolveColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
    ok = Complete();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  // Release zeroes framebuffer_, so ready() turns false and the next Ensure tries again even for
  // the same size and samples.
  if (!ok)
    Release();
  return ok;
}

void RenderTarget::BindForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void RenderTarget::PresentTo(glm::ivec2 windowSize) const {
  GLuint source = framebuffer_;
  if (samples_ > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    source = resolveFramebuffer_;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // A 1280x720 image shown at 1920x1080 is filtered; equal sizes copy pixels one to one.
  const GLenum filter = size_ == windowSize ? GL_NEAREST : GL_LINEAR;
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, windowSize.x, windowSize.y, GL_COLOR_BUFFER_BIT,
                    filter);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::render::detail
