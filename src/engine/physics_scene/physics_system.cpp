/*
 * Keeps the physics world in step with the scene's colliders and carries its results back to
 * components. Enabling a collider registers it and watches its transform; changes then queue it in
 * moved_, once until the next Sync. Each step applies a changed layer matrix, syncs bodies before
 * colliders, steps the world and delivers the contacts. The world knows colliders by a packed
 * handle, which is resolved again before use because a handler or a ray query may meet one that is
 * gone.
 */
#include "engine/physics_scene/physics_system.h"

#include <algorithm>

#include "engine/content/reflect.h"
#include "engine/physics_scene/collider.h"
#include "engine/physics_scene/rigidbody.h"
#include "engine/scene/component_callbacks.h"

namespace engine {

namespace {

// Slot in the high half, generation in the low: slot 3, generation 7 gives 0x0000000300000007.
// Resolve unpacks the same layout.
std::uint64_t UserOf(const Collider& c) {
  const HandleTable::Handle h = detail::HandleOf(&c);
  return (static_cast<std::uint64_t>(h.slot) << 32) | h.generation;
}

physics::Pose PoseOf(const Transform& t) {
  return {t.position(), t.rotation(), t.lossyScale()};
}

}  // namespace

// ---- Collider components ----

void Collider::Reflect(Visitor& v) {
  v("center", center);
  v("isTrigger", isTrigger_);
}

void BoxCollider::Reflect(Visitor& v) {
  Collider::Reflect(v);
  v("size", size);
}
void BoxCollider::Describe(physics::ColliderDesc& d) const {
  d.shape = physics::ShapeKind::Box;
  d.size = size;
}

void SphereCollider::Reflect(Visitor& v) {
  Collider::Reflect(v);
  v("radius", radius);
}
void SphereCollider::Describe(physics::ColliderDesc& d) const {
  d.shape = physics::ShapeKind::Sphere;
  d.radius = radius;
}

void CapsuleCollider::Reflect(Visitor& v) {
  Collider::Reflect(v);
  v("radius", radius);
  v("height", height);
  v("direction", direction);
}
void CapsuleCollider::Describe(physics::ColliderDesc& d) const {
  d.shape = physics::ShapeKind::Capsule;
  d.radius = radius;
  d.height = height;
  // Describe's axis later indexes vectors, so a direction outside 0..2 from content is clamped
  // here.
  d.axis = std::clamp(direction, 0, 2);
}

void Collider::SetIsTrigger(bool trigger) {
  // Stored even when unregistered, since Register copies it into the description.
  isTrigger_ = trigger;
  if (system_ != nullptr)
    system_->world().SetTrigger(id_, trigger);
}

// Searches the object and its parents on each call; per-contact code uses registeredBody_ instead.
Rigidbody* Collider::attachedRigidbody() const {
  return object().GetComponentInParent<Rigidbody>();
}

SceneObject& Collider::bodyObject() const {
  Rigidbody* body = attachedRigidbody();
  return body != nullptr ? body->object() : object();
}

void Collider::OnEnabled() {
  // A null system_ means not registered yet, or refused by the world, so enabling tries again.
  // Otherwise the collider is still in the world and just needs switching on.
  if (system_ == nullptr) {
    if (auto* system = engine().FindSystem<PhysicsSystem>())
      system->Register(*this);
  } else {
    system_->world().SetEnabled(id_, true);
  }
}

void Collider::OnDisabled() {
  if (system_ != nullptr)
    system_->world().SetEnabled(id_, false);
}

void Collider::OnDestroyed() {
  if (system_ != nullptr)
    system_->Unregister(*this);
}

std::uint32_t Rigidbody::bodyId() const {
  return detail::HandleOf(this).slot;
}

// ---- The system ----

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine), world_(engine.log()) {}

// Colliders may outlive the system. Clearing their back pointers and the transforms' watcher keeps
// later callbacks from reaching a destroyed object.
PhysicsSystem::~PhysicsSystem() {
  for (Collider* c : colliders_) {
    c->system_ = nullptr;
    c->moved_ = false;
    if (c->transform().watcher() == this)
      c->transform().SetWatcher(nullptr);
  }
}

