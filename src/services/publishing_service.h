#pragma once
// The publishing SDK as the game sees it: ads (rewarded videos, interstitials, the
// banner), privacy consent, run tracking and the player's cohort. The shipped service is
// LocalPublishingService; an SDK-backed one registers itself the same way. Reached
// through Find(engine).
//
// Every call that takes a completion callback answers it exactly once, on the main
// thread, either later (after the ad) or before returning (when nothing is shown).

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Component;
class Engine;
}  // namespace engine

namespace game {

class IPublishingService {
 public:
  // True: the video was watched to the end and the reward is due.
  using RewardedDone = std::function<void(bool watched)>;
  // True when an interstitial was shown; callers continue whatever the value.
  using InterstitialDone = std::function<void(bool shown)>;
  using ConsentAnswer = std::function<void(bool applies)>;

  // Ads. `placement` names the occasion (the button-shown report and the request of
  // one offer use the same name).
  virtual void ShowRewardedVideo(std::string_view placement, RewardedDone done) = 0;
  virtual void ReportRewardedButtonShown(std::string_view placement) = 0;
  [[nodiscard]] virtual bool IsRewardedVideoAvailable(bool showLogs) = 0;
  // `ignoreConditions` forces an ad past the SDK's pacing; the game passes false.
  virtual void ShowInterstitial(InterstitialDone done, bool ignoreConditions) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;

  // Privacy consent: the banner asks once, until the player answers; the settings popup
  // can reopen the choice; the query says whether consent rules apply to this player.
  virtual void ShowConsentBanner() = 0;
  virtual void OpenConsentSettings() = 0;
  virtual void QueryConsentApplies(ConsentAnswer answer) = 0;

  // Run tracking.
  virtual void GameStarted(std::string_view levelName) = 0;
  virtual void GameFinished(bool levelComplete, float score, std::string_view levelName) = 0;
  // One more game was played (a checkpoint passed counts as one): the SDK's counter that
  // paces its interstitial ads.
  virtual void IncrementGamesPlayed() = 0;
  [[nodiscard]] virtual int gamesPlayed() const = 0;
  // The first frame the player can act on (sent once by the main menu).
  virtual void ReportGameInteractable() = 0;
  [[nodiscard]] virtual std::string PlayerCohortName() const = 0;

  // The registered service, or null when the scene has none.
  [[nodiscard]] static IPublishingService* Find(engine::Engine& engine);
  // Makes `service` (a component implementing this interface) the registered one.
  static void Register(engine::Engine& engine, engine::Component& service);

 protected:
  IPublishingService() = default;
  IPublishingService(const IPublishingService&) = default;
  ~IPublishingService() = default;
};

}  // namespace game
