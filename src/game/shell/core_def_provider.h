#pragma once
// Placed on a common ancestor of every run object: the run components find their tuning
// through the nearest provider above them (see CoreBehaviour).

#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"
#include "game/shell/core_def.h"

namespace game {

class CoreDefProvider final : public engine::Component {
 public:
  engine::AssetRef<CoreDef> coreDef;

  void Reflect(engine::Visitor& v) override;
};

}  // namespace game
