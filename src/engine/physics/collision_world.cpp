#include "engine/physics/collision_world.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/math.h"
#include "engine/physics/detail/bullet.h"
#include "engine/physics/detail/bullet_shape.h"
#include "engine/physics/detail/contact_tracker.h"
#include "engine/physics/detail/id_table.h"
#include "engine/physics/detail/input_checks.h"
#include "engine/physics/detail/shape_instance.h"
#include "engine/physics/detail/shape_ray_cast.h"
#include "engine/physics/detail/shape_wireframe.h"

namespace engine::physics {

namespace {

// Longer rays are cut here, so an infinite maxDistance stays usable for the broadphase.
constexpr float kMaxRayDistance = 1e6f;
constexpr float kBroadphaseRaySlack = 0.01f;

// Bullet grows its static tree one insertion at a time. Even in mixed order (InsertionOrder),
// pieces streaming in a few per step along the track grow it into chains over a run, which
// makes rays several times slower. So the world rebuilds it top-down once as many static
// colliders entered it as it held at the last rebuild (and at least this many): amortised
// O(log n) per collider, about a millisecond per 2,000 colliders when it happens.
constexpr std::size_t kMinInsertsBeforeRebuild = 256;
// Below this many colliders a subtree is finished bottom-up (Bullet's default, 128, makes
// the rebuild ten times slower for no faster rays).
constexpr int kRebuildBottomUpThreshold = 16;

const glm::vec4 kTriggerColor{1.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kStaticColor{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kBodyColor{0.0f, 1.0f, 1.0f, 1.0f};

struct Collider {
  ColliderId id = kNoCollider;  // kNoCollider: the slot is free
  ColliderDesc desc;
  Pose pending;  // valid while poseDirty
  bool poseDirty = false;
  bool enabled = true;
  // In Bullet's world; a live enabled collider that is not waits in Impl::queued.
  bool inBroadphase = false;
  detail::ShapeInstance shape;  // as of the last Step (or Add)
  std::unique_ptr<btConvexInternalShape> bulletShape;
  std::unique_ptr<btCollisionObject> object;  // kept with the slot when the collider goes
};

using LayerMatrix = std::array<std::uint32_t, kLayerCount>;

LayerMatrix EveryLayerMeetsEvery() {
  LayerMatrix matrix;
  matrix.fill(kAllLayers);
  return matrix;
}

// Which pairs can ever produce contacts.
bool CanPair(const ColliderDesc& a, const ColliderDesc& b, const LayerMatrix& layers) {
  if (!a.trigger && !b.trigger)
    return false;
  if (a.body == 0 && b.body == 0)
    return false;
  if (((layers[static_cast<std::size_t>(a.layer)] >> b.layer) & 1u) == 0)
    return false;
  return a.body != b.body;
}

bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const detail::ShapeInstance& shape) {
  return Finite(shape.center) && Finite(shape.halfExtents) && std::isfinite(shape.radius) &&
         std::isfinite(shape.halfSegment);
}

bool SamePlacement(const detail::ShapeInstance& a, const detail::ShapeInstance& b) {
  return a.SameDimensions(b) && a.center == b.center && a.rotation == b.rotation;
}

// A description and pose the world can place, or the reason it cannot.
std::optional<std::string> PlacementProblem(const ColliderDesc& desc, const Pose& pose) {
  if (std::optional<std::string> problem = detail::PoseProblem(pose))
    return problem;
  if (!Finite(detail::PlaceShape(desc, pose))) {
    return "the scaled shape is too large to place (not finite)";
  }
  return std::nullopt;
}

// Bullet's broadphase asks this before it creates a pair, so the pair cache only ever holds
// pairs that can produce contacts: static track pieces never pair with each other.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const std::vector<Collider>& colliders) : colliders_(colliders) {}
  bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override {
    return CanPair(Of(first).desc, Of(second).desc, layers);
  }
  [[nodiscard]] const Collider& Of(const btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return colliders_[static_cast<std::size_t>(object->getUserIndex())];
  }

  LayerMatrix layers = EveryLayerMeetsEvery();

 private:
  const std::vector<Collider>& colliders_;
};

// A well-mixed hash of an id. Colliders enter the broadphase in this order rather than in
// the order they were added: track pieces come sorted along the track, and Bullet's trees,
// grown one insertion at a time, turn sorted input into chains (a 2,000-piece track took
// ten times longer to load and its rays were four times slower).
std::uint32_t InsertionOrder(ColliderId id) {
  std::uint32_t x = id;
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

btDefaultCollisionConstructionInfo SmallPools() {
  // The world never lets Bullet build contact manifolds or algorithms, so its pools can
  // stay tiny (they grow from the heap if ever needed).
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 16;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 16;
  return info;
}

}  // namespace

struct CollisionWorld::Impl {
  explicit Impl(Log& logRef) : log(logRef), filter(colliders) {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  }
  ~Impl() {
    for (Collider& collider : colliders)
      Extract(collider);
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // The live collider of `id`, or null after logging that `operation` was ignored.
  Collider* Find(ColliderId id, std::string_view operation) {
    if (const std::optional<std::uint32_t> slot = ids.SlotOf(id))
      return &colliders[*slot];
    log.Error(fmt::format("CollisionWorld::{} ignored: unknown collider id {}", operation, id));
    return nullptr;
  }
  [[nodiscard]] const Collider* Find(ColliderId id) const {
    const std::optional<std::uint32_t> slot = ids.SlotOf(id);
    return slot ? &colliders[*slot] : nullptr;
  }

  void Place(Collider& collider, const Pose& pose) {
    const detail::ShapeInstance shape = detail::PlaceShape(collider.desc, pose);
    if (SamePlacement(shape, collider.shape))
      return;  // keeps still colliders static
    if (!shape.SameDimensions(collider.shape)) {
      std::unique_ptr<btConvexInternalShape> replaced = detail::MakeBulletShape(shape);
      collider.object->setCollisionShape(replaced.get());
      collider.bulletShape = std::move(replaced);
    }
    collider.shape = shape;
    collider.object->setWorldTransform(detail::BulletTransform(shape));
    if (!collider.inBroadphase)
      return;  // the broadphase learns the place when the collider enters it
    btVector3 low;
    btVector3 high;
    collider.bulletShape->getAabb(collider.object->getWorldTransform(), low, high);
    // A moved static collider rejoins the static tree by insertion once it rests again; it
    // does not count towards a rebuild, or a static piece moved every step would cause one
    // every few seconds.
    broadphase.setAabb(collider.object->getBroadphaseHandle(), low, high, &dispatcher);
  }

  // The collider enters the broadphase at the next Step; ray casts test it directly until
  // then. Entering, it gets the pairs the filter allows for it at that time.
  void Queue(const Collider& collider) { queued.push_back(collider.id); }
  void Extract(Collider& collider) {
    if (!collider.inBroadphase)
      return;
    world.removeCollisionObject(collider.object.get());
    collider.inBroadphase = false;
  }
  void InsertQueued() {
    std::sort(queued.begin(), queued.end(), [](ColliderId a, ColliderId b) {
      return std::pair(InsertionOrder(a), a) < std::pair(InsertionOrder(b), b);
    });
    for (const ColliderId id : queued) {
      const std::optional<std::uint32_t> slot = ids.SlotOf(id);
      if (!slot)
        continue;  // removed since
      Collider& collider = colliders[*slot];
      if (!collider.enabled || collider.inBroadphase)
        continue;
      world.addCollisionObject(collider.object.get());
      collider.inBroadphase = true;
      if (collider.desc.body == 0)
        ++staticInserts;
    }
    queued.clear();
  }

  // A static collider that is added or moved sits in Bullet's moving-collider tree until it
  // has stayed still for two broadphase passes, then joins the static tree. So a rebuild is
  // decided at one Step and done at the next, once the colliders counted have joined.
  void MaintainStaticTree() {
    btDbvt& tree = broadphase.m_sets[btDbvtBroadphase::FIXED_SET];
    if (rebuildAtThisStep) {
      tree.optimizeTopDown(kRebuildBottomUpThreshold);
      leavesAtRebuild = static_cast<std::size_t>(tree.m_leaves);
      rebuildAtThisStep = false;
    }
    if (staticInserts >= std::max(kMinInsertsBeforeRebuild, leavesAtRebuild)) {
      rebuildAtThisStep = true;
      staticInserts = 0;
    }
  }

  void Overlaps() {
    const btBroadphasePairArray& pairs =
        broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
      const btBroadphaseProxy* first = pairs[i].m_pProxy0;
      const btBroadphaseProxy* second = pairs[i].m_pProxy1;
      const Collider& a = filter.Of(first);
      const Collider& b = filter.Of(second);
      if (!CanPair(a.desc, b.desc, filter.layers))
        continue;
      // The broadphase keeps pairs a while after their boxes part.
      if (!TestAabbAgainstAabb2(first->m_aabbMin, first->m_aabbMax, second->m_aabbMin,
                                second->m_aabbMax)) {
        continue;
      }
      if (!detail::ShapesOverlap(*a.bulletShape, a.object->getWorldTransform(), *b.bulletShape,
                                 b.object->getWorldTransform())) {
        continue;
      }
      tracker.Touch({a.id, a.desc.user, a.desc.body}, {b.id, b.desc.user, b.desc.body});
    }
  }

