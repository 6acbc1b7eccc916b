/*
 * Holds the GLSL of eight programs as string literals and pairs them into named vertex and
 * fragment sources. The literals carry no #version line: ShaderHeader supplies it together with
 * the fog function, and its text has to precede the body in both stages. AllPrograms lists the
 * pairs for code that handles them as a set. Vertex data enters at fixed attribute locations and
 * reaches the fragment stage through v_ variables, so renaming or moving one means changing the
 * other stage or the code that feeds it.
 */
#include "engine/render/detail/shader_sources.h"

#include <array>

namespace engine::render::detail {
namespace {

// Shared by the lit and unlit mesh programs: instanced model and normal matrices.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_model0;
layout(location = 5) in vec4 a_model1;
layout(location = 6) in vec4 a_model2;
layout(location = 7) in vec4 a_model3;
layout(location = 8) in vec3 a_normal0;
layout(location = 9) in vec3 a_normal1;
layout(location = 10) in vec3 a_normal2;
layout(location = 11) in vec4 a_instanceColor;  // the material's colour

uniform mat4 u_viewProjection;
uniform vec4 u_uvTransform;  // scale xy, offset zw

out vec3 v_worldPosition;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;

void main() {
  vec4 world = mat4(a_model0, a_model1, a_model2, a_model3) * vec4(a_position, 1.0);
  v_worldPosition = world.xyz;
  v_normal = mat3(a_normal0, a_normal1, a_normal2) * a_normal;
  v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
  v_color = a_color * a_instanceColor;
  gl_Position = u_viewProjection * world;
}
)";

// Put before every body, in both stages. Linear fog: u_fog = (start, end, 1 when on).
constexpr const char* kShared = R"(
uniform vec3 u_fog;
float FogAmount(float distanceToCamera) {
  return u_fog.z * clamp((distanceToCamera - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
}
)";

// The ramp adds two half steps: ndl of -0.5 gives 0, 0.2 gives 0.5 and 0.6 gives 1. u_toLight is
// not normalised here, so it must arrive with unit length or the bands shift. The normal is
// flipped on back faces so that both sides of a surface light correctly. The rim starts where the
// facing term drops below 0.45 and is full at 0.1. Fog is mixed in last, over emission and
// u_colorAdd too, and leaves alpha alone.
constexpr const char* kToonFragment = R"(
in vec3 v_worldPosition;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;

uniform sampler2D u_mainTex;
uniform vec3 u_emission;
uniform sampler2D u_emissionMap;
uniform vec4 u_colorAdd;
uniform float u_rimStrength;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_cameraPosition;
uniform vec3 u_fogColor;

layout(location = 0) out vec4 o_color;

void main() {
  vec4 albedo = texture(u_mainTex, v_uv) * v_color;
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  float ndl = dot(n, u_toLight);
  // Three soft bands: shade, half light, full light.
  float ramp = 0.5 * smoothstep(-0.12, 0.04, ndl) + 0.5 * smoothstep(0.38, 0.52, ndl);
  vec3 light = u_ambient + u_lightColor * ramp;
  vec3 toCamera = normalize(u_cameraPosition - v_worldPosition);
  float rim = 1.0 - clamp(dot(n, toCamera), 0.0, 1.0);
  rim = smoothstep(0.55, 0.9, rim) * u_rimStrength;
  vec3 colour = albedo.rgb * light + rim * (u_lightColor * 0.6 + u_ambient * 0.4);
  colour += u_emission * texture(u_emissionMap, v_uv).rgb + u_colorAdd.rgb;
  float fog = FogAmount(distance(u_cameraPosition, v_worldPosition));
  o_color = vec4(mix(colour, u_fogColor, fog), albedo.a);
}
)";

// Takes no light. The colour is multiplied by both u_tint and the instance colour already in
// v_color, so a material colour fed through both would count twice.
constexpr const char* kUnlitFragment = R"(
in vec3 v_worldPosition;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;

uniform vec4 u_tint;
uniform sampler2D u_mainTex;
uniform vec3 u_cameraPosition;
uniform vec3 u_fogColor;

layout(location = 0) out vec4 o_color;

void main() {
  vec4 colour = u_tint * texture(u_mainTex, v_uv) * v_color;
  float fog = FogAmount(distance(u_cameraPosition, v_worldPosition));
  o_color = vec4(mix(colour.rgb, u_fogColor, fog), colour.a);
}
)";

