/*
 * Stores position, rotation and scale relative to the parent and derives the world matrix and its
 * inverse only when they are read. Local setters write the fields and call MarkDirty, which
 * spreads down the tree; getters call UpdateWorld or UpdateInverse, which first bring the
 * ancestors up to date. World setters convert their input into the parent's space and then use the
 * local setters. SetParent changes the links, optionally recomputes the local values to keep the
 * world placement, and tells the listener last.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/math.h"

namespace engine {
namespace {

const glm::vec3 kForward(0.0f, 0.0f, 1.0f);
const glm::vec3 kRight(1.0f, 0.0f, 0.0f);
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

// 1 / s, or 0 for a zero (or denormal) scale, whose reciprocal would not be finite.
float InverseScale(float s) {
  return std::abs(s) < FLT_MIN ? 0.0f : 1.0f / s;
}

// The diagonal of the rotation-scale matrix m once `rotation` is removed from it.
glm::vec3 ScaleOf(const glm::mat3& m, const glm::quat& rotation) {
  // The conjugate undoes a unit rotation, so R^T * (R * S) leaves S, and a scale of (2, 3, 4)
  // comes back as that diagonal. Shear, which a rotated child of an unevenly scaled parent can
  // have, lands off the diagonal and is dropped.
  const glm::mat3 unrotated = glm::mat3_cast(glm::conjugate(rotation)) * m;
  return {unrotated[0][0], unrotated[1][1], unrotated[2][2]};
}

// Leaves the threshold to SafeNormalize, which decides what is too short to give a direction.
bool IsNearZero(const glm::vec3& v) {
  return math::SafeNormalize(v) == glm::vec3(0.0f);
}

}  // namespace

Transform::Transform(SceneObject* object, TransformListener* listener)
    : object_(object), listener_(listener) {}

// Children outlive their parent as roots. They keep their local values, now read as world values,
// so their caches must be marked dirty. The listener is not called.
Transform::~Transform() {
  DetachFromParent();
  for (Transform* child : children_) {
    child->parent_ = nullptr;
    child->MarkDirty();
  }
}

// Copies placement only; parent, children and listener stay as they are.
void Transform::CopyLocalFrom(const Transform& other) {
  if (&other == this)
    return;
  localPosition_ = other.localPosition_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
  MarkDirty();
}

// ---- Cache --------------------------------------------------------------------------

void Transform::MarkDirty() {
  // Invariant: a dirty node's descendants are dirty, so a fully dirty node ends the walk.
  if (worldDirty_ && inverseDirty_)
    return;
  worldDirty_ = true;
  inverseDirty_ = true;
  // Counts changes since the last read, not calls. From a clean node at version 4, two moves in a
  // row give 5, because the second finds both flags set and returns above.
  ++version_;
  NotifyWatcher();
  for (Transform* child : children_)
    child->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!worldDirty_)
    return;
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  glm::mat4 local(1.0f);
  // The columns are the rotated axes, each stretched by its own scale, with the position as the
  // fourth: T * R * S, so scale applies first.
  local[0] = glm::vec4(r[0] * localScale_.x, 0.0f);
  local[1] = glm::vec4(r[1] * localScale_.y, 0.0f);
  local[2] = glm::vec4(r[2] * localScale_.z, 0.0f);
  local[3] = glm::vec4(localPosition_, 1.0f);
  if (parent_ != nullptr) {
    parent_->UpdateWorld();
    localToWorld_ = parent_->localToWorld_ * local;
    // Normalized because rounding errors in the products would otherwise build up along deep
    // hierarchies.
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
  }
  worldDirty_ = false;
}

void Transform::UpdateInverse() const {
  if (!inverseDirty_)
    return;
  // inverse(T R S) = S^-1 R^T T^-1, with every zero scale axis inverted to 0.
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  const glm::vec3 invScale(InverseScale(localScale_.x), InverseScale(localScale_.y),
                           InverseScale(localScale_.z));
  glm::mat3 m;
  for (int column = 0; column < 3; ++column) {
    // Reading r[row][column] transposes the rotation, and scaling by row puts S^-1 on the left.
    // For scale (2, 0, 1) the factors are 0.5, 0 and 1, so points map to 0 on the flattened axis
    // instead of to infinity.
    for (int row = 0; row < 3; ++row)
      m[column][row] = invScale[row] * r[row][column];
  }
  glm::mat4 local(m);
  // The translation must be undone before rotation and scale, so it passes through m: at position
  // 10 with scale 2 the offset is -5, and a point at 14 maps to 7 - 5 = 2.
  local[3] = glm::vec4(-(m * localPosition_), 1.0f);
  if (parent_ != nullptr) {
    parent_->UpdateInverse();
    // The reverse order of UpdateWorld: a world point goes through the parent's inverse first,
    // then this node's.
    worldToLocal_ = local * parent_->worldToLocal_;
  } else {
    worldToLocal_ = local;
  }
  inverseDirty_ = false;
}

std::uint32_t Transform::changeVersion() const {
  // Clears worldDirty_, without which MarkDirty could return early at the next change and leave
  // the version as it was.
  UpdateWorld();
  return version_;
}

// ---- Local placement ----------------------------------------------------------------

void Transform::SetLocalPosition(const glm::vec3& position) {
  if (position == localPosition_)
    return;
  localPosition_ = position;
  MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
  // Normalized before the comparison, since the stored value is in that form. The test is exact,
  // so q and -q, though the same rotation, count as a change.
  const glm::quat q = math::SafeNormalize(rotation);
  if (q == localRotation_)
    return;
  localRotation_ = q;
  MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
  if (scale == localScale_)
    return;
  localScale_ = scale;
  MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  const glm::quat q = math::SafeNormalize(rotation);
  if (position == localPosition_ && q == localRotation_)
    return;
  // Both fields are stored before the single MarkDirty, so a watcher reading the transform then
  // does not see the new position with the old rotation.
  localPosition_ = position;
  localRotation_ = q;
  MarkDirty();
}

glm::vec3 Transform::localEulerAngles() const {
  return math::QuatToEuler(localRotation_);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(math::EulerToQuat(degrees));
}

// ---- World placement ----------------------------------------------------------------

glm::vec3 Transform::position() const {
  UpdateWorld();
  return glm::vec3(localToWorld_[3]);
}

// Under an unrotated parent at (10, 0, 0) with scale 2, the world point (14, 0, 0) is stored as
// (2, 0, 0). An axis on which an ancestor has zero scale cannot be reached this way.
void Transform::SetPosition(const glm::vec3& position) {
  SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(position) : position);
}

glm::quat Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

// Solves parent * local = q for local. With the parent at 90 degrees and a target of 120 about the
// same axis, the local rotation is 30.
void Transform::SetRotation(const glm::quat& rotation) {
  const glm::quat q = math::SafeNormalize(rotation);
  SetLocalRotation(parent_ != nullptr ? glm::conjugate(parent_->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const {
  return math::QuatToEuler(rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(math::EulerToQuat(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  if (parent_ == nullptr) {
    SetLocalPositionAndRotation(position, rotation);
    return;
  }
  SetLocalPositionAndRotation(parent_->InverseTransformPoint(position),
                              glm::conjugate(parent_->rotation()) * math::SafeNormalize(rotation));
}

glm::vec3 Transform::lossyScale() const {
  UpdateWorld();
  return ScaleOf(glm::mat3(localToWorld_), worldRotation_);
}

glm::vec3 Transform::forward() const {
  return rotation() * kForward;
}
glm::vec3 Transform::right() const {
  return rotation() * kRight;
}
glm::vec3 Transform::up() const {
  return rotation() * kUp;
}

void Transform::SetForward(const glm::vec3& direction) {
  if (IsNearZero(direction))
    return;
  SetRotation(math::LookRotation(direction));
}

// A target at this position gives no direction, so the rotation is kept.
void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
  const glm::vec3 direction = worldPoint - position();
  if (IsNearZero(direction))
    return;
  SetRotation(math::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) {
  LookAt(target.position(), worldUp);
}

// The side of the multiplication picks the axes: q on the right turns about the object's own axes,
// q on the left about the world's.
void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
  const glm::quat q = math::EulerToQuat(eulerDegrees);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
  const glm::quat q = math::AngleAxis(degrees, axis);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

// Turns the offset from the point and the orientation by the same q. With the point at (2, 0, 0)
// and the object at (5, 0, 0), 180 degrees about Y turns the offset (3, 0, 0) into (-3, 0, 0),
// giving (-1, 0, 0).
void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  if (IsNearZero(axis))
    return;
  const glm::quat q = math::AngleAxis(degrees, axis);
  SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

// ---- Conversions --------------------------------------------------------------------

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
  UpdateWorld();
  return glm::vec3(localToWorld_ * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
  UpdateInverse();
  return glm::vec3(worldToLocal_ * glm::vec4(point, 1.0f));
}

// Applies rotation only, so length is kept; TransformVector also applies scale, and TransformPoint
// scale and position.
glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const {
  return rotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
  return glm::conjugate(rotation()) * direction;
}

glm::vec3 Transform::TransformVector(const glm::vec3& vector) const {
  UpdateWorld();
  return glm::mat3(localToWorld_) * vector;
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& vector) const {
  UpdateInverse();
  return glm::mat3(worldToLocal_) * vector;
}

glm::mat4 Transform::localToWorldMatrix() const {
  UpdateWorld();
  return localToWorld_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
  UpdateInverse();
  return worldToLocal_;
}

// ---- Hierarchy ----------------------------------------------------------------------

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr)
    t = t->parent_;
  return *t;
}

bool Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_)
    return true;
  // IsChildOf counts the node itself, so this refuses both self-parenting and cycles, leaving
  // everything unchanged.
  if (parent != nullptr && parent->IsChildOf(*this))
    return false;

  glm::vec3 worldPosition(0.0f);
  glm::quat worldRotation(1.0f, 0.0f, 0.0f, 0.0f);
  glm::mat3 worldRotationScale(1.0f);
  // Captured before the links change, because afterwards the old parent's placement can no longer
  // be reached from here.
  if (keepWorld) {
    UpdateWorld();
    worldPosition = glm::vec3(localToWorld_[3]);
    worldRotation = worldRotation_;
    worldRotationScale = glm::mat3(localToWorld_);
  }

  DetachFromParent();
  parent_ = parent;
  if (parent != nullptr)
    parent->children_.push_back(this);

  if (keepWorld) {
    if (parent != nullptr) {
      localPosition_ = parent->InverseTransformPoint(worldPosition);
      localRotation_ = math::SafeNormalize(glm::conjugate(parent->rotation()) * worldRotation);
      // Expresses the old world axes in the new parent's space and reads the scale off them: world
      // scale 6 under a parent of scale 2 becomes 3. Any shear is lost, so the kept placement is
      // then approximate.
      const glm::mat3 localRotationScale =
          glm::mat3(parent->worldToLocalMatrix()) * worldRotationScale;
      localScale_ = ScaleOf(localRotationScale, localRotation_);
    } else {
      localPosition_ = worldPosition;
      localRotation_ = worldRotation;
      localScale_ = ScaleOf(worldRotationScale, worldRotation);
    }
  }
  // Marked before the listener is called, so its callbacks read the placement under the new
  // parent.
  MarkDirty();
  if (listener_ != nullptr)
    listener_->OnTransformParentChanged(*this);
  return true;
}

Transform* Transform::GetChild(std::size_t index) const {
  return index < children_.size() ? children_[index] : nullptr;
}

std::size_t Transform::GetSiblingIndex() const {
  if (parent_ == nullptr)
    return 0;
  const auto& siblings = parent_->children_;
  return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) -
                                  siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
  if (parent_ == nullptr)
    return;
  auto& siblings = parent_->children_;
  const std::size_t current = GetSiblingIndex();
  // The list holds at least this node, so size() - 1 cannot wrap around.
  index = std::min(index, siblings.size() - 1);
  if (index == current)
    return;
  // Erasing first makes index the final position: moving A to 2 in A B C D leaves B C D, then
  // gives B C A D. Order does not affect placement, so nothing is marked dirty.
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(current));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsFirstSibling() {
  SetSiblingIndex(0);
}

void Transform::SetAsLastSibling() {
  if (parent_ != nullptr)
    SetSiblingIndex(parent_->children_.size() - 1);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &ancestor)
      return true;
  }
  return false;
}

// Local values are kept and become world values, and the listener is not told.
void Transform::RemoveFromParentNoNotify() {
  if (parent_ == nullptr)
    return;
  DetachFromParent();
  MarkDirty();
}

// Only unlinks; SetParent and RemoveFromParentNoNotify mark the caches dirty afterwards.
void Transform::DetachFromParent() {
  if (parent_ == nullptr)
    return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

}  // namespace engine
