/*
 * Builds a GL program from a vertex and a fragment source, each compiled behind a common header,
 * and lists the locations of its active uniforms. Set then finds a uniform by name in that list
 * without asking GL. The object owns its program: a move hands the id over, while Build, move
 * assignment and the destructor delete the one held before. Set writes to whichever program is in
 * use, so Use has to come first.
 */
#include "engine/render/detail/gl_program.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine::render::detail {
namespace {

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // GL counts the closing zero in the length and reports 0 when there is no log. The buffer holds
  // at least one character, and the loop below strips zeros and line breaks from its end, so no
  // log gives an empty string.
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
    log.pop_back();
  return log;
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
    log.pop_back();
  return log;
}

// Returns 0 with the log in `error` on failure. Given null lengths, GL reads both parts as
// zero-terminated strings and joins them into one source, header first.
GLuint Compile(GLenum stage, const std::string& header, const char* body, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  const char* parts[] = {header.c_str(), body};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = ShaderLog(shader);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  Release();
}

// Zeroing the other object's id keeps its destructor from deleting the program now owned here.
GlProgram::GlProgram(GlProgram&& other) noexcept
    : id_(std::exchange(other.id_, 0)), uniforms_(std::move(other.uniforms_)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    Release();
    id_ = std::exchange(other.id_, 0);
    uniforms_ = std::move(other.uniforms_);
  }
  return *this;
}

void GlProgram::Release() {
  if (id_ != 0)
    glDeleteProgram(id_);
  id_ = 0;
  uniforms_.clear();
}

bool GlProgram::Build(const ProgramSource& source, bool gles, std::string& error) {
  // The old program goes first and id_ is set only after a successful link, so a failed Build
  // leaves the object empty rather than holding the earlier program.
  Release();
  error.clear();
  const std::string header = ShaderHeader(gles);
  std::string stageError;
  const GLuint vs = Compile(GL_VERTEX_SHADER, header, source.vertex, stageError);
  if (vs == 0) {
    error = std::string(source.name) + " vertex shader: " + stageError;
    return false;
  }
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, header, source.fragment, stageError);
  if (fs == 0) {
    glDeleteShader(vs);
    error = std::string(source.name) + " fragment shader: " + stageError;
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Shaders still attached are only marked for deletion; GL frees them along with the program, so
  // neither outcome of the link has to.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = std::string(source.name) + " program: " + ProgramLog(program);
    glDeleteProgram(program);
    return false;
  }
  id_ = program;

  GLint count = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char name[128];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, &length, &size, &type, name);
    // Names are kept as GL reports them, which for an array uniform includes a [0] suffix.
    std::string uniform(name, static_cast<std::size_t>(length));
    uniforms_.emplace_back(uniform, glGetUniformLocation(program, uniform.c_str()));
  }
  return true;
}

GLint GlProgram::Location(std::string_view name) const {
  for (const auto& [uniform, location] : uniforms_) {
    if (uniform == name)
      return location;
  }
  return -1;
}

void GlProgram::Set(std::string_view name, float value) const {
  glUniform1f(Location(name), value);
}
void GlProgram::Set(std::string_view name, int value) const {
  glUniform1i(Location(name), value);
}
void GlProgram::Set(std::string_view name, const glm::vec2& value) const {
  glUniform2fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(std::string_view name, const glm::vec3& value) const {
  glUniform3fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(std::string_view name, const glm::vec4& value) const {
  glUniform4fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(std::string_view name, const glm::mat4& value) const {
  // No transpose is needed, as glm stores matrices column by column like GL.
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine::render::detail
