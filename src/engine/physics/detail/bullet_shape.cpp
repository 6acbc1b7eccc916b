/*
 * Builds Bullet convex shapes from placed ones and tests two for contact, relying on the margins
 * MakeBulletShape leaves: zero on a box, the radius on a sphere or capsule.
 */
#include "engine/physics/detail/bullet_shape.h"

namespace engine::physics::detail {

std::unique_ptr<btConvexInternalShape> MakeBulletShape(const ShapeInstance& shape) {
  switch (shape.kind) {
    case ShapeKind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBullet(shape.halfExtents));
      box->setMargin(0.0f);
      return box;
    }
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(shape.radius);
    case ShapeKind::Capsule: {
      // Bullet wants the distance between the cap centres, not the total height: halfSegment 0.5
      // and radius 0.5 give 1 for a capsule 2 tall.
      const float between = 2.0f * shape.halfSegment;
      if (shape.axis == 0)
        return std::make_unique<btCapsuleShapeX>(shape.radius, between);
      if (shape.axis == 2)
        return std::make_unique<btCapsuleShapeZ>(shape.radius, between);
      return std::make_unique<btCapsuleShape>(shape.radius, between);
    }
  }
  return std::make_unique<btSphereShape>(shape.radius);
}

btTransform BulletTransform(const ShapeInstance& shape) {
  return btTransform(ToBullet(shape.rotation), ToBullet(shape.center));
}

bool ShapesOverlap(const btConvexShape& a, const btTransform& placeA, const btConvexShape& b,
                   const btTransform& placeB) {
  btVector3 guess = placeB.getOrigin() - placeA.getOrigin();
  // Concentric shapes leave GJK no direction to start from, so the x axis stands in.
  if (guess.fuzzyZero())
    guess.setValue(1.0f, 0.0f, 0.0f);
  btGjkEpaSolver2::sResults result;
  if (!btGjkEpaSolver2::Distance(&a, placeA, &b, placeB, guess, result)) {
    // The cores intersect, or GJK gave up on cores that are just touching.
    return true;
  }
  // Spheres of radius 0.5 with centres 0.9 apart: 0.9 <= 1, so they overlap.
  return result.distance <= a.getMargin() + b.getMargin();
}

}  // namespace engine::physics::detail
