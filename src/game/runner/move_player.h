#pragma once
// MovePlayer: on the runner's root. Each physics step it moves the root forward along the
// moved child's forward at curSpeed × speedRatio, steers the moved child (`toMove`) toward
// the sideways input's target through the smooth mover, leans the visual model with the
// finger, follows the ground height under "Different_Path" (gliding under the umbrella down
// drops deeper than minDistSnapGround), follows the yaw of turn sections, turns the model
// around once the finish is won, and can freeze the runner for a while.
//
// Following the ground, a runner that finds no ground under it for more than
// kOffTrackGrace seconds (it fell off or under the track) loses.
//
// Object layout it expects: the root (this component), `toMove` a direct child carrying the
// sideways input and the smooth mover, `visualRotation` inside it (the lean), the umbrella
// somewhere below (moved under the bone "mixamorig:RightHand" at setup).

#include <cstddef>
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "game/shell/core_behaviour.h"

namespace engine {
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace game {

class Player;
class Section;
class SwerveXInputHandler;
class SwerveXSmoothMover;
class TurnZoneHandler;

class MovePlayer final : public CoreBehaviour {
 public:
  // Where a revive puts the runner back: where it lost, at the last checkpoint passed, or
  // at the level start.
  enum class ReviveAt { InPlace, Checkpoint, Start };
  static constexpr float kOffTrackGrace = 0.5f;  // seconds without ground before the loss

  // Out of line: the referenced component types are complete only there.
  MovePlayer();
  MovePlayer(const MovePlayer& other);
  ~MovePlayer() override;

  engine::Ref<engine::Rigidbody> body;  // the runner's body (rival runners read it)
  engine::Ref<SwerveXInputHandler> swerveInput;
  engine::Ref<SwerveXSmoothMover> swerveSmoothMove;
  engine::Ref<engine::SceneObject> toMove;  // lateral offset (local x) and height (local y)
  engine::Ref<engine::SceneObject> umbrella;
  engine::Ref<TurnZoneHandler> turnZoneHandler;  // raises the turns
  engine::Ref<engine::SceneObject> visualRotation;
  float smoothTimeY = 0.2f;  // height smoothing; replaced by PlayerDef.heightSmoothTime
  float maxSpeedY = 10;      // replaced by PlayerDef.heightMaxSpeed

  // Read by other components, written only by the mover (and by tests).
  float curSpeed = 0;  // forward speed in units per second: RunningSpeed once Go has run
  // Axis of the next turn's progress: world z when true, world x when false. Toggled at
  // the end of every turn.
  bool verti = true;
  float speedRatio = 1;  // multiplier of the forward and the lateral speed
  bool isTurn = false;   // a turn is in progress

  // Measured speed over RunningSpeed (1 at full speed with ratio 1); 0 while not running.
  // Also written to the character animator's "Speed".
  [[nodiscard]] float speed() const { return speed_; }
  [[nodiscard]] Section* curSectionTurn() const;
  [[nodiscard]] float curStartYTurn() const { return curStartYTurn_; }
  [[nodiscard]] float desiredRotVisual() const { return desiredRotVisual_; }
  // Seconds of freeze left; 0 when not frozen.
  [[nodiscard]] float needWaitToMove() const { return needWaitToMove_; }
  [[nodiscard]] float lastPosY() const { return lastPosY_; }
  // Seconds the ground probe has found nothing under the runner.
  [[nodiscard]] float offTrackTime() const { return offTrackTime_; }

  // Called by the Player at creation: layer masks, the umbrella moved under the right hand
  // (keeping its authored local offset) and hidden, the tuning handed to the sideways input
  // and the smooth mover, the lean taken from the model, the turn handler listened to.
  void Setup(Player* p);
  // The run starts: forward speed RunningSpeed, steering on.
  void Go();
  // Back from a loss: no lean, the moved child back on the centre line at the root's
  // height with its lateral target there too (no glide back into the lane it lost in), no
  // glide under the umbrella. Back at a checkpoint (or the start) the turn state is the
  // one the runner had there: the turn axis, the turn in progress and the turn zones met
  // since re-armed.
  void Revive(ReviveAt at);
  // Freezes the runner for `time` seconds with the steering off (slot machines, rivals).
  void WaitBeforeMove(float time);
  // With PlayerDef.slowSpeedWhenPoor: speedRatio = richPoorValue / maxValueRich + 1 (the
  // wealth manager passes the wealth as a fraction of the maximum); otherwise unchanged.
  void ChangeSpeedRatio(float richPoorValue);
  // Starts following turn section `sectionTurn` (its turn zone calls this); null is ignored.
  void OnTurn(Section* sectionTurn);
  // The turn is over: the next one is measured along the other world axis.
  void EndTurn();

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnPhysicsStep() override;

 private:
  void SetSpeed(float value);
  void UpdateRotationPlayerVisual(float dt, bool centreRunOut);
  void UpdatePosY(glm::vec3& local, float dt);
  void RotateWin(float dt);
  void ShowUmbrella(bool shown);
  struct TurnState {
    bool verti = true;
    bool isTurn = false;
    engine::Ref<Section> section;
    float startYaw = 0;
    std::size_t firedTurns = 0;
  };
  [[nodiscard]] TurnState CurrentTurnState() const;
  void RestoreTurnState(const TurnState& state);

  engine::Ref<Player> player_;
  engine::Ref<Section> curSectionTurn_;
  engine::ScopedConnection turnConnection_;
  engine::ScopedConnection checkpointConnection_;
  TurnState atStart_;
  TurnState atCheckpoint_;
  float offTrackTime_ = 0;
  float speed_ = 0;
  float curStartYTurn_ = 0;
  float desiredRotVisual_ = 0;
  float needWaitToMove_ = 0;
  std::uint32_t layerGround_ = 0;
  glm::vec3 oldPosition_{0.0f};
  float lastPosY_ = 0;
  float currentYSpeed_ = 0;
  bool umbrellaShown_ = false;
};

}  // namespace game
