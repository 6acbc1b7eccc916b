#pragma once
// LocalPublishingService: the publishing service of this build, with no SDK behind it.
// It keeps the games-played counter in the preference store (under
// "publishing_games_played"; in memory without a store) and logs every report.

#include <string>

#include "engine/component.h"
#include "services/publishing_service.h"

namespace game {

class LocalPublishingService final : public engine::Component, public IPublishingService {
 public:
  static constexpr const char* kGamesPlayedKey = "publishing_games_played";

  void IncrementGamesPlayed() override;
  [[nodiscard]] int gamesPlayed() const override { return gamesPlayed_; }

 protected:
  // Registers itself as the service (the first one created wins, as single instances
  // do) and reads the stored counter.
  void OnCreated() override;

 private:
  int gamesPlayed_ = 0;
};

}  // namespace game
