/*
 * Switches sound through the listener and the mixer, and keeps one music source current. PlayMusic
 * and CrossFadeMusic both stop a running fade before they change currentMusicSource, so two fades
 * never compete for the volumes. The fade itself is a routine that moves both volumes at the end
 * of each frame until it completes or is stopped.
 */
#include "toolkit/audio/audio_manager.h"

#include <algorithm>

#include "engine/audio_scene/audio_system.h"
#include "engine/content/operations.h"
#include "engine/content/reflect.h"
#include "engine/engine.h"

namespace toolkit {

void AudioManager::Setup(bool masterEnabled, bool sfxEnabled, bool musicEnabled) {
  SetMasterEnabled(masterEnabled);
  SetMusicEnabled(musicEnabled);
  SetSFXEnabled(sfxEnabled);
}

void AudioManager::SetMasterEnabled(bool enabled) {
  // The listener found is kept in the field, so a later call switches the same one back on without
  // another search.
  if (!listener)
    listener = engine().FindObjectOfType<engine::AudioListener>();
  if (engine::AudioListener* ears = listener.Get())
    ears->SetEnabled(enabled);
}

void AudioManager::SetGroupEnabled(std::string_view name, bool enabled) {
  if (auto* mixer = engine().FindSystem<engine::AudioSystem>())
    mixer->SetParameter(name, enabled ? kEnabledDb : kDisabledDb);
}

void AudioManager::PlayMusic(engine::AudioSource* source) {
  // The fade has to stop first, or it would go on changing volumes after the new music starts.
  StopCrossFade();
  StopCurrentMusic();
  currentMusicSource = source;
  if (source == nullptr)
    return;
  // An earlier fade may have left this source below full volume.
  source->SetVolume(1.0f);
  source->Play();
}

// currentMusicSource stays set, so a cross-fade that follows still treats the stopped source as
// the old one.
void AudioManager::StopCurrentMusic() {
  if (engine::AudioSource* music = currentMusicSource.Get())
    music->Stop();
}

void AudioManager::CrossFadeMusic(engine::AudioSource* source, float duration) {
  StopCrossFade();
  // Taken before the next line overwrites it, since the routine needs the old source to fade out
  // and stop.
  engine::Ref<engine::AudioSource> from = currentMusicSource;
  currentMusicSource = source;
  crossFade_ = StartRoutine(CrossFade(from, engine::Ref<engine::AudioSource>(source), duration));
}

void AudioManager::StopCrossFade() {
  if (!crossFade_.empty())
    StopRoutine(crossFade_);
  crossFade_ = {};
}

// The parameters are taken by value because the routine outlives the call that starts it; either
// one may be null and is then skipped.
engine::Routine AudioManager::CrossFade(engine::Ref<engine::AudioSource> from,
                                        engine::Ref<engine::AudioSource> to, float duration) {
  if (to)
    to->Play();
  float t = 0;
  for (;;) {
    co_await engine::EndOfFrame();
    t += engine().time().deltaTime();
    // With a duration of 2 and 0.5 seconds elapsed, k is 0.25: the old source plays at 0.75 and
    // the new one at 0.25. The duration test also avoids a division by zero.
    const float k = duration > 0 ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f;
    if (from)
      from->SetVolume(1.0f - k);
    if (to)
      to->SetVolume(k);
    if (k >= 1.0f)
      break;
  }
  // When both refs name the same source, its last volume written is 1, and stopping it would
  // silence the current music.
  if (from && from.Get() != to.Get())
    from->Stop();
}

void AudioManager::DescribeOperations(engine::OperationsBuilder<AudioManager>& ops) {
  ops.Add("SetMasterEnabled", &AudioManager::SetMasterEnabled);
  ops.Add("SetMusicEnabled", &AudioManager::SetMusicEnabled);
  ops.Add("SetSFXEnabled", &AudioManager::SetSFXEnabled);
  ops.Add("StopCurrentMusic", &AudioManager::StopCurrentMusic);
  ops.Add("StopCrossFade", &AudioManager::StopCrossFade);
}

// Going through PlayMusic makes the starting music current, so later calls can stop it or fade
// from it.
void AudioManager::OnFirstActive() {
  if (engine::AudioSource* music = musicOnStart.Get())
    PlayMusic(music);
}

void AudioManager::Reflect(engine::Visitor& v) {
  v("listener", listener);
  v("musicOnStart", musicOnStart);
  v("sfxVolumeParamName", sfxVolumeParamName);
  v("musicVolumeParamName", musicVolumeParamName);
  v("currentMusicSource", currentMusicSource);
}

}  // namespace toolkit
