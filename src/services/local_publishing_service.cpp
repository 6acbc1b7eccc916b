#include "services/local_publishing_service.h"

#include <string>

#include "engine/engine.h"
#include "engine/platform/preferences.h"

namespace game {

void LocalPublishingService::OnCreated() {
  engine::Engine& e = engine();
  if (IPublishingService::Find(e) != nullptr) {
    e.log().Warning("There is more than one publishing service: this one is not used", this);
    return;
  }
  IPublishingService::Register(e, *this);
  if (engine::Preferences* store = e.platform().preferences)
    gamesPlayed_ = store->GetInt(kGamesPlayedKey, 0);
}

void LocalPublishingService::IncrementGamesPlayed() {
  ++gamesPlayed_;
  if (engine::Preferences* store = engine().platform().preferences)
    store->SetInt(kGamesPlayedKey, gamesPlayed_);
  engine().log().Info("Publishing: games played " + std::to_string(gamesPlayed_), this);
}

}  // namespace game
