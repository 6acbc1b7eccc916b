#include "engine/physics/collision_world.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/core/math.h"
#include "engine/physics/detail/bullet.h"
#include "engine/physics/detail/bullet_shape.h"
#include "engine/physics/detail/contact_tracker.h"
#include "engine/physics/detail/id_table.h"
#include "engine/physics/detail/input_checks.h"
#include "engine/physics/detail/shape_instance.h"
#include "engine/physics/detail/shape_overlap.h"
#include "engine/physics/detail/shape_ray_cast.h"
#include "engine/physics/detail/shape_wireframe.h"

namespace engine::physics {

namespace {

// Longer rays are cut here, so an infinite maxDistance stays usable for the tree walk.
constexpr float kMaxRayDistance = 1e6f;
constexpr float kTreeRaySlack = 0.01f;

// A static tree is rebuilt once at least this many colliders entered it (see StaticTree).
constexpr std::size_t kMinInsertsBeforeRebuild = 256;
// Below this many colliders a subtree is finished bottom-up (Bullet's default, 128, makes
// the rebuild ten times slower for no faster rays).
constexpr int kRebuildBottomUpThreshold = 16;

const glm::vec4 kTriggerColor{1.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kStaticColor{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kBodyColor{0.0f, 1.0f, 1.0f, 1.0f};

// Where a collider's leaf lives: the static colliders of each (layer, trigger) in a tree of
// their own, so the overlap pass asks only the trees a body collider can pair with and
// rays only the solid trees of their mask; every body collider in one small tree.
constexpr int kStaticTreeCount = 2 * kLayerCount;
constexpr int kBodyTree = kStaticTreeCount;
constexpr int kNoTree = -1;

int StaticTreeOf(int layer, bool trigger) {
  return 2 * layer + (trigger ? 1 : 0);
}

struct Collider {
  ColliderId id = kNoCollider;  // kNoCollider: the slot is free
  ColliderDesc desc;
  Pose pending;  // valid while poseDirty
  bool poseDirty = false;
  bool enabled = true;
  // The tree holding the collider's leaf; a live enabled collider without one waits in
  // Impl::queued.
  int tree = kNoTree;
  btDbvtNode* leaf = nullptr;
  std::size_t bodyIndex = 0;  // position in Impl::bodyColliders while in the body tree
  // Counts up each time the collider enters a tree afresh (added, enabled again, turned
  // into or out of a trigger); the narrow phase takes the earlier of a pair first.
  std::uint64_t entry = 0;
  detail::ShapeInstance shape;  // as of the last Step (or Add)
  std::unique_ptr<btConvexInternalShape> bulletShape;
  btTransform placement = btTransform::getIdentity();
  btDbvtVolume bounds;  // the shape's box at `placement`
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

// A well-mixed hash of an id. Colliders enter their trees in this order rather than in the
// order they were added: track pieces come sorted along the track, and trees grown one
// insertion at a time turn sorted input into chains (a 2,000-piece track took ten times
// longer to load and its rays were four times slower).
std::uint32_t InsertionOrder(ColliderId id) {
  std::uint32_t x = id;
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

// Collects the slots of the leaves a box query reaches.
class LeafCollector final : public btDbvt::ICollide {
 public:
  explicit LeafCollector(std::vector<std::uint32_t>& out) : out_(out) {}
  void Process(const btDbvtNode* leaf) override {
    out_.push_back(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(leaf->data)));
  }

 private:
  std::vector<std::uint32_t>& out_;
};

void* SlotData(std::uint32_t slot) {
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(slot));
}

// A tree of static colliders. Grown one insertion at a time (in mixed order, see
// InsertionOrder), pieces streaming in a few per step along the track still grow it into
// chains over a run, which makes rays several times slower. So it is rebuilt top-down
// once as many colliders entered it as it held at the last rebuild (and at least
// kMinInsertsBeforeRebuild): amortised O(log n) per collider, about a millisecond per
// 2,000 colliders when it happens. A moved collider does not count, or a piece moved
// every step would cause a rebuild every few seconds.
struct StaticTree {
  btDbvt tree;
  std::size_t inserts = 0;
  std::size_t leavesAtRebuild = 0;
  bool emptyBefore = false;  // while colliders enter: the tree held none before
};

}  // namespace

struct CollisionWorld::Impl {
  explicit Impl(Log& logRef) : log(logRef) {}
  ~Impl() = default;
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

  btDbvt& Tree(int index) {
    return index == kBodyTree ? bodies : statics[static_cast<std::size_t>(index)].tree;
  }
  [[nodiscard]] const btDbvt& Tree(int index) const {
    return index == kBodyTree ? bodies : statics[static_cast<std::size_t>(index)].tree;
  }
  static int TreeFor(const ColliderDesc& desc) {
    return desc.body != 0 ? kBodyTree : StaticTreeOf(desc.layer, desc.trigger);
  }

  static void Bound(Collider& collider) {
    btVector3 low;
    btVector3 high;
    collider.bulletShape->getAabb(collider.placement, low, high);
    collider.bounds = btDbvtVolume::FromMM(low, high);
  }

  void Place(Collider& collider, const Pose& pose) {
    const detail::ShapeInstance shape = detail::PlaceShape(collider.desc, pose);
    if (SamePlacement(shape, collider.shape))
      return;  // keeps still colliders still
    if (!shape.SameDimensions(collider.shape))
      collider.bulletShape = detail::MakeBulletShape(shape);
    collider.shape = shape;
    collider.placement = detail::BulletTransform(shape);
    Bound(collider);
    if (collider.leaf != nullptr)
      Tree(collider.tree).update(collider.leaf, collider.bounds);
  }

  // Puts the leaf of a collider into the tree its description names now.
  void Insert(Collider& collider, std::uint32_t slot) {
    collider.tree = TreeFor(collider.desc);
    collider.leaf = Tree(collider.tree).insert(collider.bounds, SlotData(slot));
    if (collider.tree == kBodyTree) {
      collider.bodyIndex = bodyColliders.size();
      bodyColliders.push_back(slot);
    } else {
      ++statics[static_cast<std::size_t>(collider.tree)].inserts;
    }
  }

  // The collider enters its tree at the next Step; ray casts test it directly until then.
  void Queue(const Collider& collider) { queued.push_back(collider.id); }
  void Extract(Collider& collider) {
    if (collider.leaf == nullptr)
      return;
    Tree(collider.tree).remove(collider.leaf);
    if (collider.tree == kBodyTree) {
      const std::size_t index = collider.bodyIndex;
      bodyColliders[index] = bodyColliders.back();
      colliders[bodyColliders[index]].bodyIndex = index;
      bodyColliders.pop_back();
    }
    collider.leaf = nullptr;
    collider.tree = kNoTree;
  }
  // A static collider whose layer changed moves to that layer's tree at once.
  void Regroup(Collider& collider) {
    if (collider.leaf == nullptr || collider.tree == TreeFor(collider.desc))
      return;
    const std::uint32_t slot = *ids.SlotOf(collider.id);
    Extract(collider);
    Insert(collider, slot);
  }
  void InsertQueued() {
    if (queued.empty())
      return;
    order.clear();
    for (const ColliderId id : queued)
      order.emplace_back(InsertionOrder(id), id);
    std::sort(order.begin(), order.end());
    for (StaticTree& tree : statics)
      tree.emptyBefore = tree.tree.m_root == nullptr;
    for (const auto& [key, id] : order) {
      const std::optional<std::uint32_t> slot = ids.SlotOf(id);
      if (!slot)
        continue;  // removed since
      Collider& collider = colliders[*slot];
      if (!collider.enabled || collider.leaf != nullptr)
        continue;
      collider.entry = ++entries;
      Insert(collider, *slot);
    }
    queued.clear();
    // A tree filled from empty in one go was grown in mixed order: it is as good as a
    // rebuilt one, so a level's first step does not pay for building it twice.
    for (StaticTree& tree : statics) {
      if (tree.emptyBefore && tree.tree.m_root != nullptr) {
        tree.leavesAtRebuild = static_cast<std::size_t>(tree.tree.m_leaves);
        tree.inserts = 0;
      }
    }
  }

  void MaintainStaticTrees() {
    for (StaticTree& tree : statics) {
      if (tree.inserts < std::max(kMinInsertsBeforeRebuild, tree.leavesAtRebuild))
        continue;
      tree.tree.optimizeTopDown(kRebuildBottomUpThreshold);
      tree.leavesAtRebuild = static_cast<std::size_t>(tree.tree.m_leaves);
      tree.inserts = 0;
    }
  }

  // Tests one candidate pair and records it when the shapes touch.
  void TestPair(const Collider& self, const Collider& other) {
    if (!CanPair(self.desc, other.desc, layers))
      return;
    const bool selfFirst = self.entry < other.entry;
    const Collider& a = selfFirst ? self : other;
    const Collider& b = selfFirst ? other : self;
    const std::optional<bool> clear = detail::ClearOverlap(a.shape, b.shape);
    if (clear ? !*clear
              : !detail::ShapesOverlap(*a.bulletShape, a.placement, *b.bulletShape, b.placement)) {
      return;
    }
    tracker.Touch({a.id, a.desc.user, a.desc.body}, {b.id, b.desc.user, b.desc.body});
  }

  // Each body collider asks the trees it can pair with for the boxes it overlaps: static
  // solids only when it is a trigger, static triggers, and the other bodies' colliders
  // (each such pair once, from its smaller id). Nothing here visits a collider that is
  // not near a body collider on a layer it meets.
  void Overlaps() {
    LeafCollector collect(candidates);
    for (const std::uint32_t slot : bodyColliders) {
      const Collider& self = colliders[slot];
      candidates.clear();
      std::uint32_t meets = layers[static_cast<std::size_t>(self.desc.layer)];
      while (meets != 0) {
        const int layer = std::countr_zero(meets);
        meets &= meets - 1;
        for (const bool trigger : {false, true}) {
          if (!trigger && !self.desc.trigger)
            continue;
          const btDbvt& tree = statics[static_cast<std::size_t>(StaticTreeOf(layer, trigger))].tree;
          if (tree.m_root != nullptr)
            tree.collideTVNoStackAlloc(tree.m_root, self.bounds, stack, collect);
        }
      }
      const std::size_t staticCount = candidates.size();
      bodies.collideTVNoStackAlloc(bodies.m_root, self.bounds, stack, collect);
      for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Collider& other = colliders[candidates[i]];
        if (i >= staticCount && other.id <= self.id)
          continue;
        TestPair(self, other);
      }
    }
  }

  Log& log;
  std::vector<Collider> colliders;  // by slot
  std::array<StaticTree, kStaticTreeCount> statics;
  btDbvt bodies;
  std::vector<std::uint32_t> bodyColliders;  // slots of the colliders in `bodies`
  LayerMatrix layers = EveryLayerMeetsEvery();
  detail::IdTable ids;
  std::vector<std::uint32_t> moved;  // slots with a pose set since the last Step
  // Colliders to enter their trees at the next Step; may hold stale or repeated ids.
  std::vector<ColliderId> queued;
  std::vector<std::pair<std::uint32_t, ColliderId>> order;  // `queued` in insertion order
  detail::ContactTracker tracker;
  std::uint64_t entries = 0;
  std::vector<std::uint32_t> candidates;  // the overlap pass's scratch
  btNodeStack stack;                      // the tree queries' scratch
  mutable btAlignedObjectArray<const btDbvtNode*> rayStack;
};

namespace {

// Walks the tree leaves a ray crosses and keeps the nearest exact hit.
class NearestHit final : public btDbvt::ICollide {
 public:
  NearestHit(const std::vector<Collider>& colliders, const glm::vec3& origin,
             const glm::vec3& direction, float reach, std::uint32_t layerMask)
      : colliders_(colliders),
        origin_(origin),
        direction_(direction),
        reach_(reach),
        mask_(layerMask) {}

