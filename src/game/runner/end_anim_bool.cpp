/*
 * Clears the listed animator bools, in list order, when the state is left; an empty list changes
 * nothing.
 */
#include "game/runner/end_anim_bool.h"

#include "engine/animation/animator.h"
#include "engine/content/reflect.h"

namespace game {

void EndAnimBool::Reflect(engine::Visitor& v) {
  v("listAnim", listAnim);
}

void EndAnimBool::OnStateExit(engine::Animator& animator,
                              const engine::AnimatorStateInfo& /*state*/) {
  for (const std::string& name : listAnim)
    animator.SetBool(name, false);
}

}  // namespace game
