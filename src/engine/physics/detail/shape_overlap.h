#pragma once
// A fast answer to "do these two placed shapes touch?" for the pairs whose answer is plain
// from closed-form distances (sphere with sphere, capsule or box), so the overlap pass
// runs GJK only on the rest and on near-touching pairs.

#include <optional>

#include "engine/physics/detail/shape_instance.h"

namespace engine::physics::detail {

// true / false when the shapes clearly intersect / clearly stay apart; nullopt when the
// pair is not one of the closed-form kinds, or its gap lies within a small tolerance of
// touching (GJK decides those, so answers never differ from ShapesOverlap's).
[[nodiscard]] std::optional<bool> ClearOverlap(const ShapeInstance& a, const ShapeInstance& b);

// GJK's answer for any two shapes (ShapesOverlap on Bullet copies made for the call): the
// reference the closed forms must agree with. Slow; the world keeps its Bullet shapes.
[[nodiscard]] bool GjkOverlap(const ShapeInstance& a, const ShapeInstance& b);

}  // namespace engine::physics::detail