// A full-screen triangle from the vertex index alone.
constexpr const char* kSkyVertex = R"(
out vec2 v_ndc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  v_ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel on the far plane; the divide by w is needed before the camera position is
// subtracted. In the panorama, a direction of +x gives u = 0.25, -x gives -0.25 wrapped to 0.75,
// and the horizon lies at v = 0.5. In the gradient, the exponents below 1 make the colour change
// fastest near the horizon: dir.y of -0.25 is already halfway to u_bottomColor. The triangle has
// depth 1.0, so a GL_LESS test would reject it against a depth buffer cleared to 1.0.
constexpr const char* kSkyFragment = R"(
in vec2 v_ndc;
uniform mat4 u_inverseViewProjection;
uniform vec3 u_cameraPosition;
uniform vec3 u_topColor;
uniform vec3 u_horizonColor;
uniform vec3 u_bottomColor;
uniform float u_usePanorama;
uniform sampler2D u_panorama;

layout(location = 0) out vec4 o_color;

const float kPi = 3.14159265;

void main() {
  vec4 far = u_inverseViewProjection * vec4(v_ndc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - u_cameraPosition);
  vec3 colour;
  if (u_usePanorama > 0.5) {
    // x starts at +z and turns toward +x; y from straight down to straight up.
    float u = atan(dir.x, dir.z) / (2.0 * kPi);
    u = u < 0.0 ? u + 1.0 : u;
    float v = asin(clamp(dir.y, -1.0, 1.0)) / kPi + 0.5;
    // The seam of atan would pick the smallest mip; the panorama is only ever magnified.
    colour = textureLod(u_panorama, vec2(u, v), 0.0).rgb;
  } else if (dir.y >= 0.0) {
    colour = mix(u_horizonColor, u_topColor, pow(dir.y, 0.55));
  } else {
    colour = mix(u_horizonColor, u_bottomColor, pow(-dir.y, 0.5));
  }
  o_color = vec4(colour, 1.0);
}
)";

// Per instance: centre x, ground height, centre z, radius; and darkness.
constexpr const char* kBlobShadowVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_blob;
layout(location = 2) in float a_strength;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraPosition;
out vec2 v_corner;
out float v_strength;
void main() {
  vec3 world = vec3(a_blob.x + a_corner.x * a_blob.w, a_blob.y, a_blob.z + a_corner.y * a_blob.w);
  float fog = FogAmount(distance(u_cameraPosition, world));
  v_corner = a_corner;
  v_strength = a_strength * (1.0 - fog);
  gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

// Full strength up to r = 0.25, half at 0.625 and nothing from 1.0 on, so a quad corner at (1, 1),
// with r near 1.41, stays invisible. Fog has already lowered v_strength, which is why no fog
// colour is mixed in.
constexpr const char* kBlobShadowFragment = R"(
in vec2 v_corner;
in float v_strength;
uniform vec3 u_shadowColor;
layout(location = 0) out vec4 o_color;
void main() {
  float r = length(v_corner);
  float a = (1.0 - smoothstep(0.25, 1.0, r)) * v_strength;
  o_color = vec4(u_shadowColor, a);
}
)";

// Positions are already in world space: there is no model matrix, so billboards must be expanded
// before upload. Fog is worked out per vertex and interpolated.
constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraPosition;
out vec2 v_uv;
out vec4 v_color;
out float v_fog;
void main() {
  v_fog = FogAmount(distance(u_cameraPosition, a_position));
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// Fog fades particles out rather than tinting them, so additive glows vanish cleanly.
constexpr const char* kParticleFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_fog;
uniform sampler2D u_mainTex;
uniform vec4 u_tint;
layout(location = 0) out vec4 o_color;
void main() {
  vec4 c = texture(u_mainTex, v_uv) * v_color * u_tint;
  o_color = vec4(c.rgb, c.a * (1.0 - v_fog));
}
)";

// a_edges: distance-field value of the glyph edge (x) and of the outline's outer edge (y).
constexpr const char* kTextVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_outlineColor;
layout(location = 4) in vec2 a_edges;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraPosition;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_outlineColor;
out vec2 v_edges;
out float v_fog;
void main() {
  v_fog = FogAmount(distance(u_cameraPosition, a_position));
  v_uv = a_uv;
  v_color = a_color;
  v_outlineColor = a_outlineColor;
  v_edges = a_edges;
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

constexpr const char* kTextFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec4 v_outlineColor;
in vec2 v_edges;
in float v_fog;
uniform sampler2D u_atlas;
uniform vec3 u_fogColor;
layout(location = 0) out vec4 o_color;
void main() {
  float d = texture(u_atlas, v_uv).r;
  float w = max(fwidth(d) * 0.75, 0.002);
  float fill = smoothstep(v_edges.x - w, v_edges.x + w, d);
  float outer = smoothstep(v_edges.y - w, v_edges.y + w, d);
  float hasOutline = step(0.001, v_edges.x - v_edges.y);
  vec4 c = mix(v_color, mix(v_outlineColor, v_color, fill), hasOutline);
  float alpha = c.a * mix(fill, outer, hasOutline);
  if (alpha < 0.004) discard;
  o_color = vec4(mix(c.rgb, u_fogColor, v_fog), alpha);
}
)";

