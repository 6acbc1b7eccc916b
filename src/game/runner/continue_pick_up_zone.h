#pragma once
// ContinuePickUpZone: a carpet on the track that keeps raising (Rich) or lowering (Poor)
// the wealth while the runner stands on it. Its renderer shows activeMat while it is the
// runner's current zone and normMat otherwise.

#include "engine/content/asset_ref.h"
#include "engine/render/material.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/runner/pick_up_item.h"

namespace game {

class ContinuePickUpZone final : public engine::Component {
 public:
  TypeItem typeItem = TypeItem::Rich;  // Rich: a gain zone; Poor: a loss zone
  engine::Ref<engine::MeshRenderer> mesh;
  engine::AssetRef<engine::render::Material> normMat;
  engine::AssetRef<engine::render::Material> activeMat;

  [[nodiscard]] bool active() const { return active_; }
  // The renderer's first material becomes activeMat (active) or normMat.
  void ActiveZone(bool active);

  void Reflect(engine::Visitor& v) override;

 private:
  bool active_ = false;
};

}  // namespace game
