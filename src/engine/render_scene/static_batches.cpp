/*
 * Sorts offered renderers into groups by look and region, and draws each group with as few meshes
 * as it can. A frame runs BeginFrame, one Offer per drawn renderer, then EndFrame; Offer sends
 * settled renderers to buckets_ and the others to moving_. Still buckets keep their merged meshes
 * from frame to frame and are rebuilt only when their members differ, while moving groups are made
 * anew each frame. Both go through Rebuild, which takes vertex data from a CPU cache filled by
 * DataFor.
 */
#include "engine/render_scene/static_batches.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_combiner.h"
#include "engine/render/renderer.h"
#include "engine/render_scene/graphics_components.h"

namespace engine {

namespace {

// Regions are centred on the origin, where tracks start: the two sides of a track that runs
// along an axis fall in the same region.
std::int32_t RegionOf(float coordinate) {
  // Adding 0.5 centres region 0 on the origin: -32 up to just below 32 gives 0, and 100 gives
  // floor(2.06) = 2. The clamp comes before the cast because converting a float beyond the
  // integer's range is undefined; it would not stop a NaN, which Offer turns away first.
  const float cell = std::floor(coordinate / StaticBatches::kRegionSize + 0.5f);
  // Far-away or broken placements all share the outermost regions.
  return static_cast<std::int32_t>(std::clamp(cell, -1.0e6f, 1.0e6f));
}

}  // namespace

// Each step mixes in the hash so far, so swapping x and z generally changes the result. A
// collision costs only time, as keys are compared in full.
std::size_t StaticBatches::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<std::uint32_t>()(k.look);
  h ^= std::hash<std::int32_t>()(k.x) + 0x9e3779b9u + (h << 6) + (h >> 2);
  h ^= std::hash<std::int32_t>()(k.z) + 0x9e3779b9u + (h << 6) + (h >> 2);
  return h;
}

StaticBatches::~StaticBatches() {
  for (auto& [key, bucket] : buckets_)
    Release(bucket);
  for (const render::MeshHandle& mesh : movingMeshes_)
    renderer_.DestroyMesh(mesh);
}

// Switching off frees merged meshes at once, so it must not come between EndFrame and the drawing
// of its items.
void StaticBatches::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) {
    BeginFrame();
    for (auto& [key, bucket] : buckets_)
      Release(bucket);
    buckets_.clear();
    batchCount_ = 0;
  }
}

void StaticBatches::BeginFrame(const render::CameraData& camera, glm::vec2 sceneSize,
                               const render::FogSettings& fog) {
  // Goes first because it clears viewKnown_, which is set again once the view is complete.
  BeginFrame();
  // At least one pixel each way, so a zero size cannot break the aspect ratio.
  const render::CameraMatrices matrices =
      render::ComputeCameraMatrices(camera, glm::max(sceneSize, glm::vec2(1.0f)));
  frustum_ = render::ExtractFrustum(matrices.viewProjection);
  viewPosition_ = camera.position;
  // The third row of the view matrix (glm indexes columns first): the world direction along which
  // view depth grows.
  viewForward_ = glm::vec3(matrices.view[0][2], matrices.view[1][2], matrices.view[2][2]);
  cullDepth_ = fog.enabled && fog.end > 0.0f ? fog.end : 0.0f;
  viewKnown_ = true;
}

bool StaticBatches::MaySee(render::MeshHandle mesh, const glm::mat4& world) const {
  if (!viewKnown_)
    return true;
  render::BoundingSphere bounds = render::TransformSphere(renderer_.MeshBounds(mesh), world);
  // A little larger than the renderer's own test, so that the two never disagree on an
  // item at the edge of the view.
  bounds.radius = bounds.radius * 1.01f + 0.05f;
  if (!render::Intersects(frustum_, bounds))
    return false;
  // Measured to the sphere's near side. With fog ending at 100 and a radius of 5, enlarged to 5.1,
  // a centre at depth 104 is kept (98.9) and one at 106 is dropped (100.9).
  const float depth = glm::dot(bounds.center - viewPosition_, viewForward_);
  return cullDepth_ <= 0.0f || depth - bounds.radius <= cullDepth_;
}

// Clears this frame's member lists but keeps `built` and the still meshes, which EndFrame compares
// against. Last frame's moving meshes are freed only now because that frame's draw items still
// referred to them.
void StaticBatches::BeginFrame() {
  viewKnown_ = false;
  looks_.BeginFrame();
  for (auto& [key, bucket] : buckets_)
    bucket.current.clear();
  for (const render::MeshHandle& mesh : movingMeshes_)
    renderer_.DestroyMesh(mesh);
  movingMeshes_.clear();
  moving_.clear();
}

