/*
 * Tints a particle system with the chosen theme's entry for an id, once at first activation and
 * again after every theme change.
 */
#include "game/ambiance/ambiant_particle_color.h"

#include "engine/engine.h"
#include "game/ambiance/ambiance_controller.h"

namespace game::Ambiance {

void AmbiantParticleColor::OnFirstActive() {
  // A system set in content takes precedence; the lookup on this object is only a fallback.
  if (!part)
    part = GetComponent<engine::ParticleSystem>();
  AmbianceController* controller = AmbianceController::Instance(engine());
  if (controller == nullptr)
    return;
  changes_ += controller->OnAmbianceChange.Add(this, [this] { Apply(); });
  Apply();
}

void AmbiantParticleColor::Apply() {
  const AmbianceController* controller = AmbianceController::Instance(engine());
  engine::ParticleSystem* particles = part.Get();
  if (controller == nullptr || particles == nullptr)
    return;
  // The chosen theme's colour, not its fire variant's.
  const AmbianceDef* chosen = controller->CurrentAmbiance().Get();
  if (chosen == nullptr)
    return;
  // A theme with no entry for this id leaves the start color as it was, so the previous theme's
  // tint can remain.
  if (const SpecialColorDef* color = chosen->GetSpecialColor(id))
    particles->SetStartColor(color->color);
}

void AmbiantParticleColor::Reflect(engine::Visitor& v) {
  v("id", id);
  v("part", part);
}

}  // namespace game::Ambiance
