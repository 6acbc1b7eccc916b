#pragma once
// MaterialABTest: the authored look of some renderers belongs to an A/B feature; when
// created, while that feature is inactive, every listed renderer takes `material` instead.

#include <string>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class MaterialABTest final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::MeshRenderer>> listSkinMesh;
  engine::AssetRef<engine::render::Material> material;  // the look without the feature
  std::string featureId;

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;
};

}  // namespace game