  Log& log;
  // Declared before the Bullet objects, which refer to them until they are destroyed.
  std::vector<Collider> colliders;  // by slot
  PairFilter filter;
  btDefaultCollisionConfiguration configuration{SmallPools()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  detail::IdTable ids;
  std::vector<std::uint32_t> moved;  // slots with a pose set since the last Step
  // Colliders to enter the broadphase at the next Step; may hold stale or repeated ids.
  std::vector<ColliderId> queued;
  detail::ContactTracker tracker;
  std::size_t staticInserts = 0;  // static colliders that entered since the last count
  std::size_t leavesAtRebuild = 0;
  bool rebuildAtThisStep = false;
};

namespace {

// Walks the broadphase leaves a ray crosses and keeps the nearest exact hit.
class NearestHit final : public btBroadphaseRayCallback {
 public:
  NearestHit(const PairFilter& filter, const glm::vec3& origin, const glm::vec3& direction,
             float reach, std::uint32_t layerMask)
      : filter_(filter), origin_(origin), direction_(direction), reach_(reach), mask_(layerMask) {
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f ? 1u : 0u;
    }
    m_lambda_max = reach + kBroadphaseRaySlack;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    Consider(filter_.Of(proxy));
    return true;
  }

  // Tests one enabled collider.
  void Consider(const Collider& collider) {
    if (collider.desc.trigger || ((mask_ >> collider.desc.layer) & 1u) == 0)
      return;
    const std::optional<detail::ShapeRayHit> hit =
        detail::RayCastShape(collider.shape, origin_, direction_, reach_);
    if (!hit)
      return;
    // Equal distances go to the smaller id, so the answer never depends on tree order.
    if (best_ && (hit->distance > best_->distance ||
                  (hit->distance == best_->distance && collider.id > best_->collider))) {
      return;
    }
    best_ = RayHit{origin_ + direction_ * hit->distance,
                   hit->normal,
                   hit->distance,
                   collider.id,
                   collider.desc.user,
                   collider.desc.body};
  }

