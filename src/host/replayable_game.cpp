/*
 * Builds a headless GameHost under a process-wide seed override and lifts the override once the
 * host is gone.
 */
#include "host/replayable_game.h"

#include <optional>

#include "engine/core/random.h"

namespace game {

ReplayableGame::ReplayableGame(const std::string& contentDir, std::uint32_t seed) {
  // Set before Create, so clock-seeded generators made while the host is built get the fixed seed
  // too.
  engine::SetClockSeedOverride(seed);
  GameHostOptions options;
  options.contentDir = contentDir;
  options.dataDir = folder_.path();
  options.seed = seed;
  options.cohort = "Control";
  options.logToStderr = false;
  host_ = GameHost::Create(options, errors_);
}

ReplayableGame::~ReplayableGame() {
  host_.reset();
  engine::SetClockSeedOverride(std::nullopt);
}

}  // namespace game
