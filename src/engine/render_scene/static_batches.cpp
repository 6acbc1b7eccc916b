#include "engine/render_scene/static_batches.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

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
  const float cell = std::floor(coordinate / StaticBatches::kRegionSize + 0.5f);
  // Far-away or broken placements all share the outermost regions.
  return static_cast<std::int32_t>(std::clamp(cell, -1.0e6f, 1.0e6f));
}

}  // namespace

std::size_t StaticBatches::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<const void*>()(k.material);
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

void StaticBatches::BeginFrame() {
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
  if (world == renderer.batchWorld) {
    if (renderer.stillFrames < kStillFrames)
      ++renderer.stillFrames;
  } else {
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
  const Key key{&material, RegionOf(at.x), RegionOf(at.z)};
  if (renderer.stillFrames < kStillFrames || renderer.restlessMoves >= kRestlessMoves) {
    const render::MeshData* data = DataFor(renderer);
    if (data == nullptr || data->vertexCount() > kMaxMovingVertices)
      return false;
    moving_[key].current.push_back(
        {mesh, world, &renderer, renderer.blobShadow, renderer.shadowRadius});
    return true;
  }
  const render::MeshData* data = DataFor(renderer);
  if (data == nullptr || data->vertexCount() > kMaxMergedVertices)
    return false;
  Bucket& bucket = buckets_[key];
  bucket.current.push_back({mesh, world, &renderer, renderer.blobShadow, renderer.shadowRadius});
  return true;
}

void StaticBatches::EndFrame(std::vector<render::DrawItem>& items) {
  batchCount_ = 0;
  MergeMoving(items);
  for (auto it = buckets_.begin(); it != buckets_.end();) {
    Bucket& bucket = it->second;
    const render::Material* material = it->first.material;
    if (bucket.current.empty()) {
      Release(bucket);
      it = buckets_.erase(it);
      continue;
    }
    if (bucket.current.size() == 1) {
      // Nothing to merge it with: drawn as it is (instanced with its look-alikes).
      Release(bucket);
      const Member& only = bucket.current.front();
      items.push_back({only.mesh, material, only.world, only.shadow, only.shadowRadius});
      ++it;
      continue;
    }
    if (bucket.meshes.empty() || bucket.current != bucket.built) {
      Rebuild(bucket);
      ++rebuilds_;
    }
    for (const render::MeshHandle& mesh : bucket.meshes) {
      items.push_back({mesh, material, glm::mat4(1.0f)});
      ++batchCount_;
    }
    for (const Member& member : bucket.current) {
      if (member.shadow) {
        render::DrawItem shadow{member.mesh, material, member.world, true, member.shadowRadius};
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
    const bool oneMesh = std::all_of(members.begin(), members.end(), [&](const Member& m) {
      return m.mesh == members.front().mesh;
    });
    if (oneMesh) {
      for (const Member& m : members)
        items.push_back({m.mesh, key.material, m.world, m.shadow, m.shadowRadius});
      continue;
    }
    Rebuild(group);
    for (const render::MeshHandle& mesh : group.meshes) {
      items.push_back({mesh, key.material, glm::mat4(1.0f)});
      movingMeshes_.push_back(mesh);
      ++batchCount_;
    }
    group.meshes.clear();  // freed at the next frame's start, through movingMeshes_
    for (const Member& m : members) {
      if (m.shadow) {
        render::DrawItem shadow{m.mesh, key.material, m.world, true, m.shadowRadius};
        shadow.shadowOnly = true;
        items.push_back(shadow);
      }
    }
  }
}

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

void StaticBatches::Rebuild(Bucket& bucket) {
  Release(bucket);
  std::vector<render::MeshPart> parts;
  std::size_t vertices = 0;
  const auto flush = [&] {
    if (parts.empty())
      return;
    const render::MeshHandle mesh = renderer_.CreateMesh(render::CombineMeshes(parts));
    if (mesh.valid())
      bucket.meshes.push_back(mesh);
    parts.clear();
    vertices = 0;
  };
  for (const Member& member : bucket.current) {
    const render::MeshData* data = DataFor(*member.renderer);
    if (data == nullptr)
      continue;
    if (vertices + data->vertexCount() > kMaxBatchVertices)
      flush();
    parts.push_back({data, member.world, glm::vec4(1.0f)});
    vertices += data->vertexCount();
  }
  flush();
  bucket.built = bucket.current;
}

void StaticBatches::Release(Bucket& bucket) {
  for (const render::MeshHandle& mesh : bucket.meshes)
    renderer_.DestroyMesh(mesh);
  bucket.meshes.clear();
  bucket.built.clear();
}

}  // namespace engine
