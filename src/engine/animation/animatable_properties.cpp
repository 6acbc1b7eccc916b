/*
 * Keeps the list of properties that can be read and written by component and name, and fills in
 * those of the scene object itself. Registration goes through Put, which holds one entry per pair,
 * while Find and NamesOf scan the list in order of registration. Entries sit behind pointers, so
 * an address returned by Find stays valid as the list grows.
 */
#include "engine/animation/animatable_properties.h"

#include "engine/core/math.h"
#include "engine/scene/scene_object.h"

namespace engine {

AnimatableProperties::AnimatableProperties() {
  AddObjectProperty(
      "localPosition", [](const SceneObject& o) { return o.transform().localPosition(); },
      [](SceneObject& o, const glm::vec3& v) { o.transform().SetLocalPosition(v); });
  AddObjectProperty(
      "localScale", [](const SceneObject& o) { return o.transform().localScale(); },
      [](SceneObject& o, const glm::vec3& v) { o.transform().SetLocalScale(v); });
  AddObjectProperty(
      "localRotation", [](const SceneObject& o) { return o.transform().localEulerAngles(); },
      [](SceneObject& o, const glm::vec3& v) {
        o.transform().SetLocalRotation(math::EulerToQuat(v));
      },
      PropertyBlend::Rotation);
  AddObjectProperty(
      "active", [](const SceneObject& o) { return o.activeSelf() ? 1.0f : 0.0f; },
      [](SceneObject& o, float v) { o.SetActive(v > 0.5f); }, PropertyBlend::Stepped);
  // Must follow the registrations above: MarkBuiltin searches the existing entries and silently
  // does nothing when the name is absent.
  MarkBuiltin("localPosition", AnimatableProperty::Builtin::LocalPosition);
  MarkBuiltin("localRotation", AnimatableProperty::Builtin::LocalRotation);
  MarkBuiltin("localScale", AnimatableProperty::Builtin::LocalScale);
}

void AnimatableProperties::MarkBuiltin(std::string_view name, AnimatableProperty::Builtin builtin) {
  for (auto& p : properties_) {
    // The empty component limits the tag to the object's own properties; a component's property of
    // the same name stays untagged.
    if (p->component.empty() && p->name == name)
      p->builtin = builtin;
  }
}

const AnimatableProperty* AnimatableProperties::Find(std::string_view component,
                                                     std::string_view name) const {
  for (const auto& p : properties_) {
    if (p->component == component && p->name == name)
      return p.get();
  }
  return nullptr;
}

std::string AnimatableProperties::NamesOf(std::string_view component) const {
  std::string names;
  for (const auto& p : properties_) {
    if (p->component != component)
      continue;
    if (!names.empty())
      names += ", ";
    names += p->name;
  }
  return names;
}

void AnimatableProperties::Put(AnimatableProperty property) {
  for (auto& p : properties_) {
    // The whole entry is overwritten, tag included: registering the object's "localScale" again
    // would set its builtin back to None.
    if (p->component == property.component && p->name == property.name) {
      *p = std::move(property);
      return;
    }
  }
  properties_.push_back(std::make_unique<AnimatableProperty>(std::move(property)));
}

}  // namespace engine
