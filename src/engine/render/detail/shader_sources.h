#pragma once
// GLSL bodies of the renderer's programs, written once for both GLSL 3.30 core and GLSL ES
// 3.00; the version line (and the ES precision lines) are prepended at load.

#include <span>
#include <string>

namespace engine::render::detail {

struct ProgramSource {
  const char* name;
  const char* vertex;
  const char* fragment;
};

// Mesh attribute and instance locations shared by the mesh programs.
inline constexpr unsigned kAttributePosition = 0;
inline constexpr unsigned kAttributeNormal = 1;
inline constexpr unsigned kAttributeUv = 2;
inline constexpr unsigned kAttributeColor = 3;
inline constexpr unsigned kAttributeModel = 4;         // 4 columns: 4..7
inline constexpr unsigned kAttributeNormalMatrix = 8;  // 3 columns: 8..10
inline constexpr unsigned kAttributeInstanceColor = 11;

extern const ProgramSource kToonProgram;
extern const ProgramSource kUnlitProgram;
extern const ProgramSource kSkyProgram;
extern const ProgramSource kBlobShadowProgram;
extern const ProgramSource kParticleProgram;
extern const ProgramSource kTextProgram;
extern const ProgramSource kLineProgram;
extern const ProgramSource kUiProgram;

[[nodiscard]] std::span<const ProgramSource* const> AllPrograms();

// What goes before every body: "#version 330 core" on desktop, "#version 300 es" and
// default precisions on GLES; then the helpers all programs share (fog).
[[nodiscard]] std::string ShaderHeader(bool gles);

}  // namespace engine::render::detail
