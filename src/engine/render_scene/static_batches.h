#pragma once
// Static batching: opaque meshes that hold still are merged, per look and per region of the
// world, into one mesh drawn in one call. A level's walls, ground and props come in a handful
// of looks (materials that differ only in their colour look alike: material_look.h) but as
// many different meshes, each of which would otherwise cost a draw call of its own. Each
// member's colour is baked into the merged mesh's vertex colours.
//
// What may be merged is decided every frame, from what is drawn that frame:
// - a renderer joins a batch once its world matrix has stayed the same for kStillFrames
//   frames, and leaves it on the first frame it moves, hides or changes mesh or material;
//   one that has moved kRestlessMoves times after holding still is never merged again
//   (it would only rebuild batches);
// - a batch is rebuilt on the frame its list of (mesh, world matrix) differs in any way
//   from the list it was built from, so it always draws exactly what its members would;
// - recolouring a material rebuilds its batches on the same frame (their members' colours
//   differ from those they were built with);
// - blended materials are never merged (they draw back to front); a merged item with a
//   blob shadow still casts it, through a shadow-only item.
// A region with a single still item draws it as it is.
//
// Small meshes that move (a character's limbs, spinning pickups) are merged too, per look
// and region, again every frame: when a look's moving items come as several different
// meshes of at most kMaxMovingVertices vertices each, they go into one mesh made for that
// frame. One mesh drawn many times stays instanced instead. Only those the camera can see
// this frame (in the view, not wholly beyond the fog) are merged: the others would be culled
// one by one if drawn as they are, so leaving them out draws the same picture.
//
// Bounded: a batch holds at most kMaxBatchVertices vertices (more start another batch of the
// same region), and regions are kRegionSize units square, so culling by view and fog still
// leaves out what lies far away; inside a still batch each member is culled on its own too
// (render::MeshRange), so a region the camera stands in draws little of what is behind it.
// Meshes of more than kMaxMergedVertices vertices are drawn on
// their own: their draw call costs little beside their vertices, and culled one by one
// they are left out as soon as they are behind the camera.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/camera_math.h"
#include "engine/render/material_look.h"
#include "engine/render/mesh_data.h"
#include "engine/render/render_frame.h"

namespace engine {

namespace render {
class Renderer;
class Material;
}  // namespace render
class Log;
class MeshRenderer;

class StaticBatches {
 public:
  static constexpr int kStillFrames = 8;
  static constexpr int kRestlessMoves = 3;
  static constexpr float kRegionSize = 64.0f;
  static constexpr std::size_t kMaxBatchVertices = 1u << 17;
  static constexpr std::size_t kMaxMovingVertices = 4096;
  static constexpr std::size_t kMaxMergedVertices = 8192;

  StaticBatches(render::Renderer& renderer, Log& log) : renderer_(renderer), log_(log) {}
  ~StaticBatches();
  StaticBatches(const StaticBatches&) = delete;
  StaticBatches& operator=(const StaticBatches&) = delete;

  // On by default. Off, every renderer is drawn as it is and the batches are freed (for
  // comparisons in tests and benchmarks).
  void SetEnabled(bool enabled);
  [[nodiscard]] bool enabled() const { return enabled_; }

  // Starts a frame's list. With a view, moving items it cannot show are left out of the
  // frame (`sceneSize` is the size in pixels the scene is drawn at).
  void BeginFrame();
  void BeginFrame(const render::CameraData& camera, glm::vec2 sceneSize,
                  const render::FogSettings& fog);
  // Offers a drawn renderer (its uploaded mesh, its material, its world matrix this frame).
  // True when it is drawn inside a batch this frame: the caller then draws nothing for it.
  bool Offer(MeshRenderer& renderer, render::MeshHandle mesh, const render::Material& material,
             const glm::mat4& world);
  // Adds one item per batch to `items` (and the items of regions too small to merge),
  // rebuilding the batches whose members changed.
  void EndFrame(std::vector<render::DrawItem>& items);

  // Merged meshes drawn by the last EndFrame (still and moving), and how often a still
  // batch was rebuilt since the start.
  [[nodiscard]] int batchCount() const { return batchCount_; }
  [[nodiscard]] long long rebuildCount() const { return rebuilds_; }

 private:
  struct Member {
    render::MeshHandle mesh;
    glm::mat4 world{1.0f};
    glm::vec4 color{1.0f};  // its material's draw colour, baked into the merged mesh
    // Valid during the frame it was offered in only.
    MeshRenderer* renderer = nullptr;
    const render::Material* material = nullptr;
    bool shadow = false;
    float shadowRadius = 0.0f;
    friend bool operator==(const Member& a, const Member& b) {
      return a.mesh == b.mesh && a.world == b.world && a.color == b.color;
    }
  };
  struct Key {
    std::uint32_t look = 0;
    std::int32_t x = 0;
    std::int32_t z = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Bucket {
    std::vector<Member> current;  // this frame's members
    std::vector<Member> built;    // what `meshes` were made of
    std::vector<render::MeshHandle> meshes;
    // Per mesh of `meshes` (still batches only): the triangles of each member and where it
    // stands, so that only members in view are drawn.
    std::vector<std::vector<render::MeshRange>> ranges;
  };

  // False when a moving item is certainly not drawn this frame.
  [[nodiscard]] bool MaySee(render::MeshHandle mesh, const glm::mat4& world) const;
  // `withRanges`: members are laid along the region's longer side and their ranges kept.
  void Rebuild(Bucket& bucket, bool withRanges = false);
  void MergeMoving(std::vector<render::DrawItem>& items);
  void Release(Bucket& bucket);
  const render::MeshData* DataFor(MeshRenderer& renderer);

  render::Renderer& renderer_;
  Log& log_;
  std::unordered_map<Key, Bucket, KeyHash> buckets_;
  // This frame's small moving items by material and region, and last frame's merged meshes.
  std::unordered_map<Key, Bucket, KeyHash> moving_;
  std::vector<render::MeshHandle> movingMeshes_;
  // The CPU copy of every mesh merged so far, by mesh key.
  std::unordered_map<std::string, std::unique_ptr<render::MeshData>> data_;
  render::MaterialLooks looks_;
  // This frame's view, when there is one.
  bool viewKnown_ = false;
  render::Frustum frustum_;
  glm::vec3 viewPosition_{0.0f};
  glm::vec3 viewForward_{0.0f, 0.0f, 1.0f};
  float cullDepth_ = 0.0f;  // beyond it along viewForward_ nothing shows; 0: no limit
  bool enabled_ = true;
  int batchCount_ = 0;
  long long rebuilds_ = 0;
};

}  // namespace engine
