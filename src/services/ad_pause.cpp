/*
 * Freezes game time and silences one mixer parameter during an ad, then puts both back from the
 * values saved at the start.
 */
#include "services/ad_pause.h"

#include "engine/audio/decibels.h"
#include "engine/audio_scene/audio_system.h"
#include "engine/engine.h"

namespace game {

void AdPause::Begin(engine::Engine& engine, const std::string& muteParameter) {
  // A second Begin would save time scale 0 as the value to restore, and End would leave the game
  // frozen.
  if (active_)
    return;
  active_ = true;
  timeScale_ = engine.time().timeScale();
  engine.time().SetTimeScale(0);
  muteParameter_ = muteParameter;
  volumeDb_.reset();
  auto* audio = engine.FindSystem<engine::AudioSystem>();
  if (audio != nullptr && !muteParameter_.empty()) {
    volumeDb_ = audio->GetParameter(muteParameter_);
    if (volumeDb_)
      audio->SetParameter(muteParameter_, engine::audio::kSilenceDb);
  }
}

void AdPause::End(engine::Engine& engine) {
  if (!active_)
    return;
  active_ = false;
  engine.time().SetTimeScale(timeScale_);
  // Empty when Begin found no audio system or no such parameter; the volume is then left alone.
  if (volumeDb_) {
    if (auto* audio = engine.FindSystem<engine::AudioSystem>())
      audio->SetParameter(muteParameter_, *volumeDb_);
  }
  volumeDb_.reset();
}

}  // namespace game