void PhysicsSystem::Watch(Collider& c) {
  Transform& t = c.transform();
  // Several colliders can sit on one transform, which holds a single watcher and key; they share
  // the list stored under that key.
  if (t.watcher() == this) {
    watched_[t.watchKey()].push_back(&c);
    return;
  }
  std::uint32_t key = 0;
  // Reuses keys given back by Unwatch, so watched_ grows just to the largest number of transforms
  // watched at once.
  if (!freeWatchKeys_.empty()) {
    key = freeWatchKeys_.back();
    freeWatchKeys_.pop_back();
  } else {
    key = static_cast<std::uint32_t>(watched_.size());
    watched_.emplace_back();
  }
  watched_[key].assign(1, &c);
  t.SetWatcher(this, key);
}

void PhysicsSystem::Unwatch(Collider& c) {
  Transform& t = c.transform();
  if (t.watcher() != this)
    return;
  std::vector<Collider*>& here = watched_[t.watchKey()];
  std::erase(here, &c);
  // The key is released with the last collider on the transform; until then the others still need
  // its notifications.
  if (here.empty()) {
    freeWatchKeys_.push_back(t.watchKey());
    t.SetWatcher(nullptr);
  }
}

void PhysicsSystem::Register(Collider& c) {
  physics::ColliderDesc desc;
  c.Describe(desc);
  desc.center = c.center;
  desc.trigger = c.isTrigger_;
  desc.layer = c.object().layer();
  Rigidbody* body = c.attachedRigidbody();
  desc.body = body != nullptr ? body->bodyId() : 0;
  c.registeredBody_ = body;
  desc.user = UserOf(c);
  c.id_ = world_.Add(desc, PoseOf(c.transform()), &c);
  // The collider stays out of every list here and system_ stays null, so OnDestroyed will not try
  // to unregister it.
  if (c.id_ == physics::kNoCollider)
    return;  // the world logged what was wrong
  c.system_ = this;
  Watch(c);
  // Reading the version also arms the transform's next change notice, so this must follow Watch
  // for the first move to be reported.
  c.lastVersion_ = c.transform().changeVersion();
  c.lastLayer_ = desc.layer;
  c.registeredIndex_ = colliders_.size();
  colliders_.push_back(&c);
}

void PhysicsSystem::Unregister(Collider& c) {
  world_.Remove(c.id_);
  c.system_ = nullptr;
  c.registeredBody_ = nullptr;
  c.id_ = physics::kNoCollider;
  // Swap-remove: a section of thousands of pieces leaves in linear time.
  const std::size_t index = c.registeredIndex_;
  // Moves the last entry into the gap and updates its stored index; without that, its own removal
  // would look in the wrong place. Order in colliders_ is not kept.
  if (index < colliders_.size() && colliders_[index] == &c) {
    colliders_[index] = colliders_.back();
    colliders_[index]->registeredIndex_ = index;
    colliders_.pop_back();
  }
  // A pointer left in moved_ would be followed by the next Sync after the collider is gone. The
  // flag spares the linear search for colliders that did not move.
  if (c.moved_) {
    c.moved_ = false;
    std::erase(moved_, &c);
  }
  Unwatch(c);
}

void PhysicsSystem::OnTransformChanged(Transform& t) {
  for (Collider* c : watched_[t.watchKey()]) {
    // The flag keeps a collider from being queued twice when its transform reports more than one
    // change.
    if (!c->moved_) {
      c->moved_ = true;
      moved_.push_back(c);
    }
  }
}

Collider* PhysicsSystem::Resolve(std::uint64_t user) const {
  const HandleTable::Handle h{static_cast<std::uint32_t>(user >> 32),
                              static_cast<std::uint32_t>(user & 0xFFFFFFFFu)};
  auto* c = static_cast<Component*>(engine_.handles().Resolve(h, HandleKind::Component));
  // The handle was made from a collider (UserOf) and its generation names that very one,
  // so the cast needs no check.
  return c != nullptr && !c->destroyed() ? static_cast<Collider*>(c) : nullptr;
}

