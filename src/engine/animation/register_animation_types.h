#pragma once
// Makes the animation types known to content: the Animator component and the
// AnimationClip and AnimatorController records.

namespace engine {

class AssetDatabase;
class ComponentRegistry;

void RegisterAnimationTypes(ComponentRegistry& components, AssetDatabase& assets);

}  // namespace engine
