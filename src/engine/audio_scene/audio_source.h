#pragma once
// A sound emitter on a scene object, played through the engine's AudioSystem (without
// one it does nothing). Content:
//
//   {"type": "AudioSource", "clip": "@audio/sounds/music_loop", "volume": 0.8,
//    "pitch": 1, "loop": true, "playOnAwake": true, "outputGroup": "Music"}
//
// Sounds are not placed in space: a source is heard at its volume wherever it is. A
// source that is disabled, deactivated or destroyed stops every voice it started.

#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/sound_recipe.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSystem;

class AudioSource final : public Component {
 public:
  // The step SetPitchSemitones raises the pitch by per semitone: the game's effects were
  // tuned with it (it is a little flatter than an equal-tempered semitone).
  static constexpr double kSemitoneRatio = 1.06;

  // What Play starts; changes take effect at the next Play.
  AssetRef<audio::SoundRecipe> clip;
  bool loop = false;
  // Plays `clip` each time the source becomes enabled on an active object.
  bool playOnAwake = false;
  // The mixer group the voices go to ("SFX", "Music"), taken at each play.
  std::string outputGroup = "SFX";

  AudioSource() = default;
  // A copy takes the settings, not the voices.
  AudioSource(const AudioSource& other);

  // 0..1 (clamped; NaN is 0). Voices playing now follow at once.
  [[nodiscard]] float volume() const { return volume_; }
  void SetVolume(float volume);
  // Playback rate: 2 is an octave up and half as long. Clamped to the mixer's range
  // (NaN is 1); voices playing now follow at once.
  [[nodiscard]] float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  // pitch = kSemitoneRatio^semitones (negative lowers it).
  void SetPitchSemitones(float semitones);

  // Starts `clip` (looping when `loop`), stopping what the previous Play started;
  // one-shots go on. Refused with a warning while the source is not active and enabled,
  // and by the AudioSystem for an empty clip or an unknown group.
  void Play();
  // Plays `sound` once at volume × `volumeScale` and the source's pitch; each call is a
  // voice of its own, so one-shots overlap. Refused as Play.
  void PlayOneShot(const AssetRef<audio::SoundRecipe>& sound, float volumeScale = 1.0f);
  // Stops every voice of the source, one-shots included.
  void Stop();
  // Whether any voice of the source is playing (a one-shot until its last sample).
  [[nodiscard]] bool isPlaying() const;

  // Reading content: a volume outside 0..1, a pitch outside the mixer's range or an empty
  // group is an error of the read, naming the field.
  void Reflect(Visitor& v) override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  friend class AudioSystem;
  struct OneShot {
    audio::VoiceId voice;
    float volumeScale = 1.0f;
  };

  // The engine's audio system; null without one, and before the source is first created
  // (until then it has no engine to ask and no voices).
  [[nodiscard]] AudioSystem* System() const;
  // The engine's audio system, or null (with a warning naming `action` when the source
  // is not active and enabled).
  [[nodiscard]] AudioSystem* SystemToPlay(const char* action);
  // The system's voices die with it: forget them so that no id is used on another device.
  void ForgetVoices();

  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  audio::VoiceId voice_;  // the voice of the last Play
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
