#pragma once
// AmbiantParticleColor: a particle system whose start colour follows the chosen theme's
// special colour `id` (snow, embers, sparkles); themes without it leave the colour alone.
//   {"type": "AmbiantParticleColor", "id": "glow"}
// `part` defaults to the particle system on the same object.

#include <string>

#include "engine/content/reflect.h"
#include "engine/core/event.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game::Ambiance {

class AmbiantParticleColor final : public engine::Component {
 public:
  std::string id;
  engine::Ref<engine::ParticleSystem> part;

  AmbiantParticleColor() = default;
  AmbiantParticleColor(const AmbiantParticleColor& other)
      : engine::Component(other), id(other.id), part(other.part) {}

  void Apply();
  void Reflect(engine::Visitor& v) override;

 protected:
  void OnFirstActive() override;

 private:
  engine::Connections changes_;
};

}  // namespace game::Ambiance
