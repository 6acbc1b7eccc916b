/*
 * Builds poses and collider descriptions in single expressions, and runs a collision world whose
 * log goes to a capture sink instead of stderr. The modifiers take a description by value and
 * return the changed copy, so they can be nested, as in Trigger(OnBody(SphereDesc(), 1)). Tests
 * derived from WorldTest add colliders, then call Step to get that step's contacts.
 */
#pragma once
// Shared helpers for the collision world tests: a world whose log is captured, and short
// ways to describe colliders and poses.

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/collision_world.h"

namespace engine::physics::testing {

inline Pose At(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f)) {
  Pose pose;
  pose.position = position;
  pose.scale = scale;
  return pose;
}

inline ColliderDesc BoxDesc(glm::vec3 size = glm::vec3(1.0f), int layer = 0) {
  ColliderDesc desc;
  desc.shape = ShapeKind::Box;
  desc.size = size;
  desc.layer = layer;
  return desc;
}

inline ColliderDesc SphereDesc(float radius = 0.5f, int layer = 0) {
  ColliderDesc desc;
  desc.shape = ShapeKind::Sphere;
  desc.radius = radius;
  desc.layer = layer;
  return desc;
}

inline ColliderDesc CapsuleDesc(float radius, float height, int axis = 1, int layer = 0) {
  ColliderDesc desc;
  desc.shape = ShapeKind::Capsule;
  desc.radius = radius;
  desc.height = height;
  desc.axis = axis;
  desc.layer = layer;
  return desc;
}

inline ColliderDesc Trigger(ColliderDesc desc) {
  desc.trigger = true;
  return desc;
}

inline ColliderDesc OnBody(ColliderDesc desc, std::uint32_t body) {
  desc.body = body;
  return desc;
}

inline ColliderDesc WithUser(ColliderDesc desc, std::uint64_t user) {
  desc.user = user;
  return desc;
}

class WorldTest : public ::testing::Test {
 protected:
  WorldTest() {
    log.SetStderrEnabled(false);
    log.AddSink(&sink);
  }
  // sink is declared after log and so is destroyed before it; taking it off here keeps log from
  // holding a sink that is gone.
  ~WorldTest() override { log.RemoveSink(&sink); }

  // A refused collider is recorded as a failure but the test goes on, so the id returned may be
  // kNoCollider.
  ColliderId AddOk(const ColliderDesc& desc, const Pose& pose) {
    const ColliderId id = world.Add(desc, pose);
    EXPECT_NE(id, kNoCollider);
    return id;
  }

  std::vector<Contact> Step() {
    std::vector<Contact> contacts;
    world.Step(contacts);
    return contacts;
  }

  // Declaration order matters: world is built from log, so log has to come first.
  Log log;
  CaptureSink sink;
  CollisionWorld world{log};
};

}  // namespace engine::physics::testing
