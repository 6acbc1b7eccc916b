/*
 * Exercises a hierarchy of transforms through their local and world views: a test writes one view
 * and reads back the other, or a matrix, axis or converted point. World values follow from the
 * local ones and the parent chain, so many cases put a rotated, scaled or moved parent above a
 * child. A change to a parent must show in its descendants at their next read. Parent and child
 * are linked both ways, so destroying either side must undo the link.
 */
#include "engine/scene/transform.h"

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/glm_checks.h"

namespace engine {
namespace {

using fs_test::Finite;
using fs_test::kX;
using fs_test::kY;
using fs_test::kZ;
using fs_test::Near;
using fs_test::SameRotation;

// Keeps the notified transforms in call order. Tests declare it before the nodes that point to it,
// so it outlives them.
struct CountingListener final : TransformListener {
  void OnTransformParentChanged(Transform& t) override { changed.push_back(&t); }
  std::vector<Transform*> changed;
};

// A transform with no scene object and no listener.
struct Node {
  explicit Node(TransformListener* listener = nullptr) : t(nullptr, listener) {}
  Transform t;
};

TEST(Transform, DefaultsAreIdentity) {
  Node n;
  EXPECT_EQ(n.t.position(), glm::vec3(0));
  EXPECT_EQ(n.t.rotation(), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(n.t.lossyScale(), glm::vec3(1));
  EXPECT_EQ(n.t.localToWorldMatrix(), glm::mat4(1));
  EXPECT_EQ(n.t.parent(), nullptr);
  EXPECT_EQ(n.t.object(), nullptr);
}

TEST(Transform, YawedNinetyAxes) {
  Node n;
  n.t.SetEulerAngles({0, 90, 0});
  EXPECT_TRUE(Near(n.t.forward(), kX));
  EXPECT_TRUE(Near(n.t.right(), -kZ));
  EXPECT_TRUE(Near(n.t.up(), kY));
}

TEST(Transform, YawReadBackInRange) {
  const float yaws[] = {-720, -450, -90, -1, 0, 0.5f, 45, 180, 359, 360, 450, 725, 1e4f};
  for (const float yaw : yaws) {
    Node n;
    n.t.SetEulerAngles({0, yaw, 0});
    // On a root, the world and local readings must both fall in [0, 360): -450 reads back as 270
    // and 725 as 5. The comparison by DeltaAngle ignores whole turns, so 0 read as just under 360
    // also passes.
    for (const glm::vec3& e : {n.t.eulerAngles(), n.t.localEulerAngles()}) {
      EXPECT_GE(e.y, 0.0f) << yaw;
      EXPECT_LT(e.y, 360.0f) << yaw;
      EXPECT_NEAR(math::DeltaAngle(e.y, yaw), 0, 2e-3f) << yaw << " read " << e.y;
      EXPECT_NEAR(math::DeltaAngle(e.x, 0), 0, 1e-3f);
      EXPECT_NEAR(math::DeltaAngle(e.z, 0), 0, 1e-3f);
    }
  }
}

TEST(Transform, WorldYawWriteKeepsPitchAndRoll) {
  Node parent, child;
  parent.t.SetEulerAngles({10, 70, -5});
  child.t.SetParent(&parent.t);
  // The pitches stay within 60 degrees of level, away from 90, where yaw and roll can no longer be
  // told apart.
  const glm::vec3 starts[] = {{20, 40, 35}, {-30, 300, 10}, {60, 0, 200}, {0, 10, 0}};
  const float yaws[] = {0, 90, -45, 181, 359, 400};
  for (const glm::vec3& start : starts) {
    for (const float yaw : yaws) {
      SCOPED_TRACE(testing::Message()
                   << start.x << ", " << start.y << ", " << start.z << " yaw " << yaw);
      child.t.SetEulerAngles(start);
      // Reads the world angles, replaces only the yaw and writes all three back. The setter must
      // take out the parent's rotation, or pitch and roll would not survive the round trip.
      glm::vec3 e = child.t.eulerAngles();
      e.y = yaw;
      child.t.SetEulerAngles(e);
      const glm::vec3 after = child.t.eulerAngles();
      EXPECT_NEAR(math::DeltaAngle(after.x, start.x), 0, 2e-3f);
      EXPECT_NEAR(math::DeltaAngle(after.z, start.z), 0, 2e-3f);
      EXPECT_NEAR(math::DeltaAngle(after.y, yaw), 0, 2e-3f);
    }
  }
}

TEST(Transform, RotateSelfTurnsAboutLocalUp) {
  Node n;
  n.t.SetEulerAngles({30, 20, 10});
  // Taken before the turn: a quarter turn about the own up axis moves forward onto the old right,
  // and right onto the old backward direction.
  const glm::vec3 right = n.t.right(), up = n.t.up(), forward = n.t.forward();
  n.t.Rotate({0, 90, 0}, Space::Self);
  EXPECT_TRUE(Near(n.t.forward(), right));
  EXPECT_TRUE(Near(n.t.up(), up));
  EXPECT_TRUE(Near(n.t.right(), -forward));

  // Same through the axis-angle overload.
  Node m;
  m.t.SetEulerAngles({30, 20, 10});
  m.t.Rotate(kY, 90, Space::Self);
  EXPECT_TRUE(SameRotation(m.t.rotation(), n.t.rotation()));

  // World space: about the world up, whatever the own tilt.
  Node w;
  w.t.SetEulerAngles({30, 0, 0});
  const glm::vec3 before = w.t.forward();
  w.t.Rotate({0, 90, 0}, Space::World);
  EXPECT_TRUE(Near(w.t.forward(), math::EulerToQuat({0, 90, 0}) * before));
}

TEST(Transform, RotateWorldUnderARotatedParent) {
  Node parent, child;
  // The roll lays the parent's x and y axes across the world ones, so applying the world turn
  // directly to the local rotation would turn about the wrong axis. The turn must multiply the
  // world rotation from the left.
  parent.t.SetEulerAngles({0, 0, 90});
  child.t.SetParent(&parent.t);
  const glm::quat before = child.t.rotation();
  child.t.Rotate({0, 45, 0}, Space::World);
  EXPECT_TRUE(SameRotation(child.t.rotation(), math::EulerToQuat({0, 45, 0}) * before));
}

TEST(Transform, ZeroDirectionLeavesRotationAlone) {
  for (const glm::vec3& dir : {glm::vec3(0), glm::vec3(1e-7f, 0, 0), glm::vec3(0, -1e-7f, 1e-7f)}) {
    Node n;
    n.t.SetPosition({1, 2, 3});
    n.t.SetEulerAngles({10, 20, 30});
    const glm::quat before = n.t.rotation();
    n.t.SetForward(dir);
    EXPECT_EQ(n.t.rotation(), before);
    // At coordinate 1, adding 1e-7 rounds to one float step of about 1.2e-7, so LookAt can also
    // receive a tiny non-zero offset. It must treat that as no direction and keep the rotation bit
    // for bit.
    n.t.LookAt(n.t.position() + dir);
    EXPECT_EQ(n.t.rotation(), before);
  }
}

TEST(Transform, LookAtAndSetForward) {
  Node n, target;
  n.t.SetPosition({1, 0, 1});
  target.t.SetPosition({1, 0, 5});
  n.t.LookAt(target.t);
  EXPECT_TRUE(Near(n.t.forward(), kZ));
  n.t.LookAt({5, 0, 1});
  EXPECT_TRUE(Near(n.t.forward(), kX));
  EXPECT_TRUE(Near(n.t.up(), kY));
  n.t.SetForward({0, 0, -2});
  EXPECT_TRUE(Near(n.t.forward(), -kZ));
  // This direction is parallel to the world up, so the cross product of the two is zero and cannot
  // supply the right axis.
  n.t.SetForward({0, -1, 0});  // straight down: no NaN
  EXPECT_TRUE(Near(n.t.forward(), -kY));
}

TEST(Transform, ZeroScaleParentInversesStayFinite) {
  Node parent, child;
  parent.t.SetPosition({1, 2, 3});
  parent.t.SetEulerAngles({10, 20, 30});
  // Scale 0 on y makes the world matrix singular, so a plain inverse would divide by zero. The
  // child inherits this through its parent.
  parent.t.SetLocalScale({2, 0, 3});
  child.t.SetParent(&parent.t, false);
  child.t.SetLocalPosition({1, 1, 1});

  EXPECT_TRUE(Finite(parent.t.worldToLocalMatrix()));
  EXPECT_TRUE(Finite(child.t.worldToLocalMatrix()));
  for (const glm::vec3& p : {glm::vec3(0), glm::vec3(5, -3, 2), glm::vec3(1, 2, 3)}) {
    EXPECT_TRUE(Finite(parent.t.InverseTransformPoint(p)));
    EXPECT_TRUE(Finite(child.t.InverseTransformPoint(p)));
    EXPECT_TRUE(Finite(child.t.InverseTransformVector(p)));
  }
  // Points in the parent's flattened plane still round-trip.
  const glm::vec3 local{0.5f, 0, -2};
  EXPECT_TRUE(Near(parent.t.InverseTransformPoint(parent.t.TransformPoint(local)), local, 1e-4f));

  // World setters below the flat parent stay finite too.
  child.t.SetPosition({4, 4, 4});
  EXPECT_TRUE(Finite(child.t.localPosition()));
  Node other;
  other.t.SetPosition({7, 8, 9});
  // Keeping the world scale would need 1 / 0 on the flat axis; the local scale must come out
  // finite instead.
  other.t.SetParent(&parent.t, true);
  EXPECT_TRUE(Finite(other.t.localPosition()));
  EXPECT_TRUE(Finite(other.t.localScale()));
  EXPECT_TRUE(Finite(other.t.lossyScale()));
}

TEST(Transform, ChildWorldFollowsParentAndVersionIncreases) {
  Node parent, child, grandchild;
  parent.t.SetPosition({1, 0, 0});
  child.t.SetParent(&parent.t, false);
  child.t.SetLocalPosition({0, 0, 2});
  grandchild.t.SetParent(&child.t, false);
  grandchild.t.SetLocalPosition({0, 1, 0});
  EXPECT_TRUE(Near(child.t.position(), {1, 0, 2}));

  // Reading the version must take moved ancestors into account: the parent's changes below never
  // write to the child itself, yet the child's version has to grow.
  const std::uint32_t v0 = child.t.changeVersion();
  const std::uint32_t g0 = grandchild.t.changeVersion();
  EXPECT_EQ(child.t.changeVersion(), v0);  // nothing moved
  parent.t.SetPosition({5, 0, 0});
  parent.t.SetEulerAngles({0, 90, 0});  // second change while the subtree is dirty
  const std::uint32_t v1 = child.t.changeVersion();
  EXPECT_GT(v1, v0);
  EXPECT_GT(grandchild.t.changeVersion(), g0);
  // Yaw 90 turns the child's offset (0, 0, 2) into (2, 0, 0), so x is 5 + 2 = 7; the grandchild's
  // offset along y is not affected.
  EXPECT_TRUE(Near(child.t.position(), {7, 0, 0}));
  EXPECT_TRUE(Near(grandchild.t.position(), {7, 1, 0}));
  EXPECT_TRUE(Near(child.t.forward(), kX));

  // Every change after a read increases the version again.
  parent.t.SetLocalScale({2, 2, 2});
  const std::uint32_t v2 = child.t.changeVersion();
  EXPECT_GT(v2, v1);
  EXPECT_TRUE(Near(grandchild.t.position(), {9, 2, 0}));
  // A change of the child only does not touch the parent.
  const std::uint32_t p0 = parent.t.changeVersion();
  child.t.SetLocalPosition({0, 0, 3});
  EXPECT_EQ(parent.t.changeVersion(), p0);
  EXPECT_GT(child.t.changeVersion(), v2);
  // Writing the same value is not a change.
  const std::uint32_t v3 = child.t.changeVersion();
  child.t.SetLocalPosition({0, 0, 3});
  EXPECT_EQ(child.t.changeVersion(), v3);
}

TEST(Transform, SetParentKeepWorldOrLocal) {
  CountingListener listener;
  Node parent, child(&listener);
  parent.t.SetPosition({10, 0, 0});
  parent.t.SetEulerAngles({0, 90, 0});
  parent.t.SetLocalScale({2, 2, 2});
  child.t.SetPosition({1, 2, 3});
  child.t.SetEulerAngles({0, 30, 0});

  ASSERT_TRUE(child.t.SetParent(&parent.t, true));
  EXPECT_EQ(listener.changed.size(), 1u);
  EXPECT_EQ(child.t.parent(), &parent.t);
  EXPECT_TRUE(Near(child.t.position(), {1, 2, 3}, 1e-4f));
  EXPECT_TRUE(SameRotation(child.t.rotation(), math::EulerToQuat({0, 30, 0})));
  EXPECT_TRUE(Near(child.t.lossyScale(), glm::vec3(1), 1e-5f));
  EXPECT_TRUE(Near(child.t.localScale(), glm::vec3(0.5f), 1e-5f));

  // Back to the root keeping the world placement.
  ASSERT_TRUE(child.t.SetParent(nullptr, true));
  EXPECT_TRUE(Near(child.t.localPosition(), {1, 2, 3}, 1e-4f));
  EXPECT_TRUE(Near(child.t.localScale(), glm::vec3(1), 1e-5f));

  // keepWorld = false keeps the local values.
  child.t.SetLocalPosition({1, 2, 3});
  ASSERT_TRUE(child.t.SetParent(&parent.t, false));
  EXPECT_EQ(child.t.localPosition(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(Near(child.t.position(), parent.t.TransformPoint({1, 2, 3})));
  // Scaling (1, 2, 3) by 2 gives (2, 4, 6); yaw 90 maps x to -z and z to x, giving (6, 4, -2); the
  // parent's position then adds 10 to x.
  EXPECT_TRUE(Near(child.t.position(), {10 + 6, 4, -2}, 1e-4f));
  EXPECT_EQ(listener.changed.size(), 3u);

  // Same parent again: no change, no call.
  EXPECT_TRUE(child.t.SetParent(&parent.t));
  EXPECT_EQ(listener.changed.size(), 3u);
}

TEST(Transform, SetParentRefusesCycles) {
  CountingListener listener;
  Node a(&listener), b(&listener), c(&listener);
  b.t.SetParent(&a.t);
  c.t.SetParent(&b.t);
  listener.changed.clear();
  EXPECT_FALSE(a.t.SetParent(&c.t));
  EXPECT_FALSE(a.t.SetParent(&b.t));
  EXPECT_FALSE(a.t.SetParent(&a.t));
  EXPECT_EQ(a.t.parent(), nullptr);
  EXPECT_EQ(a.t.childCount(), 1u);
  EXPECT_TRUE(listener.changed.empty());
  EXPECT_TRUE(c.t.IsChildOf(a.t));
  EXPECT_TRUE(c.t.IsChildOf(c.t));
  EXPECT_FALSE(a.t.IsChildOf(c.t));
  EXPECT_EQ(&c.t.root(), &a.t);
}

TEST(Transform, SiblingOrder) {
  Node parent, a, b, c;
  for (Node* n : {&a, &b, &c})
    n->t.SetParent(&parent.t);
  auto order = [&] {
    std::vector<Transform*> out;
    for (std::size_t i = 0; i < parent.t.childCount(); ++i)
      out.push_back(parent.t.GetChild(i));
    return out;
  };
  EXPECT_EQ(order(), (std::vector<Transform*>{&a.t, &b.t, &c.t}));
  EXPECT_EQ(parent.t.children(), order());
  EXPECT_EQ(c.t.GetSiblingIndex(), 2u);
  c.t.SetAsFirstSibling();
  EXPECT_EQ(order(), (std::vector<Transform*>{&c.t, &a.t, &b.t}));
  c.t.SetAsLastSibling();
  EXPECT_EQ(order(), (std::vector<Transform*>{&a.t, &b.t, &c.t}));
  // The index is the final position: a leaves slot 0, b and c move up, and a goes back in at slot
  // 1.
  a.t.SetSiblingIndex(1);
  EXPECT_EQ(order(), (std::vector<Transform*>{&b.t, &a.t, &c.t}));
  b.t.SetSiblingIndex(99);  // clamped
  EXPECT_EQ(order(), (std::vector<Transform*>{&a.t, &c.t, &b.t}));
  EXPECT_EQ(b.t.GetSiblingIndex(), 2u);
  EXPECT_EQ(parent.t.GetChild(3), nullptr);
  EXPECT_EQ(parent.t.GetSiblingIndex(), 0u);
  parent.t.SetSiblingIndex(4);  // a root: no effect
}

TEST(Transform, RemoveFromParentNoNotifyAndDestruction) {
  CountingListener listener;
  Node parent;
  Node child(&listener);
  child.t.SetParent(&parent.t, false);
  child.t.SetLocalPosition({1, 2, 3});
  parent.t.SetPosition({10, 0, 0});
  listener.changed.clear();
  // The local values are kept, so the world position jumps from (11, 2, 3) to (1, 2, 3).
  child.t.RemoveFromParentNoNotify();
  EXPECT_EQ(child.t.parent(), nullptr);
  EXPECT_EQ(parent.t.childCount(), 0u);
  EXPECT_TRUE(listener.changed.empty());
  EXPECT_EQ(child.t.localPosition(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(Near(child.t.position(), {1, 2, 3}));

  // Destroying a child leaves the parent's list; destroying a parent orphans children.
  auto p = std::make_unique<Node>();
  auto c = std::make_unique<Node>();
  auto d = std::make_unique<Node>();
  c->t.SetParent(&p->t);
  d->t.SetParent(&p->t);
  c.reset();
  EXPECT_EQ(p->t.childCount(), 1u);
  EXPECT_EQ(p->t.GetChild(0), &d->t);
  p->t.SetPosition({3, 0, 0});
  d->t.SetLocalPosition({1, 0, 0});
  EXPECT_TRUE(Near(d->t.position(), {4, 0, 0}));
  // The world position 4 was already read with the parent in place. Losing the parent must also
  // invalidate it, so that the next read gives the local value 1.
  p.reset();
  EXPECT_EQ(d->t.parent(), nullptr);
  EXPECT_TRUE(Near(d->t.position(), {1, 0, 0}));
}

TEST(Transform, ConversionsAndMatrices) {
  Node parent, child;
  parent.t.SetPosition({1, 2, 3});
  parent.t.SetEulerAngles({15, 40, -25});
  // Uneven scale above a rotated child skews the child's axes, so the inverse must undo the full
  // matrix and cannot be built from the child's world position, rotation and scale alone.
  parent.t.SetLocalScale({2, 3, 0.5f});
  child.t.SetParent(&parent.t, false);
  child.t.SetLocalPosition({-1, 0.5f, 2});
  child.t.SetLocalEulerAngles({5, -60, 80});
  child.t.SetLocalScale({1.5f, 1, 2});

  const glm::mat4 product = child.t.localToWorldMatrix() * child.t.worldToLocalMatrix();
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r)
      EXPECT_NEAR(product[c][r], c == r ? 1 : 0, 1e-5f);
  }
  const glm::vec3 p{0.3f, -2, 7};
  EXPECT_TRUE(Near(child.t.InverseTransformPoint(child.t.TransformPoint(p)), p, 1e-4f));
  // A local point is scaled, then rotated, then moved, and the parent's transform is applied last.
  EXPECT_TRUE(Near(child.t.TransformPoint(p),
                   parent.t.TransformPoint(child.t.localPosition() +
                                           child.t.localRotation() * (child.t.localScale() * p)),
                   1e-4f));
  EXPECT_TRUE(Near(child.t.TransformPoint(glm::vec3(0)), child.t.position()));
  // Directions ignore scale; vectors do not; neither translates.
  EXPECT_TRUE(Near(child.t.TransformDirection(kZ), child.t.forward()));
  EXPECT_NEAR(glm::length(child.t.TransformDirection(p)), glm::length(p), 1e-4f);
  EXPECT_TRUE(Near(child.t.InverseTransformDirection(child.t.TransformDirection(p)), p, 1e-4f));
  EXPECT_TRUE(Near(child.t.TransformVector(p),
                   child.t.TransformPoint(p) - child.t.TransformPoint(glm::vec3(0)), 1e-4f));
  EXPECT_TRUE(Near(child.t.InverseTransformVector(child.t.TransformVector(p)), p, 1e-4f));

  // lossyScale: exact for aligned scales.
  Node a, b;
  a.t.SetLocalScale({2, 3, 4});
  b.t.SetParent(&a.t, false);
  b.t.SetLocalScale({0.5f, 2, -1});
  // The scales multiply per axis: 2 * 0.5, 3 * 2 and 4 * -1. Without rotation no skew arises, and
  // the sign survives.
  EXPECT_TRUE(Near(b.t.lossyScale(), {1, 6, -4}));
}

TEST(Transform, WorldSettersUnderAParent) {
  Node parent, child;
  parent.t.SetPosition({0, 5, 0});
  parent.t.SetEulerAngles({0, 90, 0});
  parent.t.SetLocalScale({2, 2, 2});
  child.t.SetParent(&parent.t, false);
  // Both values are in world space, so the setter must undo the parent's offset, quarter turn and
  // double scale.
  child.t.SetPositionAndRotation({3, 3, 3}, math::EulerToQuat({10, 20, 30}));
  EXPECT_TRUE(Near(child.t.position(), {3, 3, 3}, 1e-4f));
  EXPECT_TRUE(SameRotation(child.t.rotation(), math::EulerToQuat({10, 20, 30})));
  // Zero quaternions from outside are identity.
  child.t.SetRotation(glm::quat(0, 0, 0, 0));
  EXPECT_TRUE(SameRotation(child.t.rotation(), glm::quat(1, 0, 0, 0)));
  child.t.SetLocalRotation(glm::quat(0, 0, 0, 0));
  EXPECT_EQ(child.t.localRotation(), glm::quat(1, 0, 0, 0));
  // glm takes w first, so this is the identity with length 2; it must be stored normalised.
  child.t.SetLocalRotation(glm::quat(2, 0, 0, 0));
  EXPECT_EQ(child.t.localRotation(), glm::quat(1, 0, 0, 0));
}

TEST(Transform, RotateAroundAndCopyLocal) {
  Node n;
  n.t.SetPosition({1, 0, 0});
  // Moves the position around the pivot and turns the transform by the same angle: (1, 0, 0) goes
  // to (0, 0, -1).
  n.t.RotateAround(glm::vec3(0), kY, 90);
  EXPECT_TRUE(Near(n.t.position(), {0, 0, -1}));
  EXPECT_TRUE(SameRotation(n.t.rotation(), math::EulerToQuat({0, 90, 0})));
  n.t.RotateAround({0, 0, -2}, glm::vec3(0), 45);  // zero axis: nothing
  EXPECT_TRUE(Near(n.t.position(), {0, 0, -1}));

  Node parent, copy;
  copy.t.SetParent(&parent.t);
  n.t.SetLocalScale({1, 2, 3});
  // Takes over the local position, rotation and scale only; each side keeps its own parent.
  copy.t.CopyLocalFrom(n.t);
  EXPECT_EQ(copy.t.localPosition(), n.t.localPosition());
  EXPECT_EQ(copy.t.localRotation(), n.t.localRotation());
  EXPECT_EQ(copy.t.localScale(), n.t.localScale());
  EXPECT_EQ(copy.t.parent(), &parent.t);
  EXPECT_EQ(n.t.parent(), nullptr);
}

}  // namespace
}  // namespace engine
