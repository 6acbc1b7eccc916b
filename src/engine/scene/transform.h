#pragma once
// Transform: a scene object's placement (local position, rotation, scale) in a hierarchy.
//
// Each scene object embeds one by value. World values (matrices, position, rotation) are
// cached: changing a local value marks the transform and its subtree dirty (stopping at
// nodes that are already dirty, so a dirty node's descendants are always dirty), and
// reading a world value recomputes lazily from the nearest clean ancestor.
//
// Conventions are those of engine/math.h (y up, z forward, x right; Euler degrees applied
// z, then x, then y; every Euler component read back in [0, 360)).

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class SceneObject;
class Transform;

// Told about hierarchy changes of a transform (the scene object updates its activation).
class TransformListener {
 public:
  // Called after the parent of `t` changed through SetParent.
  virtual void OnTransformParentChanged(Transform& t) = 0;

 protected:
  ~TransformListener() = default;
};

// Told each time the world placement of a watched transform may have changed (the same
// moments its changeVersion() increases), so a system can follow what moves instead of
// scanning what exists. Called from inside the change: read nothing back, note it.
class TransformWatcher {
 public:
  virtual void OnTransformChanged(Transform& t) = 0;

 protected:
  ~TransformWatcher() = default;
};

enum class Space { Self, World };

class Transform {
 public:
  // `object` is only stored (object() returns it); `listener` may be null.
  Transform(SceneObject* object, TransformListener* listener);
  // Leaves the parent's child list and orphans the children (they keep their local values),
  // without notifying anyone. The scene object normally detaches everything first.
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  Transform(Transform&&) = delete;
  Transform& operator=(Transform&&) = delete;

  [[nodiscard]] SceneObject* object() const { return object_; }
  // Copies local position, rotation and scale (not the hierarchy).
  void CopyLocalFrom(const Transform& other);

  // ---- Local placement (relative to the parent) -------------------------------------
  [[nodiscard]] const glm::vec3& localPosition() const { return localPosition_; }
  [[nodiscard]] const glm::quat& localRotation() const { return localRotation_; }
  [[nodiscard]] const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& position);
  // A zero or non-finite quaternion becomes identity; others are normalised.
  void SetLocalRotation(const glm::quat& rotation);
  void SetLocalScale(const glm::vec3& scale);
  void SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
  [[nodiscard]] glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // ---- World placement --------------------------------------------------------------
  [[nodiscard]] glm::vec3 position() const;
  void SetPosition(const glm::vec3& position);
  [[nodiscard]] glm::quat rotation() const;
  void SetRotation(const glm::quat& rotation);
  [[nodiscard]] glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
  // World scale, approximated as the diagonal of the world rotation-scale matrix with the
  // world rotation removed (exact without skew, i.e. uniform or axis-aligned scales).
  [[nodiscard]] glm::vec3 lossyScale() const;

  // World axes of this transform (unit length).
  [[nodiscard]] glm::vec3 forward() const;
  [[nodiscard]] glm::vec3 right() const;
  [[nodiscard]] glm::vec3 up() const;
  // Turns so that forward() is `direction` (world up kept as up as possible). A direction
  // shorter than math::kNormalizeEpsilon leaves the rotation unchanged.
  void SetForward(const glm::vec3& direction);
  // Turns forward() toward a world point; unchanged when the point is (nearly) here.
  void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
  void LookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
  // Applies the Euler rotation (degrees) in this transform's own frame (Self: the rotation
  // is post-multiplied, so (0, a, 0) turns about the local up) or in world axes (World).
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
  // Turns position and rotation about the world axis through a world point.
  void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);

  // ---- Conversions ------------------------------------------------------------------
  // Points: full placement. Directions: rotation only (length kept). Vectors: rotation
  // and scale, no translation.
  [[nodiscard]] glm::vec3 TransformPoint(const glm::vec3& point) const;
  [[nodiscard]] glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
  [[nodiscard]] glm::vec3 TransformDirection(const glm::vec3& direction) const;
  [[nodiscard]] glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;
  [[nodiscard]] glm::vec3 TransformVector(const glm::vec3& vector) const;
  [[nodiscard]] glm::vec3 InverseTransformVector(const glm::vec3& vector) const;
  [[nodiscard]] glm::mat4 localToWorldMatrix() const;
  // Zero-scale safe: every scale axis that is 0 inverts to 0, so the result is finite
  // (the flattened axis maps to 0 instead of infinity).
  [[nodiscard]] glm::mat4 worldToLocalMatrix() const;

  // ---- Hierarchy --------------------------------------------------------------------
  [[nodiscard]] Transform* parent() const { return parent_; }
  [[nodiscard]] Transform& root();
  // Makes this a child of `parent` (null: a root), as its last child. keepWorld keeps
  // the world placement (the local values are recomputed); otherwise the local values are
  // kept. Refuses, returning false and changing nothing, when `parent` is this transform
  // or one of its descendants. Setting the current parent again changes nothing and
  // returns true. The listener is called after every actual change.
  bool SetParent(Transform* parent, bool keepWorld = true);
  [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
  [[nodiscard]] std::size_t childCount() const { return children_.size(); }
  // Null when the index is out of range.
  [[nodiscard]] Transform* GetChild(std::size_t index) const;
  // Index among the parent's children; 0 for a root.
  [[nodiscard]] std::size_t GetSiblingIndex() const;
  // Moves among the siblings (the index is clamped); no effect for a root.
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling();
  void SetAsLastSibling();
  // True when `ancestor` is this transform or one of its ancestors.
  [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;
  // For the scene object's destroy path: leaves the parent's child list without calling
  // the listener and without changing the local values.
  void RemoveFromParentNoNotify();

  // Increases whenever the WORLD placement of this transform may have changed: its own
  // local change, any ancestor's change, a parent change. Reading it brings the cached
  // world values up to date, so every change after a read increases it again; an
  // unchanged transform answers from the cache. Consumers (physics) keep the last value
  // they synchronised and compare.
  [[nodiscard]] std::uint32_t changeVersion() const;

  // One watcher per transform (the physics system for a collider's object); null for none.
  // Changes that happen while the world values are already stale are not told again: the
  // watcher reads changeVersion() when it synchronises, which makes the next change tell.
  // `key` is the watcher's own (what it filed this transform under); stored, not read.
  void SetWatcher(TransformWatcher* watcher, std::uint32_t key = 0) {
    watcher_ = watcher;
    watchKey_ = key;
  }
  [[nodiscard]] TransformWatcher* watcher() const { return watcher_; }
  [[nodiscard]] std::uint32_t watchKey() const { return watchKey_; }
  // Tells the watcher as a change would (a scene object's layer change uses it).
  void NotifyWatcher() {
    if (watcher_ != nullptr)
      watcher_->OnTransformChanged(*this);
  }

 private:
  void MarkDirty();
  void UpdateWorld() const;
  void UpdateInverse() const;
  void DetachFromParent();

  SceneObject* object_;
  TransformListener* listener_;
  TransformWatcher* watcher_ = nullptr;
  std::uint32_t watchKey_ = 0;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};

  // World cache. Invariant, per flag: a dirty node's descendants are dirty.
  mutable glm::mat4 localToWorld_{1.0f};
  mutable glm::mat4 worldToLocal_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable std::uint32_t version_ = 0;
  mutable bool worldDirty_ = false;
  mutable bool inverseDirty_ = false;
};

}  // namespace engine
