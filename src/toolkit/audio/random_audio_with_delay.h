#pragma once
// RandomAudioWithDelay: plays one clip drawn at random from a list as a one-shot on its
// source, at most once every minDelay × ratioMinDelay seconds of game time (footsteps).

#include <vector>

#include "engine/audio/sound_recipe.h"
#include "engine/audio_scene/audio_source.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "toolkit/seeded_random.h"

namespace toolkit {

class RandomAudioWithDelay final : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> source;
  std::vector<engine::AssetRef<engine::audio::SoundRecipe>> randomClips;
  float minDelay = 0.3f;  // seconds

  // Plays when more than minDelay × ratioMinDelay seconds have passed since the last
  // play (the first call always plays); an empty list or a missing source plays nothing
  // and does not count as a play.
  void PlayNext();
  void SetRatioMinDelay(float ratio) { ratioMinDelay_ = ratio; }
  [[nodiscard]] float ratioMinDelay() const { return ratioMinDelay_; }
  [[nodiscard]] float lastPlayTime() const { return lastPlayTime_; }

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;

 private:
  float lastPlayTime_ = -1;
  float ratioMinDelay_ = 1;
  SeededRandom random_{0};
};

}  // namespace toolkit