bool StaticBatches::Offer(MeshRenderer& renderer, render::MeshHandle mesh,
                          const render::Material& material, const glm::mat4& world) {
  if (!enabled_)
    return false;
  // Exact comparison. The frame of a move sets the count to 0 and each unchanged frame adds one,
  // so a renderer counts as still on the eighth unchanged frame. The count runs before the early
  // returns below, so it stays current for blended materials too.
  if (world == renderer.batchWorld) {
    if (renderer.stillFrames < kStillFrames)
      ++renderer.stillFrames;
  } else {
    // Only a move that ends a settled spell counts: a long slide adds one, not one per frame.
    // Nothing in this class lowers the count.
    if (renderer.stillFrames >= kStillFrames)
      ++renderer.restlessMoves;
    renderer.stillFrames = 0;
    renderer.batchWorld = world;
  }
  if (material.transparent())
    return false;
  const glm::vec3 at(world[3]);
  if (!std::isfinite(at.x) || !std::isfinite(at.z))
    return false;
  // Height is not part of the key, so items stacked above each other share a region.
  const Key key{looks_.IdOf(material), RegionOf(at.x), RegionOf(at.z)};
  const Member member{mesh,
                      world,
                      render::DrawColorOf(material),
                      &renderer,
                      &material,
                      renderer.blobShadow,
                      renderer.shadowRadius};
  if (renderer.stillFrames < kStillFrames || renderer.restlessMoves >= kRestlessMoves) {
    const render::MeshData* data = DataFor(renderer);
    // The limit for moving meshes is the lower one: a mesh of 5000 vertices is drawn on its own
    // while it moves and merged once it is still.
    if (data == nullptr || data->vertexCount() > kMaxMovingVertices)
      return false;
    // Still members get no such test: if membership followed the view, turning the camera would
    // rebuild their batches. They are culled through their ranges instead.
    if (!MaySee(mesh, world))
      return true;  // culled: neither it nor its shadow would be drawn
    moving_[key].current.push_back(member);
    return true;
  }
  const render::MeshData* data = DataFor(renderer);
  if (data == nullptr || data->vertexCount() > kMaxMergedVertices)
    return false;
  buckets_[key].current.push_back(member);
  return true;
}

// Settles each still bucket one of three ways: empty, it is freed and erased; with one member,
// that member is drawn directly; with more, the merged meshes are drawn, rebuilt first if needed.
// Offer pointers held by the members are still used here, so it must run in the same frame.
void StaticBatches::EndFrame(std::vector<render::DrawItem>& items) {
  batchCount_ = 0;
  MergeMoving(items);
  for (auto it = buckets_.begin(); it != buckets_.end();) {
    Bucket& bucket = it->second;
    if (bucket.current.empty()) {
      Release(bucket);
      it = buckets_.erase(it);
      continue;
    }
    if (bucket.current.size() == 1) {
      // Nothing to merge it with: drawn as it is (instanced with its look-alikes).
      Release(bucket);
      const Member& only = bucket.current.front();
      items.push_back({only.mesh, only.material, only.world, only.shadow, only.shadowRadius});
      ++it;
      continue;
    }
    // The lists are compared in order, so the same members offered in another order also cause a
    // rebuild. Shadow settings are not compared, because shadows are emitted below from the
    // current members.
    if (bucket.meshes.empty() || bucket.current != bucket.built) {
      Rebuild(bucket, true);
      ++rebuilds_;
    }
    // Every member's material looks the same: any of them draws the merged mesh.
    const render::Material* material = bucket.current.front().material;
    for (std::size_t m = 0; m < bucket.meshes.size(); ++m) {
      render::DrawItem merged{bucket.meshes[m], material};
      merged.colorBaked = true;
      // Points into the bucket, so the item holds only until this bucket is rebuilt or released.
      // Other buckets coming and going do not move it.
      if (m < bucket.ranges.size() && !bucket.ranges[m].empty())
        merged.ranges = &bucket.ranges[m];
      items.push_back(merged);
      ++batchCount_;
    }
    for (const Member& member : bucket.current) {
      if (member.shadow) {
        render::DrawItem shadow{member.mesh, member.material, member.world, true,
                                member.shadowRadius};
        shadow.shadowOnly = true;
        items.push_back(shadow);
      }
    }
    ++it;
  }
}

void StaticBatches::MergeMoving(std::vector<render::DrawItem>& items) {
  for (auto& [key, group] : moving_) {
    const std::vector<Member>& members = group.current;
    // One mesh of another kind is enough to merge the group: fifty equal coins stay instanced, but
    // with one different pickup among them all fifty-one are merged.
    const bool oneMesh = std::all_of(members.begin(), members.end(), [&](const Member& m) {
      return m.mesh == members.front().mesh;
    });
    if (oneMesh) {
      // Instanced, each with its own colour.
      for (const Member& m : members)
        items.push_back({m.mesh, m.material, m.world, m.shadow, m.shadowRadius});
      continue;
    }
    Rebuild(group);
    for (const render::MeshHandle& mesh : group.meshes) {
      render::DrawItem merged{mesh, members.front().material};
      merged.colorBaked = true;
      items.push_back(merged);
      // Ownership passes to movingMeshes_ here, because the groups in moving_ are dropped without
      // a Release.
      movingMeshes_.push_back(mesh);
      ++batchCount_;
    }
    group.meshes.clear();  // freed at the next frame's start, through movingMeshes_
    for (const Member& m : members) {
      if (m.shadow) {
        render::DrawItem shadow{m.mesh, m.material, m.world, true, m.shadowRadius};
        shadow.shadowOnly = true;
        items.push_back(shadow);
      }
    }
  }
}

