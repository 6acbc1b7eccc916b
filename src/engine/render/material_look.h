#pragma once
// Looks: what of a material the mesh programs use, less its main colour. Materials with the
// same look draw alike but for _Color, which the renderer passes per instance (or finds
// baked into a merged mesh's vertex colours), so items of such materials share draw calls:
// a row of gate panels in different colours is one instanced draw, and a region's walls,
// ground and trim of one look are one merged mesh.
//
// MaterialLooks numbers looks: the same look keeps its number from frame to frame, so a
// number can key what lives longer than a frame (a merged mesh). Materials can change at any
// time, so the material-to-look answers are only kept until the next BeginFrame. A material
// whose look is animated makes a new look every frame; past kMaxLooks the table starts
// again with fresh numbers (never reused ones).

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec4.hpp>

namespace engine::render {

class Material;
class Texture;

struct MaterialLook {
  bool known = false;  // the shader is in the table (an unknown one draws magenta)
  bool lit = false;
  bool doubleSided = false;
  std::uint8_t blend = 0;
  const Texture* mainTexture = nullptr;
  const Texture* emissionMap = nullptr;  // lit only
  glm::vec4 uvTransform{0.0f};           // scale xy, offset zw
  glm::vec4 emission{0.0f};              // lit only; zero when _EMISSION is off
  glm::vec4 colorAdd{0.0f};              // lit only
  glm::vec4 tint{0.0f};                  // unlit only
  float rimStrength = 0.0f;              // lit only
  friend bool operator==(const MaterialLook&, const MaterialLook&) = default;
};

[[nodiscard]] MaterialLook LookOf(const Material& material);
// The colour a draw of the material is multiplied by: its _Color, magenta for an unknown
// shader.
[[nodiscard]] glm::vec4 DrawColorOf(const Material& material);

class MaterialLooks {
 public:
  // Forgets which material had which look (they may have changed since).
  void BeginFrame() { byMaterial_.clear(); }
  // The number of the material's look, the same for every material that looks alike.
  std::uint32_t IdOf(const Material& material);
  [[nodiscard]] std::size_t lookCount() const { return looks_.size(); }

  static constexpr std::size_t kMaxLooks = 1024;

 private:
  struct Hash {
    std::size_t operator()(const MaterialLook& look) const;
  };
  std::unordered_map<MaterialLook, std::uint32_t, Hash> looks_;
  std::unordered_map<const Material*, std::uint32_t> byMaterial_;
  std::uint32_t next_ = 0;
};

}  // namespace engine::render
