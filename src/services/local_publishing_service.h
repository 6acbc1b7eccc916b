#pragma once
// LocalPublishingService: the publishing service of this build, with no SDK behind it.
// It keeps the games-played counter in the preference store (under
// "publishing_games_played"; in memory without a store), logs every report, and takes
// the player's cohort from the A/B controller's cohort source.

#include <string>

#include "engine/component.h"
#include "services/publishing_service.h"

namespace game {

class LocalPublishingService final : public engine::Component, public IPublishingService {
 public:
  static constexpr const char* kGamesPlayedKey = "publishing_games_played";

  void ShowRewardedVideo(std::string_view placement, RewardedDone done) override;
  void ReportRewardedButtonShown(std::string_view placement) override;
  [[nodiscard]] bool IsRewardedVideoAvailable(bool showLogs) override;
  void ShowInterstitial(InterstitialDone done, bool ignoreConditions) override;
  void ShowBanner() override;
  void HideBanner() override;

  void ShowConsentBanner() override;
  void OpenConsentSettings() override;
  void QueryConsentApplies(ConsentAnswer answer) override;

  void GameStarted(std::string_view levelName) override;
  void GameFinished(bool levelComplete, float score, std::string_view levelName) override;
  void IncrementGamesPlayed() override;
  [[nodiscard]] int gamesPlayed() const override { return gamesPlayed_; }
  void ReportGameInteractable() override;
  [[nodiscard]] std::string PlayerCohortName() const override;

 protected:
  // Registers itself as the service (the first one created wins, as single instances
  // do) and reads the stored counter.
  void OnCreated() override;

 private:
  void Report(const std::string& what);

  int gamesPlayed_ = 0;
};

}  // namespace game
