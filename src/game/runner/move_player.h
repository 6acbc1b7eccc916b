#pragma once
// MovePlayer: on the runner's root; moves it forward every physics step at
// PlayerDef.RunningSpeed while the run goes on, and follows the turns of the track.
// Steering smoothing, height and lean plug in here.

#include "engine/ref.h"
#include "game/shell/core_behaviour.h"

namespace engine {
class SceneObject;
}

namespace game {

class Player;
class Section;
class SwerveXInputHandler;

class MovePlayer final : public CoreBehaviour {
 public:
  engine::Ref<SwerveXInputHandler> swerveInput;
  engine::Ref<engine::SceneObject> toMove;  // the moved child: lateral offset and height
  float curSpeed = 0;                       // units per second, set by Go
  // Axis of the next turn's progress: world z when true, world x when false. Toggled at
  // the end of every turn.
  bool verti = true;
  float speedRatio = 1;
  bool isTurn = false;

  // Called by the Player at creation: the track width reaches the sideways input.
  void Setup(Player* p);
  void Go();
  void Revive();
  // Starts following a turn section (its trigger zone calls this).
  void OnTurn(Section* sectionTurn);
  void EndTurn();

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnPhysicsStep() override;

 private:
  engine::Ref<Player> player_;
  engine::Ref<Section> curSectionTurn_;
  float curStartYTurn_ = 0;
};

}  // namespace game
