#pragma once
// StepsSounds: the runner's footsteps. Each frame while the runner moves (normalised
// speed at least 0.01) it hands its random clip player the step sounds of the runner's
// wealth: heel clicks once the wealth reaches the tier named minLevelHeelsSound, plain
// steps below it; the player spaces them by its minimum delay.

#include <string>
#include <vector>

#include "engine/audio/sound_recipe.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/ref.h"
#include "game/runner/player.h"
#include "game/shell/core_behaviour.h"
#include "toolkit/audio/random_audio_with_delay.h"

namespace game {

class StepsSounds final : public CoreBehaviour {
 public:
  static constexpr float kMinSpeed = 0.01f;

  engine::Ref<Player> player;
  engine::Ref<toolkit::RandomAudioWithDelay> randomAudio;
  std::string minLevelHeelsSound = "MILLIONAIRE";  // a tier text
  std::vector<engine::AssetRef<engine::audio::SoundRecipe>> normalSteps;
  std::vector<engine::AssetRef<engine::audio::SoundRecipe>> HeelsSteps;

  // Whether the runner's wealth now calls for heel clicks.
  [[nodiscard]] bool HeelsNow() const;

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnUpdate() override;
};

}  // namespace game
