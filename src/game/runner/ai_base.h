#pragma once
// AIBase: a rival runner, usually riding a moving platform across the track: the
// pickpocket steals from a runner rich enough to be worth robbing, the photographer pays
// one rich enough to be photographed. Touched while active (AIHandler on the runner, the
// Player reacts), it stops, faces the runner and acts ("Catch") or shrugs ("Nope"); either
// way its platform and every rival on it stop, and it stays inactive for the rest of the
// level unless a revive under "Checkpoints" restores it (its platform reset and
// restarted).
//
// Its animator's "Speed" follows its platform: 1 while the platform actually moves, 0
// while it waits for its trigger or its start delay, or has been stopped. A rival walking
// on the spot in front of a still platform would look broken.

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "game/runner/moving_platform.h"
#include "game/shell/core_behaviour.h"
#include "toolkit/audio/sfx.h"
#include "toolkit/fx/fx.h"

namespace engine {
class Animator;
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace game {

class RichManagePlayer;

class AIBase final : public CoreBehaviour, public IPlatformRider {
 public:
  bool isPhotographer = false;
  float TimeWaitBeforeMove = 1.0f;  // seconds the runner stands still after a catch
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::SceneObject> visual;      // the model, turned to the direction of travel
  engine::Ref<MovingPlatform> MovingPlatforme;  // the platform it rides; optional
  toolkit::SFX soundFX;                         // played at a catch
  engine::Ref<toolkit::FX> catchFx;             // effect template played at a catch; optional

  [[nodiscard]] bool isActive() const { return isActive_; }
  [[nodiscard]] const glm::vec3& startRot() const { return startRot_; }
  [[nodiscard]] const glm::vec3& inverseStartRot() const { return inverseStartRot_; }
  [[nodiscard]] const glm::vec3& lastPos() const { return lastPos_; }
  // It rides a platform that moves or rotates.
  [[nodiscard]] bool RidesWorkingPlatform() const;
  // The wealth a catch would add (negative: a theft) for a runner showing `wealth`; 0 when
  // the runner is below this kind's threshold (a "Nope").
  [[nodiscard]] int WealthChangeFor(int wealth) const;

  // The runner touched it: it turns inactive and still, faces the runner's body, stops its
  // platform and fellow riders, then shrugs below the threshold (false) or plays its sound
  // and effect, changes the wealth (a loss is ignored during the revive protection) and
  // catches (true).
  bool PlayerIsCatch(RichManagePlayer& wealth, engine::Rigidbody* body);
  // Stops the walk (the platform calls it for every rider).
  void StopAI() override;
  // Under "Checkpoints": active again, its platform reset and restarted.
  void OnRevive();

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;
  void OnFirstActive() override;
  void OnUpdate() override;

 private:
  void SetSpeed(float value);
  void FollowPlatform();

  bool isActive_ = false;
  glm::vec3 startRot_{0.0f};
  glm::vec3 inverseStartRot_{0.0f};
  glm::vec3 lastPos_{0.0f};
  float speed_ = -1;  // last "Speed" written; -1 before the first
  engine::ScopedConnection reviveConnection_;
};

}  // namespace game
