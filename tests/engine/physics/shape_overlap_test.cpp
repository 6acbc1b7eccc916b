/*
 * Checks ClearOverlap, which settles an overlap in closed form or returns nullopt, against
 * GjkOverlap, which gives a plain yes or no. Hand-placed pairs fix the expected answers, the
 * undecided cases and the symmetry of the two arguments. A seeded random sweep then compares both
 * routines wherever the closed form decides, and bounds how often it may decline.
 */
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/detail/shape_instance.h"
#include "engine/physics/detail/shape_overlap.h"

namespace engine::physics::detail {
namespace {

// The measures are the same for each case, so answers can be worked out from the centres: a box of
// 1 by 2 by 0.5, a radius of 0.5, and for a capsule a segment reaching 1 either side of its
// centre.
ShapeInstance Placed(ShapeKind kind, glm::vec3 center, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
  ShapeInstance s;
  s.kind = kind;
  s.center = center;
  s.rotation = rotation;
  s.halfExtents = {0.5f, 1.0f, 0.25f};
  s.radius = 0.5f;
  s.halfSegment = kind == ShapeKind::Capsule ? 1.0f : 0.0f;
  return s;
}

bool Gjk(const ShapeInstance& a, const ShapeInstance& b) {
  return GjkOverlap(a, b);
}

struct ClearCase {
  std::string name;
  ShapeInstance a;
  ShapeInstance b;
  std::optional<bool> expected;
};

class ClearOverlapTest : public ::testing::TestWithParam<ClearCase> {};

TEST_P(ClearOverlapTest, DecidesPlainPairsAndLeavesTheRestToGjk) {
  const ClearCase& c = GetParam();
  EXPECT_EQ(ClearOverlap(c.a, c.b), c.expected);
  EXPECT_EQ(ClearOverlap(c.b, c.a), c.expected);
  // This asks whether an answer is expected, not what it is: an expected false is checked against
  // GJK too, and only nullopt is skipped.
  if (c.expected) {
    EXPECT_EQ(Gjk(c.a, c.b), *c.expected);
  }
}

const glm::quat kQuarterTurnZ = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
constexpr auto kSphere = ShapeKind::Sphere;
constexpr auto kBox = ShapeKind::Box;
constexpr auto kCapsule = ShapeKind::Capsule;

// Two sphere radii sum to 1, so 1.1 is apart, 0.9 overlaps and exactly 1.0 is left undecided. The
// corner case has a gap of (0.4, 0.4), about 0.57 long, which exceeds 0.5. Far down the track the
// centres are 0.74 apart; less the box's 0.25 that leaves 0.49, an overlap by only 0.01.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ClearOverlapTest,
    ::testing::Values(
        ClearCase{"SpheresApart", Placed(kSphere, {}), Placed(kSphere, {1.1f, 0, 0}), false},
        ClearCase{"SpheresOverlapping", Placed(kSphere, {}), Placed(kSphere, {0.9f, 0, 0}), true},
        ClearCase{"SpheresJustTouching", Placed(kSphere, {}), Placed(kSphere, {1.0f, 0, 0}),
                  std::nullopt},
        ClearCase{"SphereBesideTheCapsuleSegment", Placed(kSphere, {0.95f, 0.9f, 0}),
                  Placed(kCapsule, {}), true},
        ClearCase{"SphereBeyondTheCapsuleCap", Placed(kSphere, {0, 2.05f, 0.0f}),
                  Placed(kCapsule, {}), false},
        ClearCase{"SphereInsideTheBox", Placed(kSphere, {0.1f, 0.2f, 0}), Placed(kBox, {}), true},
        ClearCase{"SphereOffTheBoxCorner", Placed(kSphere, {0.9f, 1.4f, 0.0f}), Placed(kBox, {}),
                  false},
        // Turned a quarter, the box is 2 wide along x: the sphere reaches it.
        ClearCase{"SphereNearATurnedBox", Placed(kSphere, {1.3f, 0, 0}),
                  Placed(kBox, {}, kQuarterTurnZ), true},
        ClearCase{"SphereFarDownTheTrackTouching", Placed(kSphere, {0, 0, 1999.0f}),
                  Placed(kBox, {0, 0, 1999.74f}), true},
        ClearCase{"BoxAndBoxAreLeftToGjk", Placed(kBox, {}), Placed(kBox, {5, 0, 0}), std::nullopt},
        ClearCase{"CapsuleAndBoxAreLeftToGjk", Placed(kCapsule, {}), Placed(kBox, {}),
                  std::nullopt}),
    [](const auto& tested) { return tested.param.name; });

// Whenever the closed form decides, GJK agrees, over shapes of every size, turn and place.
TEST(ClearOverlap, AgreesWithGjkWheneverItDecides) {
  std::mt19937 rng(7);
  auto uniform = [&](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(rng);
  };
  int decided = 0;
  for (int i = 0; i < 4000; ++i) {
    // Large base coordinates bring in float rounding, about 0.0001 near 2000, while offsets within
    // 3 keep the pairs close enough for both answers to occur.
    const glm::vec3 base{uniform(-2000, 2000), uniform(-5, 5), uniform(-2000, 2000)};
    ShapeInstance a = Placed(kSphere, base);
    a.radius = uniform(0.01f, 2.0f);
    const ShapeKind kinds[] = {kSphere, kBox, kCapsule};
    ShapeInstance b = Placed(
        kinds[i % 3], base + glm::vec3(uniform(-3, 3), uniform(-3, 3), uniform(-3, 3)),
        glm::normalize(glm::quat(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1), uniform(-1, 1))));
    b.halfExtents = {uniform(0.01f, 2), uniform(0.01f, 2), uniform(0.01f, 2)};
    b.radius = uniform(0.01f, 2.0f);
    if (b.kind == kCapsule)
      b.halfSegment = uniform(0.0f, 2.0f);
    b.axis = i % 3;
    const std::optional<bool> clear = ClearOverlap(a, b);
    if (!clear)
      continue;
    ++decided;
    EXPECT_EQ(*clear, Gjk(a, b)) << "pair " << i;
  }
  // Without this bound the test would also pass if ClearOverlap returned nullopt each time, as
  // such pairs skip the comparison.
  EXPECT_GT(decided, 3900);  // only near-touching pairs go to GJK
}

}  // namespace
}  // namespace engine::physics::detail