void PhysicsSystem::Sync() {
  // Kinematic moves first: they move the transforms the colliders then follow. Every
  // body moves, with colliders of its own or not.
  for (Rigidbody* body : engine_.ComponentsOfType<Rigidbody>()) {
    // A skipped body keeps its pending move, which is applied at the first sync that finds it
    // active.
    if (body->destroyed() || !body->isActiveAndEnabled())
      continue;
    if (body->pendingPosition_)
      body->transform().SetPosition(*body->pendingPosition_);
    if (body->pendingRotation_)
      body->transform().SetRotation(*body->pendingRotation_);
    // Cleared so that each requested move is applied once and later changes to the transform are
    // not overwritten.
    body->pendingPosition_.reset();
    body->pendingRotation_.reset();
    body->syncedPosition_ = body->transform().position();
  }
  // Reading the version makes the transform tell its next change again, so the list is
  // taken whole first; colliders that move while it is read join the next step's.
  syncing_.clear();
  syncing_.swap(moved_);
  // All flags are cleared before any version is read; otherwise a change during the loop below
  // would find the flag set and be lost.
  for (Collider* c : syncing_)
    c->moved_ = false;
  for (Collider* c : syncing_) {
    const std::uint32_t version = c->transform().changeVersion();
    // The version, not the queue entry, decides whether the pose is sent, so an unchanged
    // transform costs no world update.
    if (version != c->lastVersion_) {
      world_.SetPose(c->id_, PoseOf(c->transform()));
      c->lastVersion_ = version;
    }
    if (c->object().layer() != c->lastLayer_) {
      c->lastLayer_ = c->object().layer();
      world_.SetLayer(c->id_, c->lastLayer_);
    }
  }
}

void PhysicsSystem::AfterPhysicsCallbacks(Engine& /*engine*/) {
  // The content's collision matrix, once it is loaded (and again if it is replaced).
  const physics::LayerTable::CollisionMasks& layers = engine_.layers().Collisions();
  if (layers != appliedLayers_) {
    world_.SetLayerCollisions(layers);
    appliedLayers_ = layers;
  }
  // Runs before the step so that contacts are found at this step's poses.
  Sync();
  contacts_.clear();
  world_.Step(contacts_);
  // Handlers may add or destroy colliders: the list is this step's, not the world's. The
  // two buffers trade places each step, so neither is allocated again.
  delivering_.swap(contacts_);
  for (const physics::Contact& contact : delivering_)
    Deliver(contact);
}

void PhysicsSystem::Deliver(const physics::Contact& contact) {
  Collider* a = Resolve(contact.userA);
  Collider* b = Resolve(contact.userB);
  // An earlier handler in this delivery may have destroyed either collider; the whole message is
  // then dropped.
  if (a == nullptr || b == nullptr)
    return;
  auto send = [&](Collider& self, Collider& other) {
    // The body the world paired the collider with; looking it up again per message would
    // search the object's parents for every contact of every step.
    Rigidbody* body = self.registeredBody_.Get();
    SceneObject* targets[2] = {&self.object(), body != nullptr ? &body->object() : &self.object()};
    // A collider on the body's own object, or without a body, has one target, so its components
    // hear the message once.
    const int count = targets[0] == targets[1] ? 1 : 2;
    for (int t = 0; t < count; ++t) {
      SceneObject& o = *targets[t];
      // Indexes and rereads the size on each pass because a handler may add components, which
      // could invalidate iterators.
      for (std::size_t i = 0; i < o.components().size(); ++i) {
        Component& c = *o.components()[i];
        if (c.destroyed() || !c.created())
          continue;
        // A handler may have just destroyed the other collider; the remaining components must not
        // be handed it.
        if (other.destroyed())
          return;
        switch (contact.phase) {
          case physics::ContactPhase::Enter:
            ComponentCallbacks::TriggerEnter(c, other);
            break;
          case physics::ContactPhase::Stay:
            ComponentCallbacks::TriggerStay(c, other);
            break;
          case physics::ContactPhase::Exit:
            ComponentCallbacks::TriggerExit(c, other);
            break;
        }
      }
    }
  };
  send(*a, *b);
  // The first half's handlers may have destroyed either side, so both are checked again before the
  // reverse message.
  if (!a->destroyed() && !b->destroyed())
    send(*b, *a);
}

std::optional<RaycastHit> PhysicsSystem::Raycast(const glm::vec3& origin,
                                                 const glm::vec3& direction, float maxDistance,
                                                 std::uint32_t layerMask) const {
  std::optional<physics::RayHit> hit = world_.RayCast(origin, direction, maxDistance, layerMask);
  if (!hit)
    return std::nullopt;
  Collider* c = Resolve(hit->user);
  // A hit whose collider no longer resolves is reported as no hit, so a returned result has a live
  // collider.
  if (c == nullptr)
    return std::nullopt;
  return RaycastHit{hit->point, hit->normal, hit->distance, c, &c->bodyObject()};
}

}  // namespace engine
