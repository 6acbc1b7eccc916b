/*
 * Serves ad, consent and tracking requests using the scene's ads controller, the consent popup,
 * the preference store and the log. Rewarded videos and interstitials share PlayAd, which checks
 * the ads switch, then a running pause, then the controller, and pauses the game before showing.
 * The controller's callback lifts the pause and then passes the result on. Callbacks that can
 * outlive a call hold a Ref to the service and look it up again when they run.
 */
#include "services/local_publishing_service.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "engine/platform/preferences.h"
#include "services/ab_features_controller.h"

namespace game {

namespace {

const char* ResultText(toolkit::AdResult result) {
  switch (result) {
    case toolkit::AdResult::Finished:
      return "finished";
    case toolkit::AdResult::Skipped:
      return "skipped";
    case toolkit::AdResult::Failed:
      break;
  }
  return "failed";
}

}  // namespace

// Copies the authored settings only. The counter, consent answer, ads switch, banner flag and
// pause start at their defaults, so a copy made during an ad does not count as playing one.
LocalPublishingService::LocalPublishingService(const LocalPublishingService& other)
    : engine::Component(other),
      IPublishingService(other),
      ads(other.ads),
      consentPopup(other.consentPopup),
      consentRequired(other.consentRequired),
      muteParameter(other.muteParameter),
      interstitialMinInterval(other.interstitialMinInterval) {}

void LocalPublishingService::OnCreated() {
  engine::Engine& e = engine();
  if (IPublishingService::Find(e) != nullptr) {
    e.log().Warning("There is more than one publishing service: this one is not used", this);
    return;
  }
  IPublishingService::Register(e, *this);
  // The same component also registers as the back-key guard, which is how BackKeyTaken comes to be
  // asked.
  toolkit::IBackKeyGuard::Register(e, *this);
  if (engine::Preferences* store = e.platform().preferences)
    gamesPlayed_ = std::max(store->GetInt(kGamesPlayedKey, 0), 0);  // the store may be edited
}

bool LocalPublishingService::BackKeyTaken() const {
  const ConsentPopup* popup = consentPopup.Get();
  return adPlaying() || (popup != nullptr && popup->isOpen());
}

void LocalPublishingService::Report(const std::string& what) {
  engine().log().Info("Publishing: " + what, this);
}

// ---- Ads ---------------------------------------------------------------------------------

void LocalPublishingService::PlayAd(const std::string& what, ShowOperation show,
                                    toolkit::AdCallback answer) {
  // The reply may run long after this call, so it looks the service up through the Ref. If the
  // service is gone, only the report is dropped; the caller still gets its answer.
  engine::Ref<LocalPublishingService> self(this);
  auto reply = [self, what, answer = std::move(answer)](toolkit::AdResult result) {
    if (LocalPublishingService* service = self.Get())
      service->Report(what + " " + ResultText(result));
    if (answer)
      answer(result);
  };
  if (!adsAvailable_) {
    Report(what + ": ads are switched off");
    reply(toolkit::AdResult::Failed);
    return;
  }
  // A second request fails here without touching the pause, which stays in force until the first
  // ad's own callback ends it.
  if (pause_.active()) {
    Report(what + ": another ad is playing");
    reply(toolkit::AdResult::Failed);
    return;
  }
  toolkit::AdsController* controller = ads.Get();
  if (controller == nullptr) {
    engine().log().Warning("The publishing service has no ads controller: no ad is shown", this);
    reply(toolkit::AdResult::Failed);
    return;
  }
  // Must come before the show call, because the controller may answer before returning. End would
  // then find nothing to restore, and a later Begin would leave the game paused.
  pause_.Begin(engine(), muteParameter);
  (controller->*show)([self, reply = std::move(reply)](toolkit::AdResult result) {
    // The pause ends before the reply, so the caller's callback runs with time and sound restored
    // and can itself start another ad.
    if (LocalPublishingService* service = self.Get())
      service->pause_.End(service->engine());
    reply(result);
  });
}

void LocalPublishingService::ShowRewardedVideo(std::string_view placement, RewardedDone done) {
  // The placement is only a view, so it is copied into a string the reply can keep until the ad
  // closes.
  PlayAd("rewarded video " + std::string(placement), &toolkit::AdsController::ShowRewardedAd,
         [done = std::move(done)](toolkit::AdResult result) {
           // Skipped and Failed both answer false; only a video watched to the end earns the
           // reward.
           if (done)
             done(result == toolkit::AdResult::Finished);
         });
}

void LocalPublishingService::ReportRewardedButtonShown(std::string_view placement) {
  Report("rewarded button shown " + std::string(placement));
}

bool LocalPublishingService::IsRewardedVideoAvailable(bool showLogs) {
  toolkit::AdsController* controller = ads.Get();
  // Applies the same three conditions as PlayAd, plus the provider's readiness. The null test has
  // to stay ahead of the RewardedVideoReady call.
  const bool available = adsAvailable_ && !pause_.active() && controller != nullptr &&
                         controller->RewardedVideoReady();
  if (showLogs)
    Report(available ? "rewarded video available" : "no rewarded video available");
  return available;
}

void LocalPublishingService::ShowInterstitial(InterstitialDone done, bool ignoreConditions) {
  const double now = engine().time().unscaledTimeAsDouble();
  // Uses unscaled time, which a time scale of 0 does not stop. The last time starts at 0, so the
  // launch counts as well: with an interval of 60, a request at 45 is refused and one at 60 goes
  // ahead.
  if (!ignoreConditions && now - lastInterstitialAt_ < interstitialMinInterval) {
    Report("interstitial not shown: the last one was less than " +
           std::to_string(static_cast<int>(interstitialMinInterval)) + " seconds ago");
    if (done)
      done(false);
    return;
  }
  engine::Ref<LocalPublishingService> self(this);
  PlayAd(ignoreConditions ? "interstitial (forced)" : "interstitial",
         &toolkit::AdsController::ShowVideoAd,
         [self, done = std::move(done)](toolkit::AdResult result) {
           // A failed ad leaves the pacing time alone. Finished and skipped ads restart it from
           // the moment they close, and so do forced ones: after a close at 100 with an interval
           // of 60, the next unforced ad can come at 160.
           if (LocalPublishingService* service = self.Get();
               service && result != toolkit::AdResult::Failed)
             service->lastInterstitialAt_ = service->engine().time().unscaledTimeAsDouble();
           if (done)
             done(result != toolkit::AdResult::Failed);
         });
}

void LocalPublishingService::ShowBanner() {
  if (!adsAvailable_) {
    Report("banner not shown: ads are switched off");
    return;
  }
  if (toolkit::AdsController* controller = ads.Get()) {
    controller->ShowBanner();
    // Records whether the banner was ready right after the request; SetAdsAvailable reads this to
    // decide whether there is a banner to hide.
    bannerShown_ = controller->BannerReady();
  } else {
    Report("banner not shown: no ads controller");
  }
}

void LocalPublishingService::HideBanner() {
  bannerShown_ = false;
  if (toolkit::AdsController* controller = ads.Get())
    controller->HideBanner();
}

void LocalPublishingService::SetAdsAvailable(bool available) {
  // Affects later requests only. An ad already playing runs on, and its callback still lifts the
  // pause.
  adsAvailable_ = available;
  Report(available ? "ads switched on" : "ads switched off");
  if (!available && bannerShown_)
    HideBanner();
}

// ---- Consent -----------------------------------------------------------------------------

int LocalPublishingService::consentAnswer() const {
  // When there is a store it alone decides, and a missing key reads as -1; the value in memory is
  // used only without one.
  if (engine::Preferences* store = engine().platform().preferences)
    return store->GetInt(kConsentKey, -1);
  return consentInMemory_;
}

void LocalPublishingService::StoreConsent(bool accepted) {
  consentInMemory_ = accepted ? 1 : 0;
  if (engine::Preferences* store = engine().platform().preferences)
    store->SetInt(kConsentKey, consentInMemory_);
  Report(accepted ? "consent accepted" : "consent declined");
}

void LocalPublishingService::OpenConsentPopup() {
  ConsentPopup* popup = consentPopup.Get();
  if (popup == nullptr) {
    engine().log().Warning("The publishing service has no consent popup: consent is not asked",
                           this);
    return;
  }
  engine::Ref<LocalPublishingService> self(this);
  popup->Open([self](bool accepted) {
    if (LocalPublishingService* service = self.Get())
      service->StoreConsent(accepted);
  });
}

void LocalPublishingService::ShowConsentBanner() {
  if (!consentRequired) {
    Report("consent banner not needed");
    return;
  }
  // A decline (0) counts as an answer just as an accept (1) does, so neither is asked again here.
  if (consentAnswer() >= 0) {
    Report("consent already answered");
    return;
  }
  Report("consent banner");
  OpenConsentPopup();
}

void LocalPublishingService::OpenConsentSettings() {
  Report("consent settings");
  // Opens the popup whatever consentRequired or an earlier answer says; a new answer overwrites
  // the stored one.
  OpenConsentPopup();
}

void LocalPublishingService::QueryConsentApplies(ConsentAnswer answer) {
  // The choice can be revisited once it has been made; before that the banner asks.
  const bool applies = consentRequired && consentAnswer() >= 0;
  if (answer)
    answer(applies);
}

// ---- Tracking ----------------------------------------------------------------------------

void LocalPublishingService::GameStarted(std::string_view levelName) {
  Report("game started " + std::string(levelName));
}

void LocalPublishingService::GameFinished(bool levelComplete, float score,
                                          std::string_view levelName) {
  // std::to_string prints a float with six decimals, so a score of 12.5 is logged as 12.500000.
  Report(std::string("game finished ") + (levelComplete ? "won " : "lost ") +
         std::string(levelName) + " score " + std::to_string(score));
}

void LocalPublishingService::IncrementGamesPlayed() {
  if (gamesPlayed_ < std::numeric_limits<int>::max())
    ++gamesPlayed_;  // held at the top rather than wrapping to a negative count
  if (engine::Preferences* store = engine().platform().preferences)
    store->SetInt(kGamesPlayedKey, gamesPlayed_);
  Report("games played " + std::to_string(gamesPlayed_));
}

void LocalPublishingService::ReportGameInteractable() {
  Report("game interactable");
}

std::string LocalPublishingService::PlayerCohortName() const {
  auto* features = ABFeaturesController::Instance(engine());
  // Without a controller or a cohort source the name is empty.
  if (features == nullptr || !features->cohortProvider)
    return {};
  return features->cohortProvider->GetPlayerCohort();
}

void LocalPublishingService::DescribeOperations(
    engine::OperationsBuilder<LocalPublishingService>& ops) {
  // Content binds to these strings, so renaming one breaks the bindings that use it.
  ops.Add("SetAdsAvailable", &LocalPublishingService::SetAdsAvailable);
  ops.Add("OpenConsentSettings", &LocalPublishingService::OpenConsentSettings);
}

void LocalPublishingService::Reflect(engine::Visitor& v) {
  // The same five authored fields as in the copy constructor; a new setting belongs in both
  // places.
  v("ads", ads);
  v("consentPopup", consentPopup);
  v("consentRequired", consentRequired);
  v("muteParameter", muteParameter);
  v("interstitialMinInterval", interstitialMinInterval);
}

}  // namespace game
