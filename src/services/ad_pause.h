#pragma once
// AdPause: holds the game still while a full-screen ad plays — the time scale at 0 and
// the game's sound silenced through one exposed mixer volume — and puts both back, to
// what they were, when the ad closes. Input needs nothing here: the ad's overlay is the
// topmost canvas and covers the screen with an input blocker.

#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace game {

class AdPause {
 public:
  // Pauses; nothing when already paused. `muteParameter` names the exposed mixer volume
  // to silence ("MasterVolume"); without an audio system only the clock is paused.
  void Begin(engine::Engine& engine, const std::string& muteParameter);
  // Restores the time scale and the volume taken by Begin; nothing when not paused.
  void End(engine::Engine& engine);
  [[nodiscard]] bool active() const { return active_; }

 private:
  bool active_ = false;
  double timeScale_ = 1;
  std::string muteParameter_;
  std::optional<float> volumeDb_;
};

}  // namespace game
