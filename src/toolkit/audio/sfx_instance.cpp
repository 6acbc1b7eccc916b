/*
 * Ends a sound object once its playback is over or it is disabled, and sets its pitch in
 * semitones.
 */
#include "toolkit/audio/sfx_instance.h"

#include <cmath>

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"

namespace toolkit {

void SFXInstance::OnCreated() {
  if (!audioSource)
    audioSource = object().GetComponent<engine::AudioSource>();
}

void SFXInstance::OnUpdate() {
  if (!autoDestroyOnEnd)
    return;
  engine::AudioSource* source = audioSource.Get();
  // A missing source counts as finished, so an object that cannot play does not linger.
  if (source == nullptr || !source->isPlaying())
    engine().Destroy(&object());
}

void SFXInstance::OnDisabled() {
  if (autoDestroyOnEnd)
    engine().Destroy(&object());
}

void SFXInstance::RaisePitchSemitones(int semitones) {
  if (engine::AudioSource* source = audioSource.Get())
    source->SetPitchSemitones(static_cast<float>(semitones));
}

int SFXInstance::ScaleSemitones(int steps, const std::vector<int>& scale) {
  if (scale.empty())
    return 0;
  int sum = 0;
  // Steps beyond the scale wrap to its start: 4 steps on {2, 2, 1} add 2 + 2 + 1 + 2 = 7. Zero or
  // negative steps skip the loop and give 0.
  for (int i = 0; i < steps; ++i)
    sum += scale[static_cast<std::size_t>(i) % scale.size()];
  return sum;
}

void SFXInstance::RaisePitchOnScale(int steps, const std::vector<int>& scale) {
  RaisePitchSemitones(ScaleSemitones(steps, scale));
}

void SFXInstance::Reflect(engine::Visitor& v) {
  v("autoDestroyOnEnd", autoDestroyOnEnd);
  v("audioSource", audioSource);
}

}  // namespace toolkit
