/*
 * Connects eight content names to the component classes they create, each name being spelled
 * exactly like its class.
 */
#include "game/runner/register_runner_types.h"

#include "engine/content/component_registry.h"
#include "game/runner/input_controller.h"
#include "game/runner/player_gauge.h"
#include "game/runner/swerve_x_smooth_mover.h"
#include "game/runner/threshold_rich_handler.h"
#include "game/runner/threshold_rich_zone.h"
#include "game/runner/visual_player_rich_poor.h"
#include "game/runner/win_handler.h"
#include "game/runner/win_zone.h"

namespace game {

// The strings are separate from the C++ names: renaming a class leaves its content name unchanged,
// while editing a string here changes the name under which content must refer to it.
void RegisterRunnerTypes(engine::ComponentRegistry& components) {
  components.Register<SwerveXSmoothMover>("SwerveXSmoothMover");
  components.Register<InputController>("InputController");
  components.Register<VisualPlayerRichPoor>("VisualPlayerRichPoor");
  components.Register<PlayerGauge>("PlayerGauge");
  components.Register<ThresholdRichZone>("ThresholdRichZone");
  components.Register<ThresholdRichHandler>("ThresholdRichHandler");
  components.Register<WinZone>("WinZone");
  components.Register<WinHandler>("WinHandler");
}

}  // namespace game
