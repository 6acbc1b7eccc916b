#pragma once
// The ears of the scene, usually on the camera: {"type": "AudioListener"}. Output is
// heard while at least one listener is enabled on an active object; with none, the whole
// mix is muted (voices still run, so one-shots end on time and loops keep their place).
// Disabling the last listener is the game's master mute. Without an AudioSystem in the
// engine a listener does nothing.

#include "engine/scene/component.h"

namespace engine {

class AudioListener final : public Component {
 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
};

}  // namespace engine
