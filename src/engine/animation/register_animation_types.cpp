/*
 * Registers the animation component and records under the names content uses for them; a changed
 * string no longer matches content written with the old one.
 */
#include "engine/animation/register_animation_types.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/content/asset_database.h"
#include "engine/content/component_registry.h"

namespace engine {

void RegisterAnimationTypes(ComponentRegistry& components, AssetDatabase& assets) {
  components.Register<Animator>("Animator");
  assets.RegisterRecord<AnimationClip>("AnimationClip");
  assets.RegisterRecord<AnimatorController>("AnimatorController");
}

}  // namespace engine
