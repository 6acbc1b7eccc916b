#pragma once
// LocalPublishingService: the publishing service of this build, with no SDK behind it.
//
// Ads come from the scene's AdsController (a FakeAdsProvider with its full-screen fake
// videos and banner strip). While a video or an interstitial plays, the game is paused
// (time scale 0, game sound silenced) and restored when it closes; every request is
// answered exactly once, at once when nothing can be shown (ads switched off, no
// controller, another ad playing, provider not ready). The consent popup asks once,
// until the player answers; the answer is kept in the preference store under
// "publishing_consent" (1 accepted, 0 declined). The games-played counter is kept under
// "publishing_games_played" (in memory without a store). Every report is logged, and the
// player's cohort comes from the A/B controller's cohort source.

#include <string>

#include "engine/content/operations.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "services/ad_pause.h"
#include "services/consent_popup.h"
#include "services/publishing_service.h"
#include "toolkit/ads/ad_result.h"
#include "toolkit/ads/ads_controller.h"
#include "toolkit/menus/back_key_guard.h"

namespace game {

class LocalPublishingService final : public engine::Component,
                                     public IPublishingService,
                                     public toolkit::IBackKeyGuard {
 public:
  static constexpr const char* kGamesPlayedKey = "publishing_games_played";
  static constexpr const char* kConsentKey = "publishing_consent";

  engine::Ref<toolkit::AdsController> ads;
  engine::Ref<ConsentPopup> consentPopup;
  // Whether consent rules apply to players of this build at all.
  bool consentRequired = true;
  // The exposed mixer volume silenced while an ad plays.
  std::string muteParameter = "MasterVolume";
  // Interstitials asked without forcing are paced as an ad network paces them: none
  // sooner than this many real seconds after the launch or after the previous one.
  float interstitialMinInterval = 0;

  LocalPublishingService() = default;
  LocalPublishingService(const LocalPublishingService& other);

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

  // The debug screen's switch: with ads off, no video or banner is available and every
  // request fails at once; switching off hides a shown banner.
  void SetAdsAvailable(bool available);
  [[nodiscard]] bool adsAvailable() const { return adsAvailable_; }
  // A video or an interstitial is on screen (the game is paused).
  [[nodiscard]] bool adPlaying() const { return pause_.active(); }
  // Back does not reach the menus while an ad or the consent popup shows.
  [[nodiscard]] bool BackKeyTaken() const override;
  // The stored consent answer: -1 before the player answered, else 0 or 1.
  [[nodiscard]] int consentAnswer() const;

  // Content-callable: the debug screen's ads switch and the settings' privacy button.
  static void DescribeOperations(engine::OperationsBuilder<LocalPublishingService>& ops);
  void Reflect(engine::Visitor& v) override;

 protected:
  // Registers itself as the service (the first one created wins, as single instances
  // do) and reads the stored counter.
  void OnCreated() override;

 private:
  using ShowOperation = void (toolkit::AdsController::*)(toolkit::AdCallback);
  // Pauses the game, plays the ad through the controller and answers `answer` once,
  // after the pause has been lifted.
  void PlayAd(const std::string& what, ShowOperation show, toolkit::AdCallback answer);
  void OpenConsentPopup();
  void StoreConsent(bool accepted);
  void Report(const std::string& what);

  int gamesPlayed_ = 0;
  double lastInterstitialAt_ = 0;  // unscaled time the last interstitial closed
  int consentInMemory_ = -1;       // without a preference store
  bool adsAvailable_ = true;
  bool bannerShown_ = false;
  AdPause pause_;
};

}  // namespace game
