#include "services/local_publishing_service.h"

#include <string>

#include "engine/engine.h"
#include "engine/platform/preferences.h"
#include "services/ab_features_controller.h"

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

void LocalPublishingService::Report(const std::string& what) {
  engine().log().Info("Publishing: " + what, this);
}

void LocalPublishingService::ShowRewardedVideo(std::string_view placement, RewardedDone done) {
  Report("rewarded video requested for " + std::string(placement) + " (none available)");
  if (done)
    done(false);
}

void LocalPublishingService::ReportRewardedButtonShown(std::string_view placement) {
  Report("rewarded button shown " + std::string(placement));
}

bool LocalPublishingService::IsRewardedVideoAvailable(bool showLogs) {
  if (showLogs)
    Report("no rewarded video available");
  return false;
}

void LocalPublishingService::ShowInterstitial(InterstitialDone done, bool /*ignoreConditions*/) {
  if (done)
    done(false);
}

void LocalPublishingService::ShowBanner() {
  Report("banner");
}
void LocalPublishingService::HideBanner() {
  Report("banner hidden");
}
void LocalPublishingService::ShowConsentBanner() {
  Report("consent banner");
}
void LocalPublishingService::OpenConsentSettings() {
  Report("consent settings");
}

void LocalPublishingService::QueryConsentApplies(ConsentAnswer answer) {
  if (answer)
    answer(false);
}

void LocalPublishingService::GameStarted(std::string_view levelName) {
  Report("game started " + std::string(levelName));
}

void LocalPublishingService::GameFinished(bool levelComplete, float score,
                                          std::string_view levelName) {
  Report(std::string("game finished ") + (levelComplete ? "won " : "lost ") +
         std::string(levelName) + " score " + std::to_string(score));
}

void LocalPublishingService::IncrementGamesPlayed() {
  ++gamesPlayed_;
  if (engine::Preferences* store = engine().platform().preferences)
    store->SetInt(kGamesPlayedKey, gamesPlayed_);
  Report("games played " + std::to_string(gamesPlayed_));
}

void LocalPublishingService::ReportGameInteractable() {
  Report("game interactable");
}

std::string LocalPublishingService::PlayerCohortName() const {
  auto* features = ABFeaturesController::Instance(engine());
  if (features == nullptr || !features->cohortProvider)
    return {};
  return features->cohortProvider->GetPlayerCohort();
}

}  // namespace game
