#pragma once
// A linked GL program with its uniform locations looked up once.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/detail/gl.h"
#include "engine/render/detail/shader_sources.h"

namespace engine::render::detail {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;

  // Compiles and links `source` with the header for the context; false with the compiler's
  // log (prefixed by the program's name) in `error`.
  bool Build(const ProgramSource& source, bool gles, std::string& error);

  void Use() const { glUseProgram(id_); }
  [[nodiscard]] GLuint id() const { return id_; }
  // -1 for a uniform the program does not use (setting it is then a no-op).
  [[nodiscard]] GLint Location(std::string_view name) const;

  void Set(std::string_view name, float value) const;
  void Set(std::string_view name, int value) const;
  void Set(std::string_view name, const glm::vec2& value) const;
  void Set(std::string_view name, const glm::vec3& value) const;
  void Set(std::string_view name, const glm::vec4& value) const;
  void Set(std::string_view name, const glm::mat4& value) const;

 private:
  void Release();

  GLuint id_ = 0;
  std::vector<std::pair<std::string, GLint>> uniforms_;
};

}  // namespace engine::render::detail