  void Process(const btDbvtNode* leaf) override {
    Consider(colliders_[reinterpret_cast<std::uintptr_t>(leaf->data)]);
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
  const std::vector<Collider>& colliders_;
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
  collider.placement = detail::BulletTransform(collider.shape);
  Impl::Bound(collider);
  collider.leaf = nullptr;
  collider.tree = kNoTree;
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
  impl_->Regroup(*collider);
}

void CollisionWorld::SetTrigger(ColliderId id, bool trigger) {
  Collider* collider = impl_->Find(id, "SetTrigger");
  if (collider == nullptr || collider->desc.trigger == trigger)
    return;
  collider->desc.trigger = trigger;
  if (collider->leaf != nullptr) {
    impl_->Extract(*collider);
    impl_->Queue(*collider);
  }
}

void CollisionWorld::SetLayerCollisions(const std::array<std::uint32_t, kLayerCount>& matrix) {
  impl_->layers = matrix;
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
  impl.MaintainStaticTrees();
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
  Impl& impl = *impl_;
  NearestHit nearest(impl.colliders, origin, unit, reach, layerMask);
  // The tree walk drops boxes entered exactly at its ray's end, so its ray runs a little
  // further; the exact tests still stop at `reach`. Only solid trees of the mask are walked.
  const btVector3 from = detail::ToBullet(origin);
  const btVector3 to = detail::ToBullet(origin + unit * (reach + kTreeRaySlack));
  btVector3 inverse;
  unsigned int signs[3];
  for (int i = 0; i < 3; ++i) {
    inverse[i] = unit[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / unit[i];
    signs[i] = inverse[i] < 0.0f ? 1u : 0u;
  }
  const btVector3 zero(0.0f, 0.0f, 0.0f);
  auto walk = [&](const btDbvt& tree) {
    if (tree.m_root != nullptr) {
      tree.rayTestInternal(tree.m_root, from, to, inverse, signs, reach + kTreeRaySlack, zero, zero,
                           impl.rayStack, nearest);
    }
  };
  for (std::uint32_t layers = layerMask; layers != 0; layers &= layers - 1)
    walk(impl.Tree(StaticTreeOf(std::countr_zero(layers), false)));
  walk(impl.bodies);
  for (const ColliderId id : impl.queued) {
    const Collider* collider = impl.Find(id);
    if (collider != nullptr && collider->enabled && collider->leaf == nullptr)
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
