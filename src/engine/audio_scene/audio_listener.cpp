/*
 * Registers the listener with the engine's AudioSystem when enabled and removes it when disabled
 * or destroyed, doing nothing if there is no such system.
 */
#include "engine/audio_scene/audio_listener.h"

#include "engine/audio_scene/audio_system.h"
#include "engine/engine.h"

namespace engine {

void AudioListener::OnEnabled() {
  if (auto* system = engine().FindSystem<AudioSystem>())
    system->AddListener(*this);
}

void AudioListener::OnDisabled() {
  if (auto* system = engine().FindSystem<AudioSystem>())
    system->RemoveListener(*this);
}

void AudioListener::OnDestroyed() {
  OnDisabled();
}

}  // namespace engine
