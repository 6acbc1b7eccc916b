#pragma once
// The physics world of the game: static track pieces (walls, ground, items) and the
// colliders of kinematic bodies (the runner, moving platforms), found by ray casts and by
// an overlap pass that turns trigger overlaps into Enter / Stay / Exit contacts.
//
// The world knows nothing of scene objects: a collider is an opaque id plus the caller's
// `user` handle, which comes back in every contact and hit. Bullet stays behind this
// header (detail/ and the .cpp files only).
//
// Synchronisation is manual: SetPose only records a pose; Step applies every pose recorded
// since the previous Step, and ray casts see the world as of the last Step. Everything
// else (Add, Remove, SetEnabled, SetLayer, SetTrigger) is seen by ray casts at once and by
// the overlap pass at the next Step.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/log.h"

namespace engine::physics {

// Layers 0..31; a ray cast's mask has bit `layer` set for each layer it may hit.
inline constexpr int kLayerCount = 32;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule };

struct ColliderDesc {
  ShapeKind shape = ShapeKind::Box;
  glm::vec3 center{0.0f};  // in the owner's local space (scaled by the owner's scale)
  glm::vec3 size{1.0f};    // box full extents; each >= 0
  float radius = 0.5f;     // sphere / capsule; >= 0
  float height = 2.0f;     // capsule total height including both caps; >= 0. A height
                           // below 2 * radius gives a sphere of that radius
  int axis = 1;            // capsule axis: 0 = x, 1 = y, 2 = z
  bool trigger = false;
  int layer = 0;  // 0..31
  // 0: static (part of the track, costs nothing per step unless moved); otherwise the id
  // of the kinematic body that owns the collider. Colliders of one body never pair.
  std::uint32_t body = 0;
  std::uint64_t user = 0;  // the caller's handle, returned in contacts and hits
};

using ColliderId = std::uint32_t;
inline constexpr ColliderId kNoCollider = 0;  // never a valid id

// The owner's world placement. The scale scales the shape: box size * |scale|; sphere
// radius * max |scale|; capsule radius * max of the two |cross-axis scales| and height *
// |axis scale|. Extents that come out (near) zero are kept at a tiny positive size, so a
// zero scale gives a tiny shape, never NaN. A rotation that is zero or not finite counts
// as identity; a non-finite position or scale is refused with an error.
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
};

enum class ContactPhase : std::uint8_t { Enter, Stay, Exit };

// One pair's state in one step. `a` is always the smaller id of the two. An Exit for a
// removed collider still carries the user and body values it had.
struct Contact {
  ContactPhase phase = ContactPhase::Enter;
  ColliderId a = kNoCollider;
  ColliderId b = kNoCollider;
  std::uint64_t userA = 0;
  std::uint64_t userB = 0;
  std::uint32_t bodyA = 0;
  std::uint32_t bodyB = 0;
};

struct RayHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // unit surface normal, facing the ray
  float distance = 0.0f;   // along the normalised ray direction
  ColliderId collider = kNoCollider;
  std::uint64_t user = 0;
  std::uint32_t body = 0;
};

// A segment of the `--physics-debug` wireframe: triggers yellow, static colliders green,
// body colliders cyan (RGBA).
struct DebugLine {
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  glm::vec4 color{1.0f};
};

class CollisionWorld {
 public:
  // Bad input (unknown ids, invalid descriptions, non-finite poses or rays) is reported to
  // `log`, which must outlive the world, and otherwise ignored.
  explicit CollisionWorld(Log& log);
  ~CollisionWorld();
  CollisionWorld(const CollisionWorld&) = delete;
  CollisionWorld& operator=(const CollisionWorld&) = delete;
  CollisionWorld(CollisionWorld&&) = delete;
  CollisionWorld& operator=(CollisionWorld&&) = delete;

  // A new enabled collider placed at once (ray casts see it immediately; its first
  // contacts come at the next Step). Returns kNoCollider, with an error naming the bad
  // field and `context`, when the description or pose is invalid.
  ColliderId Add(const ColliderDesc& desc, const Pose& ownerPose, const LogContext& context = {});
  // Gone at once for ray casts; a pair it was in gets its Exit at the next Step. The id is
  // not handed out again for a long time (4096 reuses of its slot).
  void Remove(ColliderId id);
  // Recorded only: takes effect at the next Step. The last pose set before a Step wins.
  void SetPose(ColliderId id, const Pose& ownerPose);
  // Disabled: no contacts, no hits. Pairs it was in get their Exit at the next Step;
  // enabled again while overlapping, it gets an Enter at the next Step. Turning it off and
  // on again between two steps is not seen by the overlap pass.
  void SetEnabled(ColliderId id, bool enabled);
  void SetLayer(ColliderId id, int layer);
  void SetTrigger(ColliderId id, bool trigger);
  // Which layers meet (bit j of entry i: layer i meets layer j; the matrix should be
  // symmetric). Pairs whose layers do not meet are never tested and give no contacts; a
  // pair that stops meeting gets its Exit at the next Step, one that starts meeting while
  // overlapping its Enter (a changed SetLayer likewise). Every layer meets every layer
  // until this is called.
  void SetLayerCollisions(const std::array<std::uint32_t, kLayerCount>& matrix);

  [[nodiscard]] bool Contains(ColliderId id) const;
  // The description as it is now (layer and trigger changes included); nullopt for an
  // unknown id.
  [[nodiscard]] std::optional<ColliderDesc> Describe(ColliderId id) const;
  [[nodiscard]] bool IsEnabled(ColliderId id) const;
  [[nodiscard]] std::size_t ColliderCount() const;

  // Applies every pose set since the last Step, runs the overlap pass and appends this
  // step's contacts to `out`, sorted by (a, b). A pair produces contacts only when at
  // least one side is a trigger and at least one side belongs to a body (of two bodies,
  // they must differ). Overlap means the true shapes intersect. The world is not touched
  // once Step returns, so handlers may Add and Remove while iterating `out`.
  // The pass follows what can touch: each body collider is checked only against the
  // colliders near it on layers it meets (static solids only when it is a trigger), so a
  // still static collider costs nothing per step. Static colliders are kept in one tree per
  // layer and trigger flag; once as many entered a tree as it held at its last rebuild, a
  // Step rebuilds that tree for fast queries: about 1 ms per 2,000 colliders, amortised
  // O(log n) per collider.
  void Step(std::vector<Contact>& out);

  // The nearest hit within maxDistance on an enabled non-trigger collider whose layer is in
  // `layerMask`, as of the last Step. `direction` need not be unit length; a (near) zero
  // direction or a negative maxDistance hits nothing. A ray starting inside a collider
  // does not hit that collider (it may hit others beyond); a ray starting on a surface
  // and going in hits at distance 0. Not for use from several threads at once.
  [[nodiscard]] std::optional<RayHit> RayCast(glm::vec3 origin, glm::vec3 direction,
                                              float maxDistance, std::uint32_t layerMask) const;

  // Appends the wireframe of every enabled collider, as of the last Step.
  void CollectDebugLines(std::vector<DebugLine>& out) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::physics
