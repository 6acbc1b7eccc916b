/*
 * Turns the runner's trigger contacts into one-time checkpoint passes: the spot is recorded and
 * marked first, then come the feedback and the report.
 */
#include "game/runner/checkpoints_handler.h"

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "engine/physics_scene/collider.h"
#include "engine/scene/scene_object.h"
#include "game/runner/checkpoints.h"
#include "services/publishing_service.h"
#include "toolkit/vibration_manager.h"

namespace game {

void CheckpointsHandler::OnTriggerEnter(engine::Collider& other) {
  auto* spot = other.object().GetComponentInParent<Checkpoints>();
  // Crossing an old spot again stops here, so lastCheckpoint_ does not move back to it.
  if (spot == nullptr || spot->isPass())
    return;
  lastCheckpoint_ = spot;
  spot->PassCheckpoint();
  passCheckpoint.Play(&transform());
  toolkit::VibrationManager::Vibrate(engine(), toolkit::VibrationType::MEDIUM);
  if (IPublishingService* publisher = IPublishingService::Find(engine())) {
    publisher->IncrementGamesPlayed();
  } else if (!warnedNoPublisher_) {
    warnedNoPublisher_ = true;
    engine().log().Warning("No publishing service in the scene: games played are not reported",
                           this);
  }
  // Raised last, so listeners already find lastCheckpoint() and isPass() updated; MovePlayer saves
  // its turn state on this event.
  onCheckpoints.Raise(spot);
}

void CheckpointsHandler::Reflect(engine::Visitor& v) {
  v("onCheckpoints", onCheckpoints);
  v("passCheckpoint", passCheckpoint);
}

}  // namespace game