// Builds the data on first use and keeps it under the mesh key. Entries are never erased, so the
// returned pointers last as long as this object. A failed build is not remembered and is tried
// again on the next call.
const render::MeshData* StaticBatches::DataFor(MeshRenderer& renderer) {
  if (renderer.meshKey.empty())
    renderer.meshKey = renderer.mesh.Key();
  auto found = data_.find(renderer.meshKey);
  if (found != data_.end())
    return found->second.get();
  std::unique_ptr<render::MeshData> data;
  try {
    data = std::make_unique<render::MeshData>(renderer.mesh.Build());
  } catch (const std::exception& e) {
    // Uploaded already, so it built once; a failure now is only logged.
    log_.Exception(e, &renderer);
    return nullptr;
  }
  return data_.emplace(renderer.meshKey, std::move(data)).first->second.get();
}

// Replaces the bucket's meshes with ones made from `current`, starting a new mesh whenever the
// vertex limit would be passed. `order` points into `current`, which must not change meanwhile.
void StaticBatches::Rebuild(Bucket& bucket, bool withRanges) {
  Release(bucket);
  std::vector<const Member*> order;
  order.reserve(bucket.current.size());
  for (const Member& member : bucket.current)
    order.push_back(&member);
  if (withRanges && !order.empty()) {
    // Along the longer side of the members' spread (the way a track crosses the region),
    // so that what the camera sees of it is one or two runs of neighbours.
    glm::vec2 low(order.front()->world[3].x, order.front()->world[3].z);
    glm::vec2 high = low;
    for (const Member* m : order) {
      const glm::vec2 at(m->world[3].x, m->world[3].z);
      low = glm::min(low, at);
      high = glm::max(high, at);
    }
    // The y of these vec2 holds world z, hence axis 2. Members spread over 10 in x and 50 in z are
    // sorted by z; equal positions keep their offer order.
    const int axis = high.x - low.x >= high.y - low.y ? 0 : 2;
    std::stable_sort(order.begin(), order.end(), [axis](const Member* a, const Member* b) {
      return a->world[3][axis] < b->world[3][axis];
    });
  }
  std::vector<render::MeshPart> parts;
  std::vector<render::MeshRange> ranges;
  std::size_t vertices = 0;
  std::uint32_t indices = 0;
  const auto flush = [&] {
    if (parts.empty())
      return;
    std::string problem;
    const render::MeshHandle mesh = renderer_.CreateMesh(render::CombineMeshes(parts, &problem));
    // A mesh the renderer refuses adds neither a handle nor ranges, which keeps the two lists
    // index for index.
    if (mesh.valid()) {
      bucket.meshes.push_back(mesh);
      // A part left out would shift every range after it: such a mesh is drawn whole.
      bucket.ranges.push_back(problem.empty() ? std::move(ranges)
                                              : std::vector<render::MeshRange>{});
    }
    parts.clear();
    ranges.clear();
    vertices = 0;
    indices = 0;
  };
  for (const Member* member : order) {
    const render::MeshData* data = DataFor(*member->renderer);
    if (data == nullptr)
      continue;
    // Tested before adding: with 128000 vertices held, a member of 6000 would pass 131072, so the
    // held parts are flushed and it opens the next mesh.
    if (vertices + data->vertexCount() > kMaxBatchVertices)
      flush();
    parts.push_back({data, member->world, member->color});
    if (withRanges) {
      const auto count = static_cast<std::uint32_t>(data->indices.size());
      // Ranges count indices from the start of the merged mesh: after a member of 36 indices the
      // next begins at 36. This relies on the parts being combined in the order they were pushed.
      ranges.push_back(
          {indices, count,
           render::TransformSphere(renderer_.MeshBounds(member->mesh), member->world)});
      indices += count;
    }
    vertices += data->vertexCount();
  }
  flush();
  // Kept in offer order, not sorted order, because EndFrame compares it with the next frame's
  // offers; a sorted copy could differ every frame and force endless rebuilds.
  bucket.built = bucket.current;
}

// Leaves `current` alone: Rebuild and the single-member case in EndFrame both read it straight
// afterwards.
void StaticBatches::Release(Bucket& bucket) {
  for (const render::MeshHandle& mesh : bucket.meshes)
    renderer_.DestroyMesh(mesh);
  bucket.meshes.clear();
  bucket.ranges.clear();
  bucket.built.clear();
}

}  // namespace engine
