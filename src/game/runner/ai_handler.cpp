/*
 * Reports a rival met by this object's trigger to the listeners of onAIDisable; one already made
 * inactive by AIBase::PlayerIsCatch is passed over.
 */
#include "game/runner/ai_handler.h"

#include "engine/content/reflect.h"
#include "engine/physics_scene/collider.h"
#include "engine/scene/scene_object.h"
#include "game/runner/ai_base.h"

namespace game {

void AIHandler::OnTriggerEnter(engine::Collider& other) {
  auto* rival = other.object().GetComponentInParent<AIBase>();
  if (rival != nullptr && rival->isActive())
    onAIDisable.Raise(rival);
}

void AIHandler::Reflect(engine::Visitor& v) {
  v("onAIDisable", onAIDisable);
}

}  // namespace game