  [[nodiscard]] const std::optional<RayHit>& best() const { return best_; }

 private:
  const PairFilter& filter_;
  glm::vec3 origin_;
  glm::vec3 direction_;
  float reach_;
  std::uint32_t mask_;
  std::optional<RayHit> best_;
};

}  // namespace

CollisionWorld::CollisionWorld(Log& log) : impl_(std::make_unique<Impl>(log)) {}

CollisionWorld::~CollisionWorld() = default;

ColliderId CollisionWorld::Add(const ColliderDesc& desc, const Pose& ownerPose,
                               const LogContext& context) {
  std::optional<std::string> problem = detail::DescProblem(desc);
  if (!problem)
    problem = PlacementProblem(desc, ownerPose);
  if (problem) {
    impl_->log.Error("Collider not added: " + *problem, context);
    return kNoCollider;
  }
  const std::optional<std::uint32_t> id = impl_->ids.Acquire();
  if (!id) {
    impl_->log.Error(fmt::format("Collider not added: the world already holds {} colliders",
                                 impl_->ids.LiveCount()),
                     context);
    return kNoCollider;
  }
  const std::uint32_t slot = *impl_->ids.SlotOf(*id);
  if (slot >= impl_->colliders.size())
    impl_->colliders.resize(slot + 1);
  Collider& collider = impl_->colliders[slot];
  collider.id = *id;
  collider.desc = desc;
  collider.poseDirty = false;
  collider.enabled = true;
  collider.shape = detail::PlaceShape(desc, ownerPose);
  collider.bulletShape = detail::MakeBulletShape(collider.shape);
  if (!collider.object)
    collider.object = std::make_unique<btCollisionObject>();
  collider.object->setUserIndex(static_cast<int>(slot));
  collider.object->setCollisionShape(collider.bulletShape.get());
  collider.object->setWorldTransform(detail::BulletTransform(collider.shape));
  collider.inBroadphase = false;
  impl_->Queue(collider);
  return *id;
}

void CollisionWorld::Remove(ColliderId id) {
  Collider* collider = impl_->Find(id, "Remove");
  if (collider == nullptr)
    return;
  impl_->Extract(*collider);
  impl_->ids.Release(id);
  collider->id = kNoCollider;
  collider->poseDirty = false;
  collider->object->setCollisionShape(nullptr);
  collider->bulletShape.reset();
}

void CollisionWorld::SetPose(ColliderId id, const Pose& ownerPose) {
  Collider* collider = impl_->Find(id, "SetPose");
  if (collider == nullptr)
    return;
  if (std::optional<std::string> problem = PlacementProblem(collider->desc, ownerPose)) {
    impl_->log.Error(
        fmt::format("CollisionWorld::SetPose ignored for collider {}: {}", id, *problem));
    return;
  }
  collider->pending = ownerPose;
  if (!collider->poseDirty) {
    collider->poseDirty = true;
    impl_->moved.push_back(*impl_->ids.SlotOf(id));
  }
}

void CollisionWorld::SetEnabled(ColliderId id, bool enabled) {
  Collider* collider = impl_->Find(id, "SetEnabled");
  if (collider == nullptr || collider->enabled == enabled)
    return;
  collider->enabled = enabled;
  if (enabled) {
    impl_->Queue(*collider);
  } else {
    impl_->Extract(*collider);
  }
}

void CollisionWorld::SetLayer(ColliderId id, int layer) {
  Collider* collider = impl_->Find(id, "SetLayer");
  if (collider == nullptr)
    return;
  if (std::optional<std::string> problem = detail::LayerProblem(layer)) {
    impl_->log.Error(
        fmt::format("CollisionWorld::SetLayer ignored for collider {}: {}", id, *problem));
    return;
  }
  collider->desc.layer = layer;
}

void CollisionWorld::SetTrigger(ColliderId id, bool trigger) {
  Collider* collider = impl_->Find(id, "SetTrigger");
  if (collider == nullptr || collider->desc.trigger == trigger)
    return;
  collider->desc.trigger = trigger;
  if (collider->inBroadphase) {
    impl_->Extract(*collider);
    impl_->Queue(*collider);
  }
}

void CollisionWorld::SetLayerCollisions(const std::array<std::uint32_t, kLayerCount>& matrix) {
  // Pairs already cached are filtered by the overlap pass; new ones never enter.
  impl_->filter.layers = matrix;
}

bool CollisionWorld::Contains(ColliderId id) const {
  return impl_->Find(id) != nullptr;
}

std::optional<ColliderDesc> CollisionWorld::Describe(ColliderId id) const {
  const Collider* collider = impl_->Find(id);
  if (collider == nullptr)
    return std::nullopt;
  return collider->desc;
}

bool CollisionWorld::IsEnabled(ColliderId id) const {
  const Collider* collider = impl_->Find(id);
  return collider != nullptr && collider->enabled;
}

std::size_t CollisionWorld::ColliderCount() const {
  return impl_->ids.LiveCount();
}

void CollisionWorld::Step(std::vector<Contact>& out) {
  Impl& impl = *impl_;
  for (const std::uint32_t slot : impl.moved) {
    Collider& collider = impl.colliders[slot];
    if (collider.id == kNoCollider || !collider.poseDirty)
      continue;
    collider.poseDirty = false;
    impl.Place(collider, collider.pending);
  }
  impl.moved.clear();
  impl.InsertQueued();
  // Broadphase housekeeping: settles colliders that stopped moving into the static tree and
  // drops pairs whose boxes parted.
  impl.broadphase.calculateOverlappingPairs(&impl.dispatcher);
  impl.MaintainStaticTree();
  impl.Overlaps();
  impl.tracker.Finish(out);
}

std::optional<RayHit> CollisionWorld::RayCast(glm::vec3 origin, glm::vec3 direction,
                                              float maxDistance, std::uint32_t layerMask) const {
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
    impl_->log.Error(fmt::format(
        "CollisionWorld::RayCast ignored: origin ({}, {}, {}) and direction ({}, {}, {}) must "
        "be finite and maxDistance ({}) a number",
        origin.x, origin.y, origin.z, direction.x, direction.y, direction.z, maxDistance));
    return std::nullopt;
  }
  const glm::vec3 unit = math::SafeNormalize(direction);
  if (unit == glm::vec3(0.0f) || maxDistance < 0.0f || layerMask == 0)
    return std::nullopt;
  const float reach = std::min(maxDistance, kMaxRayDistance);
  NearestHit nearest(impl_->filter, origin, unit, reach, layerMask);
  // The broadphase drops boxes entered exactly at its ray's end, so its ray runs a little
  // further; the exact tests still stop at `reach`.
  const glm::vec3 end = origin + unit * (reach + kBroadphaseRaySlack);
  impl_->broadphase.rayTest(detail::ToBullet(origin), detail::ToBullet(end), nearest);
  for (const ColliderId id : impl_->queued) {
    const Collider* collider = impl_->Find(id);
    if (collider != nullptr && collider->enabled && !collider->inBroadphase)
      nearest.Consider(*collider);
  }
  return nearest.best();
}

void CollisionWorld::CollectDebugLines(std::vector<DebugLine>& out) const {
  for (const Collider& collider : impl_->colliders) {
    if (collider.id == kNoCollider || !collider.enabled)
      continue;
    const glm::vec4& color = collider.desc.trigger     ? kTriggerColor
                             : collider.desc.body == 0 ? kStaticColor
                                                       : kBodyColor;
    detail::AppendWireframe(collider.shape, color, out);
  }
}

}  // namespace engine::physics