// Takes world positions and never calls FogAmount, so lines keep their full colour at any
// distance. u_fog may therefore be inactive in this program, and looking up its location can give
// -1.
constexpr const char* kLineVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec4 v_color;
void main() {
  v_color = a_color;
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

constexpr const char* kLineFragment = R"(
in vec4 v_color;
layout(location = 0) out vec4 o_color;
void main() { o_color = v_color; }
)";

// UI: sprites, signed-distance text and rounded boxes in one program, so that a canvas
// needs a new draw call only where the texture or the clip changes. Every sample and
// derivative is taken before the mode is looked at (derivatives must not depend on it).
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_params;
layout(location = 4) in vec4 a_params2;
layout(location = 5) in float a_mode;
uniform mat4 u_uiMatrix;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_params;
out vec4 v_params2;
flat out float v_mode;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_params = a_params;
  v_params2 = a_params2;
  v_mode = a_mode;
  gl_Position = u_uiMatrix * vec4(a_position, 1.0);
}
)";

// v_params changes meaning with the mode. For text (1) it holds the glyph and outline edges, with
// the outline colour in v_params2. For boxes (2) it holds the position from the centre and the
// half size, with radius, border width and extra softness in v_params2.xyz. RoundBox is negative
// inside: the centre of a 100x40 box with radius 8 gives -12 - 8 = -20. A border width of 3 keeps
// distances from about -3 to 0 and hollows out the rest; zero fills the box.
constexpr const char* kUiFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec4 v_params;
in vec4 v_params2;
flat in float v_mode;
uniform sampler2D u_sprite;
uniform sampler2D u_font;
layout(location = 0) out vec4 o_color;

float RoundBox(vec2 p, vec2 halfSize, float radius) {
  float r = clamp(radius, 0.0, min(halfSize.x, halfSize.y));
  vec2 q = abs(p) - halfSize + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
  vec4 sprite = texture(u_sprite, v_uv);
  float field = texture(u_font, v_uv).r;
  float fieldWidth = max(fwidth(field) * 0.75, 0.002);
  float box = RoundBox(v_params.xy, v_params.zw, v_params2.x);
  float boxWidth = max(fwidth(box) * 0.5, 1e-5) + max(v_params2.z, 0.0);
  vec4 c;
  if (v_mode < 0.5) {
    c = sprite * v_color;
  } else if (v_mode < 1.5) {
    float fill = smoothstep(v_params.x - fieldWidth, v_params.x + fieldWidth, field);
    float outer = smoothstep(v_params.y - fieldWidth, v_params.y + fieldWidth, field);
    float hasOutline = step(0.001, v_params.x - v_params.y);
    vec4 tone = mix(v_color, mix(v_params2, v_color, fill), hasOutline);
    c = vec4(tone.rgb, tone.a * mix(fill, outer, hasOutline));
  } else {
    float inside = 1.0 - smoothstep(-boxWidth, boxWidth, box);
    if (v_params2.y > 0.0)
      inside *= smoothstep(-boxWidth, boxWidth, box + v_params2.y);
    c = vec4(v_color.rgb, v_color.a * inside);
  }
  if (c.a < 0.002) discard;
  o_color = c;
}
)";

}  // namespace

// Shares kMeshVertex with the unlit program, so one vertex and instance layout serves both.
const ProgramSource kToonProgram{"toon", kMeshVertex, kToonFragment};
const ProgramSource kUnlitProgram{"unlit", kMeshVertex, kUnlitFragment};
// Reads no attributes: draw three vertices, with some vertex array bound because the core profile
// requires one.
const ProgramSource kSkyProgram{"sky", kSkyVertex, kSkyFragment};
const ProgramSource kBlobShadowProgram{"blob shadow", kBlobShadowVertex, kBlobShadowFragment};
const ProgramSource kParticleProgram{"particle", kParticleVertex, kParticleFragment};
const ProgramSource kTextProgram{"text", kTextVertex, kTextFragment};
const ProgramSource kLineProgram{"line", kLineVertex, kLineFragment};
const ProgramSource kUiProgram{"ui", kUiVertex, kUiFragment};

std::span<const ProgramSource* const> AllPrograms() {
  // Static, because the returned span only points at this storage. A new program needs an entry
  // here and a larger count; a count above the number of entries would leave null pointers in the
  // list.
  static const std::array<const ProgramSource*, 8> kAll = {
      &kToonProgram,     &kUnlitProgram, &kSkyProgram,  &kBlobShadowProgram,
      &kParticleProgram, &kTextProgram,  &kLineProgram, &kUiProgram};
  return kAll;
}

std::string ShaderHeader(bool gles) {
  // #version has to come first in the source. GLSL ES has no default float precision in fragment
  // shaders, so the precision lines must precede kShared, which already declares floats.
  const char* version = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                             : "#version 330 core\n";
  return std::string(version) + kShared;
}

}  // namespace engine::render::detail
