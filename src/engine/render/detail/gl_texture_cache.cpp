/*
 * Keeps one GL texture per texture id and brings it up to date on use: Get uploads the pixels when
 * the entry is new or its revision differs, then stamps it with the current frame. BeginFrame
 * advances the frame count and uses those stamps to find entries to delete.
 */
#include "engine/render/detail/gl_texture_cache.h"

#include <cstdint>

namespace engine::render::detail {
namespace {

GLuint MakeSolid(std::uint8_t value) {
  GLuint id = 0;
  glGenTextures(1, &id);
  const std::uint8_t pixel[4] = {value, value, value, 255};
  GlTextureCache::Upload(id, 1, 1, pixel, TextureWrap::Repeat, TextureFilter::Nearest, false);
  return id;
}

}  // namespace

GlTextureCache::GlTextureCache() : white_(MakeSolid(255)), black_(MakeSolid(0)) {}

GlTextureCache::~GlTextureCache() {
  for (auto& [key, entry] : entries_)
    glDeleteTextures(1, &entry.id);
  glDeleteTextures(1, &white_);
  glDeleteTextures(1, &black_);
}

void GlTextureCache::Upload(GLuint id, int width, int height, const void* rgba, TextureWrap wrap,
                            TextureFilter filter, bool mipmaps) {
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  const GLint wrapMode = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
  const bool linear = filter == TextureFilter::Linear;
  // Without mipmaps the filter must not be a mipmap one, or GL would treat the texture as
  // incomplete.
  GLint minFilter = linear ? GL_LINEAR : GL_NEAREST;
  if (mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    minFilter = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
}

// An upload binds to the active texture unit, so callers select their unit before calling.
GLuint GlTextureCache::Get(const Texture* texture, bool whiteFallback) {
  if (texture == nullptr)
    return whiteFallback ? white_ : black_;
  // An unknown texture gets a new entry here, whose id of 0 marks it as not yet created.
  Entry& entry = entries_[texture->id()];
  if (entry.id == 0 || entry.revision != texture->revision()) {
    if (entry.id == 0)
      glGenTextures(1, &entry.id);
    Upload(entry.id, texture->width(), texture->height(), texture->pixels().data(), texture->wrap,
           texture->filter, texture->mipmaps);
    entry.revision = texture->revision();
  }
  entry.lastUsed = frame_;
  return entry.id;
}

void GlTextureCache::BeginFrame() {
  ++frame_;
  // Sweeps only every 60th frame: an entry last used in frame 60 is idle for exactly 300 at frame
  // 360 and stays, then goes at 420.
  if (frame_ % 60 != 0)
    return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kIdleFrames) {
      glDeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::render::detail
