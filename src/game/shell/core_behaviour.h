#pragma once
// Base of every run component that reads the run tuning: GetCoreDef() resolves it through the
// nearest CoreDefProvider on the component's object or above it, and caches it.

#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"
#include "game/shell/core_def.h"

namespace game {

class CoreBehaviour : public engine::Component {
 protected:
  CoreBehaviour() = default;
  CoreBehaviour(const CoreBehaviour&) = default;

  // (The tuning property of the run components.) The cached tuning when set; otherwise searches
  // this object and its ancestors for a CoreDefProvider and caches its coreDef (an empty one is
  // searched again next time). Outside any provider: logs "CoreBehaviour should be a child of its
  // CoreDefProvider" on every access and returns null.
  [[nodiscard]] const CoreDef* GetCoreDef() const;

 private:
  mutable engine::AssetRef<game::CoreDef> coreDef_;
};

}  // namespace game
