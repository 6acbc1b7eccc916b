#pragma once
// SFXInstance: the component of a sound object made by SFX::Play. With autoDestroyOnEnd
// the object destroys itself once its source has stopped playing (checked each frame), or
// as soon as it is deactivated (for example with the object that made the sound), so a
// sound never outlives its maker.

#include <vector>

#include "engine/audio_scene/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace toolkit {

class SFXInstance final : public engine::Component {
 public:
  bool autoDestroyOnEnd = true;
  // The object's source; taken from the object at creation when not set.
  engine::Ref<engine::AudioSource> audioSource;

  // pitch = 1.06^semitones on the source (nothing without a source).
  void RaisePitchSemitones(int semitones);
  // pitch = 1.06^(sum of the first `steps` entries of `scale`, indices wrapping around
  // the scale); an empty scale or steps <= 0 gives pitch 1.
  void RaisePitchOnScale(int steps, const std::vector<int>& scale);
  // The semitone sum RaisePitchOnScale uses.
  [[nodiscard]] static int ScaleSemitones(int steps, const std::vector<int>& scale);

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;
  void OnUpdate() override;
  void OnDisabled() override;
};

}  // namespace toolkit
