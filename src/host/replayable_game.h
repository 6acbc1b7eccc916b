#pragma once
// ReplayableGame: the shipped game, headless, in a throw-away data folder, playing the
// same way every time — a fixed seed (the clock-seeded generators included), the control
// cohort, quiet logs. The runner benchmark and the whole-game tests play on it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/temporary_folder.h"
#include "host/game_host.h"

namespace game {

class ReplayableGame {
 public:
  // Builds the host on the content of `contentDir`; `host()` is null and `errors()` says
  // why when it cannot start.
  explicit ReplayableGame(const std::string& contentDir, std::uint32_t seed = 1);
  // Ends the game, then the seed's hold on the clock.
  ~ReplayableGame();
  ReplayableGame(const ReplayableGame&) = delete;
  ReplayableGame& operator=(const ReplayableGame&) = delete;

  [[nodiscard]] GameHost* host() const { return host_.get(); }
  [[nodiscard]] const std::vector<std::string>& errors() const { return errors_; }

 private:
  engine::TemporaryFolder folder_{"fortune-sprint-replay-"};
  std::vector<std::string> errors_;
  std::unique_ptr<GameHost> host_;
};

}  // namespace game
