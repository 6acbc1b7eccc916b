#pragma once
// Collider components: box, sphere and capsule shapes of a scene object, in its local
// space, solid or trigger, on the object's layer. A Rigidbody on the object or above
// owns it and moves it (see rigidbody.h); otherwise it is part of the static track.
// They take part in the physics world while their object is active and they are enabled;
// trigger messages (enter / stay / exit) reach every component of the colliders' objects
// and of their bodies' objects.

#include <cstddef>
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/physics/collision_world.h"
#include "engine/physics_scene/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class PhysicsSystem;

class Collider : public Component {
 public:
  glm::vec3 center{0.0f};

  [[nodiscard]] bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // The body that moves this collider, or null for a static collider.
  [[nodiscard]] Rigidbody* attachedRigidbody() const;
  // The object a ray hit or a contact names: the body's object, else the collider's own.
  [[nodiscard]] SceneObject& bodyObject() const;

  void Reflect(Visitor& v) override;

 protected:
  Collider() = default;
  Collider(const Collider& other)
      : Component(other), center(other.center), isTrigger_(other.isTrigger_) {}
  virtual void Describe(physics::ColliderDesc& desc) const = 0;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  friend class PhysicsSystem;
  bool isTrigger_ = false;
  physics::ColliderId id_ = physics::kNoCollider;
  std::uint32_t lastVersion_ = 0;
  int lastLayer_ = -1;
  bool moved_ = false;               // in the system's moved list
  std::size_t registeredIndex_ = 0;  // position in the system's list
  PhysicsSystem* system_ = nullptr;
  // The body the world pairs the collider with, found once when it joined the world.
  Ref<Rigidbody> registeredBody_;
};

class BoxCollider final : public Collider {
 public:
  glm::vec3 size{1.0f};
  void Reflect(Visitor& v) override;

 protected:
  void Describe(physics::ColliderDesc& desc) const override;
};

class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;
  void Reflect(Visitor& v) override;

 protected:
  void Describe(physics::ColliderDesc& desc) const override;
};

class CapsuleCollider final : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0 = x, 1 = y, 2 = z
  void Reflect(Visitor& v) override;

 protected:
  void Describe(physics::ColliderDesc& desc) const override;
};

}  // namespace engine
