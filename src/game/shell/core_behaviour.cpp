/*
 * Resolves the run tuning on demand; once a def is cached the search upwards is skipped, so a
 * coreDef changed later on the provider isn't picked up.
 */
#include "game/shell/core_behaviour.h"

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/shell/core_def_provider.h"

namespace game {

void CoreDefProvider::Reflect(engine::Visitor& v) {
  v("coreDef", coreDef);
}

const CoreDef* CoreBehaviour::GetCoreDef() const {
  if (coreDef_)
    return coreDef_.Get();
  if (const auto* provider = object().GetComponentInParent<CoreDefProvider>()) {
    coreDef_ = provider->coreDef;
  } else {
    engine().log().Warning("CoreBehaviour should be a child of its CoreDefProvider", this);
  }
  return coreDef_.Get();
}

}  // namespace game
