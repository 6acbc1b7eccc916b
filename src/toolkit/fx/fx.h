#pragma once
// FX: a visual effect in one call: an animator trigger "Play", particles, a sound and a
// camera trigger (shakes and flashes are animations of the main camera, see
// FXCamAnimator). The component on an effect template is played as a pooled copy:
//   fxGainPickUp->PlayInstance(&spawnFx, nullptr);
// How long a copy lives is up to the template (typically a DelayedDestroy on it).

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "toolkit/audio/sfx.h"
#include "toolkit/audio/sfx_instance.h"

namespace toolkit {

class FX final : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;         // receives the trigger "Play"; optional
  engine::Ref<engine::ParticleSystem> particles;  // optional
  std::vector<engine::Ref<engine::ParticleSystem>> particlesArray;
  SFX soundFx;  // optional
  // Trigger set on the main camera's FXCamAnimator; empty for none.
  std::string cameraTrigger;
  // Where copies go when the caller names no spawner; optional.
  engine::Ref<engine::Transform> defaultSpawningCont;

  // Plays a copy of this template: spawner = `spawnerObj`, else defaultSpawningCont;
  // parent = `otherParent`, else the spawner. The copy is taken from the pool below the
  // parent (at its origin; at the pool's default place without one), placed at the
  // spawner's world position and rotation when both exist, activated and played.
  // Returns the copy's FX.
  FX* PlayInstance(engine::Transform* spawnerObj, engine::Transform* otherParent);
  // PlayInstance on `fx` when it is given; null otherwise.
  static FX* TryPlayInstance(FX* fx, engine::Transform* spawnerObj, engine::Transform* otherParent);
  // PlayInstance(none, none).
  void PlayNow();
  // Plays (or stops) `particles`, then every element of particlesArray, in order.
  void PlayParticles();
  void StopParticles();
  // The sound instance of the last play (empty once the sound has ended).
  [[nodiscard]] SFXInstance* SfxInstance() const { return sfxInstance_.Get(); }

  static void DescribeOperations(engine::OperationsBuilder<FX>& ops);
  void Reflect(engine::Visitor& v) override;

 private:
  void PlayCopy();

  engine::Ref<SFXInstance> sfxInstance_;
};

}  // namespace toolkit
