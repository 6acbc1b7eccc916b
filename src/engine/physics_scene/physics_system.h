#pragma once
// The physics world inside the frame order. At each physics step, after the per-step
// callbacks: kinematic moves are applied, moved transforms reach the world (there is no
// synchronisation in between, so ray casts see the world as of the last step), the
// overlap pass runs, and its trigger messages are delivered after it. A message never
// reaches a destroyed component; an exit whose other collider is already destroyed is
// not delivered (there is nothing left to pass).

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/engine.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/layers.h"

namespace engine {

class Collider;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  SceneObject* object = nullptr;  // the collider's body object, else its own object
};

class PhysicsSystem final : public EngineSystem, private TransformWatcher {
 public:
  explicit PhysicsSystem(Engine& engine);
  ~PhysicsSystem() override;

  // Nearest non-trigger hit on a layer of `layerMask` (see CollisionWorld::RayCast).
  [[nodiscard]] std::optional<RaycastHit> Raycast(const glm::vec3& origin,
                                                  const glm::vec3& direction, float maxDistance,
                                                  std::uint32_t layerMask) const;
  [[nodiscard]] physics::CollisionWorld& world() { return world_; }

  void AfterPhysicsCallbacks(Engine& engine) override;

  // For colliders.
  void Register(Collider& collider);
  void Unregister(Collider& collider);

 private:
  [[nodiscard]] Collider* Resolve(std::uint64_t user) const;
  void Sync();
  void Deliver(const physics::Contact& contact);
  // A collider's object moved or changed layer: its colliders are synchronised at the
  // next step. Only these are: a track's thousands of still pieces cost nothing.
  void OnTransformChanged(Transform& t) override;
  void Watch(Collider& c);
  void Unwatch(Collider& c);

  Engine& engine_;
  physics::CollisionWorld world_;
  std::vector<Collider*> colliders_;  // registered, in no particular order
  std::vector<Collider*> moved_;      // registered colliders whose object changed, once each
  std::vector<Collider*> syncing_;    // the moved list being synchronised (kept for its memory)
  // The registered colliders of each watched transform, by the key it is watched under.
  std::vector<std::vector<Collider*>> watched_;
  std::vector<std::uint32_t> freeWatchKeys_;
  std::vector<physics::Contact> contacts_;
  std::vector<physics::Contact> delivering_;  // the step's contacts while they are delivered
  physics::LayerTable::CollisionMasks appliedLayers_ = physics::LayerTable::AllMeet();
};

}  // namespace engine
