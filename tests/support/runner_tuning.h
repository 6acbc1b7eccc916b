#pragma once
// The track's physics layers and a runner's handling close to the shipped tuning, for the
// runs that tests build in code: wealth starts at 20 and changes by two units a frame, and
// the runner steers, leans and turns as on a phone.

#include "engine/physics/layers.h"
#include "game/shell/core_def.h"

namespace game::testing {

inline engine::physics::LayerTable TrackLayers() {
  return engine::physics::LayerTable(
      {"Default", "Ground", "Wall", "Ignore", "UI", "Player", "Item", "Trigger"});
}

inline void TuneRunner(PlayerDef& p) {
  p.gameOverAt0 = true;
  p.ifGameoverWaitOneMoreErrorAt0 = true;
  p.richValueStart = 20;
  p.SpeedRichPoorValue = 1.5f;    // 150 units per second: 2 per frame
  p.speedIncValueOnZone = 1.25f;  // 125 units per second: 2 per frame
  p.RunningSpeed = 9;
  p.lateralMaxSpeed = 14;
  p.lateralSmoothTime = 0.08f;
  p.rotSpeed = 8;
  p.maxRot = 25;
  p.rotateWinSpeed = 360;
}

}  // namespace game::testing
