#pragma once
// Bullet's copy of a placed shape, used by the broadphase and the narrow phase.

#include <memory>

#include "engine/physics/detail/bullet.h"
#include "engine/physics/detail/shape_instance.h"

namespace engine::physics::detail {

// A box, sphere or capsule with the shape's dimensions, centred on its origin. Boxes get a
// zero collision margin, so they keep sharp corners (Bullet rounds them by the margin).
[[nodiscard]] std::unique_ptr<btConvexInternalShape> MakeBulletShape(const ShapeInstance& shape);

// The shape's centre and rotation.
[[nodiscard]] btTransform BulletTransform(const ShapeInstance& shape);

// True when the two shapes intersect or touch. Runs GJK on the shapes' cores (their margins
// removed) and compares the distance with the sum of the margins, so spheres and capsules
// (whose margin is their radius) are exact, and deep overlaps never need EPA.
[[nodiscard]] bool ShapesOverlap(const btConvexShape& a, const btTransform& placeA,
                                 const btConvexShape& b, const btTransform& placeB);

}  // namespace engine::physics::detail
