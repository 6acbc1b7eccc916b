#pragma once
// CamController: the camera rig. It follows the runner's moved object each physics step
// (damped, turning with the runner's root) and plays the phases of a run: warm-up, start,
// win, game over, revive. The rig's animator and the house framing plug in here.

#include <glm/vec3.hpp>

#include "engine/ref.h"
#include "game/shell/core_behaviour.h"

namespace game {

class Player;

class CamController final : public CoreBehaviour {
 public:
  enum class Phase { Idle, Warmup, Run, Win, GameOver, Revive };

  float smoothTime = 0.2f;      // seconds
  bool followTargetOnX = true;  // when false the rig stays at world x = 0

  void SetTarget(Player* player) { followTarget_ = player; }
  [[nodiscard]] Player* followTarget() const { return followTarget_.Get(); }
  // Puts the rig on the runner's root at once.
  void Warmup();
  void Go() { phase_ = Phase::Run; }
  void Win(bool best) {
    phase_ = Phase::Win;
    bestWin_ = best;
  }
  void GameOver() { phase_ = Phase::GameOver; }
  void Revive() { phase_ = Phase::Revive; }
  [[nodiscard]] Phase phase() const { return phase_; }
  [[nodiscard]] bool bestWin() const { return bestWin_; }

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnPhysicsStep() override;

 private:
  engine::Ref<Player> followTarget_;
  glm::vec3 posVelocity_{0.0f};
  Phase phase_ = Phase::Idle;
  bool bestWin_ = false;
};

}  // namespace game
